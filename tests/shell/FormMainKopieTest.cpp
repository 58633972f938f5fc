// The autosave copy of a session that did not end in order is the user's unfinished work: no
// path drops or hides it. A damaged stored block does not hide it (the copy is offered, and only
// a restore that succeeds opens the editor), a restore the device refuses keeps it byte for byte
// for the next offer, this session's copy is not written over it (and the user's own command
// says so), and a configuration a failed command left half replaced is written as no copy.
#include "BusToolHaeltKonfiguration.h"
#include "TPanelImageFixture.h"
#include "TTestFormMain.h"
#include "foundation/RegIniNamen.h"
#include "foundation/TRegIni.h"
#include "objectmodel/TAzMelder.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/TProjectDatabase.h"
#include "platform/vcl/Cp1252.h"
#include "shell/TDM.h"
#include "tests/platform/win/Schreibschutz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char kVerweigert[] = "TEtsDeviceParam::SetDeviceParamData";

std::string Lies(const fs::path &datei) {
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The boxes whose text holds this part.
size_t BoxenMit(const TAntworten &antworten, const std::string &teil) {
    return static_cast<size_t>(
        std::count_if(antworten.Texte.begin(), antworten.Texte.end(),
                      [&](const AnsiString &t) { return t.find(teil) != std::string::npos; }));
}

// What the copy's boxes say of a copy that waits.
const std::string kErneut = Utf8ToAnsi("erneut angeboten");
const std::string kBeschaedigt =
    Utf8ToAnsi("Die Daten der Alarmzentrale sind unvollständig oder beschädigt");

// A first session stores the panel; a second adds detector 5 beside detector 3, and its leave
// cannot store the block: the autosave copy (with detector 5) waits for the next opening.
struct TWartend {
    std::string Id;
    std::string Block; // the stored block (without detector 5)
    std::string Kopie; // the copy's bytes
};

void KopieWartetLassen(TTestFormMain &f, TWartend &w) {
    w.Id = f.Eintrag();
    ASSERT_TRUE(f.Oeffne());
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    w.Block = f.Block();
    ASSERT_FALSE(w.Block.empty());
    ASSERT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");

    ASSERT_TRUE(f.Oeffne());
    ASSERT_NE(MelderFuenfDazu(f), nullptr);
    f.Project.Database().InjectFailure("BlobWrite", 1);
    f.DM->Execute(TDM::ABeenden);
    ASSERT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), w.Id);
    ASSERT_EQ(f.Block(), w.Block);
    w.Kopie = Lies(f.AutoSaveDatei());
    ASSERT_NE(w.Kopie.find("</DB>"), std::string::npos);
}

// A leave of a changed configuration while the copy waits: it writes no copy over the one that
// waits, and the device stays listed with its block as it was.
void VerlassenKopieWartet(TTestFormMain &f, const TWartend &w) {
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    EXPECT_TRUE(Lies(f.AutoSaveDatei()) == w.Kopie) << "the leave wrote over the copy";
    EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), w.Id);
    EXPECT_EQ(f.Block(), w.Block);
}

// The next opening takes the copy (Yes, Yes) and the leave stores it: the copy's detector is
// there, the device leaves the list, and the bus tool holds the stored configuration.
void WiederAngebotenUndGenommen(TTestFormMain &f) {
    TAntworten ja(IDYES, IDYES);
    ASSERT_TRUE(f.Oeffne());
    EXPECT_EQ(ja.Anzahl(SprText(9034)), 1u) << "the copy is offered again";
    EXPECT_EQ(ja.Anzahl(SprText(9148)), 1u);
    EXPECT_NE(Melder(f, 5), nullptr);
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");
    EXPECT_NE(f.Block().find("</DB>"), std::string::npos);
    EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));
}

} // namespace

