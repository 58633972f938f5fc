// pultor in a user's hands on a real X server (xvfb-run, xdotool as the person): walking the
// unfolded tree with the arrow keys changes nothing, and a click on the grid's current cell
// opens its editor after the editor was dropped; walking every grid with the keys and turning
// the wheel over its editors changes nothing either; the root's grid and the options are
// worked with the keyboard alone; the tree has the keys at the start; an editable text is
// changed with the keyboard alone; the wheel over a clicked or focused editor changes nothing.
// The person sees each key's effect in the editor's trace (switched on by the settings): a key
// is followed by the next only once its effect is there, or after a bounded wait.
#include "PultorUnterX.h"

#include "platform/bustool/TProjectDatabase.h"

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>
#include <vector>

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
    // Script: the trace from a mark on. marke sets the mark at the trace's end; seit counts a
    // method's entries since; bis N METHOD [WHAT] waits up to five seconds for N of them and
    // notes "missed: METHOD (WHAT)" in the person's log when they do not come. taste KEY sends
    // the key and then Shift, which the window sees only after the key's effect: it waits for
    // both to reach the window's key handling. bewegt: the grid's current cell moved since the
    // mark. zeige NAME keeps the screen as a PNG file for looking at.
    static std::string Spuren() {
        return "marke() { m=$(stat -c %s pultor.log); }\n"
               "seit() { tail -c +$((m + 1)) pultor.log | grep -c \"^$1\t\"; }\n"
               "bis() {\n"
               "  for j in $(seq 1 250); do [ \"$(seit $2)\" -ge \"$1\" ] && return 0; sleep 0.02;"
               " done\n"
               "  echo \"missed: $2 ($3)\" >> person.log; return 1\n"
               "}\n"
               "taste() { marke; xdotool key $1 shift; bis 2 TFormVerw::FormKeyDown \"$1\"; }\n"
               "bewegt() { [ \"$(seit TDrawGridSEView::ZelleGewaehlt)\" -gt 0 ]; }\n"
               "mkdir -p '" +
               (fs::current_path() / "screenshots").string() +
               "'\n"
               "zeige() { '" +
               XWDBILD_PATH + "' png \"$PWD/Xvfb_screen0\" '" +
               (fs::current_path() / "screenshots" / "bedienung-").string() + "'\"$1\".png; }\n";
    }
    // Runs the person's script body between the start on the panel and the leaving; the host's
    // output and the person's log are appended to the result. The host waits editSekunden for
    // the end of the edit.
    TLauf Bediene(const fs::path &projekt, const std::string &koerper, int editSekunden = 300) {
        const fs::path hostText = Dir / "host.txt";
        TLauf lauf = UnterX(Starte("edit 1.1.1", projekt, hostText, editSekunden) + Hilfen() +
                            Spuren() + koerper + "hilfe=\n" + Verlasse() + "wait $host\n");
        lauf.ausgabe += Datei("host.txt") + Datei("person.log");
        return lauf;
    }
    // The project the walk left (its contents, without the file's name and folder) equals
    // the project of a leave without the walk, made on the copy ohne.
    void WieOhneGang(const fs::path &ohne) {
        const auto inhalt = [](const std::string &show) {
            return show.substr(show.find("\ndevices:"));
        };
        const std::string gegangen = inhalt(Show());
        fs::remove(Dir / "person.log");
        const TLauf ohneLauf = Bediene(ohne, "");
        ASSERT_EQ(ohneLauf.code, 0) << ohneLauf.ausgabe;
        EXPECT_EQ(gegangen, inhalt(Bustool("show " + ohne.string()).ausgabe));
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
    WieOhneGang(ohne);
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

// Every grid of the unfolded tree, node by node from the root (selected anew from the tree),
// the person taking the keys as they come: on arriving from the tree the wheel is turned down
// and up over the cell that opened by itself (the settings open the second row's, the root's
// spin field "Impuls Scharf-/Unscharf-Signal"), which has not the focus; then the grid is
// entered once by Tab from the tree and once by a click on its first cell, each time walked
// with Down to its last row, Page Up and Up back to its first, and left with Shift+Tab for the
// tree. No spin field is stepped, and the project left with Yes is the project left without
// the walk.
TEST_F(PultorBedienung, WalkingEveryGridWithTheKeysAndTheWheelChangesNothing) {
    std::ofstream(Dir / "pultor.ini", std::ios::binary | std::ios::app)
        << "[Options]\r\nTabelAutoCellActivateRowNumber=1\r\n";
    const fs::path ohne = Dir / "ohne.db";
    fs::copy_file(Projekt, ohne);
    const std::string rundgang = R"sh(
gehe() {
  n=0; while [ $n -lt 80 ] && taste Down && bewegt; do n=$((n + 1)); done
  taste Prior
  k=0; while [ $k -lt 80 ] && taste Up && bewegt; do k=$((k + 1)); done
  zeilen="$zeilen $n"
}
raus() { marke; xdotool key shift+Tab; bis 1 TDrawGridSEView::VerlasseGitter "$1"; }
auswahl() {
  marke; xdotool key $1
  for j in $(seq 1 100); do
    [ "$(seit TFormVerw::CheckActionList)" -gt 0 ] && break; sleep 0.02
  done
  [ "$(seit TFormVerw::CheckActionList)" -gt 0 ] || return 1
  neu=0
  if [ "$(seit TDrawGridSE::InitGrid)" -gt 0 ]; then
    neu=1; bis 1 TDrawGridSE::SetActiveCell "$2"
  fi
}
knoten=0; gitter=0; zeilen=
auswahl Down "the first folder"; auswahl Up "the root"
while :; do
  knoten=$((knoten + 1))
  if [ $neu = 1 ]; then
    gitter=$((gitter + 1))
    marke; xdotool mousemove $((X + 590)) $((Y + 121)) click 5
    bis 1 TCtrlGrid::GridMouseWheelDown "wheel, node $knoten"
    marke; xdotool click 4; bis 1 TCtrlGrid::GridMouseWheelUp "wheel, node $knoten"
    [ $knoten = 1 ] && zeige rad
    marke; xdotool key Tab; bis 1 TDrawGridSEView::Tabulator "Tab, node $knoten"
    gehe; raus "Tab, node $knoten"
    marke; klick 590 102; bis 1 TDrawGridSEView::ZelleGeklickt "click, node $knoten"
    gehe; raus "click, node $knoten"
  fi
  auswahl Down "node $((knoten + 1))" || break
done
echo "nodes: $knoten" >> person.log
echo "spin steps: $(spur TGridSpinBox::stepBy)" >> person.log
echo "grids: $gitter" >> person.log
echo "rows:$zeilen" >> person.log
)sh";
    const TLauf lauf = Bediene(Projekt, Aufklappen() + rundgang, 900);
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("missed: "), std::string::npos) << lauf.ausgabe;
    // The detectors of every area, the display, the arming areas and the objects.
    EXPECT_GE(Gemeldet("grids"), 40) << lauf.ausgabe;
    // Neither a key nor the wheel stepped a spin field.
    EXPECT_EQ(Gemeldet("spin steps"), 0) << lauf.ausgabe;
    WieOhneGang(ohne);
}

