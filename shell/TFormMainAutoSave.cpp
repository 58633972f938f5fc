// Autosave and recovery: the copy of the current device's configuration beside the program,
// the list of devices open for editing ([Options] NotClosed) and the restore from a copy; the
// texts of the mark of a device whose stored configuration the bus tool does not hold whole
// (its rule is TMarkenRegel's). What is kept in the settings names the device's project; what
// only this session knows of the copies is kept in the main window.
#include "shell/TFormMain.h"

#include "deviceinstance/TDeviceInstanz.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenManager.h"
#include "platform/bustool/TEts2Cdi_Extended1.h"
#include "platform/log/Log.h"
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
// The list keeps at most this many entries before one is appended.
constexpr int kNotClosedMax = 15;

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

bool TFormMain::SaveToFile(const AnsiString &target, bool verlassen) {
    LOG_FKT("TFormMain::SaveToFile");
    if (!FAktDevInst)
        return true;
    const bool autoSave = target.empty() || target == "0";
    // The last copy stays while it is held back: none of this session replaces it.
    if (autoSave && !KopieZurueckgehalten(verlassen).empty())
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

AnsiString TFormMain::KopieZurueckgehalten(bool verlassen) const {
    LOG_FKT("TFormMain::KopieZurueckgehalten");
    if (!FAktDevInst)
        return {};
    const int id = static_cast<int>(FAktDevInst->GetDeviceId());
    // The copy of a session that did not end in order is kept while its device still waits to
    // be offered it again.
    if (FWiederherstellungOffen.count(id) != 0)
        return SprText(30013);
    // A configuration a command of this session left half replaced is no state to go back to:
    // the last copy is. This session's own state, not the mark: a mark outlasts the push that
    // made the bus tool whole. At a leave the block is stored from what is open (the mark
    // makes the bus tool hold it), and the copy is written of it as well.
    if (!verlassen && FHalbErsetzt.count(id) != 0)
        return SprText(30014);
    return {};
}

void TFormMain::AutoSaveWiederStarten() {
    LOG_FKT("TFormMain::AutoSaveWiederStarten");
    // The session's own state, as KopieZurueckgehalten asks it.
    FDM.StartTimerAutoSave(!FAktDevInst ||
                           FHalbErsetzt.count(static_cast<int>(FAktDevInst->GetDeviceId())) == 0);
}

AnsiString TFormMain::ProjektLesen(const DAL_DEVICE &record) {
    LOG_FKT("TFormMain::ProjektLesen");
    DAL_PROJECT projekt{};
    projekt.size = sizeof(projekt);
    const int32_t id = record.projectId;
    if (id <= 0 || FCdi->DalGetProjectData(DAL_BY_ID, id, &projekt) != DAL_OK ||
        projekt.projectId != id)
        return SprText(30002);
    FMarken.ProjektGelesen(id);
    return {};
}

AnsiString TFormMain::EinstellungenUnlesbarText() const {
    LOG_FKT("TFormMain::EinstellungenUnlesbarText");
    return Einsetzen(SprText(30004), FDM.IniFile);
}

AnsiString TFormMain::MarkeNichtGespeichertText(int deviceId) const {
    LOG_FKT("TFormMain::MarkeNichtGespeichertText");
    return FMarken.NurImSpeicher(deviceId) ? Einsetzen(SprText(30005), FDM.IniFile) : AnsiString();
}

void TFormMain::BusToolHaeltWeniger(long deviceId) {
    LOG_FKT("TFormMain::BusToolHaeltWeniger");
    if (!FMarken.Nachtragen(deviceId))
        ShowMessageBox(MarkeNichtGespeichertText(static_cast<int>(deviceId)), SprText(9041),
                       MB_ICONERROR);
}

void TFormMain::TimerAutoSaveTimer() {
    LOG_FKT("TFormMain::TimerAutoSaveTimer");
    SaveToFile("0");
}

void TFormMain::RecoveryCheck(bool opening, int deviceId, bool blockGeladen) {
    LOG_FKT("TFormMain::RecoveryCheck");
    const TGeraeteMarken &marken = FMarken.Speicher();
    if (opening) {
        // The copy is offered before the list is written: the lock of the settings is never
        // held while a box waits for the user.
        if (!WartendeKopie(deviceId).empty())
            KopieAnbieten(deviceId, blockGeladen);
        // The edit goes on without its entry; the user learns once that a crash now leaves
        // nothing to offer.
        if (!marken.OffenEintragen(FMarken.Geraet(deviceId), kNotClosedMax) &&
            !FOffenNichtEingetragenGesagt) {
            FOffenNichtEingetragenGesagt = true;
            ShowMessageBox(Einsetzen(SprText(30018), FDM.IniFile), SprText(9012), MB_ICONWARNING);
        }
    } else if (FWiederherstellungOffen.count(deviceId) == 0) {
        marken.OffenAustragen(FMarken.Geraet(deviceId));
    }
}

AnsiString TFormMain::WartendeKopie(int deviceId) const {
    LOG_FKT("TFormMain::WartendeKopie");
    if (!FAktDevInst || FAktDevInst->GetDeviceId() != deviceId)
        return {};
    switch (FMarken.Speicher()
                .Offen(FMarken.Geraet(deviceId))
                .value_or(TGeraeteMarken::TEintrag::Keiner)) {
    case TGeraeteMarken::TEintrag::Eigener:
        return FAktDevInst->GetAutoSaveFile();
    case TGeraeteMarken::TEintrag::OhneProjekt:
        return FAktDevInst->GetAutoSaveFileOhneProjekt();
    case TGeraeteMarken::TEintrag::Keiner:
        break;
    }
    return {};
}

bool TFormMain::KopieWartet(int deviceId) const {
    LOG_FKT("TFormMain::KopieWartet");
    std::error_code ec;
    return std::filesystem::is_regular_file(WartendeKopie(deviceId), ec);
}

AnsiString TFormMain::KopieDatei() const {
    LOG_FKT("TFormMain::KopieDatei");
    if (!FAngeboteneKopie.empty())
        return FAngeboteneKopie;
    return FAktDevInst ? FAktDevInst->GetAutoSaveFile() : AnsiString();
}

bool TFormMain::KopieDa() const {
    LOG_FKT("TFormMain::KopieDa");
    std::error_code ec;
    return FAktDevInst && std::filesystem::is_regular_file(KopieDatei(), ec);
}

AnsiString TFormMain::KopieBleibtText() {
    LOG_FKT("TFormMain::KopieBleibtText");
    return SprText(30015);
}

void TFormMain::KopieAnbieten(int deviceId, bool blockGeladen) {
    LOG_FKT("TFormMain::KopieAnbieten");
    // The copy that waits is the one offered and restored: the device's own, or where an older
    // version wrote it (its entry names no project).
    FAngeboteneKopie = WartendeKopie(deviceId);
    struct TAngeboten {
        AnsiString &Kopie;
        ~TAngeboten() {
            LOG_FKT("FormMain::KopieAnbieten::TAngeboten::~TAngeboten");
            Kopie.clear();
        }
    } angeboten{FAngeboteneKopie};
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
    // A restore that could not begin stops the push as well (its box said why, and the push
    // would stop on the same).
    const TErsetzt gespeichert = wiederhergestellt == TErsetzt::NichtBegonnen
                                     ? TErsetzt::NichtBegonnen
                                     : GespeicherteKonfigurationInDenBusTool();
    if (!kopie || (gespeichert == TErsetzt::Ja && !wiederhergestellt))
        FWiederherstellungOffen.erase(deviceId);
    if (gespeichert == TErsetzt::Ja && !wiederhergestellt)
        return;
    // What did not begin has had its box: only what becomes of the copy is added.
    const AnsiString busTool = gespeichert == TErsetzt::Ja || gespeichert == TErsetzt::NichtBegonnen
                                   ? AnsiString()
                                   : BusToolNichtGespeichertText();
    const AnsiString text =
        kopie ? (busTool.empty() ? busTool : busTool + "\n") + KopieBleibtText() : busTool;
    if (!text.empty())
        ShowMessageBox(text, SprText(9085), MB_ICONWARNING);
    HalbErsetztMelden(gespeichert, SprText(9085));
}

AnsiString TFormMain::BusToolNichtGespeichertText() {
    LOG_FKT("TFormMain::BusToolNichtGespeichertText");
    return SprText(30008);
}

TFormMain::TErsetzt TFormMain::GespeicherteKonfigurationInDenBusTool(bool *unveraendert) {
    LOG_FKT("TFormMain::GespeicherteKonfigurationInDenBusTool");
    return KonfigurationErsetzen(
        [this] {
            return FAktDevInst->BlockLinksAusgeschalteterObjekte() &&
                   FAktDevInst->KonfigurationInDenBusTool(TDeviceInstanz::TLinks::Konfiguration);
        },
        TZurueck::GespeicherterBlock, unveraendert);
}

bool TFormMain::KopieStattBeschaedigtemBlock(int deviceId, const AnsiString &schaden) {
    LOG_FKT("TFormMain::KopieStattBeschaedigtemBlock");
    if (!FAktDevInst)
        return false;
    if (!KopieWartet(deviceId)) {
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
    const AnsiString path = KopieDatei();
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