// The stored block lost the end of its records while the copy waits: the copy is offered.
// Taken, the editor opens on it and the leave stores it; refused by the bus tool, answered No,
// or its restore's question answered No, the edit answers 0, the damaged block, the whole
// project and the copy stay byte for byte, the block's box names the copy, and the next
// opening offers it again.
TEST(FormMainKopie, ADamagedBlockDoesNotHideTheWaitingCopy) {
    struct TFall {
        const char *Name;
        int Angebot;
        int Wiederherstellen;
        const char *Verweigert; // a call the bus tool refuses once during the opening
        bool Geoeffnet;
    };
    const TFall faelle[] = {
        {"the copy taken", IDYES, IDYES, nullptr, true},
        {"the copy refused by the bus tool", IDYES, IDYES, kVerweigert, false},
        {"the offer answered No", IDNO, IDYES, nullptr, false},
        {"the restore's question answered No", IDYES, IDNO, nullptr, false},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        TTestFormMain f;
        TAntworten antworten(fall.Angebot, fall.Wiederherstellen);
        TWartend w;
        ASSERT_NO_FATAL_FAILURE(KopieWartetLassen(f, w));
        const std::string beschaedigt = w.Block.substr(0, w.Block.find("</DB>"));
        ASSERT_TRUE(f.Project.Database().WriteDataBlock(
            f.Project.PanelId(), reinterpret_cast<const unsigned char *>(beschaedigt.data()),
            beschaedigt.size()));
        const std::string projekt = f.Projektbild();
        if (fall.Verweigert)
            f.Project.Database().InjectFailure(fall.Verweigert, 1);
        const size_t boxen = antworten.Texte.size();

        EXPECT_EQ(f.Oeffne(), fall.Geoeffnet);
        EXPECT_TRUE(f.Project.Database().Failures().empty()) << "the refusal was not made";
        f.Project.Database().ClearFailures();
        EXPECT_EQ(antworten.Anzahl(SprText(9034)), 1u) << "the copy is offered";
        if (fall.Geoeffnet) {
            EXPECT_NE(Melder(f, 5), nullptr);
            EXPECT_EQ(f.Block(), beschaedigt) << "nothing is stored before the leave";
            f.DM->Modified = true;
            f.DM->Execute(TDM::ABeenden);
            EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");
            EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));
            TAntworten ja(IDYES, IDYES);
            ASSERT_TRUE(f.Oeffne());
            EXPECT_EQ(ja.Anzahl(SprText(9034)), 0u);
            EXPECT_NE(Melder(f, 5), nullptr) << "the stored block holds the copy";
            continue;
        }
        EXPECT_EQ(f.Zeilen.back(), "Answer 1 0");
        EXPECT_TRUE(f.Block() == beschaedigt) << "the damaged block was written over";
        EXPECT_EQ(f.Projektbild(), projekt);
        EXPECT_TRUE(Lies(f.AutoSaveDatei()) == w.Kopie) << "the copy was written over";
        EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), w.Id);
        // The block's box, after the offer, names the copy that waits.
        const auto box =
            std::find_if(antworten.Texte.begin() + static_cast<long>(boxen), antworten.Texte.end(),
                         [&](const AnsiString &t) { return t.rfind(kBeschaedigt, 0) == 0; });
        ASSERT_NE(box, antworten.Texte.end());
        EXPECT_NE(box->find(kErneut), std::string::npos) << *box;
        EXPECT_LT(std::find(antworten.Texte.begin(), antworten.Texte.end(), SprText(9034)), box);

        // The block made whole again: the next opening offers the copy again.
        ASSERT_TRUE(f.Project.Database().WriteDataBlock(
            f.Project.PanelId(), reinterpret_cast<const unsigned char *>(w.Block.data()),
            w.Block.size()));
        WiederAngebotenUndGenommen(f);
    }
}

// The copy's restore is refused part-way (its removal of the old objects): the editor opens on
// the stored configuration, which the bus tool then holds, and the copy is kept byte for byte
// for the next offer, which a box says. This session's saves, the user's own command (which
// says why) and the leave write no copy over it, and the device stays listed.
TEST(FormMainKopie, ARefusedRestoreKeepsTheCopyForTheNextOffer) {
    TTestFormMain f;
    TWartend w;
    {
        TAntworten antworten(IDYES, IDYES);
        ASSERT_NO_FATAL_FAILURE(KopieWartetLassen(f, w));
        f.DM->AutoSave = true;
        f.Project.Database().InjectFailure(kVerweigert, 1);
        ASSERT_TRUE(f.Oeffne());
        EXPECT_TRUE(f.Project.Database().Failures().empty()) << "the refusal was not made";
        EXPECT_EQ(antworten.Anzahl(SprText(9034)), 1u);
        EXPECT_EQ(antworten.Anzahl(SprText(9149)), 1u);
        EXPECT_EQ(BoxenMit(antworten, kErneut), 1u) << "a box says the copy is offered again";
        EXPECT_EQ(Melder(f, 5), nullptr) << "the stored configuration";
        EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));

        EXPECT_FALSE(f.Main->SaveToFile("0")) << "nothing written is no success";
        f.Main->TimerAutoSaveTimer();
        const size_t boxen = antworten.Boxen.size();
        f.DM->Execute(TDM::AAutoSave);
        ASSERT_EQ(antworten.Boxen.size(), boxen + 1) << "the user's command says why";
        EXPECT_NE(antworten.Boxen.back().text.find(kErneut), std::string::npos);
        EXPECT_EQ(antworten.Boxen.back().caption, SprText(9186));
        EXPECT_TRUE(Lies(f.AutoSaveDatei()) == w.Kopie) << "the copy was written over";

        VerlassenKopieWartet(f, w);
    }
    WiederAngebotenUndGenommen(f);
}

