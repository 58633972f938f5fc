// pultor started by bustool run after a give-back the bus tool refused: the demo panel stored with
// its reset object linked to 3/0/1, then rebuilt from its memory with the first parameter write
// refused and the give-back's last link as well. The bus tool holds no link, the stored block
// keeps it, and the settings beside the program mark the device of that project. Whatever comes
// next (another project made apart with a device of the same id, a run the host puts back, a
// settings file that cannot be written or read, a refused read of the device or its project,
// the older version's list), either the block keeps the link and the bus tool holds the stored
// configuration after the next event, or the event fails, the block is unchanged and the mark
// stays.
#include "PultorMarke.h"
#include "tests/platform/win/Schreibschutz.h"

#include "foundation/RegIniNamen.h"
#include "foundation/TRegIni.h"

#include <algorithm>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

class PultorMarkeE2E : public TMarkeHilfen<PultorE2E> {};

// Project B made apart by its own init has a device 1 as well. Its download, its delete and the
// edit of its device neither clear nor use A's mark, nor push B's block over what B's bus tool
// holds. A's next download keeps the link.
TEST_F(PultorMarkeE2E, AnotherProjectsEventsNeitherClearNorUseTheMark) {
    ASSERT_NO_FATAL_FAILURE(Markieren());
    const fs::path a = Projekt;
    const std::string idA = ProjektId();
    const fs::path b = Dir / "b" / "project.db";
    fs::create_directories(b.parent_path());
    ASSERT_EQ(Bustool("init --demo " + b.string()).code, 0);
    Projekt = b;
    ASSERT_NE(ProjektId(), idA) << "two projects made apart share an id";
    ASSERT_EQ(Anzahl(Run({"download 1.1.1 0", "link 1.1.1 0 3/0/2", "stop"}).ausgabe, kGelungen),
              2u);
    // B's bus tool gets a link of its own that B's block lacks: a push of B's block for A's
    // mark would take it away.
    {
        TProjectDatabase db(b);
        const int32_t gruppe = db.AddGroupAddress(3, 0, 9, "Nur in der ETS");
        const auto objekt = db.DeviceObjectId(GeraetAn(b, 0x1101), 201);
        ASSERT_TRUE(objekt.has_value());
        ASSERT_GT(db.Link(*objekt, gruppe, false), 0);
    }
    // What B's download leaves without A's mark beside the program: on a copy of B, the
    // settings away for that run.
    Projekt = Dir / "b" / "allein.db";
    Kopiere(b, Projekt);
    fs::rename(Dir / "pultor.ini", Dir / "pultor.ini.a");
    const TLauf allein = Run({"download 1.1.1 0", "stop"});
    ASSERT_EQ(Anzahl(allein.ausgabe, kGelungen), 1u) << allein.ausgabe;
    const std::string erwartet = Projektbild();
    ASSERT_NE(Geraet(Show(), "01.01.001").find("-> 3/0/9"), std::string::npos);
    fs::rename(Dir / "pultor.ini.a", Dir / "pultor.ini");
    Projekt = b;
    const TLauf download = Run({"download 1.1.1 0", "stop"});
    EXPECT_EQ(Anzahl(download.ausgabe, kGelungen), 1u) << download.ausgabe;
    EXPECT_TRUE(Projektbild() == erwartet) << "B's download used A's mark";
    Projekt = a;
    EXPECT_EQ(Marke(), "1") << "B's download cleared A's mark";
    Projekt = b;
    const TLauf loeschen = Run({"delete 1.1.1", "stop"});
    EXPECT_EQ(loeschen.code, 0) << loeschen.ausgabe;
    Projekt = a;
    EXPECT_EQ(Marke(), "1") << "B's delete cleared A's mark";

    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
    PruefeMarkeGehtSpaeter();
}

