// The rule of a device's mark: the note beside the program that the bus tool holds less than
// the device's stored configuration (kept by TGeraeteMarken). The mark is written before a
// command touches the bus tool and goes only on a state the host cannot put back.
//
// Why the first event of this process proves it: in this host one run of the bus tool is one
// editor process, and the host puts a run back at most to the run's start (an edit it ends, to
// the edit's start). So a load proves the bus tool whole only at the first event of this process
// that names the device, where that event is one the host changed nothing of the device for (an
// edit, an edit of an object, a download, an export, a reconstruction), nothing was written to
// the device's bus tool in that event before the comparison (an empty block's new panel, the
// export's changed "DeviceId"), and the push of the stored block finds the bus tool holding it
// already. A push is no proof (the host can put the run back after it), nor is the host's own
// change: the link it makes before a link event and undoes when the event fails, the unlink
// likewise, a delete (put back with its run). A device made by create, import or copy keeps a
// mark of its id: its first load is its making. A host that could undo a single command after
// the editor ended would give no such proof at all, and every mark would have to stay.
//
// A mark a command of this process set goes when that command ends whole or is given back whole
// (EigeneMarkeLoeschen). Every event handler tells the rule first which devices its event names
// (Ereignis); the rule alone answers whether a load may clear a mark, and clears it
// (GanzGefunden). It keeps this process's project, which every key names, and the marks that
// could not be stored (held for this process: a new start takes what the bus tool holds).
#pragma once

#include "platform/vcl/AnsiString.h"
#include "shell/TGeraeteMarken.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>

class TMarkenRegel {
public:
    // The bus tool's events, as far as they name devices.
    enum class TEreignis {
        Bearbeiten,
        ObjektBearbeiten,
        Download,
        Export,
        Rekonstruktion,
        Link,
        Unlink,
        Anlegen,
        Import,
        Kopie,
        Loeschen,
    };
    explicit TMarkenRegel(AnsiString iniFile);

    // An event begins: the devices it names. Only the first event of this process that names a
    // device may prove it whole, and only until something is written to its bus tool.
    void Ereignis(TEreignis art, std::initializer_list<long> geraete);
    // This process wrote to the device's bus tool (a command, a push, a new panel, a changed
    // parameter): a later comparison of the event proves nothing.
    void Geschrieben(long geraet);
    // Whether a load of the device may clear its mark now.
    bool DarfLoeschen(long geraet) const;

    // The project of this process, read from the device's record and the project's; every key
    // beside the program names it.
    void ProjektGelesen(int32_t projekt);
    bool ProjektBekannt() const { return FProjekt > 0; }
    TGeraetImProjekt Geraet(long geraet) const;
    // The settings' store (its list of devices open for editing is the autosave's).
    const TGeraeteMarken &Speicher() const { return FSpeicher; }

    // Whether the device is marked (in the settings, or held for this process); nothing when
    // the settings file is there but cannot be read.
    std::optional<bool> Markiert(long geraet) const;
    // Before a command touches the bus tool: false when the mark could not be written.
    bool Markieren(long geraet);
    // After the fact (the bus tool already holds less): where the file takes no mark it is held
    // for this process; false then.
    bool Nachtragen(long geraet);
    // The mark is held for this process only.
    bool NurImSpeicher(long geraet) const;
    // The mark a command of this process set, once the command ended whole or was given back
    // whole.
    void EigeneMarkeLoeschen(long geraet);
    // A load's push found the bus tool holding the stored block already: the mark goes where
    // that proves it (DarfLoeschen); true when it went. Either way the event proves no more.
    bool GanzGefunden(long geraet);

private:
    // Whether a load in an event of that kind may prove the bus tool whole: the host changed
    // nothing of the device before it, and puts back no more than the run.
    static bool Beweist(TEreignis art);

    TGeraeteMarken FSpeicher;
    int32_t FProjekt = 0;
    // Devices an event of this process has named.
    std::set<long> FBenannt;
    // Devices the current event may still prove whole.
    std::set<long> FBeweisbar;
    // Marks the settings file did not take: "<project id>.<device id>" keys.
    std::set<AnsiString> FImSpeicher;
};
