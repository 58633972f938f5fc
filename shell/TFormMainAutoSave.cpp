// Autosave and recovery: the copy of the current device's configuration beside the program,
// the list of devices open for editing ([Options] NotClosed) and the restore from a copy.
#include "shell/TFormMain.h"

#include "deviceinstance/TDeviceInstanz.h"
#include "foundation/RegIniNamen.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "foundation/TRegIni.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/vcl/TStringList.h"
#include "platform/win/MessageBox.h"
#include "shell/DateiErsetzen.h"
#include "shell/QtText.h"
#include "shell/QtUebersetzung.h"
#include "shell/TBaumNeuaufbau.h"
#include "shell/TDM.h"
#include "shell/TFormVerw.h"

#include <QDateTime>

#include <chrono>
#include <filesystem>
#include <string>

namespace {
// The list keeps at most this many ids before one is appended.
constexpr int kNotClosedMax = 15;

// The autosave timer runs again when the restore ends, on every way out.
class TAutoSaveWieder {
public:
    explicit TAutoSaveWieder(TDM &dm) : FDM(dm) {
        LOG_FKT("FormMain::TAutoSaveWieder::TAutoSaveWieder");
        FDM.StartTimerAutoSave(false);
    }
    ~TAutoSaveWieder() {
        LOG_FKT("FormMain::TAutoSaveWieder::~TAutoSaveWieder");
        FDM.StartTimerAutoSave(true);
    }
    TAutoSaveWieder(const TAutoSaveWieder &) = delete;
    TAutoSaveWieder &operator=(const TAutoSaveWieder &) = delete;

private:
    TDM &FDM;
};

// The file's last change as " mmmm d, yyyy , hh:mm", the month named in the language of the
// text around it, whatever the machine's locale.
AnsiString DateiDatum(const AnsiString &path) {
    LOG_FKT("FormMain::DateiDatum");
    std::error_code ec;
    const auto geaendert = std::filesystem::last_write_time(path, ec);
    const auto sekunden = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(geaendert).time_since_epoch());
    const QDateTime zeit = QDateTime::fromSecsSinceEpoch(ec ? 0 : sekunden.count());
    const QLocale locale = ProgrammSprache();
    const QString text = QString(" %1 %2, %3 , %4")
                             .arg(locale.standaloneMonthName(zeit.date().month()))
                             .arg(zeit.date().day())
                             .arg(zeit.date().year())
                             .arg(zeit.time().toString("hh:mm"));
    return FromQString(text);
}
} // namespace

bool TFormMain::SaveToFile(const AnsiString &target) {
    LOG_FKT("TFormMain::SaveToFile");
    if (!FAktDevInst)
        return true;
    const bool autoSave = target.empty() || target == "0";
    // The copy of a session that did not end in order is kept while its device still waits to
    // be offered it again: this session's saves do not replace it.
    if (autoSave && FWiederherstellungOffen.count(FAktDevInst->GetDeviceId()) != 0)
        return true;
    const AnsiString path = autoSave ? FAktDevInst->GetAutoSaveFile() : target;
    TMemoryStream stream;
    TDatenManager<TDatenStruktur> store(&stream);
    FAktDevInst->KonfigurationInStream(store, stream);

    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec) &&
        (!std::filesystem::create_directories(folder, ec) ||
         !std::filesystem::is_directory(folder, ec))) {
        ShowMessageBox("Cannot create save file:\n" + path, "Error Autosave", MB_OK);
        return false;
    }
    ErsetzeDatei(path, stream);
    return true;
}

void TFormMain::TimerAutoSaveTimer() {
    LOG_FKT("TFormMain::TimerAutoSaveTimer");
    SaveToFile("0");
}

void TFormMain::RecoveryCheck(bool opening, int deviceId) {
    LOG_FKT("TFormMain::RecoveryCheck");
    const TRegIni ini;
    AnsiString text;
    ini.ReadString(FDM.IniFile, RegSecOptions, RegKeyNotClosed, text, "");
    TStringList liste;
    liste.SetCommaText(text);
    const AnsiString id = std::to_string(deviceId);
    if (opening) {
        bool gefunden = false;
        for (int i = 0; i < liste.Count(); ++i) {
            if (liste[i] != id)
                continue;
            gefunden = true;
            const bool wiederhergestellt = ShowMessageBox(SprText(9034), SprText(9035),
                                                          MB_YESNO | MB_ICONINFORMATION) == IDYES &&
                                           RestoreSaveCopy();
            if (wiederhergestellt || !FAktDevInst)
                FWiederherstellungOffen.erase(deviceId);
            else
                GespeicherteKonfigurationInDenBusTool(deviceId);
        }
        // The oldest entry goes, but never the id being opened: it must stay listed while its
        // editor is open.
        if (liste.Count() > kNotClosedMax) {
            for (int i = 0; i < liste.Count(); ++i) {
                if (liste[i] != id) {
                    liste.Delete(i);
                    break;
                }
            }
        }
        if (!gefunden)
            liste.Add(id);
    } else if (FWiederherstellungOffen.count(deviceId) == 0) {
        for (int i = liste.Count() - 1; i >= 0; --i)
            if (liste[i] == id)
                liste.Delete(i);
    }
    ini.WriteString(FDM.IniFile, RegSecOptions, RegKeyNotClosed, liste.CommaText());
}