// The host puts a run back after its events answered: an edit it ends, and a download followed
// in the same run by an edit it ends. The bus tool holds what it held before the run (less than
// the block): the mark stays, and the next run's download keeps the link.
TEST_F(PultorMarkeE2E, ARunTheHostPutsBackLeavesTheMark) {
    ASSERT_NO_FATAL_FAILURE(Markieren());
    for (const std::vector<std::string> &events :
         {std::vector<std::string>{"edit 1.1.1"},
          std::vector<std::string>{"download 1.1.1 0", "edit 1.1.1"}}) {
        SCOPED_TRACE(events.size() == 1 ? "an edit the host ends" : "a download, then that edit");
        const TLauf lauf = Run(events, 60, 5);
        EXPECT_NE(lauf.code, 0) << lauf.ausgabe;
        ASSERT_NE(lauf.ausgabe.find("the project is as it was before the run"), std::string::npos)
            << lauf.ausgabe;
        EXPECT_FALSE(BusToolHaeltDenLink()) << "the run was not put back";
        EXPECT_EQ(Marke(), "1") << "a push the host put back cleared the mark";
        EXPECT_TRUE(Block() == Gespeichert);
    }
    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
    PruefeMarkeGehtSpaeter();
}

// The bus tool found holding the block by a change the host can put back is no proof: the user
// links 3/0/1 again (the host links before the event, so the load finds the bus tool holding the
// block), then (a) a later event of the run fails and the host puts the run back, (b) the host
// ends an edit, (c) the link event's block write is refused and the host undoes its link; or
// (d) the device is deleted and the run put back. Each time the bus tool lacks the link again:
// the mark stays, the next download keeps the link, and the mark goes only at a later run's
// first download.
struct TPutBack {
    const char *Name;
    std::vector<std::string> Ereignisse;
    int EditSekunden;
    const char *Verweigert; // refused once, in the run
    const char *Ausgabe;    // what the host says it did
};

void PrintTo(const TPutBack &fall, std::ostream *out) {
    *out << fall.Name;
}

class PultorMarkePutBack : public PultorMarkeE2E, public ::testing::WithParamInterface<TPutBack> {};

TEST_P(PultorMarkePutBack, TheHostsOwnChangeIsNoProofAndTheNextDownloadKeepsTheLink) {
    const TPutBack &fall = GetParam();
    ASSERT_NO_FATAL_FAILURE(Markieren());
    const std::string vorher = Projektbild();
    if (fall.Verweigert)
        TProjectDatabase(Projekt).InjectFailure(fall.Verweigert, 1);
    const TLauf lauf = Run(fall.Ereignisse, 60, fall.EditSekunden);
    EXPECT_NE(lauf.ausgabe.find(fall.Ausgabe), std::string::npos) << lauf.ausgabe;
    EXPECT_TRUE(TProjectDatabase(Projekt).Failures().empty()) << lauf.ausgabe;
    EXPECT_FALSE(BusToolHaeltDenLink()) << lauf.ausgabe;
    EXPECT_EQ(Projektbild(), vorher) << lauf.ausgabe;
    EXPECT_EQ(Marke(), "1") << "the host's own change cleared the mark\n" << lauf.ausgabe;
    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
    PruefeMarkeGehtSpaeter();
}

INSTANTIATE_TEST_SUITE_P(Faelle, PultorMarkePutBack,
                         ::testing::Values(TPutBack{"LinkThenAFailingEvent",
                                                    {"link 1.1.1 0 3/0/1", "download 1.1.9 0"},
                                                    0,
                                                    nullptr,
                                                    "the project is as it was before the run"},
                                           TPutBack{"LinkThenAnEditTheHostEnds",
                                                    {"link 1.1.1 0 3/0/1", "edit 1.1.1"},
                                                    5,
                                                    nullptr,
                                                    "the project is as it was before the run"},
                                           TPutBack{"LinkWithItsBlockWriteRefused",
                                                    {"link 1.1.1 0 3/0/1", "stop"},
                                                    0,
                                                    "BlobWrite",
                                                    "result 0: the link is undone"},
                                           TPutBack{"ADeleteThenAFailingEvent",
                                                    {"delete 1.1.1", "download 1.1.9 0"},
                                                    0,
                                                    nullptr,
                                                    "the project is as it was before the run"}),
                         [](const auto &info) { return std::string(info.param.Name); });

// A delete keeps the mark (the host may put it back), and the host gives a new device the highest
// id + 1: a device that later gets a marked id loses nothing by the old mark. A hand writes the
// mark of that id; then a device is created there, or imported, then linked to 3/0/1 and
// downloaded, each in a run of its own. The project ends as the same runs leave it without the
// mark, the bus tool holding the link and the stored configuration.
class PultorMarkeNeuesGeraet : public PultorMarkeE2E,
                               public ::testing::WithParamInterface<const char *> {};