// The copy is offered while the settings file cannot be written: the restore cannot mark the
// device before it touches the bus tool, and does not begin. Its one box names the file and says
// nothing was changed; no failure box of the import follows (9149), nor one of the bus tool. The
// editor opens on the stored configuration, the copy waits byte for byte (a box says so), and
// the device stays listed; once the file takes writes the copy is offered and taken.
TEST(FormMainKopie, ARestoreThatCannotMarkTheDeviceDoesNotBeginAndTheCopyWaits) {
    TTestFormMain f;
    TWartend w;
    {
        TAntworten antworten(IDYES, IDYES);
        ASSERT_NO_FATAL_FAILURE(KopieWartetLassen(f, w));
        const std::string projekt = f.Projektbild();
        TSchreibschutz schutz(f.DM->IniFile);
        ASSERT_EQ(schutz.Fehler, "");
        const size_t boxen = antworten.Texte.size();
        ASSERT_TRUE(f.Oeffne());
        std::vector<std::string> texte(antworten.Texte.begin() + static_cast<long>(boxen),
                                       antworten.Texte.end());
        const std::string nichtBegonnen =
            Einsetzen(SprText(30006), f.DM->IniFile) + "\n" + SprText(30000);
        ASSERT_EQ(texte.size(), 4u) << ::testing::PrintToString(texte);
        EXPECT_EQ(texte[0], SprText(9034));
        EXPECT_EQ(texte[1].rfind(SprText(9152), 0), 0u) << texte[1];
        EXPECT_EQ(texte[2], nichtBegonnen);
        EXPECT_EQ(texte[3], SprText(30015)) << "the copy waits";
        EXPECT_EQ(antworten.Anzahl(SprText(9149)), 0u);
        EXPECT_EQ(Melder(f, 5), nullptr) << "the stored configuration";
        EXPECT_EQ(f.Projektbild(), projekt);
        VerlassenKopieWartet(f, w);
    }
    WiederAngebotenUndGenommen(f);
}

namespace {

enum class TBefehl { Vorlage, Wiederherstellen, Reset, Rekonstruktion };

void PrintTo(TBefehl befehl, std::ostream *out) {
    static const char *const namen[] = {"Vorlage", "Wiederherstellen", "Reset", "Rekonstruktion"};
    *out << namen[static_cast<int>(befehl)];
}

class FormMainHalbErsetzt : public ::testing::TestWithParam<TBefehl> {};

} // namespace