void TFormMain::GespeicherteKonfigurationInDenBusTool(int deviceId) {
    LOG_FKT("TFormMain::GespeicherteKonfigurationInDenBusTool");
    // The session that did not end in order may have written its parameters, objects and links
    // without its block (a leave whose block write failed): without the copy, the bus tool
    // takes the stored configuration, which is the one that is open. The objects it has
    // switched off lost their links there: theirs come from the stored block. Whole or not at
    // all: a refusal part-way gives the bus tool back what it held.
    // Where it fails, the editor opens on the stored configuration as the block holds it, and
    // the next opening offers the copy again.
    const TErsetzt ergebnis = KonfigurationErsetzen(
        [this] {
            return FAktDevInst->BlockLinksAusgeschalteterObjekte() &&
                   FAktDevInst->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration);
        },
        TZurueck::GespeicherterBlock);
    if (ergebnis == TErsetzt::Ja) {
        FWiederherstellungOffen.erase(deviceId);
        return;
    }
    FWiederherstellungOffen.insert(deviceId);
    ShowMessageBox(Utf8ToAnsi("Die ETS konnte nicht auf den Stand der gespeicherten Daten "
                              "gebracht werden.\nBeim nächsten Öffnen des Gerätes wird die "
                              "Wiederherstellung erneut angeboten."),
                   SprText(9085), MB_ICONWARNING);
    HalbErsetztMelden(ergebnis, SprText(9085));
}

bool TFormMain::RestoreSaveCopy() {
    LOG_FKT("TFormMain::RestoreSaveCopy");
    TAutoSaveWieder timer(FDM);
    if (!FAktDevInst) {
        ShowMessageBox("Device not found!!!", SprText(9085), MB_ICONWARNING);
        return false;
    }
    const AnsiString path = FAktDevInst->GetAutoSaveFile();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ShowMessageBox(SprText(9131) + ":\n" + path, SprText(9085), MB_ICONWARNING);
        return false;
    }
    if (ShowMessageBox(SprText(9152) + ":\n" + DateiDatum(path) + "\n" + SprText(9033),
                       SprText(9035), MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return false;
    auto stream = std::make_unique<TMemoryStream>();
    stream->LoadFromFile(path);
    // A failure's box says the device was not wholly restored, also when not all of it could be
    // given back.
    const bool ok = KonfigurationErsetzen([&] {
                        const TBaumNeuaufbau neuaufbau(*this, TBaumNeuaufbau::GitterLeeren);
                        return FAktDevInst->VumaImport(stream.get(), true) != 0;
                    }) == TErsetzt::Ja;
    stream.reset();
    AbgleichFormVerw(FAktivFormVerw);
    if (FAktivFormVerw)
        FAktivFormVerw->AktualisiereAnsicht(nullptr, -1, -1);
    if (!ok) {
        // The device has its configuration as before, and the bus tool what it held: a check
        // or a write now would change half of it.
        ShowMessageBox(SprText(9149), SprText(9013), MB_ICONWARNING);
        return false;
    }
    ShowMessageBox(SprText(9148), SprText(9013), MB_OK);
    FAktDevInst->EtsObjektCheck();
    FAktDevInst->WriteDataToDb();
    return true;
}

void TFormMain::BindAutoSave() {
    LOG_FKT("TFormMain::BindAutoSave");
    FDM.Bind(TDM::AAutoSave, [this] {
        Bewacht("TFormMain::AAutoSave", [this] {
            DeactivateActiveGridCell();
            SaveToFile("0");
        });
    });
    FDM.Bind(TDM::ARestoreSaveCopy,
             [this] { Bewacht("TFormMain::ARestoreSaveCopy", [this] { RestoreSaveCopy(); }); });
}
