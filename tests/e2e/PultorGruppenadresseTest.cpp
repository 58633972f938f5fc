// A communication object linked to a group address as a person does it on a real X server: the
// object chosen in the tree by typing its name (the tree unfolded by Ctrl+A), then either the
// selection of its addresses opened by the "..." button of its grid (or by Ctrl+Return on its
// cell reached by Tab), an address typed and taken, OK, or the link dialog of the tree's menu
// (opened by a right click, Shift+F10 or the Menu key) given an address; the editor left with
// Ctrl+Q and Yes. The grid's value cells are painted in a colour that nothing else on the screen
// has (the settings' grid colour), so that the person finds the cell and its button on the
// screen; the tree's and the lists' chosen rows show in the style's highlight colour. Every step
// is repeated until its effect shows, a bounded number of times. The link must be in the bus
// tool's project and in the panel's block.
#include "PultorFenster.h"

#include "foundation/TDatenManager.h"
#include "foundation/TDatenStruktur.h"
#include "platform/bustool/TProjectDatabase.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// The grid's value cells: magenta, as the settings write a colour (0x00BBGGRR).
constexpr int kZellFarbe = 0x00FF00FF;
// The highlight of a chosen row in the lists of the program's style.
const char *const kMarkiert = "308cc6";

// A colour of the settings as the screen shows it: "rrggbb".
std::string Bildfarbe(int farbe) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", farbe & 0xFF, (farbe >> 8) & 0xFF,
                  (farbe >> 16) & 0xFF);
    return text;
}

class PultorGruppenadresse : public PultorFenster {
protected:
    void SetUp() override {
        PultorFenster::SetUp();
        if (IsSkipped())
            return;
        // No cell opens by itself when an object is chosen: the person opens it. The trace of
        // the program's methods, without times, shows where the keys went.
        std::ofstream(Dir / "pultor.ini", std::ios::binary)
            << "[Options]\r\nColorGridCell=" << kZellFarbe << "\r\nTableAutoCellActivate=0\r\n"
            << "[Debug]\r\nLogStart=1\r\nLogFreigabe=1024\r\nLogTime=0\r\n";
    }
    // The links that the panel's block gives its communication objects: the sub-group ids in
    // the first link field of each object's record.
    std::vector<int32_t> LinksImBlock() {
        TProjectDatabase db(Projekt);
        const auto block = db.ReadDataBlock(*db.DeviceByAddress(0x1101));
        if (!block)
            return {};
        const std::string text(block->begin(), block->end());
        const size_t anfang = text.find("\n<DB>\r\n");
        const size_t ende = text.find("\r\n</DB>", anfang);
        if (anfang == std::string::npos || ende == std::string::npos)
            return {};
        const std::string teil = text.substr(anfang + 7, ende + 2 - anfang - 7);
        TDatenManager<TDatenStruktur> satz(teil.data(), static_cast<int32_t>(teil.size()));
        std::vector<int32_t> links;
        for (TDatenStruktur *r = satz.GetFirst(); r; r = satz.GetNext())
            if (r->Typ == 806 && r->Param14 > 0)
                links.push_back(r->Param14);
        return links;
    }
};

// The person's tools. bilder: the folder that keeps the screen as PNG files, for looking at
// (zeige NAME; "gruppenadresse-fehler" where a step failed). A step that fails ends the run
// with its own code (aufgeben TEXT CODE).
std::string Werkzeug(const fs::path &bilder) {
    return "zelle=" + Bildfarbe(kZellFarbe) + "\nmarkiert=" + kMarkiert +
           "\n"
           "bild=\"$PWD/Xvfb_screen0\"\n"
           "xwd='" +
           XWDBILD_PATH +
           "'\n"
           "mkdir -p '" +
           bilder.string() +
           "'\n"
           "zeige() { \"$xwd\" png \"$bild\" '" +
           (bilder / "gruppenadresse-").string() +
           "'\"$1\".png; }\n"
           "aufgeben() { echo \"failed: $1\" >> person.log; zeige fehler;"
           " kill -CONT $host; kill $host; wait $host; exit $2; }\n"
           "warte() { n=$1; shift; for i in $(seq 1 $n); do \"$@\" && return 0; sleep 0.2; done;"
           " return 1; }\n"
           // The grid of one row: the cell's place kept in zelle.txt.
           "einzeilig() { b=$(\"$xwd\" box \"$bild\" $zelle) || return 1; set -- $b;"
           " [ \"$4\" -lt 30 ] && echo \"$b\" > zelle.txt; }\n"
           // Covered: at most the editor's frame of the colour is left.
           "verdeckt() { b=$(\"$xwd\" box \"$bild\" $zelle) || return 0; set -- $b;"
           " [ \"$5\" -lt $(($3 * $4 / 4)) ]; }\n"
           // A window of the editor by its title (its id in $fenster), or gone.
           "offen() { fenster=$(xdotool search --all --onlyvisible --pid $pultor --name \"^$1\\$\""
           " 2>/dev/null | head -1); [ -n \"$fenster\" ]; }\n"
           "zu() { ! offen \"$1\"; }\n"
           // Something of the colour in a part of a window or of the screen.
           "farbe() { \"$xwd\" box \"$bild\" \"$@\" > farbe.txt; }\n";
}