// A command that fails part-way and whose give-back the bus tool refuses too (every parameter
// write from the command's second on) leaves the configuration half replaced, which the box
// says (9149, error). From then on no copy is written in the session: not by the autosave,
// which stays off, nor by the user's command (which says why); the last copy stays byte for
// byte. The leave in order stores what is open and writes the copy of it, and the device leaves
// the list: no older copy is offered at the next opening, whose load the mark makes hold the
// stored configuration in the bus tool; copies are written again.
TEST_P(FormMainHalbErsetzt, NothingHalfReplacedIsWrittenAsTheCopy) {
    TTestFormMain f;
    TAntworten antworten(IDYES, IDYES);
    f.DM->AutoSave = true;
    ASSERT_TRUE(f.Oeffne());
    ASSERT_TRUE(f.Main->SaveToFile("0"));
    const std::string kopie = Lies(f.AutoSaveDatei());
    ASSERT_FALSE(kopie.empty());
    const fs::path datei =
        f.Project.Dir() / (GetParam() == TBefehl::Rekonstruktion ? "1101.x19" : "vorlage.azx");
    if (GetParam() == TBefehl::Rekonstruktion) {
        TPanelImageFixture panel(0x1101);
        for (int n = 1; n <= 6; ++n)
            panel.SetMelder(n, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = n % 4, .Bereich = 1});
        panel.WriteX19(datei);
    } else {
        ASSERT_TRUE(f.Main->SaveToFile(datei.string()));
    }
    // The copy then differs from what is open: a detector deleted.
    auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
    ASSERT_NE(device, nullptr);
    ASSERT_NE(Melder(f, 4), nullptr);
    ASSERT_TRUE(device->DeleteAzMelder(Melder(f, 4)));

    TProjectDatabase &db = f.Project.Database();
    db.Sql().Execute(std::string("CREATE TRIGGER halb AFTER UPDATE ON device_parameters WHEN NOT "
                                 "EXISTS (SELECT 1 FROM failures) BEGIN INSERT INTO "
                                 "failures(call, remaining) VALUES('") +
                     kVerweigert + "', 1000000); END");
    const size_t boxen = antworten.Boxen.size();
    switch (GetParam()) {
    case TBefehl::Vorlage: {
        TModalDriverScope driver(WaehleDatei(datei.string()));
        f.DM->Execute(TDM::AImport);
        EXPECT_EQ(driver.Count(), 1);
        break;
    }
    case TBefehl::Wiederherstellen:
        f.DM->Execute(TDM::ARestoreSaveCopy);
        break;
    case TBefehl::Reset:
        f.DM->Execute(TDM::ADefault);
        break;
    case TBefehl::Rekonstruktion:
        EXPECT_FALSE(f.Main->ReconstructDeviceImage(false, datei.string(), false));
        break;
    }
    db.Sql().Execute("DROP TRIGGER halb");
    EXPECT_FALSE(db.Failures().empty()) << "no write was refused";
    db.ClearFailures();
    const auto halb = std::count_if(antworten.Boxen.begin() + static_cast<long>(boxen),
                                    antworten.Boxen.end(), [](const auto &b) {
                                        return b.text.rfind(SprText(9149), 0) == 0 &&
                                               b.style == unsigned(MB_ICONERROR);
                                    });
    EXPECT_EQ(halb, 1) << "the command did not end half replaced";

    EXPECT_FALSE(f.DM->TimerAutoSave.isActive());
    EXPECT_FALSE(f.Main->SaveToFile("0"));
    f.Main->TimerAutoSaveTimer();
    const size_t vorher = antworten.Boxen.size();
    f.DM->Execute(TDM::AAutoSave);
    ASSERT_EQ(antworten.Boxen.size(), vorher + 1) << "the user's command says why";
    EXPECT_EQ(antworten.Boxen.back().caption, SprText(9186));
    EXPECT_TRUE(Lies(f.AutoSaveDatei()) == kopie) << "the copy was written over";
    const std::string gelassen = f.Konfiguration();
    EXPECT_EQ(f.Marke(), "1");
    f.DM->Execute(TDM::ABeenden);
    EXPECT_TRUE(f.Block() == gelassen) << "the leave did not store what was open";
    EXPECT_TRUE(Lies(f.AutoSaveDatei()) == gelassen) << "the leave wrote no copy of it";
    EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "")
        << "the leave in order was taken for a crash";
    EXPECT_EQ(f.Marke(), "1");

    {
        TAntworten ja(IDYES, IDYES);
        ASSERT_TRUE(f.Oeffne());
        EXPECT_EQ(ja.Anzahl(SprText(9034)), 0u) << "an older copy was offered over the leave";
    }
    EXPECT_TRUE(f.Block() == gelassen);
    EXPECT_TRUE(f.Konfiguration() == gelassen);
    EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));
    EXPECT_TRUE(f.Main->SaveToFile("0"));
    EXPECT_EQ(Lies(f.AutoSaveDatei()), f.Konfiguration());
}

INSTANTIATE_TEST_SUITE_P(Befehle, FormMainHalbErsetzt,
                         ::testing::Values(TBefehl::Vorlage, TBefehl::Wiederherstellen,
                                           TBefehl::Reset, TBefehl::Rekonstruktion),
                         [](const auto &info) {
                             std::ostringstream out;
                             PrintTo(info.param, &out);
                             return out.str();
                         });

