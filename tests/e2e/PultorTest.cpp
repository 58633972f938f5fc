// pultor started by bustool run: the events' answers, the project afterwards, the exit codes.
#include "PultorE2E.h"
#include "TPanelImageFixture.h"

#include "platform/bustool/TProjectDatabase.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// Two creates run in one editor session: one in mode -2 named Neu and one in mode 0 named
// Zentrale. Both must answer result 1, and the editor's end message must appear after stop.
TEST_F(PultorE2E, CreateAnswersBothModesAndStoresTheNewBlock) {
    const TLauf lauf = Run({"create 1.1.20 Neu -2", "create 1.1.21 Zentrale 0", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 2u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("the editor has ended"), std::string::npos) << lauf.ausgabe;
    // The project is read back through a separate bustool show, so the check sees what was stored
    // rather than what the run printed. Address 1.1.21 appears there in zero-padded form as
    // 01.01.021.
    const TLauf show = Bustool("show " + Projekt.string());
    ASSERT_EQ(show.code, 0);
    EXPECT_NE(show.ausgabe.find("01.01.021"), std::string::npos) << show.ausgabe;
}

// Only the create counts as success, giving one result 1 and two result 0 answers. The delete and
// the reconstruct with mode 1 both answer 0, yet the created device is still expected to be gone
// from show afterwards.
TEST_F(PultorE2E, DeleteAndReconstructAnswerZero) {
    const TLauf lauf =
        Run({"create 1.1.21 Zentrale 0", "delete 1.1.21", "reconstruct 1.1.1 1 image.x19", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 1u) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 0"), 2u) << lauf.ausgabe;
    const TLauf show = Bustool("show " + Projekt.string());
    EXPECT_EQ(show.ausgabe.find("01.01.021"), std::string::npos) << show.ausgabe;
}

// No stop event is given, so the end of the event list closes the connection. The editor must then
// end by itself with exit code 0 and print its end message.
TEST_F(PultorE2E, TheEndOfTheConnectionEndsTheEditor) {
    const TLauf lauf = Run({"create 1.1.20 Neu -2"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("the editor has ended"), std::string::npos) << lauf.ausgabe;
}

// The download's last argument decides the answer: 0 gives result 1 and 1 gives result 0. The
// block is stored in both runs.
TEST_F(PultorE2E, DownloadAnswersByItsFlagsAndWritesTheBlockBothTimes) {
    const TLauf erste = Run({"download 1.1.1 0", "stop"});
    EXPECT_EQ(erste.code, 0) << erste.ausgabe;
    EXPECT_EQ(Anzahl(erste.ausgabe, "answer: done 1, result 1"), 1u) << erste.ausgabe;
    const std::string vorher = Bustool("show " + Projekt.string()).ausgabe;
    // The searched text spans two show lines, so it matches only a section where the block is none
    // and the line below reports no objects switched on; the panel must not be in that state.
    EXPECT_EQ(vorher.find("data block: none\n             objects switched on: none"),
              std::string::npos)
        << vorher;
    const TLauf zweite = Run({"download 1.1.1 1", "stop"});
    EXPECT_EQ(zweite.code, 0) << zweite.ausgabe;
    EXPECT_EQ(Anzahl(zweite.ausgabe, "answer: done 1, result 0"), 1u) << zweite.ausgabe;
    // Matches a block line whose value starts with the digit 1. A device without a block shows
    // 'none' and cannot match.
    EXPECT_NE(Bustool("show " + Projekt.string()).ausgabe.find("data block: 1"), std::string::npos);
}

// A link appears in show as '-> <group address>'. The unlink runs in a second editor run and must
// make that text disappear.
TEST_F(PultorE2E, LinkIsKeptAndUnlinkRemovesIt) {
    const TLauf lauf = Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 2u) << lauf.ausgabe;
    const std::string verbunden = Bustool("show " + Projekt.string()).ausgabe;
    EXPECT_NE(verbunden.find("-> 3/0/1"), std::string::npos) << verbunden;
    const TLauf los = Run({"unlink 1.1.1 0 3/0/1", "stop"});
    EXPECT_EQ(los.code, 0) << los.ausgabe;
    EXPECT_EQ(Anzahl(los.ausgabe, "answer: done 1, result 1"), 1u) << los.ausgabe;
    const std::string getrennt = Bustool("show " + Projekt.string()).ausgabe;
    EXPECT_EQ(getrennt.find("-> 3/0/1"), std::string::npos) << getrennt;
}

// The links of the communication objects are the bus tool's: an object it has switched off (and
// so unlinked) keeps no link in the block the next event stores.
TEST_F(PultorE2E, AnObjectTheBusToolSwitchedOffKeepsNoLinkInTheBlock) {
    // Setup: object 0 of the panel is linked to 3/0/1, and both events must answer result 1 before
    // the stored record is inspected.
    ASSERT_EQ(Anzahl(Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1", "stop"}).ausgabe,
                     "answer: done 1, result 1"),
              2u);
    // The link's record: object 0's (type 806, its number in Param4), Param14 and Param15.
    const auto link = [this] {
        // The lambda opens a new database handle on each call, so the later call reads the block
        // stored by the second download.
        TProjectDatabase db(Projekt);
        const auto block = db.ReadDataBlock(*db.DeviceByAddress(0x1101)).value();
        // The check felder.size() > 20 guards the reads of fields 19 and 20; the record is picked
        // by fields 2 and 9.
        for (const auto &felder : Datensaetze(std::string(block.begin(), block.end())))
            if (felder.size() > 20 && felder[2] == "806" && felder[9] == "0")
                return felder[19] + "/" + felder[20];
        // Differs from every 'a/b' result, so a missing record fails both assertions visibly
        // instead of passing as 0/0.
        return std::string("no record");
    };
    // 0/0 is what the record holds once the link is gone, so before the switch-off it must hold
    // something else.
    ASSERT_NE(link(), "0/0");
    {
        // Detector 1's object switched off in the bus tool, which drops its link.
        TProjectDatabase db(Projekt);
        // Parameter 10 of the panel is set to 0 directly in the database, outside any editor run.
        // The enclosing block ends the handle's lifetime before the next Run.
        ASSERT_TRUE(db.SetParameterValue(*db.DeviceByAddress(0x1101), 10, 0, nullptr));
    }
    // A plain download, with no link event, is enough to make the editor store the block again
    // from the project as it now is.
    ASSERT_EQ(Anzahl(Run({"download 1.1.1 0", "stop"}).ausgabe, "answer: done 1, result 1"), 1u);
    EXPECT_EQ(link(), "0/0");
}

// The file is 1.azp in the AutoSave folder, and the answer must name it with its full path.
TEST_F(PultorE2E, ExportNamesTheFileWhoseBytesAreTheBlock) {
    const TLauf lauf = Run({"download 1.1.1 0", "export 1.1.1", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 2u) << lauf.ausgabe;
    const fs::path datei = AutoSave() / "1.azp";
    EXPECT_NE(lauf.ausgabe.find("exported file: " + datei.string()), std::string::npos)
        << lauf.ausgabe;
    ASSERT_TRUE(fs::exists(datei));
    const std::string show = Bustool("show " + Projekt.string()).ausgabe;
    // show reports the block as '<n> bytes'. Requiring n to equal the file's size ties the
    // exported file to the stored block.
    EXPECT_NE(show.find("data block: " + std::to_string(fs::file_size(datei)) + " bytes"),
              std::string::npos)
        << show;
}

// Two result 1 answers: the download of the source and the copy to 1.1.30.
TEST_F(PultorE2E, CopyGivesTheTargetTheSourcesSettings) {
    const TLauf lauf = Run({"download 1.1.1 0", "copy 1.1.30 1.1.1", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 2u) << lauf.ausgabe;
    const std::string show = Bustool("show " + Projekt.string()).ausgabe;
    const size_t ziel = show.find("01.01.030");
    ASSERT_NE(ziel, std::string::npos) << show;
    // The slice runs from the target's address up to the group addresses heading. Within it there
    // must be a block and parameter 10 must read 5.
    const std::string teil = show.substr(ziel, show.find("group addresses:") - ziel);
    EXPECT_EQ(teil.find("data block: none"), std::string::npos) << teil;
    EXPECT_NE(teil.find("10 Melder 1 Objekte = 5"), std::string::npos) << teil;
}

// Expects two result 1 answers (the download and the first link) and one result 0 (the second
// link). The host reports the undo on a separate line of its own.
TEST_F(PultorE2E, ARefusedLinkIsUndoneByTheHost) {
    // The input's object takes one address: a second one is refused.
    const TLauf lauf =
        Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1", "link 1.1.1 0 2/0/1", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 2u) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 0"), 1u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("result 0: the link is undone"), std::string::npos) << lauf.ausgabe;
    const std::string panel = Geraet(Show(), "01.01.001");
    ASSERT_FALSE(panel.empty());
    // The first link survives the refused second one; only 2/0/1 is absent.
    EXPECT_NE(panel.find("-> 3/0/1"), std::string::npos) << panel;
    EXPECT_EQ(panel.find("-> 2/0/1"), std::string::npos) << panel;
}

TEST_F(PultorE2E, ARefusedLinkLeavesTheProjectAsItWas) {
    // The show gives the block's size: its bytes are read from the project file.
    const auto block = [this] {
        // The sqlite3 command line prints the data column of device id 1 as one hex string.
        return Ausfuehren("sqlite3 '" + Projekt.string() +
                          "' 'SELECT hex(data) FROM data_blocks WHERE device_id = 1'");
    };
    const TLauf erste = Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1", "stop"});
    ASSERT_EQ(erste.code, 0) << erste.ausgabe;
    std::string vorher = Show();
    const TLauf blockVorher = block();
    ASSERT_EQ(blockVorher.code, 0) << blockVorher.ausgabe;
    // Hex uses two characters per byte, so more than 1000 characters means a stored block of
    // roughly 500 bytes or more exists before the refused link.
    ASSERT_GT(blockVorher.ausgabe.size(), 1000u);
    // A detector input's object takes one address: a second one is refused.
    const TLauf lauf = Run({"link 1.1.1 0 3/0/2", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("result 0: the link is undone"), std::string::npos) << lauf.ausgabe;
    std::string nachher = Show();
    // Past the first line (the project's file name) the whole project is as it was.
    vorher.erase(0, vorher.find('\n'));
    nachher.erase(0, nachher.find('\n'));
    EXPECT_EQ(nachher, vorher);
    // The block's bytes themselves must match, not just the size that show prints.
    EXPECT_EQ(block().ausgabe, blockVorher.ausgabe);
}

TEST_F(PultorE2E, AnUnlinkAfterTheDeviceWasDeletedTouchesNothing) {
    const std::vector<std::string> vorher = {"download 1.1.1 0", "link 1.1.1 0 3/0/1",
                                             "delete 1.1.1"};
    // The same events in a second project, without the unlink: the projects end alike.
    const fs::path projekt = Projekt;
    // Run and Show work on whatever Projekt names. Projekt is pointed at a fresh demo project for
    // the comparison run, then set back to the test's own project.
    Projekt = Dir / "vergleich.db";
    ASSERT_EQ(Bustool("init --demo " + Projekt.string()).code, 0);
    std::vector<std::string> ohne = vorher;
    ohne.push_back("stop");
    ASSERT_EQ(Run(ohne).code, 0);
    std::string vergleich = Show();
    Projekt = projekt;

    std::vector<std::string> mit = vorher;
    // The device is named here as @1. The output must show the event sent as UnlinkObjFromSubGroup
    // 1 0.
    mit.push_back("unlink @1 0 3/0/1");
    mit.push_back("stop");
    const TLauf lauf = Run(mit);
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    const size_t unlink = lauf.ausgabe.find("sent: UnlinkObjFromSubGroup 1 0");
    ASSERT_NE(unlink, std::string::npos) << lauf.ausgabe;
    // The first answer after that sent line must be the result 1 answer; an earlier answer of
    // another kind would make the two positions differ.
    EXPECT_EQ(lauf.ausgabe.find("answer: done 1, result 1", unlink),
              lauf.ausgabe.find("answer:", unlink))
        << lauf.ausgabe;
    std::string show = Show();
    // Past the first line (the project's file name) the two are the same.
    show.erase(0, show.find('\n'));
    vergleich.erase(0, vergleich.find('\n'));
    EXPECT_EQ(show, vergleich);
    // The delete removed the panel, so its section is absent in both projects.
    EXPECT_TRUE(Geraet(show, "01.01.001").empty()) << show;
}

TEST_F(PultorE2E, ImportGivesTheNewDeviceTheExportedBlockAndDeletesTheFile) {
    ASSERT_EQ(Run({"download 1.1.1 0", "export 1.1.1", "stop"}).code, 0);
    const fs::path exportiert = AutoSave() / "1.azp";
    ASSERT_TRUE(fs::exists(exportiert));
    // The trailing 1 is the old id the import refers to, which is the id of the panel whose export
    // produced 1.azp.
    const TLauf lauf = Run({"import 1.1.40 " + exportiert.string() + " 1", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 1u) << lauf.ausgabe;
    // The host placed the file as <old id>.azp in its folder; the editor took it and deleted it.
    EXPECT_NE(lauf.ausgabe.find("as " + (Dir / "1.azp").string()), std::string::npos)
        << lauf.ausgabe;
    EXPECT_FALSE(fs::exists(Dir / "1.azp"));
    // GemachteId takes from the run's output the id reported for the new 01.01.040. It must be
    // non-empty before it is used in the DeviceId check.
    const std::string id = GemachteId(lauf.ausgabe, "01.01.040");
    ASSERT_FALSE(id.empty()) << lauf.ausgabe;
    const std::string neu = Geraet(Show(), "01.01.040");
    ASSERT_FALSE(neu.empty());
    EXPECT_EQ(neu.find("data block: none"), std::string::npos) << neu;
    EXPECT_NE(neu.find("10 Melder 1 Objekte = 5"), std::string::npos) << neu;
    // The id the next export is found under is the new device's own.
    EXPECT_NE(neu.find("DeviceId = " + id + "\n"), std::string::npos) << neu;
}

TEST_F(PultorE2E, AnImportTheNewDeviceCannotTakeAnswersZeroAtOnce) {
    // No panel of the project has the old id: the new device lacks the exported objects. The
    // editor's boxes go to standard error, where nobody has to answer them.
    ASSERT_EQ(Run({"download 1.1.1 0", "export 1.1.1", "stop"}).code, 0);
    const fs::path exportiert = AutoSave() / "1.azp";
    // Old id 77 belongs to no panel, so the import answers 0 with the box text 'Objekt nicht
    // gefunden.'. The file placed as 77.azp must remain.
    const TLauf lauf = Run({"import 1.1.40 " + exportiert.string() + " 77", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 0"), 1u) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("Objekt nicht gefunden."), std::string::npos) << lauf.ausgabe;
    EXPECT_TRUE(fs::exists(Dir / "77.azp")) << "a failed import keeps its file";
}

TEST_F(PultorE2E, ACopyDropsTheSourcesLinks) {
    const TLauf lauf = Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1", "copy 1.1.30 1.1.1",
                            "download 1.1.30 0", "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    // Four result 1 answers: the download of 1.1.1, the link, the copy, and the download of the
    // target 1.1.30.
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 4u) << lauf.ausgabe;
    const std::string show = Show();
    EXPECT_NE(Geraet(show, "01.01.001").find("-> 3/0/1"), std::string::npos) << show;
    // The target has the source's settings but not its links, also once the editor has loaded
    // its block again.
    const std::string ziel = Geraet(show, "01.01.030");
    ASSERT_FALSE(ziel.empty()) << show;
    EXPECT_NE(ziel.find("10 Melder 1 Objekte = 5"), std::string::npos) << ziel;
    // The target must show 'links: none' and contain no '->' anywhere in its section, while the
    // source keeps its link to 3/0/1.
    EXPECT_NE(ziel.find("links: none"), std::string::npos) << ziel;
    EXPECT_EQ(ziel.find("->"), std::string::npos) << ziel;
}

// The demo panel's memory, loaded with a fixture image: detectors in the fire and hold-up
// areas with texts.
class PultorReconstructE2E : public PultorE2E {
protected:
    // Runs after the base SetUp, so Dir and Projekt already exist.
    void SetUp() override {
        PultorE2E::SetUp();
        TPanelImageFixture panel(0x1101);
        for (int n = 1; n <= kMelder; ++n) {
            panel.SetMelder(
                n, {.MelderTyp = 1, .Aktiv = true, .EingangsTyp = n % 4, .Bereich = n % 2 ? 5 : 6});
            panel.SetMelderText(n, "Melder " + std::to_string(n));
        }
        const fs::path memory = Dir / "memory.bin";
        std::ofstream out(memory, std::ios::binary);
        out.write(reinterpret_cast<const char *>(panel.Image().data()),
                  static_cast<std::streamsize>(panel.Image().size()));
        // The file is closed before bustool reads it, so the whole image has been flushed to disk.
        out.close();
        // bustool's memory load command makes the written image the memory of 1.1.1 in the
        // project.
        ASSERT_EQ(Bustool("memory " + Projekt.string() + " load 1.1.1 " + memory.string()).code, 0);
    }
    // The detector's word in the project's device parameters ("<id> <name> = <value>").
    static std::string Wort(const std::string &show, int n) {
        // The id is padded with two leading spaces and one trailing space. For n = 1 the search is
        // for '  3010 ', which cannot match a longer id such as '  30100'.
        const std::string id = "  " + std::to_string(3000 + 10 * n) + " ";
        const size_t at = show.find(id);
        if (at == std::string::npos)
            return "";
        const size_t gleich = show.find(" = ", at);
        // The result is the rest of the line after ' = '; a line '  3010 Melder 1 Parameterwort =
        // 17' gives '17'.
        return show.substr(gleich + 3, show.find('\n', gleich) - gleich - 3);
    }
    static constexpr int kMelder = 6;
};

// Mode 0 writes the panel's image into the folder of the given path.
TEST_F(PultorReconstructE2E, ModeZeroWritesTheImageAndTheBusTableReportBesideIt) {
    const fs::path folder = Dir / "Bilder";
    fs::create_directories(folder);
    const TLauf lauf = Run({"reconstruct 1.1.1 0 " + (folder / "bild.x19").string(), "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 1u) << lauf.ausgabe;
    // Named after the panel's physical address, whatever name the bus tool gave.
    EXPECT_FALSE(fs::exists(folder / "bild.x19"));
    ASSERT_TRUE(fs::exists(folder / "1101.x19"));
    std::ifstream image(folder / "1101.x19", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(image), {}};
    EXPECT_NE(text.find("UserSoftware"), std::string::npos);
    // The bus table report is written beside the image under a fixed name and must not be empty.
    ASSERT_TRUE(fs::exists(folder / "ItRecoCommunicationData.txt"));
    EXPECT_GT(fs::file_size(folder / "ItRecoCommunicationData.txt"), 0u);
}

TEST_F(PultorReconstructE2E, ModeTwoFillsTheDataBlockAndWritesTheDetectorWords) {
    const fs::path folder = Dir / "Bilder";
    fs::create_directories(folder);
    const std::string vorher = Bustool("show " + Projekt.string()).ausgabe;
    // The panel has no block before the run, so any block found afterwards comes from the
    // reconstruction.
    EXPECT_NE(vorher.find("data block: none"), std::string::npos) << vorher;
    // Mode 0 writes 1101.x19 first, and mode 2 then reads that file from the same folder.
    const TLauf lauf = Run({"reconstruct 1.1.1 0 " + (folder / "bild.x19").string(),
                            "reconstruct 1.1.1 2 " + (folder / "1101.x19").string(), "stop"});
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Anzahl(lauf.ausgabe, "answer: done 1, result 1"), 2u) << lauf.ausgabe;
    const std::string show = Bustool("show " + Projekt.string()).ausgabe;
    // The show text is cut just before device 01.01.010, so the block and the detector words are
    // read from the panel's part only.
    const std::string panel = show.substr(0, show.find("01.01.010"));
    EXPECT_EQ(panel.find("data block: none"), std::string::npos) << panel;
    for (int n = 1; n <= kMelder; ++n) {
        SCOPED_TRACE(n);
        const std::string wort = Wort(panel, n);
        // Each detector that SetUp filled must have a word that is set and nonzero.
        EXPECT_FALSE(wort.empty() || wort == "0") << panel;
    }
    // Detector 7 was never set, so the panel part holds no line with id '  3070 '.
    EXPECT_TRUE(Wort(panel, kMelder + 1).empty()) << "an unused detector keeps its default";
}

} // namespace
