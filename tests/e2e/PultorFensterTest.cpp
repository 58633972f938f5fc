// pultor's window on a real X server: xvfb-run with no window manager, the editor on the xcb
// platform, a person played by xdotool: the main window found by its title, focused, Ctrl+Q
// sent, and every question that follows answered by Alt+J. The host must see ReturnToEts(1),
// the block written, the autosave copy left and the device's id off the list of devices open
// for editing; while the host still has control, no window of the editor may be left on
// screen. Without the X tools the cases are skipped. The missing-connection case needs no
// window: the program says why and ends with 1. Every key is sent again until its effect is
// seen (a loaded machine may show a window before it takes keys), a bounded number of times.
#include "PultorUnterX.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

class PultorFenster : public PultorUnterX {
protected:
    // The person: while the host runs, the main window (its title holds the device's name in
    // brackets) is given Ctrl+Q, every other window but the floating quick help gets Alt+J
    // (the question boxes' "&Ja"; the progress window ignores it). The host is held (stopped)
    // from the main window's showing until the person has looked at the screen after
    // leaving: it cannot end the editor before, its answer and ReturnToEts wait in the
    // connection. What stays on screen then goes to left.txt ("left" and the windows' names).
    // hilfeSchwebend: the quick-help pane (switched on by the settings) is first floated by
    // a double-click on its title bar. The host's output is appended to the result.
    TLauf Bediene(const std::string &event, bool hilfeSchwebend = false) {
        const fs::path hostText = Dir / "host.txt";
        if (hilfeSchwebend)
            std::ofstream(Dir / "pultor.ini", std::ios::binary)
                << "[Options]\r\nShowQuickHelp=1\r\n";
        // A double-click on the docked pane's title bar floats it. Where the bar is depends
        // on the style: from below the pane upwards until the window shows (a double-click on
        // the pane's text, the list above or the empty frame does nothing that matters).
        const std::string schweben =
            "eval $(xdotool getwindowgeometry --shell $main)\n"
            "hilfe=\n"
            "for y in $(seq $((HEIGHT * 3 / 4)) -5 $((HEIGHT / 4))); do\n"
            "  hilfe=$(xdotool search --onlyvisible --name '^Parameter Hilfe$' | head -1)\n"
            "  [ -n \"$hilfe\" ] && break\n"
            "  xdotool mousemove --sync $((X + WIDTH * 5 / 8)) $((Y + y))"
            " click --repeat 2 --delay 40 1\n"
            "  sleep 0.1\n"
            "done\n"
            "[ -n \"$hilfe\" ] || hilfe=$(timeout 10 xdotool search --sync --onlyvisible"
            " --name '^Parameter Hilfe$' | head -1)\n"
            "echo \"floating: $hilfe\" >> person.log\n"
            "[ -n \"$hilfe\" ] || { kill -CONT $host; kill $host; wait $host; exit 4; }\n";
        TLauf lauf =
            UnterX(Starte(event, Projekt, hostText, 90) + "kill -STOP $host\n" +
                   (hilfeSchwebend ? schweben : std::string("hilfe=\n")) + Verlasse() +
                   // The last windows of leaving (the progress) go just after the main window.
                   "if sichtbar | grep -qx \"$main\"; then\n"
                   "  echo open > left.txt\n"
                   "else\n"
                   "  for i in $(seq 1 50); do\n"
                   "    [ -z \"$(sichtbar)\" ] && break\n"
                   "    sleep 0.1\n"
                   "  done\n"
                   "  { echo left; for w in $(sichtbar); do xdotool getwindowname $w; done; } >"
                   " left.txt\n"
                   "fi\n"
                   "kill -CONT $host\n"
                   "wait $host\n");
        // What the person saw, for a failure's message.
        for (const fs::path &datei : {hostText, Dir / "person.log"}) {
            std::ifstream in(datei);
            lauf.ausgabe += std::string(std::istreambuf_iterator<char>(in), {});
        }
        return lauf;
    }
    void PruefeVerlassen(const TLauf &lauf) {
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        // Left, and nothing of the editor on screen while the host has control.
        std::ifstream links(Dir / "left.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(links), {}), "left\n") << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("answer: done 0"), std::string::npos) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
            << lauf.ausgabe;
        // The panel's block is written: one device fewer without one.
        const std::string show = Bustool("show " + Projekt.string()).ausgabe;
        EXPECT_EQ(Anzahl(show, "data block: none") + 1, OhneBlock) << show;
        EXPECT_TRUE(fs::exists(Dir / "AZ" / "AutoSave" / "1.azs"));
        std::ifstream ini(Dir / "pultor.ini");
        const std::string text(std::istreambuf_iterator<char>(ini), {});
        // The project window opened at the stored place (the defaults: no settings before) and
        // was not moved: that is what the file keeps once the program has ended.
        const auto wert = [&](const std::string &key) {
            const size_t q = text.find("\n" + key + "=");
            if (q == std::string::npos)
                return std::string("(missing)");
            const size_t anfang = q + key.size() + 2;
            return text.substr(anfang, text.find_first_of("\r\n", anfang) - anfang);
        };
        EXPECT_EQ(wert("VerwLeft"), "10") << text;
        EXPECT_EQ(wert("VerwTop"), "10") << text;
        EXPECT_EQ(wert("VerwWidth"), "620") << text;
        EXPECT_EQ(wert("VerwHeight"), "300") << text;
        // The list of devices open for editing is empty or gone.
        const size_t p = text.find("NotClosed=");
        if (p != std::string::npos) {
            EXPECT_EQ(text.substr(p, text.find_first_of("\r\n", p) - p), "NotClosed=") << text;
        }
    }
    void SetUp() override {
        PultorUnterX::SetUp();
        if (IsSkipped())
            return;
        OhneBlock = Anzahl(Bustool("show " + Projekt.string()).ausgabe, "data block: none");
    }
    size_t OhneBlock = 0;
};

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