// The object "Melder 1 [Eingang]" chosen: the tree unfolded and the name typed (the tree
// forgets what was typed after a short pause); its grid of one row shows. Its value cell's
// place: $x $y $w, its middle row $mitte.
const char *const kObjekt =
    "for i in $(seq 1 10); do\n"
    "  timeout 2 xdotool windowfocus --sync $main 2>/dev/null || { sleep 0.3; continue; }\n"
    "  xdotool key ctrl+a; sleep 0.3; xdotool type --delay 60 'Melder 1'\n"
    "  warte 10 einzeilig && break\n"
    "  sleep 0.5\n"
    "done\n"
    "einzeilig || aufgeben 'the object grid' 5\n"
    "set -- $(cat zelle.txt); x=$1; y=$2; w=$3; mitte=$(($2 + $4 / 2))\n"
    "echo \"cell: $x $y $w $4\" >> person.log\n";

// The selection of the object's addresses from its grid by the mouse: the caption, then the
// value cell clicked (its editor opens, the colour covered, with the button at its end), the
// button clicked (the window "Gruppenadressen" opens).
const char *const kAuswahlKlick =
    "for i in $(seq 1 5); do\n"
    "  xdotool mousemove --sync $((x - 20)) $mitte click 1; sleep 0.2\n"
    "  xdotool mousemove --sync $((x + w / 3)) $mitte click 1\n"
    "  warte 10 verdeckt && break\n"
    "done\n"
    "verdeckt || aufgeben 'the cell editor' 6\n"
    "zeige zelle\n"
    "for i in $(seq 1 5); do\n"
    "  xdotool mousemove --sync $((x + w - 7)) $mitte click 1\n"
    "  warte 15 offen Gruppenadressen && break\n"
    "done\n";

// The same by the keyboard: Tab from the tree reaches the cell (its editor opens with the keys,
// the colour covered), Ctrl+Return opens the selection. Each key once: a second Tab would
// leave the grid, a second Ctrl+Return would reach the selection.
const char *const kAuswahlTasten = "timeout 5 xdotool windowfocus --sync $main 2>/dev/null\n"
                                   "xdotool key Tab\n"
                                   "warte 25 verdeckt || aufgeben 'the cell editor by Tab' 16\n"
                                   "zeige zelle-tab\n"
                                   "xdotool key ctrl+Return\n"
                                   "warte 25 offen Gruppenadressen\n";

// The selection, open: 2/0/1 typed and found (Return: its row in the lists' highlight colour,
// the list focused), the row taken by ">" (Tab past the other list), OK (the window goes).
const char *const kAuswahl =
    "offen Gruppenadressen || aufgeben 'the selection' 7\n"
    "dlg=$fenster\n"
    "gefunden() { eval $(xdotool getwindowgeometry --shell $dlg); farbe $markiert $X $Y $WIDTH"
    " $HEIGHT; }\n"
    "for i in $(seq 1 5); do\n"
    "  timeout 5 xdotool windowfocus --sync $dlg 2>/dev/null || continue\n"
    "  xdotool key ctrl+a; xdotool type --delay 60 '2/0/1'; xdotool key Return\n"
    "  warte 10 gefunden && break\n"
    "done\n"
    "gefunden || aufgeben 'the address in the selection' 8\n"
    "zeige auswahl\n"
    "xdotool key Tab; sleep 0.2; xdotool key Tab; sleep 0.2; xdotool key space; sleep 0.5\n"
    "xdotool key alt+o\n"
    "warte 25 zu Gruppenadressen || aufgeben 'the selection stays' 9\n"
    "sleep 1\n"
    "zeige verbunden\n";