TEST_P(PultorMarkeNeuesGeraet, ADeviceThatGetsAMarkedIdLosesNothing) {
    const TLauf vorher = Run({"download 1.1.1 0", "export 1.1.1", "stop"});
    ASSERT_EQ(Anzahl(vorher.ausgabe, kGelungen), 2u) << vorher.ausgabe;
    // Not in the bus tool's folder, where the editor removes the file it has imported.
    const fs::path datei = Dir / "export" / "1.azp";
    fs::create_directories(datei.parent_path());
    ASSERT_TRUE(fs::copy_file(AutoSave() / "1.azp", datei));
    int32_t neu = 0;
    for (const TDeviceRow &geraet : TProjectDatabase(Projekt).Devices())
        neu = std::max(neu, geraet.id + 1);
    const std::string anlegen =
        std::string(GetParam()) == "create" ? "create 1.1.20" : "import 1.1.20 " + datei.string();
    const std::string at = "@" + std::to_string(neu);
    const auto folge = [&] {
        for (const std::vector<std::string> &lauf :
             {std::vector<std::string>{anlegen, "stop"},
              std::vector<std::string>{"link " + at + " 0 3/0/1", "stop"},
              std::vector<std::string>{"download " + at + " 0", "stop"}}) {
            const TLauf l = Run(lauf);
            EXPECT_EQ(Anzahl(l.ausgabe, kGelungen), 1u) << l.ausgabe;
        }
        return Projektbild();
    };
    // The same runs on a copy of the project, the settings away.
    const fs::path mitMarke = Projekt;
    Projekt = Dir / "ohne.db";
    Kopiere(mitMarke, Projekt);
    fs::rename(Dir / "pultor.ini", Dir / "pultor.ini.weg");
    const std::string erwartet = folge();
    fs::remove(Dir / "pultor.ini");
    fs::rename(Dir / "pultor.ini.weg", Dir / "pultor.ini");
    Projekt = mitMarke;

    const std::string schluessel = ProjektId() + "." + std::to_string(neu);
    ASSERT_TRUE(TRegIni().WriteString((Dir / "pultor.ini").string(), RegSecBusToolIncomplete,
                                      schluessel, "1"));
    const std::string bild = folge();
    EXPECT_TRUE(bild == erwartet) << bild << "\n-- without the mark --\n" << erwartet;
    EXPECT_NE(Geraet(Show(), "01.01.020").find("-> 3/0/1"), std::string::npos) << Show();
    EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, neu));
}

INSTANTIATE_TEST_SUITE_P(Geraete, PultorMarkeNeuesGeraet, ::testing::Values("create", "import"),
                         [](const auto &info) { return std::string(info.param); });

// A delete whose read of the device is refused: the bus tool deletes the device whatever the
// answer, and the box says so. Where the run's download named the project before, the device's
// entry of the list of devices open for editing goes; where the delete is the run's first event,
// nothing names the project: the entry stays, and the box says that a device that later gets the
// id may be offered the deleted device's copy, to be answered No.
TEST_F(PultorMarkeE2E, ADeleteWhoseDeviceReadIsRefusedSaysTheDeviceIsDeleted) {
    const TLauf vorher = Run({"download 1.1.1 0", "stop"});
    ASSERT_EQ(Anzahl(vorher.ausgabe, kGelungen), 1u) << vorher.ausgabe;
    const fs::path gespeichert = Dir / "gespeichert.db";
    Kopiere(Projekt, gespeichert);
    const int lesen = Aufrufe(gespeichert, "download 1.1.1 0", "DalGetDeviceData", {});
    ASSERT_GT(lesen, 0);
    const std::string eintrag = ProjektId() + ".1";
    const std::string ini = (Dir / "pultor.ini").string();
    const std::string geloescht = "Das Gerät wurde gelöscht.";
    const std::string spaeter = "Bekommt später ein Gerät dieselbe Nummer";
    for (const bool nachDownload : {false, true}) {
        SCOPED_TRACE(nachDownload ? "after a download in the same run" : "the run's first event");
        Projekt = Dir / (nachDownload ? "b.db" : "a.db");
        Kopiere(gespeichert, Projekt);
        ASSERT_TRUE(TRegIni().WriteString(ini, RegSecOptions, RegKeyNotClosed, eintrag));
        TProjectDatabase(Projekt).InjectFailure("DalGetDeviceData", 1, std::nullopt,
                                                nachDownload ? lesen : 0);
        const TLauf lauf =
            Run(nachDownload ? std::vector<std::string>{"download 1.1.1 0", "delete 1.1.1", "stop"}
                             : std::vector<std::string>{"delete 1.1.1", "stop"});
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        EXPECT_TRUE(TProjectDatabase(Projekt).Failures().empty()) << lauf.ausgabe;
        EXPECT_FALSE(TProjectDatabase(Projekt).DeviceByAddress(0x1101).has_value());
        EXPECT_EQ(Anzahl(lauf.ausgabe, "Das Gerät konnte nicht gelesen werden."), 1u)
            << lauf.ausgabe;
        EXPECT_EQ(Anzahl(lauf.ausgabe, geloescht), 1u) << lauf.ausgabe;
        EXPECT_EQ(Anzahl(lauf.ausgabe, "es wurde nichts geändert"), 0u) << lauf.ausgabe;
        EXPECT_EQ(Anzahl(lauf.ausgabe, spaeter), nachDownload ? 0u : 1u) << lauf.ausgabe;
        EXPECT_EQ(IniWert("NotClosed"), nachDownload ? "" : eintrag);
    }
}