// The root's grid and the options with the keyboard alone. Ctrl+A unfolds the focused tree;
// Tab reaches the root's first cell, whose dialog "Konfiguration der Sicherungsbereiche" F4
// opens; two Downs reach "Scharf-Quittierungszeit", where Ctrl+A selects the value, so that 7
// and Return store 7 (the tree stays as it was); Tab past the last cell gives the tree the keys.
// In the options, opened by Alt+E and O, Ctrl+Tab on the OK button (Shift+Tab reaches it) shows
// the next page and Ctrl+Page Down the first again; Tab reaches the swatch "Tabelle: Allgemeine
// Felder", Space opens the colour dialog (its fields for red, green and blue by their Alt keys,
// Return for its OK), and OK gives the grid the colour. The keys after the colour dialog go to
// the options' window itself: without a window manager the focus does not come back to it.
// Back in the grid's spin field, F1 answers with the help's box, the editor has the keys again,
// and Ctrl+Q from there leaves.
TEST_F(PultorBedienung, TheRootsGridAndTheOptionsWithTheKeyboardAlone) {
    const std::string person = R"sh(
fenster() { xdotool search --all --onlyvisible --pid "$pultor" --name "$1" 2>/dev/null | head -1; }
erscheint() {
  for i in $(seq 1 50); do w=$(fenster "$1"); [ -n "$w" ] && { echo $w; return; }; sleep 0.2; done
}
fokus() {
  xdotool mousemove --window $1 5 5
  for i in $(seq 1 10); do
    timeout 2 xdotool windowfocus --sync $1 2>/dev/null && return 0
    sleep 0.2
  done; echo "missed: the focus for $1" >> person.log
}
weg() {
  for i in $(seq 1 30); do
    sichtbar | grep -qx "$1" || return 0
    timeout 2 xdotool windowfocus --sync $1 2>/dev/null && xdotool key --window $1 $2 2>/dev/null
    sleep 0.3
  done; echo "missed: $1 stays" >> person.log
}
vorher=$(spur TFormVerw::TreeExpandAll)
marke; xdotool key Tab; bis 1 TDrawGridSEView::Tabulator "into the grid"
xdotool key F4
konfig=$(erscheint '^Konfiguration der Sicherungsbereiche$')
echo "configuration: [$konfig]" >> person.log
[ -n "$konfig" ] && { sleep 0.5; zeige konfiguration; weg $konfig Escape; }
fokus $main
taste Down; taste Down
marke; xdotool key ctrl+a shift; bis 1 TFormVerw::FormKeyDown ctrl+a
marke; xdotool type 7; bis 1 TDrawGridSE::SpinValue 7
taste Return
echo "unfolded again: $(( $(spur TFormVerw::TreeExpandAll) - vorher ))" >> person.log
marke; xdotool key Tab Tab Tab; bis 1 TDrawGridSEView::VerlasseGitter "past the last cell"
marke; xdotool key Down; bis 1 TFormVerw::TreeChange "Down in the tree"
marke; xdotool key Up; bis 1 TFormVerw::TreeChange "Up in the tree"
bis 1 TDrawGridSE::SetActiveCell "the root's cell"
xdotool key alt+e o
optionen=$(erscheint '^Optionen$')
echo "options: [$optionen]" >> person.log
if [ -n "$optionen" ]; then
  fokus $optionen
  marke; xdotool key shift+Tab shift+Tab shift+Tab ctrl+Tab
  bis 1 TDlgOptionen::Blaettern "Ctrl+Tab on OK"
  sleep 0.3; zeige optionen-seite
  marke; xdotool key ctrl+Next; bis 1 TDlgOptionen::Blaettern "Ctrl+Page Down on OK"
  xdotool key Tab Tab Tab Tab Tab Tab Tab Tab space
  farbe=$(erscheint '^Farbauswahl$')
  echo "colour dialog: [$farbe]" >> person.log
  if [ -n "$farbe" ]; then
    eval $(xdotool getwindowgeometry --shell $farbe)
    for i in $(seq 1 10); do
      fokus $farbe
      xdotool key alt+r ctrl+a; xdotool type 0; xdotool key alt+g ctrl+a; xdotool type 128
      xdotool key alt+u ctrl+a; xdotool type 255
      for j in $(seq 1 10); do
        '%XWDBILD%' box "$PWD/Xvfb_screen0" 0080ff $X $Y $WIDTH $HEIGHT >/dev/null && break 2
        sleep 0.2
      done
    done
    zeige farbauswahl
    marke; weg $farbe Return; bis 1 TDlgOptionen::ZeigeSwatch "the colour taken"
  fi
  sleep 0.3; zeige optionen-farbfeld
  marke; xdotool key --window $optionen Tab Tab Tab Tab Tab Return
  bis 1 TDlgOptionen::BitBtn1Click "OK"
  weg $optionen Escape
  # OK's settings reach the file after its window has gone.
  for i in $(seq 1 50); do grep -q '^ColorGridCell=' pultor.ini && break; sleep 0.1; done
  wert=$(grep '^ColorGridCell=' pultor.ini | tr -d '\r' | cut -d= -f2)
  echo "grid colour: $wert" >> person.log
  rgb=$(printf '%02x%02x%02x' $((wert & 255)) $(((wert >> 8) & 255)) $(((wert >> 16) & 255)))
  eval $(xdotool getwindowgeometry --shell $main)
  for i in $(seq 1 25); do
    '%XWDBILD%' box "$PWD/Xvfb_screen0" $rgb $X $Y $WIDTH $HEIGHT >/dev/null && break
    sleep 0.2
  done
  '%XWDBILD%' box "$PWD/Xvfb_screen0" $rgb $X $Y $WIDTH $HEIGHT >/dev/null &&
    echo "grid colour shown: $rgb" >> person.log
  zeige gitterfarbe
fi
fokus $main
marke; xdotool key Tab; bis 1 TDrawGridSEView::Tabulator "into the grid again"
taste Down; taste Down
xdotool key F1
box=$(erscheint '^Hilfe$')
echo "help box: [$box]" >> person.log
[ -n "$box" ] && weg $box Return
fokus $main
taste Down; bewegt && echo "the editor's keys: Down" >> person.log
taste Up; bewegt && [ "$(seit TDrawGridSEView::MacheEditor)" -gt 0 ] &&
  echo "the editor's keys: Up" >> person.log
)sh";
    std::string skript = person;
    for (size_t p = skript.find("%XWDBILD%"); p != std::string::npos;
         p = skript.find("%XWDBILD%", p))
        skript.replace(p, 9, XWDBILD_PATH);
    const TLauf lauf = Bediene(Projekt, Aufklappen() + skript);
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("missed: "), std::string::npos) << lauf.ausgabe;
    for (const char *gesehen :
         {"configuration: [", "help box: [", "options: [", "colour dialog: ["}) {
        const size_t p = lauf.ausgabe.find(gesehen);
        ASSERT_NE(p, std::string::npos) << gesehen << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe[p + std::strlen(gesehen)], ']') << gesehen << lauf.ausgabe;
    }
    EXPECT_NE(lauf.ausgabe.find("unfolded again: 0\n"), std::string::npos) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("the editor's keys: Down\nthe editor's keys: Up\n"),
              std::string::npos)
        << lauf.ausgabe;
    // 0x0080FF as the settings keep it (0x00BBGGRR).
    EXPECT_NE(lauf.ausgabe.find("grid colour: 16744448\n"), std::string::npos) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("grid colour shown: 0080ff"), std::string::npos) << lauf.ausgabe;
    const std::string panel = Geraet(Show(), "01.01.001");
    EXPECT_NE(panel.find("10120 Scharf-Quittierungszeit = 7\n"), std::string::npos) << panel;
    EXPECT_NE(panel.find("10110 Impuls Scharf-/Unscharf-Signal = 5\n"), std::string::npos) << panel;
}

