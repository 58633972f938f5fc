// pultor's window on a real X server: xvfb-run with no window manager, the editor on the xcb
// platform, a person played by xdotool: the main window found by its title, focused, Ctrl+Q
// sent, and every question that follows answered by Alt+J. The host must see ReturnToEts(1),
// the block written, the autosave copy left and the device's id off the list of devices open
// for editing; while the host still has control, no window of the editor may be left on
// screen. Without the X tools the cases are skipped. The missing-connection case needs no
// window: the program says why and ends with 1. Every key is sent again until its effect is
// seen (a loaded machine may show a window before it takes keys), a bounded number of times.
#include "PultorFenster.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

TEST_F(PultorFenster, EditThenCtrlQAndYesToEachQuestionReturnsToTheBusTool) {
    PruefeVerlassen(Bediene("edit 1.1.1"));
}

TEST_F(PultorFenster, EditObjectThenCtrlQAndYesToEachQuestionReturnsToTheBusTool) {
    PruefeVerlassen(Bediene("edit-object 1.1.1 0"));
}

// The quick-help pane floating as "Parameter Hilfe", a window of its own, goes with the rest.
TEST_F(PultorFenster, LeavingHidesTheFloatingQuickHelpToo) {
    PruefeVerlassen(Bediene("edit 1.1.1", true));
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