// A device listed as not closed in order whose session ended before its first autosave has no
// copy: nothing is asked and no box speaks of a copy; the opening goes on as after No, and the
// bus tool holds the stored configuration. With a copy the question comes as before.
// The entry and the copy of an older version, which name no project, are offered as they were.
TEST(FormMainKopie, AListedDeviceWithoutACopyOpensWithoutTheQuestion) {
    TTestFormMain f;
    TAntworten antworten(IDNO, IDYES);
    const std::string id = std::to_string(f.Project.PanelId());
    ASSERT_TRUE(f.Oeffne());
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    const std::string block = f.Block();
    for (const bool ohneProjekt : {false, true})
        for (const bool kopie : {false, true}) {
            SCOPED_TRACE(std::string(kopie ? "with a copy" : "without a copy") +
                         (ohneProjekt ? ", of an older version" : ""));
            const fs::path datei = ohneProjekt ? f.AutoSaveDateiOhneProjekt() : f.AutoSaveDatei();
            std::error_code ec;
            fs::remove(datei, ec);
            if (kopie)
                std::ofstream(datei, std::ios::binary) << block;
            TRegIni().WriteString(f.DM->IniFile, RegSecOptions, RegKeyNotClosed,
                                  ohneProjekt ? id : f.Eintrag());
            const size_t boxen = antworten.Texte.size();
            ASSERT_TRUE(f.Oeffne());
            std::string texte;
            for (size_t i = boxen; i < antworten.Texte.size(); ++i)
                texte += "  box: " + antworten.Texte[i] + "\n";
            EXPECT_EQ(antworten.Texte.size() - boxen, kopie ? 1u : 0u) << texte;
            EXPECT_EQ(std::count(antworten.Texte.begin() + static_cast<long>(boxen),
                                 antworten.Texte.end(), SprText(9034)),
                      kopie ? 1 : 0)
                << texte;
            EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));
            // This session's copies are written: none of an earlier one waits.
            EXPECT_TRUE(f.Main->SaveToFile("0"));
            f.DM->Execute(TDM::ABeenden);
            EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");
        }
}

namespace {

// Where the half give-back comes from and what follows it: in the edit, a leave in order (and
// the next opening, or one whose own operation the bus tool refuses before a later one
// succeeds), or a leave whose block write is refused (the next opening answered No with the
// copy there, or without a copy); or the bus tool's reconstruction event outside an edit, then
// an opening in the same run.
enum class TNaechsteOeffnung { Geordnet, KopieNein, OhneKopie, Verweigert, NachEreignis };

void PrintTo(TNaechsteOeffnung fall, std::ostream *out) {
    static const char *const namen[] = {"Geordnet", "KopieNein", "OhneKopie", "Verweigert",
                                        "NachEreignis"};
    *out << namen[static_cast<int>(fall)];
}

class FormMainGabeVerweigert : public ::testing::TestWithParam<TNaechsteOeffnung> {};

} // namespace

