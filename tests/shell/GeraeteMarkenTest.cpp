// What the settings file beside the program keeps of a device of a project: the mark of a device
// whose stored configuration the bus tool does not hold whole, and the list of devices open for
// editing. Both name the device's project; what an older version wrote names none. Two programs
// sharing the file lose none of each other's entries. And the rule of when a mark goes.
#include "foundation/RegIniNamen.h"
#include "foundation/TRegIni.h"
#include "shell/TGeraeteMarken.h"
#include "shell/TMarkenRegel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class GeraeteMarken : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "marken-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Ini = (Dir / "pultor.ini").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string Wert(const char *section, const AnsiString &key) const {
        AnsiString value;
        TRegIni().ReadLongString(Ini, section, key, value, "");
        return value;
    }
    fs::path Dir;
    std::string Ini;
};

constexpr int32_t P = 7;  // the project of the cases
constexpr int32_t Q = 90; // another one, made apart, whose devices have the same ids

// The open list's cases: the project's own entries as the older version's plain ids were, an
// entry of another project, and an older version's entry, which names no project.
TEST_F(GeraeteMarken, TheOpenListKeepsEachProjectsDevicesApart) {
    struct TFall {
        const char *Vorher; // null: no key
        bool Oeffnen;
        int32_t Projekt, Geraet;
        const char *Nachher;
    };
    const TFall faelle[] = {
        {"7.1,7.2,7.3", true, P, 2, "7.1,7.2,7.3"},
        {"7.1,7.2,7.3", true, P, 4, "7.1,7.2,7.3,7.4"},
        {"7.1,7.2,7.3,7.4", false, P, 2, "7.1,7.3,7.4"},
        {nullptr, true, P, 5, "7.5"},
        {nullptr, false, P, 5, ""},
        {"7.5,7.1,7.5", false, P, 5, "7.1"},
        {"7.1,7.2,7.3,7.4,7.5,7.6,7.7,7.8,7.9,7.10,7.11,7.12,7.13,7.14,7.15,7.16", true, P, 17,
         "7.2,7.3,7.4,7.5,7.6,7.7,7.8,7.9,7.10,7.11,7.12,7.13,7.14,7.15,7.16,7.17"},
        // The device being opened stays listed although it is the oldest: the next one goes.
        {"7.1,7.2,7.3,7.4,7.5,7.6,7.7,7.8,7.9,7.10,7.11,7.12,7.13,7.14,7.15,7.16", true, P, 1,
         "7.1,7.3,7.4,7.5,7.6,7.7,7.8,7.9,7.10,7.11,7.12,7.13,7.14,7.15,7.16"},
        // Another project's device of the same id is neither found nor taken off.
        {"90.2", true, P, 2, "90.2,7.2"},
        {"90.2,7.2", false, P, 2, "90.2"},
        // An older version's entry is found for the id and goes with the leave, as it did.
        {"2,90.3", true, P, 2, "2,90.3,7.2"},
        {"2,90.2,7.2", false, P, 2, "90.2"},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.Vorher ? fall.Vorher : "-") + " " +
                     std::to_string(fall.Projekt) + "." + std::to_string(fall.Geraet));
        fs::remove(Ini);
        if (fall.Vorher) {
            ASSERT_TRUE(TRegIni().WriteString(Ini, RegSecOptions, RegKeyNotClosed, fall.Vorher));
        }
        const TGeraeteMarken marken(Ini);
        const TGeraetImProjekt geraet{fall.Projekt, fall.Geraet};
        ASSERT_TRUE(fall.Oeffnen ? marken.OffenEintragen(geraet, 15)
                                 : marken.OffenAustragen(geraet));
        EXPECT_EQ(Wert(RegSecOptions, RegKeyNotClosed), fall.Nachher);
    }

    fs::remove(Ini);
    const TGeraeteMarken marken(Ini);
    EXPECT_EQ(marken.Offen({P, 2}), TGeraeteMarken::TEintrag::Keiner);
    ASSERT_TRUE(TRegIni().WriteString(Ini, RegSecOptions, RegKeyNotClosed, "90.2"));
    EXPECT_EQ(marken.Offen({P, 2}), TGeraeteMarken::TEintrag::Keiner);
    ASSERT_TRUE(TRegIni().WriteString(Ini, RegSecOptions, RegKeyNotClosed, "2,90.2"));
    EXPECT_EQ(marken.Offen({P, 2}), TGeraeteMarken::TEintrag::OhneProjekt);
    ASSERT_TRUE(TRegIni().WriteString(Ini, RegSecOptions, RegKeyNotClosed, "2,7.2"));
    EXPECT_EQ(marken.Offen({P, 2}), TGeraeteMarken::TEintrag::Eigener);
}