// At the start the tree's root is selected and the root's first cell open: the keys go to the
// tree, as its highlight says. Down walks the tree, twice, and the grid stays where it was.
TEST_F(PultorBedienung, TheTreeHasTheKeysAtTheStart) {
    const TLauf lauf = Bediene(Projekt, R"sh(
warte TDrawGridSE::SetActiveCell 0 || echo "missed: the start's cell" >> person.log
zeige start
v=$(spur TFormVerw::TreeChange)
for schritt in 1 2; do
  marke; xdotool key Down; bis 1 TFormVerw::TreeChange "Down $schritt after the start"
  bewegt && echo "the grid moved" >> person.log
done
echo "tree steps: $(( $(spur TFormVerw::TreeChange) - v ))" >> person.log
zeige start-baum
)sh");
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("missed: "), std::string::npos) << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("the grid moved"), std::string::npos) << lauf.ausgabe;
    EXPECT_EQ(Gemeldet("tree steps"), 2) << lauf.ausgabe;
}

// The editable texts with the keyboard alone: the node chosen in the tree by typing its name's
// beginning, Tab reaches the first group title "Allgemein" (no value cell shows: every group is
// folded), where Space unfolds and folds it, Right unfolds it (again: nothing), Left folds it
// (again: nothing) and Return unfolds it; Down reaches its first text, Ctrl+A and "Tastatur"
// replace it and Return takes it. The stored block holds the text, and the project differs from
// a leave without the keys only in that text's four parameters.
TEST_F(PultorBedienung, AnEditableTextIsChangedByTheKeyboardAlone) {
    const fs::path ohne = Dir / "ohne.db";
    fs::copy_file(Projekt, ohne);
    const TLauf lauf = Bediene(Projekt, R"sh(
falte() {
  marke; xdotool key $1
  bis 1 TAzEditierbareTexte::GridGroupTitleClick "$2" && bis 1 TAzEditierbareTexte::BuildInfoWindow "$2" &&
    bis 1 TDrawGridSE::SetActiveCell "$2"
}
keine() { taste $1; [ "$(seit TAzEditierbareTexte::GridGroupTitleClick)" = 0 ] || echo "folded by $1" >> person.log; }
warte TDrawGridSE::SetActiveCell 0 || echo "missed: the start's cell" >> person.log
marke; xdotool type --delay 100 Edit; bis 1 TAzEditierbareTexte::BuildInfoWindow "the texts' node"
bis 1 TDrawGridSE::SetActiveCell "the texts' first row"
marke; xdotool key Tab; bis 1 TDrawGridSEView::Tabulator "into the grid"
zeige texte
falte space "Space unfolds"
falte space "Space folds"
falte Right "Right unfolds"
keine Right
falte Left "Left folds"
keine Left
falte Return "Return unfolds"
zeige texte-offen
marke; xdotool key Down; bis 1 TDrawGridSEView::MacheEditor "the first text"
marke; xdotool key ctrl+a shift; bis 1 TFormVerw::FormKeyDown ctrl+a
marke; xdotool type --delay 100 Tastatur; bis 8 TDrawGridSE::EditText "typing"
zeige texte-getippt
marke; xdotool key Return; bis 1 TAzEditierbareTexte::GridExitCell "Return"
)sh");
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("missed: "), std::string::npos) << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("folded by "), std::string::npos) << lauf.ausgabe;
    // The text in a record of the stored block.
    {
        TProjectDatabase db(Projekt);
        const auto block = db.ReadDataBlock(*db.DeviceByAddress(0x1101));
        ASSERT_TRUE(block.has_value());
        bool gefunden = false;
        for (const auto &satz : Datensaetze(std::string(block->begin(), block->end())))
            gefunden = gefunden || std::find(satz.begin(), satz.end(), "Tastatur") != satz.end();
        EXPECT_TRUE(gefunden) << lauf.ausgabe;
    }
    // What else differs from a leave without the keys: the block's size and the text's
    // parameters ("Tastatur" as the panel keeps it: "Tast" and "atur", the other two parts at
    // their default now).
    const auto zeilen = [](const std::string &show) {
        std::vector<std::string> z;
        std::istringstream in(show.substr(show.find("\ndevices:")));
        for (std::string zeile; std::getline(in, zeile);)
            if (zeile.find("data block: ") == std::string::npos)
                z.push_back(zeile);
        return z;
    };
    const auto nurIn = [](const std::vector<std::string> &a, const std::vector<std::string> &b) {
        std::vector<std::string> nur;
        for (const std::string &z : a)
            if (std::find(b.begin(), b.end(), z) == b.end())
                nur.push_back(z);
        return nur;
    };
    const std::vector<std::string> mit = zeilen(Show());
    fs::remove(Dir / "person.log");
    const TLauf ohneLauf = Bediene(ohne, "");
    ASSERT_EQ(ohneLauf.code, 0) << ohneLauf.ausgabe;
    const std::vector<std::string> ohneZeilen = zeilen(Bustool("show " + ohne.string()).ausgabe);
    const std::string einzug(15, ' ');
    EXPECT_EQ(nurIn(mit, ohneZeilen),
              (std::vector<std::string>{einzug + "12631 Editierbarer Text 3, Teil 1 = 1415672692",
                                        einzug + "12632 Editierbarer Text 3, Teil 2 = 1635022194"}))
        << lauf.ausgabe;
    const std::vector<std::string> alt = nurIn(ohneZeilen, mit);
    EXPECT_EQ(alt.size(), 4u) << lauf.ausgabe;
    for (const std::string &z : alt)
        EXPECT_NE(z.find(" Editierbarer Text 3, Teil "), std::string::npos) << z;
}

