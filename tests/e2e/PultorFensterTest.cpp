// pultor's window on a real X server: xvfb-run with no window manager, the editor on the xcb
// platform, a person played by xdotool: the main window found by its title, focused, Ctrl+Q
// sent, and every question that follows answered by Alt+J. The host must see ReturnToEts(1),
// the block written, the autosave copy left and the device's id off the list of devices open
// for editing; while the host still has control, no window of the editor may be left on
// screen. Without the X tools the cases are skipped. The missing-connection case needs no
// window: the program says why and ends with 1. Every key is sent again until its effect is
// seen (a loaded machine may show a window before it takes keys), a bounded number of times.
// A main window stored larger than a scaled screen opens within it.
#include "PultorFenster.h"
#include "BusToolHaeltKonfiguration.h"

#include "platform/bustool/TProjectDatabase.h"

#include <sstream>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

TEST_F(PultorFenster, EditThenCtrlQAndYesToEachQuestionReturnsToTheBusTool) {
    PruefeVerlassen(Bediene("edit 1.1.1"));
}

TEST_F(PultorFenster, EditObjectThenCtrlQAndYesToEachQuestionReturnsToTheBusTool) {
    PruefeVerlassen(Bediene("edit-object 1.1.1 0"));
}

// A reconstruction event refused part-way whose give-back the bus tool refused too (the fire
// alarm's link was not made again) leaves the mark in the settings. The next run's edit keeps the
// stored block's link and makes the bus tool hold it again; the person's leave stores it. The
// mark stays (the edit's push is no proof: the host could put it back) until a later run's load
// finds the bus tool holding the block.
TEST_F(PultorFenster, AfterARefusedGiveBackTheEditKeepsTheBlocksLinkAndTheBusToolHoldsIt) {
    const fs::path bild = Dir / "Bilder" / "bild.x19";
    fs::create_directories(bild.parent_path());
    ASSERT_EQ(Anzahl(Run({"download 1.1.1 0", "link 1.1.1 201 2/0/1",
                          "reconstruct 1.1.1 0 " + bild.string(), "stop"})
                         .ausgabe,
                     "answer: done 1, result 1"),
              3u);
    {
        TProjectDatabase db(Projekt);
        db.InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1);
        db.InjectFailure("CoLinkObjectToSubGroup", 1);
    }
    const TLauf rekonstruktion =
        Run({"reconstruct 1.1.1 2 " + (bild.parent_path() / "1101.x19").string(), "stop"});
    ASSERT_NE(rekonstruktion.ausgabe.find("answer: done 1, result 0"), std::string::npos)
        << rekonstruktion.ausgabe;
    ASSERT_TRUE(TProjectDatabase(Projekt).Failures().empty()) << rekonstruktion.ausgabe;
    const std::string marke = ProjektId() + ".1";
    ASSERT_EQ(IniWert(marke), "1") << rekonstruktion.ausgabe;
    ASSERT_TRUE(TProjectDatabase(Projekt).Links(1).empty()) << "the give-back made the link";

    PruefeVerlassen(Bediene("edit 1.1.1"));
    const auto links = TProjectDatabase(Projekt).Links(1);
    ASSERT_EQ(links.size(), 1u) << Show();
    EXPECT_TRUE(BusToolHaeltKonfiguration(Projekt, 1));
    EXPECT_EQ(IniWert(marke), "1");
    const std::string vorher = Projektbild();
    EXPECT_EQ(Anzahl(Run({"download 1.1.1 0", "stop"}).ausgabe, "answer: done 1, result 1"), 1u);
    EXPECT_EQ(IniWert(marke), "(missing)");
    EXPECT_EQ(Projektbild(), vorher);
}

// The quick-help pane floating as "Parameter Hilfe", a window of its own, goes with the rest.
TEST_F(PultorFenster, LeavingHidesTheFloatingQuickHelpToo) {
    PruefeVerlassen(Bediene("edit 1.1.1", true));
}