// A mark is one device's of one project, looked up by its own key: 300 marks across two
// projects, each found and cleared alone.
TEST_F(GeraeteMarken, AMarkIsOneDevicesOfOneProject) {
    const TGeraeteMarken marken(Ini);
    EXPECT_EQ(marken.Markiert({P, 1}), false);
    for (int32_t id = 1; id <= 150; ++id) {
        ASSERT_TRUE(marken.Markieren({P, id}));
        ASSERT_TRUE(marken.Markieren({Q, id + 1000}));
    }
    for (int32_t id = 1; id <= 150; ++id) {
        ASSERT_EQ(marken.Markiert({P, id}), true) << id;
        ASSERT_EQ(marken.Markiert({Q, id}), false) << id;
        ASSERT_EQ(marken.Markiert({Q, id + 1000}), true) << id;
        ASSERT_EQ(marken.Markiert({P, id + 1000}), false) << id;
    }
    ASSERT_TRUE(marken.MarkeLoeschen({Q, 1}));
    EXPECT_EQ(marken.Markiert({P, 1}), true) << "another project's clear took the mark";
    ASSERT_TRUE(marken.MarkeLoeschen({P, 1}));
    EXPECT_EQ(marken.Markiert({P, 1}), false);
    EXPECT_EQ(marken.Markiert({P, 150}), true);
    EXPECT_EQ(Wert(RegSecBusToolIncomplete, "7.1"), "");
}

// The older version's list named no project and was cut at 1023 characters when read: it is
// taken over whole, once, as marks of those ids in every project; each project clears its own.
TEST_F(GeraeteMarken, TheOlderListIsTakenOverWholeForEveryProject) {
    std::string liste;
    for (int id = 1000; id <= 1299; ++id)
        liste += std::to_string(id) + ",";
    liste += "1";
    ASSERT_GT(liste.size(), 1023u);
    ASSERT_TRUE(TRegIni().WriteString(Ini, RegSecOptions, RegKeyBusToolIncomplete, liste));
    const TGeraeteMarken marken(Ini);
    EXPECT_EQ(marken.Markiert({P, 1}), true);
    EXPECT_FALSE(TRegIni().ValueExists(Ini, RegSecOptions, RegKeyBusToolIncomplete))
        << "the older list was not taken over";
    EXPECT_EQ(marken.Markiert({Q, 1}), true);
    EXPECT_EQ(marken.Markiert({P, 1000}), true);
    EXPECT_EQ(marken.Markiert({P, 1299}), true);
    EXPECT_EQ(marken.Markiert({P, 2}), false);
    EXPECT_EQ(marken.Markiert({P, 129}), false) << "a cut id marked another device";
    ASSERT_TRUE(marken.MarkeLoeschen({P, 1}));
    EXPECT_EQ(marken.Markiert({P, 1}), false);
    EXPECT_EQ(marken.Markiert({Q, 1}), true) << "one project's clear took another's";
    ASSERT_TRUE(marken.Markieren({P, 1}));
    EXPECT_EQ(marken.Markiert({P, 1}), true);
}