// The wheel in the grid never changes a value, whatever editor has the keys: the person turns it
// over a spin field and over a combo box, each opened with the keys by a click (the root's
// "Impuls Scharf-/Unscharf-Signal" and "Busspannungswiederkehr"), and over a grid long enough
// to scroll (the project window made low), reached from the tree (the root chosen by a click on
// its first folder and Up) by Tab and Down, with the
// pointer over the row above the spin field that Down opened: the first turn brings that field
// under the pointer. Every turn scrolls the grid; no spin field is stepped, no choice is made,
// and the project left with Yes is the project left without the wheel.
struct TRadFall {
    const char *Name;
    const char *Einstellungen; // appended to the settings file
    const char *Person;
};

void PrintTo(const TRadFall &fall, std::ostream *out) {
    *out << fall.Name;
}

class PultorRad : public PultorBedienung, public ::testing::WithParamInterface<TRadFall> {};

TEST_P(PultorRad, TheWheelNeverChangesAValue) {
    std::ofstream(Dir / "pultor.ini", std::ios::binary | std::ios::app) << GetParam().Einstellungen;
    const fs::path ohne = Dir / "ohne.db";
    fs::copy_file(Projekt, ohne);
    // dreh BUTTON WHAT: one turn (5 down, 4 up) at the pointer, awaited as the grid's wheel or
    // as a value changed.
    const std::string dreh = R"sh(
dreh() {
  marke; xdotool click $1
  for j in $(seq 1 250); do
    [ $(( $(seit TDrawGridSEView::Rad) + $(seit TDrawGridSE::SpinValue) + $(seit TDrawGridSE::SelectItem) )) -gt 0 ] && return 0
    sleep 0.02
  done
  echo "missed: the wheel ($2)" >> person.log
}
warte TDrawGridSE::SetActiveCell 0 || echo "missed: the start's cell" >> person.log
)sh";
    const TLauf lauf =
        Bediene(Projekt, dreh + GetParam().Person +
                             "echo \"wheel: $(spur TDrawGridSEView::Rad)\" >> person.log\n"
                             "echo \"spin steps: $(spur TGridSpinBox::stepBy)\" >> "
                             "person.log\n"
                             "echo \"values: $(( $(spur TDrawGridSE::SpinValue) + "
                             "$(spur TDrawGridSE::SelectItem) ))\" >> person.log\n");
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("missed: "), std::string::npos) << lauf.ausgabe;
    EXPECT_GE(Gemeldet("wheel"), 6) << lauf.ausgabe;
    EXPECT_EQ(Gemeldet("spin steps"), 0) << lauf.ausgabe;
    EXPECT_EQ(Gemeldet("values"), 0) << lauf.ausgabe;
    WieOhneGang(ohne);
}