// A main window stored at 1000x900 opened at a larger scale on a smaller screen lies within the
// screen in its physical pixels (without a window manager: without a frame), and the leave
// stores it as it is.
class PultorSkaliert : public PultorFenster {
protected:
    // The screen, the scale, and the place the window then has (in the program's units, as
    // stored).
    void Oeffne(int schirmBreite, int schirmHoehe, const char *faktor, int links, int oben,
                int breite, int hoehe) {
        Bildschirm = std::to_string(schirmBreite) + "x" + std::to_string(schirmHoehe) + "x24";
        Umgebung = std::string("export QT_SCALE_FACTOR=") + faktor + "\n";
        std::ofstream(Dir / "pultor.ini", std::ios::binary)
            << "[Window]\r\nMainLeft=100\r\nMainTop=80\r\nMainWidth=1000\r\nMainHeight=900\r\n";
        const fs::path bilder = fs::current_path() / "screenshots";
        fs::create_directories(bilder);
        // The window as the X server has it, and the screen for looking at.
        const std::string blick = std::string("eval $(xdotool getwindowgeometry --shell $main)\n"
                                              "echo \"$X $Y $WIDTH $HEIGHT\" > fenster.txt\n"
                                              "sleep 0.5\n'") +
                                  XWDBILD_PATH + "' png Xvfb_screen0 '" +
                                  (bilder / ("skaliert-" + std::string(faktor) + "-" +
                                             std::to_string(schirmHoehe) + ".png"))
                                      .string() +
                                  "'\n";
        const TLauf lauf = Bediene("edit 1.1.1", false, blick);
        PruefeVerlassen(lauf);
        int x = -1, y = -1, w = 0, h = 0;
        std::istringstream(Datei("fenster.txt")) >> x >> y >> w >> h;
        EXPECT_GE(x, 0) << lauf.ausgabe;
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, schirmBreite) << "x " << x << " width " << w;
        EXPECT_LE(y + h, schirmHoehe) << "y " << y << " height " << h;
        EXPECT_EQ(IniWert("MainLeft"), std::to_string(links));
        EXPECT_EQ(IniWert("MainTop"), std::to_string(oben));
        EXPECT_EQ(IniWert("MainWidth"), std::to_string(breite));
        EXPECT_EQ(IniWert("MainHeight"), std::to_string(hoehe));
    }
};

// The screen reads as 960x540 in the program's units, as would one a pixel smaller each way,
// which 960x540 would overrun: 959x539, smaller both ways, at the top left.
TEST_F(PultorSkaliert, AtScaleTwoTheStoredWindowIsMadeToFit) {
    Oeffne(1920, 1080, "2", 0, 0, 959, 539);
}

// 1280x720: as wide as stored and where it was across, as high as the screen from the top.
TEST_F(PultorSkaliert, AtScaleOneAndAHalfOnlyTheHeightIsMadeToFit) {
    Oeffne(1920, 1080, "1.5", 100, 0, 1000, 720);
}

// 1280x1024 reads as 853x683, which rounds back to 1280x1025: 852x682 (1278x1023) stays on it.
TEST_F(PultorSkaliert, AtScaleOneAndAHalfTheRoundedWindowStaysOnTheScreen) {
    Oeffne(1280, 1024, "1.5", 0, 0, 852, 682);
}

TEST_F(PultorFenster, WithoutAConnectionTheProgramSaysWhyAndEndsWithOne) {
    // Started by hand: no event connection from a bus tool. The box (caption "pultor") is
    // confirmed with Return, again until the program has ended; it must end with 1.
    const TLauf lauf = UnterX("'" + (Dir / "pultor").string() +
                              "' 083AZ160 &\n"
                              "p=$!\n"
                              "w=$(timeout 30 xdotool search --sync --onlyvisible --name "
                              "'^pultor$' | head -1)\n"
                              "[ -n \"$w\" ] || { kill $p; wait $p; exit 3; }\n"
                              "for i in $(seq 1 100); do\n"
                              "  kill -0 $p 2>/dev/null || break\n"
                              "  timeout 2 xdotool windowfocus --sync $w 2>/dev/null &&\n"
                              "    xdotool key --window $w Return 2>/dev/null\n"
                              "  sleep 0.2\n"
                              "done\n"
                              "kill -0 $p 2>/dev/null && kill $p\n"
                              "wait $p\n");
    EXPECT_EQ(lauf.code, 1) << lauf.ausgabe;
}

} // namespace
