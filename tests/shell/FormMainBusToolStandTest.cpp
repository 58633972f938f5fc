// The commands of an edit that replace the configuration the bus tool holds, run through the
// program's main window on a panel stored by an earlier session: the template import, the
// opening after a session that did not end in order with its autosave copy taken back, refused,
// missing or unreadable, the restore of the copy in the open editor, the rebuild from an image,
// the reset, and the leave with saving; each clean and with a call of the bus tool refused, once
// or part-way. Afterwards the bus tool holds exactly the configuration open in the editor (after
// the leave: the stored one), or, where the command failed, the project and the configuration
// are as they were, but for a group address the restore's check made, which the box names. A
// command that failed is followed in some cases by the leave with saving and the next event:
// the event answers, and the bus tool holds the configuration as it was before the command.
#include "BusToolHaeltKonfiguration.h"
#include "TPanelImageFixture.h"
#include "TTestFormMain.h"
#include "foundation/RegIniNamen.h"
#include "foundation/TDatenManager.h"
#include "objectmodel/TAzMelder.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/vcl/Cp1252.h"
#include "shell/TDM.h"
#include "tests/platform/bustool/Schreibzaehler.h"
#include "tools/bustool/TProjectReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class TBefehl {
    Vorlage,          // the template import of a configuration with other detectors and links
    KopieGenommen,    // the opening takes the autosave copy back
    KopieAbgelehnt,   // the opening's offer of the copy answered No
    KopieFehlt,       // the copy is gone: not offered
    KopieKaputt,      // the copy does not read
    Wiederherstellen, // the template as the autosave copy, restored in the open editor
    Rekonstruktion,   // the rebuild from an image of six detectors
    Reset,            // the reset to a new panel
    Verlassen,        // changes (a detector added and linked, the fire alarm's object linked to one
                      // more address) and the leave with saving
};

// A call of the bus tool refused once: the first time it is made, or part-way, after half the
// writes of one kind that the clean command makes; or every write of one parameter refused.
struct TStoerung {
    const char *Aufruf = nullptr;
    const char *NachSchreiben = nullptr;
    int Parameter = 0;
};

// What follows the command.
enum class TDanach {
    Nichts,
    // The leave with saving, then the bus tool's download of the panel.
    VerlassenUndEreignis,
};

struct TFall {
    const char *Name;
    TBefehl Befehl;
    TStoerung Stoerung;
    TDanach Danach = TDanach::Nichts;
    // The import's address check makes a new address (2/0/9) for the copy's links to 2/0/5.
    bool NeueAdresse = false;
};

void PrintTo(const TFall &fall, std::ostream *out) {
    *out << fall.Name;
}