INSTANTIATE_TEST_SUITE_P(Bedienung, PultorRad,
                         ::testing::Values(TRadFall{"ClickedSpinFieldAndComboBox", "",
                                                    R"sh(
for zelle in "522 121" "522 179"; do
  marke; klick $zelle; bis 1 TDrawGridSEView::MacheEditor "the click on $zelle"
  dreh 5 "down over $zelle"; dreh 5 "down over $zelle"; dreh 4 "up over $zelle"
  dreh 4 "up over $zelle"; dreh 4 "up over $zelle"
  zeige rad-geklickt
done
)sh"},
                                           TRadFall{"DownThenTheWheelOverAGridThatScrolls",
                                                    "[Window]\r\nVerwHeight=100\r\n",
                                                    R"sh(
marke; klick 157 121; bis 1 TFormVerw::TreeChange "the root's first folder"
marke; xdotool key Up; bis 1 TFormVerw::TreeChange "Up to the root"
bis 1 TDrawGridSE::SetActiveCell "the root's cell"
marke; xdotool key Tab; bis 1 TDrawGridSEView::Tabulator "into the grid"
marke; xdotool key Down; bis 1 TDrawGridSEView::MacheEditor "Down"
xdotool mousemove $((X + 590)) $((Y + 102))
zeige rad-tief
dreh 5 "down onto the spin field"; zeige rad-tief-gerollt; dreh 5 "down over the spin field"
dreh 4 "up"; dreh 4 "up"; dreh 5 "down"; dreh 5 "down"
)sh"}),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
