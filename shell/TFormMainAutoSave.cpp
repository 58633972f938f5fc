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

// A list of device ids in the settings' options, as comma text: the devices open for editing
// (NotClosed), those whose stored configuration the bus tool does not hold (BusToolIncomplete).
TStringList GeraeteListe(const AnsiString &iniFile, const char *key) {
    LOG_FKT("FormMain::GeraeteListe");
    AnsiString text;
    TRegIni().ReadString(iniFile, RegSecOptions, key, text, "");
    TStringList liste;
    liste.SetCommaText(text);
    return liste;
}

void GeraeteListeSchreiben(const AnsiString &iniFile, const char *key, const TStringList &liste) {
    LOG_FKT("FormMain::GeraeteListeSchreiben");
    TRegIni().WriteString(iniFile, RegSecOptions, key, liste.CommaText());
}

// Every entry of the id goes from the list.
void AlleEntfernen(TStringList &liste, const AnsiString &id) {
    LOG_FKT("FormMain::AlleEntfernen");
    for (int i = liste.Count() - 1; i >= 0; --i)
        if (liste[i] == id)
            liste.Delete(i);
}

// The list of devices open for editing.
TStringList NotClosed(const AnsiString &iniFile) {
    LOG_FKT("FormMain::NotClosed");
    return GeraeteListe(iniFile, RegKeyNotClosed);
}