// Settings a hand has edited: the reader takes only what the program writes. A key written twice
// is cleared whole (a clear answers false while the mark still reads set); of the older list
// only device ids are taken over, the rest dropped.
TEST_F(GeraeteMarken, HandEditedSettingsAreReadAsTheProgramWritesThem) {
    struct TFall {
        const char *Name;
        const char *Datei;
        bool VorherMarkiert;   // the device 7.5
        const char *Ueberlebt; // a key of [Options] that must still read after the clear
    };
    const TFall faelle[] = {
        {"a mark's key twice", "[BusToolIncomplete]\r\n7.5=1\r\n7.5=1\r\n", true, nullptr},
        {"a heading in the older list",
         "[Options]\r\nBusToolIncomplete=[Options],5\r\nAutoSave=1\r\n", true, "AutoSave"},
        {"a project's key in the older list", "[Options]\r\nBusToolIncomplete=7.5\r\n", false,
         nullptr},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        {
            std::ofstream out(Ini, std::ios::binary | std::ios::trunc);
            out << fall.Datei;
        }
        const TGeraeteMarken marken(Ini);
        EXPECT_EQ(marken.Markiert({P, 5}), fall.VorherMarkiert);
        ASSERT_TRUE(marken.MarkeLoeschen({P, 5}));
        EXPECT_EQ(marken.Markiert({P, 5}), false) << "a cleared mark reads as set";
        EXPECT_EQ(TGeraeteMarken(Ini).Markiert({P, 5}), false);
        if (fall.Ueberlebt) {
            EXPECT_EQ(Wert(RegSecOptions, fall.Ueberlebt), "1")
                << "a line taken over reads as a heading";
            EXPECT_EQ(Wert(RegSecBusToolIncomplete, "[Options]"), "");
            EXPECT_EQ(marken.Markiert({Q, 5}), true) << "the older list's id was dropped";
        }
        std::ifstream in(Ini, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(text.find("7.5=1"), std::string::npos) << text;
        EXPECT_EQ(text.find("\n[Options]="), std::string::npos) << text;
    }
}

// A file that is there but cannot be read holds marks nobody knows: no answer, not "none". A
// file that cannot be written takes no mark.
TEST_F(GeraeteMarken, AnUnreadableFileIsNoAnswerAndAnUnwritableOneTakesNoMark) {
    fs::create_directory(Ini);
    const TGeraeteMarken unlesbar(Ini);
    EXPECT_EQ(unlesbar.Markiert({P, 1}), std::nullopt);
    EXPECT_EQ(unlesbar.Offen({P, 1}), std::nullopt);
    EXPECT_FALSE(unlesbar.Markieren({P, 1}));
    EXPECT_FALSE(unlesbar.OffenEintragen({P, 1}, 15));

    const TGeraeteMarken ohneOrdner((Dir / "fehlt" / "pultor.ini").string());
    EXPECT_EQ(ohneOrdner.Markiert({P, 1}), false);
    EXPECT_FALSE(ohneOrdner.Markieren({P, 1}));
    EXPECT_FALSE(ohneOrdner.MarkeLoeschen({P, 1}));
}

// Two editors beside one program change the lists at once: each change is read, made and
// written under the lock, so that neither loses the other's entries.
TEST_F(GeraeteMarken, TwoProgramsChangingTheListsAtOnceLoseNothing) {
    constexpr int kJe = 60;
    const auto schreiben = [&](int32_t projekt) {
        const TGeraeteMarken marken(Ini);
        bool ok = true;
        for (int32_t id = 1; id <= kJe; ++id) {
            ok = marken.Markieren({projekt, id}) && ok;
            ok = marken.OffenEintragen({projekt, id % 5}, 15) && ok;
            // Another key of the same file, written without the lists' own lock.
            ok = TRegIni().WriteInteger(Ini, "Window", "Key" + std::to_string(projekt), id) && ok;
        }
        return ok;
    };
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0)
        _exit(schreiben(Q) ? 0 : 1);
    const bool ok = schreiben(P);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(ok);
    const TGeraeteMarken marken(Ini);
    for (int32_t id = 1; id <= kJe; ++id) {
        EXPECT_EQ(marken.Markiert({P, id}), true) << id;
        EXPECT_EQ(marken.Markiert({Q, id}), true) << id;
    }
    for (int32_t id = 0; id < 5; ++id) {
        EXPECT_EQ(marken.Offen({P, id}), TGeraeteMarken::TEintrag::Eigener) << id;
        EXPECT_EQ(marken.Offen({Q, id}), TGeraeteMarken::TEintrag::Eigener) << id;
    }
    EXPECT_EQ(Wert("Window", "Key7"), std::to_string(kJe));
    EXPECT_EQ(Wert("Window", "Key90"), std::to_string(kJe));
}

using E = TMarkenRegel::TEreignis;

// The rule of a device's mark: which load may clear it. Only the first event of the process that
// names the device, of a kind the host changes nothing for and puts back no further than the run,
// before anything was written to the device's bus tool; a command's own mark goes when the
// command ends, in any event.
class MarkenRegel : public GeraeteMarken {
protected:
    // A process of the editor on project P whose device 5 is marked in the settings.
    TMarkenRegel Prozess() {
        TMarkenRegel regel(Ini);
        regel.ProjektGelesen(P);
        EXPECT_TRUE(TGeraeteMarken(Ini).Markieren({P, 5}));
        return regel;
    }
};