// A settings file that cannot be written: a rebuild that would mark the device before it touches
// the bus tool is not begun (its box names the file), and the project stays as it was. A marked
// device's next download still makes the bus tool hold the block (the mark is read); only its
// clearing waits for a file that takes it.
TEST_F(PultorMarkeE2E, ASettingsFileThatCannotBeWrittenBeginsNoCommand) {
    const TLauf vorher = Run(
        {"download 1.1.1 0", "link 1.1.1 0 3/0/1", "reconstruct 1.1.1 0 " + Bild.string(), "stop"});
    ASSERT_EQ(Anzahl(vorher.ausgabe, kGelungen), 3u) << vorher.ausgabe;
    const std::string projekt = Projektbild();
    const std::string block = Block();
    ASSERT_TRUE(fs::exists(Dir / "pultor.ini"));
    {
        TSchreibschutz schutz(Dir / "pultor.ini");
        ASSERT_EQ(schutz.Fehler, "");
        const TLauf lauf =
            Run({"reconstruct 1.1.1 2 " + (Bild.parent_path() / "1101.x19").string(), "stop"});
        EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("In die Einstellungsdatei"), std::string::npos) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find((Dir / "pultor.ini").string()), std::string::npos)
            << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("Es wurde nichts geändert."), std::string::npos)
            << lauf.ausgabe;
        EXPECT_EQ(Projektbild(), projekt);
        EXPECT_TRUE(Block() == block);
    }
}

TEST_F(PultorMarkeE2E, AMarkedDevicesEventWithAReadOnlySettingsFileStillMakesItWhole) {
    ASSERT_NO_FATAL_FAILURE(Markieren());
    {
        TSchreibschutz schutz(Dir / "pultor.ini");
        ASSERT_EQ(schutz.Fehler, "");
        PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
        EXPECT_EQ(Marke(), "1");
    }
    PruefeMarkeGehtSpaeter();
}

// A settings file that is there but cannot be read holds marks nobody knows: the event fails,
// naming the file, and writes nothing.
TEST_F(PultorMarkeE2E, ASettingsFileThatCannotBeReadFailsTheEvent) {
    ASSERT_NO_FATAL_FAILURE(Markieren());
    const std::string projekt = Projektbild();
    fs::rename(Dir / "pultor.ini", Dir / "pultor.ini.weg");
    fs::create_directory(Dir / "pultor.ini");
    const TLauf lauf = Run({"download 1.1.1 0", "stop"});
    EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("konnte nicht gelesen werden"), std::string::npos) << lauf.ausgabe;
    EXPECT_EQ(Projektbild(), projekt);
    EXPECT_TRUE(Block() == Gespeichert);
    fs::remove(Dir / "pultor.ini");
    fs::rename(Dir / "pultor.ini.weg", Dir / "pultor.ini");
    EXPECT_EQ(Marke(), "1");
    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
}