// The autosave timer runs again when the restore ends, on every way out (not after a restore
// that left the configuration half replaced).
class TAutoSaveWieder {
public:
    explicit TAutoSaveWieder(TFormMain &main) : FMain(main) {
        LOG_FKT("FormMain::TAutoSaveWieder::TAutoSaveWieder");
        FMain.DM().StartTimerAutoSave(false);
    }
    ~TAutoSaveWieder() {
        LOG_FKT("FormMain::TAutoSaveWieder::~TAutoSaveWieder");
        FMain.AutoSaveWiederStarten();
    }
    TAutoSaveWieder(const TAutoSaveWieder &) = delete;
    TAutoSaveWieder &operator=(const TAutoSaveWieder &) = delete;

private:
    TFormMain &FMain;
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
    // The last copy stays while it is held back: none of this session replaces it.
    if (autoSave && !KopieZurueckgehalten().empty())
        return false;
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

AnsiString TFormMain::KopieZurueckgehalten() const {
    LOG_FKT("TFormMain::KopieZurueckgehalten");
    if (!FAktDevInst)
        return {};
    const int id = static_cast<int>(FAktDevInst->GetDeviceId());
    // The copy of a session that did not end in order is kept while its device still waits to
    // be offered it again.
    if (FWiederherstellungOffen.count(id) != 0)
        return Utf8ToAnsi("Die automatische Sicherung der nicht ordentlich beendeten "
                          "Bearbeitung bleibt erhalten, bis sie erneut angeboten wurde.\n"
                          "Dieser Stand wurde nicht als Sicherung gespeichert.");
    // A half replaced configuration is no state to go back to: the last copy is.
    if (BusToolUnvollstaendig(id))
        return Utf8ToAnsi("Die Konfiguration konnte nach einem fehlgeschlagenen Befehl nicht "
                          "vollständig zurückgegeben werden.\nDieser Stand wurde nicht als "
                          "Sicherung gespeichert; die letzte Sicherung bleibt erhalten.");
    return {};
}

void TFormMain::AutoSaveWiederStarten() {
    LOG_FKT("TFormMain::AutoSaveWiederStarten");
    FDM.StartTimerAutoSave(!FAktDevInst ||
                           !BusToolUnvollstaendig(static_cast<int>(FAktDevInst->GetDeviceId())));
}

bool TFormMain::BusToolUnvollstaendig(int deviceId) const {
    LOG_FKT("TFormMain::BusToolUnvollstaendig");
    return GeraeteListe(FDM.IniFile, RegKeyBusToolIncomplete).IndexOf(std::to_string(deviceId)) >=
           0;
}

void TFormMain::BusToolUnvollstaendigSetzen(int deviceId, bool unvollstaendig) {
    LOG_FKT("TFormMain::BusToolUnvollstaendigSetzen");
    TStringList liste = GeraeteListe(FDM.IniFile, RegKeyBusToolIncomplete);
    const AnsiString id = std::to_string(deviceId);
    const bool gelistet = liste.IndexOf(id) >= 0;
    if (unvollstaendig == gelistet)
        return;
    if (unvollstaendig)
        liste.Add(id);
    else
        AlleEntfernen(liste, id);
    GeraeteListeSchreiben(FDM.IniFile, RegKeyBusToolIncomplete, liste);
}

void TFormMain::TimerAutoSaveTimer() {
    LOG_FKT("TFormMain::TimerAutoSaveTimer");
    SaveToFile("0");
}

void TFormMain::RecoveryCheck(bool opening, int deviceId, bool blockGeladen) {
    LOG_FKT("TFormMain::RecoveryCheck");
    TStringList liste = NotClosed(FDM.IniFile);
    const AnsiString id = std::to_string(deviceId);
    if (opening) {
        bool gefunden = false;
        for (int i = 0; i < liste.Count(); ++i) {
            if (liste[i] != id)
                continue;
            gefunden = true;
            KopieAnbieten(deviceId, blockGeladen);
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
        AlleEntfernen(liste, id);
    }
    GeraeteListeSchreiben(FDM.IniFile, RegKeyNotClosed, liste);
}

bool TFormMain::KopieDa() const {
    LOG_FKT("TFormMain::KopieDa");
    std::error_code ec;
    return FAktDevInst && std::filesystem::is_regular_file(FAktDevInst->GetAutoSaveFile(), ec);
}

AnsiString TFormMain::KopieBleibtText() {
    LOG_FKT("TFormMain::KopieBleibtText");
    return Utf8ToAnsi("Die automatische Sicherung der nicht ordentlich beendeten Bearbeitung "
                      "bleibt unverändert erhalten.\nBeim nächsten Öffnen des Gerätes wird die "
                      "Wiederherstellung erneut angeboten.");
}

bool TFormMain::KopieWartet(int deviceId) const {
    LOG_FKT("TFormMain::KopieWartet");
    return NotClosed(FDM.IniFile).IndexOf(std::to_string(deviceId)) >= 0;
}

void TFormMain::KopieAnbieten(int deviceId, bool blockGeladen) {
    LOG_FKT("TFormMain::KopieAnbieten");
    // A session that ended before its first autosave left no copy: nothing is asked, and the
    // opening goes on as after No.
    const bool kopie = KopieDa();
    // While it is offered and restored, nothing of this session replaces the copy.
    FWiederherstellungOffen.insert(deviceId);
    std::optional<TErsetzt> wiederhergestellt;
    if (kopie &&
        ShowMessageBox(SprText(9034), SprText(9035), MB_YESNO | MB_ICONINFORMATION) == IDYES)
        wiederhergestellt = RestoreSaveCopy();
    if (wiederhergestellt == TErsetzt::Ja || !FAktDevInst) {
        FWiederherstellungOffen.erase(deviceId);
        return;
    }
    // Over a damaged block there is no stored configuration to go on with: the copy waits, and
    // the block's box says so.
    if (!blockGeladen)
        return;
    // The session that did not end in order may have written its parameters, objects and links
    // without its block (a leave whose block write failed): without the copy, the bus tool
    // takes the stored configuration, which is the one that is open. The objects it has
    // switched off lost their links there: theirs come from the stored block. Where that
    // fails, the editor opens on the stored configuration as the block holds it.
    // A copy the device refused is the user's work all the same: it is kept as it is and
    // offered again, whatever the bus tool then did. Only a copy answered No (or missing)
    // goes the way of every copy, replaced by this session's.
    const TErsetzt gespeichert = GespeicherteKonfigurationInDenBusTool();
    if (!kopie || (gespeichert == TErsetzt::Ja && !wiederhergestellt))
        FWiederherstellungOffen.erase(deviceId);
    if (gespeichert == TErsetzt::Ja && !wiederhergestellt)
        return;
    const AnsiString busTool =
        gespeichert == TErsetzt::Ja ? AnsiString() : BusToolNichtGespeichert();
    const AnsiString text =
        kopie ? (busTool.empty() ? busTool : busTool + "\n") + KopieBleibtText() : busTool;
    ShowMessageBox(text, SprText(9085), MB_ICONWARNING);
    HalbErsetztMelden(gespeichert, SprText(9085));
}

AnsiString TFormMain::BusToolNichtGespeichert() {
    LOG_FKT("TFormMain::BusToolNichtGespeichert");
    return Utf8ToAnsi(
        "Die ETS konnte nicht auf den Stand der gespeicherten Daten gebracht werden.");
}

TFormMain::TErsetzt TFormMain::GespeicherteKonfigurationInDenBusTool() {
    LOG_FKT("TFormMain::GespeicherteKonfigurationInDenBusTool");
    return KonfigurationErsetzen(
        [this] {
            return FAktDevInst->BlockLinksAusgeschalteterObjekte() &&
                   FAktDevInst->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration);
        },
        TZurueck::GespeicherterBlock);
}

bool TFormMain::KopieStattBeschaedigtemBlock(int deviceId, const AnsiString &schaden) {
    LOG_FKT("TFormMain::KopieStattBeschaedigtemBlock");
    if (!FAktDevInst)
        return false;
    if (!KopieDa()) {
        FAktDevInst->BeschaedigtBox(schaden);
        return false;
    }
    // Only a restore that succeeds replaces the damaged block (the leave writes it); one that
    // fails wrote nothing, and the block stays as it is.
    RecoveryCheck(true, deviceId, false);
    if (!FAktDevInst)
        return false;
    if (FWiederherstellungOffen.count(deviceId) != 0) {
        FAktDevInst->BeschaedigtBox(schaden, KopieBleibtText());
        return false;
    }
    // The step of the load that the damaged block left out.
    SetParamDeviceIdToEts(deviceId);
    return true;
}

std::optional<TFormMain::TErsetzt> TFormMain::RestoreSaveCopy() {
    LOG_FKT("TFormMain::RestoreSaveCopy");
    TAutoSaveWieder timer(*this);
    if (!FAktDevInst) {
        ShowMessageBox("Device not found!!!", SprText(9085), MB_ICONWARNING);
        return std::nullopt;
    }
    const AnsiString path = FAktDevInst->GetAutoSaveFile();
    if (!KopieDa()) {
        ShowMessageBox(SprText(9131) + ":\n" + path, SprText(9085), MB_ICONWARNING);
        return std::nullopt;
    }
    if (ShowMessageBox(SprText(9152) + ":\n" + DateiDatum(path) + "\n" + SprText(9033),
                       SprText(9035), MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return std::nullopt;
    auto stream = std::make_unique<TMemoryStream>();
    stream->LoadFromFile(path);
    const TErsetzt ergebnis = KonfigurationErsetzen([&] {
        const TBaumNeuaufbau neuaufbau(*this, TBaumNeuaufbau::GitterLeeren);
        return FAktDevInst->VumaImport(stream.get(), true) != 0;
    });
    stream.reset();
    AbgleichFormVerw(FAktivFormVerw);
    if (FAktivFormVerw)
        FAktivFormVerw->AktualisiereAnsicht(nullptr, -1, -1);
    if (ergebnis != TErsetzt::Ja) {
        // The device has its configuration as before, and the bus tool what it held: a check
        // or a write now would change half of it.
        ImportFehlerMelden(ergebnis);
        return ergebnis;
    }
    // The copy is taken: it waits no longer, and this session's copies replace it.
    FWiederherstellungOffen.erase(static_cast<int>(FAktDevInst->GetDeviceId()));
    ShowMessageBox(SprText(9148), SprText(9013), MB_OK);
    FAktDevInst->EtsObjektCheck();
    FAktDevInst->WriteDataToDb();
    return ergebnis;
}

void TFormMain::BindAutoSave() {
    LOG_FKT("TFormMain::BindAutoSave");
    FDM.Bind(TDM::AAutoSave, [this] {
        Bewacht("TFormMain::AAutoSave", [this] {
            DeactivateActiveGridCell();
            // The user asked for a copy: where none may be written, a box says why.
            const AnsiString zurueckgehalten = KopieZurueckgehalten();
            if (!SaveToFile("0") && !zurueckgehalten.empty())
                ShowMessageBox(zurueckgehalten, SprText(9186), MB_ICONWARNING);
        });
    });
    FDM.Bind(TDM::ARestoreSaveCopy,
             [this] { Bewacht("TFormMain::ARestoreSaveCopy", [this] { RestoreSaveCopy(); }); });
}