std::string Lies(const fs::path &datei) {
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The address check of an import as a user answers it who gives the copy's links to 2/0/5 the
// new address 2/0/9.
class TNeueAdresse : public TTestDialoge {
public:
    int GaCheck(TDatenManager<TDatenStruktur> *, std::vector<RecNewGroupAddr> &neu,
                std::map<int, TRecGroupAddrInfo> &worte, bool, const TObjektMap &,
                const TObjektMap &) override {
        TRecGroupAddrInfo &wort = worte[kAlt];
        wort.IstWord = kAlt;
        wort.SollWord = kNeu;
        neu.push_back({kNeu, "Neu", -1});
        return 1;
    }
    static constexpr int kAlt = 2 * 2048 + 5;
    static constexpr int kNeu = 2 * 2048 + 9;
    static constexpr const char *kText = "2/0/9 Neu";
};

// The box that names the group addresses a failed command made.
const AnsiString kAdressenBleiben =
    Utf8ToAnsi("Diese Gruppenadressen wurden angelegt und bleiben im Projekt:");

// The project's lines without those of the group addresses a box named (each line of the box
// after its first: the address, a blank, the name).
std::string OhneAdressen(const std::string &projekt, const AnsiString &box) {
    std::vector<std::string> adressen;
    std::istringstream zeilen(box);
    std::string zeile;
    std::getline(zeilen, zeile);
    while (std::getline(zeilen, zeile))
        adressen.push_back(zeile.substr(0, zeile.find(' ')));
    std::istringstream in(projekt);
    std::string out;
    while (std::getline(in, zeile)) {
        const size_t anfang = zeile.find_first_not_of(' ');
        const bool genannt = anfang != std::string::npos &&
                             std::any_of(adressen.begin(), adressen.end(), [&](const auto &a) {
                                 return zeile.compare(anfang, a.size() + 1, a + " ") == 0;
                             });
        if (!genannt)
            out += zeile + "\n";
    }
    return out;
}

// The five group addresses the cases link to (words 2/0/1 to 2/0/5); their ids.
std::vector<int32_t> Gruppen(TTestFormMain &f) {
    std::vector<int32_t> ids;
    for (int sub = 1; sub <= 5; ++sub)
        ids.push_back(f.Project.Database().AddGroupAddress(2, 0, sub, "A " + std::to_string(sub)));
    return ids;
}

// The open configuration: detector 5 added beside detector 3 and its object linked.
void MelderDazu(TTestFormMain &f, int32_t gruppe) {
    auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
    ASSERT_NE(device, nullptr);
    ASSERT_NE(MelderFuenfDazu(f), nullptr);
    TEtsObjekt *objekt = device->GetObjectFromObjectNr(4);
    ASSERT_NE(objekt, nullptr);
    ASSERT_TRUE(device->LinkToSubGroup(gruppe, objekt->GetHandle(), true));
}

// The open configuration: detector 4 deleted (its object is linked).
void MelderWeg(TTestFormMain &f) {
    auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
    ASSERT_NE(device, nullptr);
    ASSERT_NE(Melder(f, 4), nullptr);
    ASSERT_TRUE(device->DeleteAzMelder(Melder(f, 4)));
}

// Links of the open configuration: detector 4's object to the first address, detector 1's to
// the fifth, the fire alarm's object to the second and third, the first of them the one it
// sends on (the third made in the bus tool first, as a listening one, then taken by the editor).
void Verbinden(TTestFormMain &f, const std::vector<int32_t> &gruppen) {
    TDeviceInstanz *device = f.Main->AktDevInst();
    ASSERT_NE(device, nullptr);
    TEtsObjekt *melder = device->GetObjectFromObjectNr(3);
    TEtsObjekt *feuer = device->GetObjectFromObjectNr(201);
    ASSERT_NE(melder, nullptr);
    ASSERT_NE(feuer, nullptr);
    ASSERT_TRUE(device->LinkToSubGroup(gruppen[0], melder->GetHandle(), true));
    TEtsObjekt *erster = device->GetObjectFromObjectNr(0);
    ASSERT_NE(erster, nullptr);
    ASSERT_TRUE(device->LinkToSubGroup(gruppen[4], erster->GetHandle(), true));
    ASSERT_TRUE(device->LinkToSubGroup(gruppen[1], feuer->GetHandle(), true));
    ASSERT_GT(f.Project.Database().Link(feuer->GetDeviceObjectId(), gruppen[2], false), 0);
    ASSERT_TRUE(device->LinkToSubGroup(gruppen[2], feuer->GetHandle(), false));
}

// A template made on a project of its own with the same group addresses: the new panel
// linked, detector 5 added and linked, detector 4 deleted.
std::string VorlageBauen() {
    TTestFormMain g;
    TAntworten ja(IDYES, IDYES);
    const std::vector<int32_t> gruppen = Gruppen(g);
    EXPECT_TRUE(g.Oeffne());
    Verbinden(g, gruppen);
    MelderDazu(g, gruppen[1]);
    MelderWeg(g);
    const fs::path datei = g.Project.Dir() / "vorlage.azp";
    EXPECT_TRUE(g.Main->SaveToFile(datei.string()));
    return Lies(datei);
}

class FormMainBusToolStand : public ::testing::TestWithParam<TFall> {
protected:
    static std::string Projektbild(TTestFormMain &f) { return f.Projektbild(); }
    static std::string Konfiguration(TTestFormMain &f) { return f.Konfiguration(); }

    // One run: the panel stored by a first session (linked), what the command needs, the
    // command. With a counter the writes of the case's kind are only counted into it; with
    // ab > 0 the refusal is made after that many, else once.
    void Lauf(int *geschrieben, int ab) {
        const TFall &fall = GetParam();
        TTestFormMain f;
        const int angebot = fall.Befehl == TBefehl::KopieAbgelehnt ? IDNO : IDYES;
        TAntworten antworten(angebot, IDYES);
        const std::string id = std::to_string(f.Project.PanelId());
        TProjectDatabase &db = f.Project.Database();
        const std::vector<int32_t> gruppen = Gruppen(f);

        ASSERT_TRUE(f.Oeffne());
        ASSERT_NO_FATAL_FAILURE(Verbinden(f, gruppen));
        f.DM->Modified = true;
        f.DM->Execute(TDM::ABeenden);
        ASSERT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");
        ASSERT_FALSE(f.Block().empty());

        const bool oeffnen =
            fall.Befehl == TBefehl::KopieGenommen || fall.Befehl == TBefehl::KopieAbgelehnt ||
            fall.Befehl == TBefehl::KopieFehlt || fall.Befehl == TBefehl::KopieKaputt;
        AnsiString datei;
        if (oeffnen) {
            // A session that changed the bus tool and left without its block.
            ASSERT_TRUE(f.Oeffne());
            ASSERT_NO_FATAL_FAILURE(MelderDazu(f, gruppen[1]));
            ASSERT_NO_FATAL_FAILURE(MelderWeg(f));
            ASSERT_TRUE(f.Main->SaveToFile("0"));
            db.InjectFailure("BlobWrite", 1);
            f.DM->Execute(TDM::ABeenden);
            ASSERT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), f.Eintrag());
            if (fall.Befehl == TBefehl::KopieFehlt)
                fs::remove(f.AutoSaveDatei());
            if (fall.Befehl == TBefehl::KopieKaputt)
                std::ofstream(f.AutoSaveDatei(), std::ios::binary | std::ios::trunc) << "kaputt";
        } else {
            ASSERT_TRUE(f.Oeffne());
            if (fall.Befehl == TBefehl::Vorlage) {
                datei = (f.Project.Dir() / "vorlage.azp").string();
                std::ofstream(datei, std::ios::binary) << Vorlage;
            } else if (fall.Befehl == TBefehl::Wiederherstellen) {
                std::ofstream(f.AutoSaveDatei(), std::ios::binary | std::ios::trunc) << Vorlage;
            } else if (fall.Befehl == TBefehl::Rekonstruktion) {
                TPanelImageFixture panel(0x1101);
                for (int n = 1; n <= 6; ++n) {
                    panel.SetMelder(
                        n, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = n % 4, .Bereich = 1});
                    panel.SetMelderText(n, "Melder " + std::to_string(n));
                }
                datei = (f.Project.Dir() / "1101.x19").string();
                panel.WriteX19(fs::path(datei));
            }
        }

        if (fall.NeueAdresse)
            f.Main->SetDeviceDialoge(std::make_unique<TNeueAdresse>());
        const std::string projektVorher = Projektbild(f);
        const std::string konfigurationVorher = oeffnen ? f.Block() : Konfiguration(f);
        if (geschrieben)
            Schreibzaehler::Einrichten(db, fall.Stoerung.NachSchreiben);
        else if (ab > 0)
            Schreibzaehler::Einrichten(db, fall.Stoerung.NachSchreiben, ab, fall.Stoerung.Aufruf);
        else if (fall.Stoerung.Aufruf)
            db.InjectFailure(fall.Stoerung.Aufruf, 1);
        if (fall.Stoerung.Parameter)
            db.Sql().Execute("CREATE TRIGGER verweigert BEFORE UPDATE ON device_parameters WHEN "
                             "NEW.reference IN (SELECT reference FROM parameters WHERE "
                             "parameter_id = " +
                             std::to_string(fall.Stoerung.Parameter) +
                             ") BEGIN SELECT RAISE(ABORT, 'refused'); END");

        // The command's own answer, where it gives one.
        std::optional<bool> gelungen;
        const size_t boxen = antworten.Texte.size();
        switch (fall.Befehl) {
        case TBefehl::Vorlage:
            gelungen = f.Main->DatenImport(datei) == TFormMain::TErsetzt::Ja;
            break;
        case TBefehl::KopieGenommen:
        case TBefehl::KopieAbgelehnt:
        case TBefehl::KopieFehlt:
        case TBefehl::KopieKaputt:
            ASSERT_TRUE(f.Oeffne());
            // A copy that is gone is not offered.
            ASSERT_EQ(antworten.Anzahl(SprText(9034)),
                      fall.Befehl == TBefehl::KopieFehlt ? 0u : 1u);
            if (fall.Befehl == TBefehl::KopieGenommen)
                gelungen = antworten.Anzahl(SprText(9148)) == 1;
            break;
        case TBefehl::Wiederherstellen:
            gelungen = f.Main->RestoreSaveCopy() == TFormMain::TErsetzt::Ja;
            break;
        case TBefehl::Rekonstruktion:
            gelungen = f.Main->ReconstructDeviceImage(false, datei, false);
            break;
        case TBefehl::Reset:
            f.DM->Execute(TDM::ADefault);
            ASSERT_EQ(antworten.Anzahl(SprText(9038)), 1u);
            break;
        case TBefehl::Verlassen: {
            ASSERT_NO_FATAL_FAILURE(MelderDazu(f, gruppen[2]));
            TEtsObjekt *feuer = f.Main->AktDevInst()->GetObjectFromObjectNr(201);
            ASSERT_NE(feuer, nullptr);
            ASSERT_TRUE(f.Main->AktDevInst()->LinkToSubGroup(gruppen[3], feuer->GetHandle(), true));
            f.DM->Modified = true;
            f.DM->Execute(TDM::ABeenden);
            gelungen = f.Ini(RegSecOptions, RegKeyNotClosed).empty();
            break;
        }
        }
        std::string boxTexte;
        for (size_t i = boxen; i < antworten.Texte.size(); ++i)
            boxTexte += "  box: " + antworten.Texte[i] + "\n";

        if (geschrieben) {
            *geschrieben = Schreibzaehler::Anzahl(db);
            return;
        }
        if (fall.Stoerung.Aufruf) {
            EXPECT_TRUE(db.Failures().empty()) << "the refusal was not made\n" << boxTexte;
            Schreibzaehler::Entfernen(db);
            db.ClearFailures();
        }
        db.Sql().Execute("DROP TRIGGER IF EXISTS verweigert");

        const bool verlassen = fall.Befehl == TBefehl::Verlassen;
        TBusToolPruefung pruefung;
        if (!verlassen)
            pruefung.Block = Konfiguration(f);
        const std::vector<std::string> unterschiede =
            BusToolUnterschiede(f.Project.File(), f.Project.PanelId(), pruefung);
        std::string text;
        for (const std::string &u : unterschiede)
            text += "  " + u + "\n";
        // The group addresses the box names stay in the project.
        AnsiString adressenBox;
        for (size_t i = boxen; i < antworten.Texte.size(); ++i)
            if (antworten.Texte[i].rfind(kAdressenBleiben, 0) == 0)
                adressenBox = antworten.Texte[i];
        const bool projektWieVorher =
            OhneAdressen(Projektbild(f), adressenBox) == OhneAdressen(projektVorher, adressenBox);
        const bool konfigurationWieVorher = Konfiguration(f) == konfigurationVorher;
        const std::string wie =
            std::string("\n  the project ") + (projektWieVorher ? "is" : "is not") +
            " as it was, the configuration " + (konfigurationWieVorher ? "is" : "is not") + "\n" +
            Datensatzunterschiede(Konfiguration(f), konfigurationVorher, "now", "before");
        if (gelungen == true) {
            EXPECT_TRUE(unterschiede.empty())
                << "the command answered success, and the bus tool does not hold the "
                   "configuration:\n"
                << text << boxTexte;
        } else if (verlassen) {
            // The block was not stored: the device stays listed, so that the next opening
            // offers its copy.
            EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), f.Eintrag()) << boxTexte;
        } else if (oeffnen) {
            // Without the copy the configuration is the stored one, and the bus tool holds it
            // or is given back.
            EXPECT_TRUE(konfigurationWieVorher && (unterschiede.empty() || projektWieVorher))
                << "the copy was not taken; the bus tool against the configuration:\n"
                << text << wie << boxTexte;
        } else if (gelungen == false) {
            EXPECT_TRUE(projektWieVorher && konfigurationWieVorher)
                << "the command failed; the bus tool against the configuration:\n"
                << text << wie << boxTexte;
        } else {
            EXPECT_TRUE(unterschiede.empty() || (projektWieVorher && konfigurationWieVorher))
                << "the bus tool does not hold the configuration:\n"
                << text << wie << boxTexte;
        }
        // Only the address the check made is named, and no box names any where none was made.
        const auto adressenBoxen = std::count_if(
            antworten.Texte.begin() + static_cast<long>(boxen), antworten.Texte.end(),
            [](const AnsiString &t) { return t.find("bleiben im Projekt") != std::string::npos; });
        EXPECT_EQ(adressenBoxen, fall.NeueAdresse ? 1 : 0) << boxTexte;
        if (fall.NeueAdresse) {
            EXPECT_EQ(adressenBox, kAdressenBleiben + "\n" + TNeueAdresse::kText) << boxTexte;
        }

        if (fall.Danach == TDanach::VerlassenUndEreignis) {
            const std::string beimVerlassen = Konfiguration(f);
            f.DM->Modified = true;
            f.DM->Execute(TDM::ABeenden);
            ASSERT_EQ(f.Zeilen.back(), "ReturnToEts 1");
            f.Ereignis("DoDownload2 0 " + id + " 0 0 0 0 0 0");
            EXPECT_EQ(f.Zeilen.back(), "Answer 1 1");
            const std::string block = f.Block();
            EXPECT_TRUE(block == beimVerlassen)
                << Datensatzunterschiede(block, beimVerlassen, "stored", "left");
            EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));
        }
    }

    static void SetUpTestSuite() { Vorlage = VorlageBauen(); }
    static std::string Vorlage;
};

