// The program's main window on a temporary project with the demo panel, for the tests of
// leaving the editor, the settings, autosave and recovery and the tree services. The program's
// path (and with it the settings file and the autosave folder) lies in the project's folder;
// the bus tool's events reach the window through an event decoder whose answer lines are kept,
// so that ReturnToEts works as with the host. Every box is recorded and answered from a script;
// the device dialogs are the tests' (cancel).
#pragma once

#include "TTestHaupt.h"
#include "deviceinstance/TDeviceInstanzAz.h"
#include "foundation/SprTexte.h"
#include "objectmodel/TAzMelder.h"
#include "platform/bustool/TEtsEventDecoder.h"
#include "platform/dialogs/TModalDialog.h"
#include "platform/win/MessageBox.h"
#include "shell/TFileDialog.h"
#include "shell/TFormMain.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TTestFormMain {
public:
    // One key of the settings file.
    struct TEinstellung {
        const char *Section;
        const char *Key;
        std::string Value;
    };
    // settings: written into the program's settings file before the main window reads it.
    explicit TTestFormMain(const std::vector<TEinstellung> &settings = {});
    ~TTestFormMain();
    TTestFormMain(const TTestFormMain &) = delete;
    TTestFormMain &operator=(const TTestFormMain &) = delete;

    // The program ended and started anew on the same project and settings, as the host starts
    // it for its next run: nothing of the last session's own state is left.
    void NeuerLauf();
    // Raises the edit event for the panel; true when the editor opened (done 0, result 1).
    bool Oeffne();
    // Sends one event line to the editor (nothing once the program has closed).
    void Ereignis(const std::string &line);
    // The settings file's value (empty when missing).
    std::string Ini(const char *section, const char *key) const;
    // The panel's data block as the bus tool holds it.
    std::string Block();
    // The project without its first line (the file's name), as the bus tool shows it.
    std::string Projektbild();
    // The configuration open in the editor as its block would hold it (empty without a device).
    std::string Konfiguration();
    // The panel's autosave file's path (in its project's folder), and where an older version
    // wrote it.
    std::filesystem::path AutoSaveDatei() const;
    std::filesystem::path AutoSaveDateiOhneProjekt() const;
    // The panel's entry in the list of devices open for editing, and the key of its mark:
    // "<project id>.<device id>".
    std::string Eintrag() const;
    // The panel's mark in the settings ("1": the bus tool holds less than its stored block).
    std::string Marke() const;
    // The boxes' texts, in order.
    std::vector<std::string> BoxTexte() const;

    TMessageBoxRecorder Boxen;
    TTempProject Project;
    // The project's id, as the editor reads it from the device's record.
    int32_t ProjektId = 0;
    std::unique_ptr<TDM> DM;
    std::unique_ptr<TFormMain> Main;
    // The decoder lives in the main window's interface object (it goes when the program
    // closes); null then.
    TEtsEventDecoder *Decoder() const;
    // The lines the editor sent to the host, in order.
    std::vector<std::string> Zeilen;

private:
    // The main window made on the project (the settings as they are).
    void Starten();
};

// Answers every question Yes but the recovery's offer (9034) and the restore's own question
// (9152), which get their own answers; keeps the texts (and the whole boxes). Installed for its
// lifetime in place of the window's recorder.
class TAntworten {
public:
    TAntworten(int angebot, int wiederherstellen)
        : FVorher(SetMessageBoxHandler(
              [this, angebot, wiederherstellen](HWND owner, const AnsiString &text,
                                                const AnsiString &caption, unsigned style) {
                  Texte.push_back(text);
                  Boxen.push_back({owner, text, caption, style});
                  if (text == SprText(9034))
                      return angebot;
                  if (text.rfind(SprText(9152), 0) == 0)
                      return wiederherstellen;
                  return (style & 0xF) == MB_YESNO ? int{IDYES} : int{IDOK};
              })) {}
    ~TAntworten() { SetMessageBoxHandler(FVorher); }
    TAntworten(const TAntworten &) = delete;
    TAntworten &operator=(const TAntworten &) = delete;
    size_t Anzahl(const AnsiString &text) const {
        return static_cast<size_t>(std::count(Texte.begin(), Texte.end(), text));
    }
    std::vector<AnsiString> Texte;
    std::vector<TMessageBoxRecorder::TBox> Boxen;

private:
    TMessageBoxHandler FVorher;
};

// A driver that names the file in every file dialog (empty: cancels it).
inline TModalDriver WaehleDatei(const std::string &file) {
    return [file](TModalDialog &d) {
        auto *fenster = dynamic_cast<TFileDialogFenster *>(&d);
        if (!fenster || file.empty())
            return 2;
        fenster->Waehle(file);
        return 1;
    };
}

// The open device's detector with that number; null when there is none.
inline TAzMelder *Melder(TTestFormMain &f, int nummer) {
    auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
    return device ? device->GetPointerInstMelder(nummer) : nullptr;
}

// Detector 5 added to the open device beside detector 3, in its area (the demo panel has
// detectors 1 to 4); the new detector, null when it could not be added.
inline TAzMelder *MelderFuenfDazu(TTestFormMain &f) {
    auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
    TAzMelder *nachbar = Melder(f, 3);
    TDataBasis *bereich = nullptr;
    if (!device || !nachbar || Melder(f, 5) ||
        !device->GetDataPointer(nachbar->GetParent(), bereich) ||
        !device->CreateAzMelder(f.Main->GetHandle(), bereich, true, nachbar->GetMelderBereich()))
        return nullptr;
    return Melder(f, 5);
}