// The device's record or the project's refused: the device's marks are not known, and the event
// fails with nothing written; the mark stays for the next event.
TEST_F(PultorMarkeE2E, ARefusedReadOfTheDeviceOrItsProjectFailsTheEvent) {
    ASSERT_NO_FATAL_FAILURE(Markieren());
    for (const char *aufruf : {"DalGetProjectData", "DalGetDeviceData"}) {
        SCOPED_TRACE(aufruf);
        const std::string projekt = Projektbild();
        TProjectDatabase(Projekt).InjectFailure(aufruf, 1);
        const TLauf lauf = Run({"download 1.1.1 0", "stop"});
        EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
        EXPECT_TRUE(TProjectDatabase(Projekt).Failures().empty()) << lauf.ausgabe;
        EXPECT_EQ(Projektbild(), projekt);
        EXPECT_TRUE(Block() == Gespeichert);
        EXPECT_EQ(Marke(), "1");
    }
    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
}

// A new panel's first load whose read of the device is refused fails as one with another read
// refused does: nothing is stored, and the next load makes the panel named as the device.
TEST_F(PultorMarkeE2E, AFirstLoadWhoseDeviceReadIsRefusedStoresNothing) {
    TProjectDatabase(Projekt).InjectFailure("DalGetDeviceData", 1);
    const TLauf lauf = Run({"download 1.1.1 0", "stop"});
    EXPECT_EQ(Anzahl(lauf.ausgabe, kFehlgeschlagen), 1u) << lauf.ausgabe;
    EXPECT_EQ(Block(), "");
    const TLauf wieder = Run({"download 1.1.1 0", "stop"});
    EXPECT_EQ(Anzahl(wieder.ausgabe, kGelungen), 1u) << wieder.ausgabe;
    const auto saetze = Datensaetze(Block());
    ASSERT_FALSE(saetze.empty());
    EXPECT_NE(saetze.front().at(1).find("Alarmzentrale"), std::string::npos)
        << saetze.front().at(1);
}

// The settings hold 300 marks of two projects' other devices and the older version's list,
// which named no project and ran past 1023 characters with the panel's id at its end. The
// panel's download keeps the link; every other mark is still there after it.
TEST_F(PultorMarkeE2E, ThreeHundredMarksOfTwoProjectsAndTheOlderListTheDownloadKeepsTheLink) {
    ASSERT_NO_FATAL_FAILURE(Markieren());
    const std::string idA = ProjektId();
    const std::string idB = std::to_string(std::stoll(idA) % 2000000000 + 1);
    std::string liste;
    for (int id = 1000; id <= 1299; ++id)
        liste += std::to_string(id) + ",";
    liste += "1";
    {
        // The panel's own mark replaced by the older version's list.
        const std::string ini = (Dir / "pultor.ini").string();
        const TRegIni regIni;
        ASSERT_TRUE(regIni.DeleteKey(ini, RegSecBusToolIncomplete, idA + ".1"));
        ASSERT_TRUE(regIni.WriteString(ini, RegSecOptions, RegKeyBusToolIncomplete, liste));
        for (int id = 1000; id < 1150; ++id) {
            ASSERT_TRUE(regIni.WriteString(ini, RegSecBusToolIncomplete,
                                           idA + "." + std::to_string(id), "1"));
            ASSERT_TRUE(regIni.WriteString(ini, RegSecBusToolIncomplete,
                                           idB + "." + std::to_string(id), "1"));
        }
    }
    ASSERT_EQ(Marke(), "(missing)");
    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
    for (int id = 1000; id < 1150; ++id) {
        ASSERT_EQ(IniWert(idA + "." + std::to_string(id)), "1") << id;
        ASSERT_EQ(IniWert(idB + "." + std::to_string(id)), "1") << id;
    }
    // The older list taken over whole: its last id marks the panel in every project until that
    // project's load finds its bus tool whole.
    EXPECT_EQ(IniWert("1"), "1");
    EXPECT_EQ(IniWert("1299"), "1");
    EXPECT_EQ(IniWert("BusToolIncomplete"), "(missing)");
    const TLauf spaeter = Run({"download 1.1.1 0", "stop"});
    EXPECT_EQ(Anzahl(spaeter.ausgabe, kGelungen), 1u) << spaeter.ausgabe;
    EXPECT_EQ(Marke(), "0") << "found whole in this project, the older mark kept for others";
    EXPECT_EQ(IniWert("1"), "1");
}

} // namespace