// The panel is stored with the fire alarm's object linked (its only link). A rebuild from an
// image fails at its first parameter write, and the bus tool refuses the give-back's link: the
// configuration is the one before the command, the bus tool lacks the link, and the box (9149)
// says the stored configuration replaces it until the bus tool holds it; the mark, written
// before the bus tool was touched, stays in the settings. A leave in order stores what was open,
// writes its copy and takes the device off the list; one whose block write fails keeps it
// listed with the copy of what was open. The next opening keeps the block's link and makes the
// bus tool hold it again; the mark stays for the rest of the session (its push is no proof), and
// the next run's load, which finds the bus tool holding the block, clears it.
TEST_P(FormMainGabeVerweigert, TheNextOpeningKeepsTheBlocksLinkAndTheBusToolHoldsItAgain) {
    const TNaechsteOeffnung fall = GetParam();
    TTestFormMain f;
    TAntworten antworten(IDNO, IDYES);
    TProjectDatabase &db = f.Project.Database();
    const std::string id = std::to_string(f.Project.PanelId());
    const int32_t gruppe = db.AddGroupAddress(2, 0, 1, "A 1");
    ASSERT_TRUE(f.Oeffne());
    TEtsObjekt *feuer = f.Main->AktDevInst()->GetObjectFromObjectNr(201);
    ASSERT_NE(feuer, nullptr);
    ASSERT_TRUE(f.Main->AktDevInst()->LinkToSubGroup(gruppe, feuer->GetHandle(), true));
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    ASSERT_EQ(db.Links(f.Project.PanelId()).size(), 1u);
    const std::string gespeichert = f.Block();

    const bool imEdit = fall != TNaechsteOeffnung::NachEreignis;
    if (imEdit) {
        ASSERT_TRUE(f.Oeffne());
        ASSERT_TRUE(f.Main->SaveToFile("0"));
    }
    const fs::path bild = f.Project.Dir() / "1101.x19";
    TPanelImageFixture panel(0x1101);
    panel.SetMelder(1, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = 1, .Bereich = 1});
    panel.WriteX19(bild);
    db.InjectFailure(kVerweigert, 1);
    db.InjectFailure("CoLinkObjectToSubGroup", 1);
    const size_t boxen = antworten.Boxen.size();
    if (imEdit) {
        EXPECT_FALSE(f.Main->ReconstructDeviceImage(false, bild.string(), false));
    } else {
        f.Ereignis("DoReconstruct " + id + " 0 2 " + bild.string());
        EXPECT_EQ(f.Zeilen.back(), "Answer 1 0");
    }
    ASSERT_TRUE(db.Failures().empty()) << "the refusal was not made";
    const auto halb =
        std::count_if(antworten.Boxen.begin() + static_cast<long>(boxen), antworten.Boxen.end(),
                      [](const auto &b) { return b.text.rfind(SprText(9149) + "\n\n", 0) == 0; });
    EXPECT_EQ(halb, 1) << "the give-back did not end half";
    EXPECT_EQ(f.Marke(), "1");
    EXPECT_TRUE(db.Links(f.Project.PanelId()).empty()) << "the bus tool was given the link back";
    const bool schreibfehler =
        fall == TNaechsteOeffnung::KopieNein || fall == TNaechsteOeffnung::OhneKopie;
    if (imEdit) {
        const std::string gelassen = f.Konfiguration();
        f.DM->Modified = true;
        if (schreibfehler)
            db.InjectFailure("BlobWrite", 1);
        f.DM->Execute(TDM::ABeenden);
        EXPECT_TRUE(f.Block() == (schreibfehler ? gespeichert : gelassen))
            << "the leave did not store what was open";
        EXPECT_TRUE(Lies(f.AutoSaveDatei()) == gelassen) << "the leave wrote no copy of it";
        ASSERT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), schreibfehler ? f.Eintrag() : "");
    }
    const std::string block = f.Block();
    ASSERT_FALSE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));

    if (fall == TNaechsteOeffnung::OhneKopie)
        fs::remove(f.AutoSaveDatei());
    if (fall == TNaechsteOeffnung::Verweigert) {
        const std::string projekt = f.Projektbild();
        db.InjectFailure("CoLinkObjectToSubGroup", 1);
        EXPECT_FALSE(f.Oeffne());
        EXPECT_TRUE(db.Failures().empty()) << "the refusal was not made";
        EXPECT_TRUE(f.Block() == block) << "the failed opening wrote the block";
        EXPECT_EQ(f.Projektbild(), projekt);
        EXPECT_EQ(f.Marke(), "1");
        EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");
    }
    const size_t fragen = antworten.Anzahl(SprText(9034));
    ASSERT_TRUE(f.Oeffne());
    const bool gefragt = fall == TNaechsteOeffnung::KopieNein;
    EXPECT_EQ(antworten.Anzahl(SprText(9034)) - fragen, gefragt ? 1u : 0u);
    EXPECT_TRUE(f.Block() == block);
    EXPECT_EQ(db.Links(f.Project.PanelId()).size(), 1u)
        << "the bus tool does not hold the block's link";
    EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));
    EXPECT_EQ(f.Marke(), "1") << "a push of the session cleared the mark";
    EXPECT_TRUE(f.Konfiguration() == block)
        << Datensatzunterschiede(f.Konfiguration(), block, "open", "stored");
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    EXPECT_TRUE(f.Block() == block) << Datensatzunterschiede(f.Block(), block, "now", "before");
    EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");

    // The next run's load finds the bus tool holding the block: the mark goes.
    f.NeuerLauf();
    ASSERT_TRUE(f.Oeffne());
    EXPECT_EQ(f.Marke(), "");
    EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));
    f.DM->Execute(TDM::ABeenden);
    EXPECT_TRUE(f.Block() == block);
}

INSTANTIATE_TEST_SUITE_P(Oeffnungen, FormMainGabeVerweigert,
                         ::testing::Values(TNaechsteOeffnung::Geordnet,
                                           TNaechsteOeffnung::KopieNein,
                                           TNaechsteOeffnung::OhneKopie,
                                           TNaechsteOeffnung::Verweigert,
                                           TNaechsteOeffnung::NachEreignis),
                         [](const auto &info) {
                             std::ostringstream out;
                             PrintTo(info.param, &out);
                             return out.str();
                         });
