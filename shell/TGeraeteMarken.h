// What the settings file beside the program keeps of a device of a project. That file serves
// every project the editor is started on, and device ids repeat across projects (each project
// file numbers its devices from 1), so every entry names the device's project as well:
//
// - the mark of a device whose stored configuration the bus tool does not hold whole (a
//   command's give-back, or a re-send of an address, was refused): section
//   "BusToolIncomplete", one key "<project id>.<device id>" each, looked up by its own key;
// - the list of devices open for editing, whose editing has not ended in order: "Options",
//   "NotClosed", a comma text of "<project id>.<device id>" entries, the oldest first.
//
// What an older version wrote names no project: a plain "<device id>" in either. Such a mark
// (the older version's list "Options", "BusToolIncomplete") is taken over once as the key
// "<device id>", and counts for that device id in every project, for none can be told apart,
// until a project finds its own bus tool holding its block ("<project id>.<device id>=0"). Such
// an entry of the open list is offered and removed as the older version did it.
//
// Every change reads, changes and writes back under the lock of the settings file's folder, so
// that two editors beside one program lose none of each other's entries.
#pragma once

#include "platform/vcl/AnsiString.h"

#include <cstdint>
#include <optional>

// A device of a project: the key of what is kept of it.
struct TGeraetImProjekt {
    int32_t Projekt = 0;
    int32_t Geraet = 0;
    // "<project id>.<device id>"
    AnsiString Schluessel() const;
    // "<device id>": what an older version wrote for it.
    AnsiString OhneProjekt() const;
};

class TGeraeteMarken {
public:
    explicit TGeraeteMarken(AnsiString iniFile);

    // Whether the device is marked; nothing when the settings file is there but cannot be read
    // (its marks are not known).
    std::optional<bool> Markiert(const TGeraetImProjekt &geraet) const;
    // The mark set or cleared (a mark without a project stays for the other projects); false
    // when the file could not be written.
    bool Markieren(const TGeraetImProjekt &geraet) const;
    bool MarkeLoeschen(const TGeraetImProjekt &geraet) const;

    // Which entry of the open list stands for the device: its own, or an older version's,
    // which names no project (its own first); nothing when the file cannot be read.
    enum class TEintrag { Keiner, Eigener, OhneProjekt };
    std::optional<TEintrag> Offen(const TGeraetImProjekt &geraet) const;
    // The opening: the device's own entry appended when it has none, and beyond `hoechstens`
    // entries the oldest other one dropped. False when the file could not be written; an entry
    // that is there already needs no write.
    bool OffenEintragen(const TGeraetImProjekt &geraet, int hoechstens) const;
    // The leave in order: the device's own entry goes, and an older version's entry of its id.
    bool OffenAustragen(const TGeraetImProjekt &geraet) const;

private:
    // The older version's list taken over as keys (under the lock); false when it could not be.
    bool AlteListeUebernehmen() const;

    AnsiString FIniFile;
};