// The tree's menu on the object's row: right-clicked there (the highlight in the tree, left of
// the grid).
const char *const kMenueKlick =
    "for i in $(seq 1 5); do\n"
    "  farbe $markiert 0 $y $((x / 2)) 600 || aufgeben 'the tree row' 10\n"
    "  set -- $(cat farbe.txt)\n"
    "  xdotool mousemove --sync $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 3\n"
    "  warte 10 offen '' && break\n"
    "done\n";

// The same by the key that opens a menu (Shift+F10 or the Menu key) with the tree focused.
std::string MenueTaste(const char *taste) {
    return std::string("timeout 5 xdotool windowfocus --sync $main 2>/dev/null\n"
                       "xdotool key ") +
           taste + "\nwarte 25 offen ''\nzeige menue\n";
}

// The link dialog from the tree's open menu: its last item "Mit Gruppenadresse verbinden ..."
// taken by Up and Return (the dialog opens), 2/0/1 typed over the proposal and Return (the
// dialog goes).
const char *const kLinkDialog =
    "menue=$(xdotool search --onlyvisible --pid $pultor | grep -vx \"$main\" | head -1)\n"
    "[ -n \"$menue\" ] || aufgeben 'the menu' 11\n"
    "xdotool key Up; sleep 0.2; xdotool key Return\n"
    "warte 25 offen 'Mit Gruppenadresse verbinden' || aufgeben 'the link dialog' 12\n"
    "dlg=$fenster\n"
    "timeout 5 xdotool windowfocus --sync $dlg 2>/dev/null || aufgeben 'focus' 13\n"
    "xdotool key ctrl+a; xdotool type --delay 60 '2/0/1'; sleep 0.3; zeige linkdialog\n"
    "xdotool key Return\n"
    "warte 25 zu 'Mit Gruppenadresse verbinden' || aufgeben 'the link dialog stays' 14\n";

// After the link from the tree's menu: once the pane shows the link (the object's grid built
// anew with a cell activated), Down goes to the tree, which had the keys before the menu: the
// next node is chosen ("tree after the link" in the person's log).
const char *const kZellenVorher = "zellen=$(grep -c '^TDrawGridSE::SetActiveCell\t' pultor.log)\n";
const char *const kBaumDanach =
    "spur() { grep -c \"^$1\t\" pultor.log; }\n"
    "warte 25 eval '[ $(spur TDrawGridSE::SetActiveCell) -gt $zellen ]' ||"
    " aufgeben 'the refresh after the link' 17\n"
    "timeout 5 xdotool windowfocus --sync $main 2>/dev/null\n"
    "baum=$(spur TFormVerw::TreeChange)\n"
    "xdotool key Down\n"
    "warte 25 eval '[ $(spur TFormVerw::TreeChange) -gt $baum ]' &&"
    " echo 'tree after the link' >> person.log\n"
    "zeige nach-link\n";

// The box of an address that cannot be made (its caption) answered with Return.
const char *const kFehlerBox =
    "warte 25 offen 'Verbindung Objekt <-> Gruppenadresse' || aufgeben 'the box' 15\n"
    "box=$fenster\n"
    "sleep 0.3; zeige fehlerbox\n"
    "for i in $(seq 1 10); do\n"
    "  timeout 2 xdotool windowfocus --sync $box 2>/dev/null && xdotool key Return\n"
    "  warte 10 zu 'Verbindung Objekt <-> Gruppenadresse' && break\n"
    "done\n";