std::string FormMainBusToolStand::Vorlage;

TEST_P(FormMainBusToolStand, TheBusToolHoldsTheConfigurationOrAllIsAsItWas) {
    int ab = 0;
    if (GetParam().Stoerung.NachSchreiben) {
        int geschrieben = 0;
        ASSERT_NO_FATAL_FAILURE(Lauf(&geschrieben, 0));
        ab = geschrieben / 2;
        ASSERT_GT(ab, 0) << "the clean command makes no such write";
    }
    Lauf(nullptr, ab);
}

// The first write of the command: the removal of the bus objects it replaces.
constexpr TStoerung kEntfernen{"TEtsDeviceParam::SetDeviceParamData"};
// Detector 4's bus object, which the template lacks, cannot be switched off.
constexpr TStoerung kMelder4Objekt{nullptr, nullptr, 40};
constexpr TStoerung kParameterTeilweise{"TEtsDeviceParam::SetDeviceParamData",
                                        "UPDATE ON device_parameters"};
constexpr TStoerung kLinkTeilweise{"CoLinkObjectToSubGroup", "INSERT ON links"};
constexpr TStoerung kObjekteListen{"DalGetDeviceObjectData"};
constexpr TStoerung kParameterListen{"DalGetDeviceParamData"};

INSTANTIATE_TEST_SUITE_P(
    Befehle, FormMainBusToolStand,
    ::testing::Values(
        TFall{"Vorlage", TBefehl::Vorlage, {}},
        TFall{"VorlageEntfernen", TBefehl::Vorlage, kEntfernen},
        TFall{"VorlageEntfernenVerweigert", TBefehl::Vorlage, kMelder4Objekt},
        TFall{"VorlageParameterTeilweise", TBefehl::Vorlage, kParameterTeilweise},
        TFall{"VorlageParameterListen", TBefehl::Vorlage, kParameterListen},
        TFall{"KopieGenommen", TBefehl::KopieGenommen, {}},
        TFall{"KopieGenommenParameterTeilweise", TBefehl::KopieGenommen, kParameterTeilweise},
        TFall{"KopieGenommenLinkTeilweise", TBefehl::KopieGenommen, kLinkTeilweise},
        TFall{"KopieAbgelehnt", TBefehl::KopieAbgelehnt, {}},
        TFall{"KopieAbgelehntParameterTeilweise", TBefehl::KopieAbgelehnt, kParameterTeilweise},
        TFall{"KopieAbgelehntObjekteListen", TBefehl::KopieAbgelehnt, kObjekteListen},
        TFall{"KopieFehlt", TBefehl::KopieFehlt, {}},
        TFall{"KopieFehltParameterTeilweise", TBefehl::KopieFehlt, kParameterTeilweise},
        TFall{"KopieKaputt", TBefehl::KopieKaputt, {}},
        TFall{"KopieKaputtParameterTeilweise", TBefehl::KopieKaputt, kParameterTeilweise},
        TFall{"Rekonstruktion", TBefehl::Rekonstruktion, {}},
        TFall{"RekonstruktionParameterTeilweise", TBefehl::Rekonstruktion, kParameterTeilweise},
        TFall{"RekonstruktionParameterListen", TBefehl::Rekonstruktion, kParameterListen},
        TFall{"Wiederherstellen", TBefehl::Wiederherstellen, {}},
        TFall{"WiederherstellenParameterTeilweise", TBefehl::Wiederherstellen, kParameterTeilweise},
        TFall{"WiederherstellenNeueAdresseParameterTeilweise", TBefehl::Wiederherstellen,
              kParameterTeilweise, TDanach::Nichts, true},
        TFall{"Reset", TBefehl::Reset, {}}, TFall{"ResetEntfernen", TBefehl::Reset, kEntfernen},
        TFall{"ResetParameterTeilweise", TBefehl::Reset, kParameterTeilweise},
        TFall{"ResetParameterListen", TBefehl::Reset, kParameterListen},
        TFall{"VorlageParameterTeilweiseDannVerlassen", TBefehl::Vorlage, kParameterTeilweise,
              TDanach::VerlassenUndEreignis},
        TFall{"KopieGenommenParameterTeilweiseDannVerlassen", TBefehl::KopieGenommen,
              kParameterTeilweise, TDanach::VerlassenUndEreignis},
        TFall{"WiederherstellenParameterTeilweiseDannVerlassen", TBefehl::Wiederherstellen,
              kParameterTeilweise, TDanach::VerlassenUndEreignis},
        TFall{"WiederherstellenNeueAdresseParameterTeilweiseDannVerlassen",
              TBefehl::Wiederherstellen, kParameterTeilweise, TDanach::VerlassenUndEreignis, true},
        TFall{"RekonstruktionParameterTeilweiseDannVerlassen", TBefehl::Rekonstruktion,
              kParameterTeilweise, TDanach::VerlassenUndEreignis},
        TFall{"ResetParameterTeilweiseDannVerlassen", TBefehl::Reset, kParameterTeilweise,
              TDanach::VerlassenUndEreignis},
        TFall{"Verlassen", TBefehl::Verlassen, {}},
        TFall{"VerlassenParameterTeilweise", TBefehl::Verlassen, kParameterTeilweise}),
    [](const ::testing::TestParamInfo<TFall> &info) { return std::string(info.param.Name); });

} // namespace
