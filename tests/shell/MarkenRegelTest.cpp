// The rule of a device's mark: which load may clear it. Only the first event of the process that
// names the device, of a kind the host changes nothing for and puts back no further than the run,
// before anything was written to the device's bus tool; a command's own mark goes when the
// command ends, in any event.
#include "shell/TMarkenRegel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using E = TMarkenRegel::TEreignis;

class MarkenRegel : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "markenregel-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Ini = (Dir / "pultor.ini").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    // A process of the editor on project 7 whose device 5 is marked in the settings.
    TMarkenRegel Prozess() {
        TMarkenRegel regel(Ini);
        regel.ProjektGelesen(7);
        EXPECT_TRUE(TGeraeteMarken(Ini).Markieren({7, 5}));
        return regel;
    }
    fs::path Dir;
    std::string Ini;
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
        neu.ProjektGelesen(7);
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
    regel.ProjektGelesen(7);
    ASSERT_TRUE(TGeraeteMarken(Ini).Markieren({90, 5}));
    regel.Ereignis(E::Bearbeiten, {5});
    regel.Ereignis(E::Bearbeiten, {5});
    ASSERT_TRUE(regel.Markieren(5));
    EXPECT_EQ(regel.Markiert(5), true);
    regel.EigeneMarkeLoeschen(5);
    EXPECT_EQ(regel.Markiert(5), false);
    EXPECT_EQ(TGeraeteMarken(Ini).Markiert({90, 5}), true);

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
