// pultor in a user's hands on a real X server (xvfb-run, xdotool as the person): walking the
// unfolded tree with the arrow keys changes nothing, and a click on the grid's current cell
// opens its editor after the editor was dropped. The person sees each key's effect in the
// editor's trace (switched on by the settings): a key is followed by the next only once its
// effect is there, or after a bounded wait.
#include "PultorUnterX.h"

#include <regex>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

class PultorBedienung : public PultorUnterX {
protected:
    void SetUp() override {
        PultorUnterX::SetUp();
        if (IsSkipped())
            return;
        // The trace of the program's own methods, without times.
        std::ofstream(Dir / "pultor.ini", std::ios::binary)
            << "[Debug]\r\nLogStart=1\r\nLogFreigabe=1024\r\nLogTime=0\r\n";
    }
    // Script: spur counts a method's entries in the trace; warte waits up to five seconds for
    // one more than the count given. klick clicks at a place of the main window. The main
    // window has the keyboard.
    static std::string Hilfen() {
        return "spur() { grep -c \"^$1\t\" pultor.log 2>/dev/null; }\n"
               "warte() {\n"
               "  for j in $(seq 1 50); do [ \"$(spur $1)\" -gt \"$2\" ] && return 0; sleep 0.1;"
               " done\n"
               "  return 1\n"
               "}\n"
               "eval $(xdotool getwindowgeometry --shell $main)\n"
               "klick() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }\n"
               "timeout 5 xdotool windowfocus --sync $main\n";
    }
    // Runs the person's script body between the start on the panel and the leaving; the host's
    // output and the person's log are appended to the result.
    TLauf Bediene(const fs::path &projekt, const std::string &koerper) {
        const fs::path hostText = Dir / "host.txt";
        TLauf lauf = UnterX(Starte("edit 1.1.1", projekt, hostText, 300) + Hilfen() + koerper +
                            "hilfe=\n" + Verlasse() + "wait $host\n");
        lauf.ausgabe += Datei("host.txt") + Datei("person.log");
        return lauf;
    }
    // The number after "marke: " in the person's log (-1 when missing).
    int Gemeldet(const std::string &marke) const {
        std::smatch m;
        const std::string log = Datei("person.log");
        if (!std::regex_search(log, m, std::regex(marke + ": ([0-9]+)")))
            return -1;
        return std::stoi(m[1]);
    }
    // Script: the tree's root clicked and the tree unfolded (Ctrl+A, "Alles Ausklappen"), the
    // key sent again until the unfolding shows in the trace.
    static std::string Aufklappen() {
        return std::string("klick ") + Wurzel +
               "\n"
               "for i in $(seq 1 20); do\n"
               "  v=$(spur TFormVerw::TreeExpandAll)\n"
               "  xdotool key ctrl+a\n"
               "  warte TFormVerw::TreeExpandAll $v && break\n"
               "done\n";
    }
    // Where the person clicks (the project window at its default place): the tree's root and
    // the root's first grid row, its text and its "..." button.
    static constexpr const char *Wurzel = "104 102";
    static constexpr const char *ZelleText = "522 102";
    static constexpr const char *ZelleKnopf = "609 102";
    // The unfolded tree's first detector, and its grid's text and last rows.
    static constexpr const char *ErsterMelder = "157 162";
    static constexpr const char *MelderText = "470 121";
    static constexpr const char *MelderAktiv = "470 141";
};

// The root clicked, the tree unfolded (Ctrl+A, "Alles Ausklappen"), then Down node by node to
// the last: every Down moves the selection (the window's tree change), and the project left
// with Yes is the project left without the walk. With the tree's keys going into a detector's
// grid, its input type and the display's mask would change.
TEST_F(PultorBedienung, WalkingTheUnfoldedTreeWithDownChangesNothing) {
    const fs::path ohne = Dir / "ohne.db";
    fs::copy_file(Projekt, ohne);
    const TLauf lauf =
        Bediene(Projekt, Aufklappen() + "schritte=0; ohne=0\n"
                                        "while [ $ohne -lt 2 ] && [ $schritte -lt 500 ]; do\n"
                                        "  v=$(spur TFormVerw::TreeChange)\n"
                                        "  xdotool key Down\n"
                                        "  if warte TFormVerw::TreeChange $v; then\n"
                                        "    schritte=$((schritte + 1)); ohne=0\n"
                                        "  else\n"
                                        "    ohne=$((ohne + 1))\n"
                                        "  fi\n"
                                        "done\n"
                                        "echo \"walked: $schritte\" >> person.log\n");
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << lauf.ausgabe;
    // Down past the detectors of every area, the display and the group addresses.
    EXPECT_GE(Gemeldet("walked"), 40) << lauf.ausgabe;
    // The project's contents, without its file's name and folder.
    const auto inhalt = [](const std::string &show) {
        return show.substr(show.find("\ndevices:"));
    };
    const std::string gegangen = inhalt(Show());

    fs::remove(Dir / "person.log");
    const TLauf ohneLauf = Bediene(ohne, "");
    ASSERT_EQ(ohneLauf.code, 0) << ohneLauf.ausgabe;
    EXPECT_EQ(gegangen, inhalt(Bustool("show " + ohne.string()).ausgabe));
}