TEST_F(PultorGruppenadresse, TheGridsButtonOpensTheSelectionAndTheChosenAddressIsLinked) {
    const auto adresse = TProjectDatabase(Projekt).SubGroupId(2, 0, 1);
    ASSERT_TRUE(adresse.has_value()) << "the demo project holds 2/0/1";
    const TLauf lauf =
        Bediene("edit 1.1.1", false,
                Werkzeug(fs::current_path() / "screenshots") + kObjekt + kAuswahlKlick + kAuswahl);
    PruefeVerlassen(lauf);
    const std::string panel = Geraet(Show(), "01.01.001");
    EXPECT_NE(panel.find("Melder 1 (Eingang) -> 2/0/1"), std::string::npos)
        << panel << lauf.ausgabe;
    EXPECT_EQ(LinksImBlock(), std::vector<int32_t>{*adresse}) << lauf.ausgabe;
}

// "Mit Gruppenadresse verbinden" with an address that the project holds links the object to
// it; when the bus tool cannot make the address (true), a box says so and nothing is linked.
class PultorLinkDialog : public PultorGruppenadresse, public ::testing::WithParamInterface<bool> {};

TEST_P(PultorLinkDialog, LinksAnExistingAddressOrSaysWhyNot) {
    const bool scheitert = GetParam();
    if (scheitert)
        TProjectDatabase(Projekt).InjectFailure("TEtsGruppenAdressen::CreateGroupAddress", 1);
    const auto adresse = TProjectDatabase(Projekt).SubGroupId(2, 0, 1);
    ASSERT_TRUE(adresse.has_value()) << "the demo project holds 2/0/1";
    const TLauf lauf = Bediene("edit 1.1.1", false,
                               Werkzeug(fs::current_path() / "screenshots") + kObjekt +
                                   kMenueKlick + kLinkDialog + (scheitert ? kFehlerBox : ""));
    PruefeVerlassen(lauf);
    const std::string show = Show();
    const std::string panel = Geraet(show, "01.01.001");
    EXPECT_NE(show.find("injected failures: none"), std::string::npos) << show;
    if (scheitert) {
        EXPECT_NE(panel.find("links: none"), std::string::npos) << panel << lauf.ausgabe;
        EXPECT_TRUE(LinksImBlock().empty()) << lauf.ausgabe;
        return;
    }
    EXPECT_NE(panel.find("Melder 1 (Eingang) -> 2/0/1"), std::string::npos)
        << panel << lauf.ausgabe;
    EXPECT_EQ(LinksImBlock(), std::vector<int32_t>{*adresse}) << lauf.ausgabe;
}

INSTANTIATE_TEST_SUITE_P(Adresse, PultorLinkDialog, ::testing::Values(false, true),
                         [](const auto &info) {
                             return std::string(info.param ? "CreationFails" : "Exists");
                         });

// The same links with the keyboard alone, the object chosen by typing its name: through the
// tree's menu opened by Shift+F10 or by the Menu key, after which Down walks the tree, and
// through the grid's cell reached by Tab and opened by Ctrl+Return.
class PultorLinkTastatur : public PultorGruppenadresse,
                           public ::testing::WithParamInterface<const char *> {};

TEST_P(PultorLinkTastatur, LinksWithoutTheMouse) {
    const std::string weg = GetParam();
    const auto adresse = TProjectDatabase(Projekt).SubGroupId(2, 0, 1);
    ASSERT_TRUE(adresse.has_value()) << "the demo project holds 2/0/1";
    const bool menue = weg != "CtrlReturn";
    const std::string person = menue ? MenueTaste(weg == "ShiftF10" ? "shift+F10" : "Menu") +
                                           kZellenVorher + kLinkDialog + kBaumDanach
                                     : std::string(kAuswahlTasten) + kAuswahl;
    const TLauf lauf = Bediene("edit 1.1.1", false,
                               Werkzeug(fs::current_path() / "screenshots") + kObjekt + person);
    PruefeVerlassen(lauf);
    const std::string panel = Geraet(Show(), "01.01.001");
    EXPECT_NE(panel.find("Melder 1 (Eingang) -> 2/0/1"), std::string::npos)
        << panel << lauf.ausgabe;
    EXPECT_EQ(LinksImBlock(), std::vector<int32_t>{*adresse}) << lauf.ausgabe;
    if (menue) {
        EXPECT_NE(lauf.ausgabe.find("tree after the link"), std::string::npos) << lauf.ausgabe;
    }
}

INSTANTIATE_TEST_SUITE_P(Taste, PultorLinkTastatur,
                         ::testing::Values("ShiftF10", "Menu", "CtrlReturn"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