// Each event kind as the device's first event of the process: the load's push found the bus
// tool holding the block. Only the kinds the host neither changes the device for nor puts back
// beyond the run prove it.
TEST_F(MarkenRegel, TheFirstEventOfTheProcessProvesOnlyWhereTheHostChangedNothing) {
    const struct {
        E Art;
        const char *Name;
        bool Beweist;
    } faelle[] = {
        {E::Bearbeiten, "edit", true},
        {E::ObjektBearbeiten, "edit-object", true},
        {E::Download, "download", true},
        {E::Export, "export", true},
        {E::Rekonstruktion, "reconstruct", true},
        {E::Link, "link", false},
        {E::Unlink, "unlink", false},
        {E::Anlegen, "create", false},
        {E::Import, "import", false},
        {E::Kopie, "copy", false},
        {E::Loeschen, "delete", false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        TMarkenRegel regel = Prozess();
        regel.Ereignis(fall.Art, {5});
        EXPECT_EQ(regel.DarfLoeschen(5), fall.Beweist);
        EXPECT_EQ(regel.GanzGefunden(5), fall.Beweist);
        EXPECT_EQ(regel.Markiert(5), !fall.Beweist);
        // Once asked, the event proves no more.
        EXPECT_FALSE(regel.DarfLoeschen(5));
    }
}

// Every later event of the process keeps the mark, whatever its kind: the host can put the run
// back to before the first. So does the first where something went to the bus tool before the
// comparison, and an event that names the device beside another.
TEST_F(MarkenRegel, ALaterEventOrAWriteBeforeTheComparisonKeepsTheMark) {
    {
        SCOPED_TRACE("a second event");
        TMarkenRegel regel = Prozess();
        regel.Ereignis(E::Download, {5});
        regel.Ereignis(E::Download, {5});
        EXPECT_FALSE(regel.GanzGefunden(5));
        EXPECT_EQ(regel.Markiert(5), true);
    }
    {
        SCOPED_TRACE("a copy naming it as its source, then an edit");
        TMarkenRegel regel = Prozess();
        regel.Ereignis(E::Kopie, {9, 5});
        regel.Ereignis(E::Bearbeiten, {5});
        EXPECT_FALSE(regel.GanzGefunden(5));
    }
    {
        SCOPED_TRACE("another device's event first");
        TMarkenRegel regel = Prozess();
        regel.Ereignis(E::Download, {6});
        regel.Ereignis(E::Download, {5});
        EXPECT_TRUE(regel.GanzGefunden(5));
    }
    {
        SCOPED_TRACE("written before the comparison");
        TMarkenRegel regel = Prozess();
        regel.Ereignis(E::Export, {5});
        regel.Geschrieben(5);
        EXPECT_FALSE(regel.GanzGefunden(5));
        EXPECT_EQ(regel.Markiert(5), true);
    }
    {
        SCOPED_TRACE("a new process");
        TMarkenRegel regel = Prozess();
        regel.Ereignis(E::Download, {5});
        regel.Geschrieben(5);
        TMarkenRegel neu(Ini);
        neu.ProjektGelesen(P);
        neu.Ereignis(E::Download, {5});
        EXPECT_TRUE(neu.GanzGefunden(5));
        EXPECT_EQ(neu.Markiert(5), false);
    }
}

// A mark a command of this process set goes when the command ends whole or is given back whole,
// in any event; one held for the process (the file took none) as well. A mark of another
// project's device of the same id is not touched.
TEST_F(MarkenRegel, ACommandsOwnMarkGoesInAnyEvent) {
    TMarkenRegel regel(Ini);
    regel.ProjektGelesen(P);
    ASSERT_TRUE(TGeraeteMarken(Ini).Markieren({Q, 5}));
    regel.Ereignis(E::Bearbeiten, {5});
    regel.Ereignis(E::Bearbeiten, {5});
    ASSERT_TRUE(regel.Markieren(5));
    EXPECT_EQ(regel.Markiert(5), true);
    regel.EigeneMarkeLoeschen(5);
    EXPECT_EQ(regel.Markiert(5), false);
    EXPECT_EQ(TGeraeteMarken(Ini).Markiert({Q, 5}), true);

    // Held for the process where the file takes none: asked as marked, and cleared likewise.
    fs::remove(Ini);
    fs::create_directory(Ini);
    EXPECT_FALSE(regel.Nachtragen(5));
    EXPECT_TRUE(regel.NurImSpeicher(5));
    EXPECT_EQ(regel.Markiert(5), true);
    regel.EigeneMarkeLoeschen(5);
    EXPECT_FALSE(regel.NurImSpeicher(5));
    EXPECT_EQ(regel.Markiert(5), std::nullopt) << "an unreadable file is no answer";
}

} // namespace