// The root's grid opens its first cell at the start. The person clicks into that cell's editor
// and then on the tree: the editor goes, the cell stays current. A click on that cell where its
// "..." button shows opens the editor again, and a click on the button the panel definition.
TEST_F(PultorBedienung, AClickOnTheCurrentCellOpensItsEditorAgain) {
    const TLauf lauf =
        Bediene(Projekt, std::string("gegangen=0\n"
                                     "for i in $(seq 1 10); do\n"
                                     "  v=$(spur TDrawGridSE::LeaveCell)\n"
                                     "  klick ") +
                             ZelleText + "\n  sleep 0.3\n  klick " + Wurzel +
                             "\n"
                             "  if warte TDrawGridSE::LeaveCell $v; then gegangen=$i; break; fi\n"
                             "done\n"
                             "echo \"grid left: $gegangen\" >> person.log\n"
                             "dialog=\n"
                             "for i in $(seq 1 10); do\n"
                             "  klick " +
                             ZelleKnopf +
                             "\n"
                             "  dialog=$(timeout 2 xdotool search --sync --onlyvisible --name"
                             " '^Konfiguration der Sicherungsbereiche$' | head -1)\n"
                             "  [ -n \"$dialog\" ] && break\n"
                             "done\n"
                             "echo \"clicks: $i\" >> person.log\n"
                             "[ -n \"$dialog\" ] && echo \"dialog: $dialog\" >> person.log\n"
                             // Closed with Escape, again until it has gone.
                             "for i in $(seq 1 20); do\n"
                             "  [ -n \"$dialog\" ] && sichtbar | grep -qx \"$dialog\" || break\n"
                             "  timeout 2 xdotool windowfocus --sync $dialog 2>/dev/null &&\n"
                             "    xdotool key Escape\n"
                             "  sleep 0.3\n"
                             "done\n");
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_GT(Gemeldet("grid left"), 0) << lauf.ausgabe;
    EXPECT_GT(Gemeldet("dialog"), 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << lauf.ausgabe;
}

// The first detector's text cell: "Flur" typed and the cell left by a click on the next row;
// then "Flu" typed, the list's completion "Flur" taken with End, and the cell left the same
// way. The detector keeps "Flur", the text its cell showed (its first text part holds the
// four letters, not "Flu" and a zero).
TEST_F(PultorBedienung, ATextCompletedFromTheListIsKeptWhenAnotherCellIsClicked) {
    // Types the text into the text cell (opened by a click) and leaves the cell by a click on
    // the row below; each step waits for its effect in the trace.
    const auto tippe = [](const std::string &text, const std::string &danach) {
        return std::string("v=$(spur TDrawGridSEView::MacheEditor)\n") + "klick " + MelderText +
               "\n"
               "warte TDrawGridSEView::MacheEditor $v || echo 'missed: editor' >> person.log\n"
               "xdotool key Home shift+End\n"
               "v=$(spur TAzMelder::GridComboBoxChange)\n"
               "xdotool type --delay 100 '" +
               text +
               "'\n"
               "warte TAzMelder::GridComboBoxChange $v || echo 'missed: typing' >> person.log\n" +
               danach + "v=$(spur TDrawGridSE::LeaveCell)\nklick " + MelderAktiv +
               "\n"
               "warte TDrawGridSE::LeaveCell $v || echo 'missed: leaving' >> person.log\n";
    };
    const TLauf lauf =
        Bediene(Projekt, Aufklappen() +
                             "v=$(spur TAzMelder::BuildInfoWindow)\n"
                             "klick " +
                             ErsterMelder +
                             "\n"
                             "warte TAzMelder::BuildInfoWindow $v || echo 'missed: "
                             "detector' >> person.log\n" +
                             tippe("Flur", "") + tippe("Flu", "xdotool key End\nsleep 0.5\n"));
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("missed: "), std::string::npos) << lauf.ausgabe;
    const std::string show = Show();
    EXPECT_NE(show.find("Text, Teil 1 = 1181513074\n"), std::string::npos) << show; // "Flur"
    EXPECT_EQ(show.find("Text, Teil 1 = 1181512960\n"), std::string::npos) << show; // "Flu"
}

} // namespace
