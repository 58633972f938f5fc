// A communication object linked to a group address as a person does it on a real X server: the
// object chosen in the tree by typing its name (the tree unfolded by Ctrl+A), then either the
// selection of its addresses opened by the "..." button of its grid (or by Ctrl+Return on its
// cell reached by Tab), an address typed and taken, OK, or the link dialog of the tree's menu
// (opened by a right click, Shift+F10 or the Menu key) given an address; the editor left with
// Ctrl+Q and Yes. The grid's value cells are painted in a colour that nothing else on the screen
// has (the settings' grid colour), so that the person finds the cell and its button on the
// screen; the tree's and the lists' chosen rows show in the style's highlight colour. Every step
// is repeated until its effect shows, a bounded number of times. The link must be in the bus
// tool's project and in the panel's block; a further address linked to an object that has one
// (by the link dialog, or two at once in the selection) is the one it sends on, first in the
// block, also after a download.
#include "PultorFenster.h"

#include "foundation/TDatenManager.h"
#include "foundation/TDatenStruktur.h"
#include "platform/bustool/TProjectDatabase.h"

#include <cstdio>
#include <map>
#include <set>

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
    // The records of the panel's block by handle.
    std::map<int, TDatenStruktur> BlockDatensaetze() {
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
        std::map<int, TDatenStruktur> records;
        for (TDatenStruktur *r = satz.GetFirst(); r; r = satz.GetNext())
            records.emplace(r->Handle, *r);
        return records;
    }
    // The links that the panel's block gives its communication objects: the sub-group ids in
    // the first link field of each object's record.
    std::vector<int32_t> LinksImBlock() {
        std::vector<int32_t> links;
        for (const auto &[handle, r] : BlockDatensaetze())
            if (r.Typ == 806 && r.Param14 > 0)
                links.push_back(r.Param14);
        return links;
    }
    // Each linked object's links in the block's order: its record's, then those of the chain
    // of records behind it (type 2).
    std::vector<std::vector<int32_t>> KettenImBlock() {
        const auto records = BlockDatensaetze();
        std::vector<std::vector<int32_t>> ketten;
        for (const auto &[handle, r] : records) {
            if (r.Typ != 806 || r.Param14 <= 0)
                continue;
            std::vector<int32_t> kette{r.Param14};
            std::set<int> gesehen{handle};
            for (auto it = records.find(r.Next);
                 it != records.end() && it->second.Typ == 2 && gesehen.insert(it->first).second;
                 it = records.find(it->second.Next))
                kette.push_back(it->second.Param14);
            ketten.push_back(kette);
        }
        return ketten;
    }
    // The project's id of a group address "1/0/1".
    int32_t GruppenId(const std::string &adresse) {
        int main = 0, middle = 0, sub = 0;
        EXPECT_EQ(std::sscanf(adresse.c_str(), "%d/%d/%d", &main, &middle, &sub), 3) << adresse;
        return TProjectDatabase(Projekt).SubGroupId(main, middle, sub).value_or(-1);
    }
    // After a further address was linked to the fire alarm's object, the bus tool has it send
    // on the new one (neu), the block lists the new one first, and a download keeps both so.
    void PruefeNeueSendet(const std::string &neu, const std::string &alt, const TLauf &lauf) {
        const std::vector<int32_t> reihe = {GruppenId(neu), GruppenId(alt)};
        const std::string objekt = "object 201 Alarmierung Feuer (Alarm) -> ";
        const auto pruefe = [&](const std::string &wann) {
            SCOPED_TRACE(wann);
            const std::string panel = Geraet(Show(), "01.01.001");
            EXPECT_NE(panel.find(objekt + neu + ", sending\n"), std::string::npos)
                << panel << lauf.ausgabe;
            EXPECT_NE(panel.find(objekt + alt + "\n"), std::string::npos) << panel;
            EXPECT_EQ(KettenImBlock(), std::vector<std::vector<int32_t>>{reihe}) << lauf.ausgabe;
        };
        pruefe("after the edit");
        const std::string vorher = Show();
        const TLauf download = Run({"download 1.1.1 0", "stop"});
        ASSERT_EQ(download.code, 0) << download.ausgabe;
        pruefe("after a download");
        const std::string nachher = Show();
        EXPECT_EQ(nachher.substr(nachher.find('\n')), vorher.substr(vorher.find('\n')))
            << "the download changes nothing";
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

// The communication object whose name begins so (as "Melder 1" for "Melder 1 [Eingang]")
// chosen: the tree unfolded and the name typed (the tree forgets what was typed after a short
// pause); its grid of one row shows. Its value cell's place: $x $y $w, its middle row $mitte.
std::string Objekt(const std::string &name) {
    return "for i in $(seq 1 10); do\n"
           "  timeout 2 xdotool windowfocus --sync $main 2>/dev/null || { sleep 0.3; continue; }\n"
           "  xdotool key ctrl+a; sleep 0.3; xdotool type --delay 60 '" +
           name +
           "'\n"
           "  warte 10 einzeilig && break\n"
           "  sleep 0.5\n"
           "done\n"
           "einzeilig || aufgeben 'the object grid' 5\n"
           "set -- $(cat zelle.txt); x=$1; y=$2; w=$3; mitte=$(($2 + $4 / 2))\n"
           "echo \"cell: $x $y $w $4\" >> person.log\n";
}
const std::string kObjekt = Objekt("Melder 1");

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

// The selection, open: the address typed and found (Return: its row in the lists' highlight
// colour, the list focused); with naechste the selection stretched to the next row by
// Shift+Down (once: a second would take a third row), the highlight two rows high; the rows
// taken by ">" (Tab past the other list), OK (the window goes).
std::string Auswahl(const std::string &adresse, bool naechste) {
    return std::string("offen Gruppenadressen || aufgeben 'the selection' 7\n"
                       "dlg=$fenster\n"
                       "gefunden() { eval $(xdotool getwindowgeometry --shell $dlg); farbe"
                       " $markiert $X $Y $WIDTH $HEIGHT; }\n"
                       "for i in $(seq 1 5); do\n"
                       "  timeout 5 xdotool windowfocus --sync $dlg 2>/dev/null || continue\n"
                       "  xdotool key ctrl+a; xdotool type --delay 60 '") +
           adresse +
           "'; xdotool key Return\n"
           "  warte 10 gefunden && break\n"
           "done\n"
           "gefunden || aufgeben 'the address in the selection' 8\n"
           "zeige auswahl\n" +
           (naechste
                ? "zeile=$(cut -d' ' -f4 farbe.txt)\n"
                  "zwei() { gefunden && [ $(cut -d' ' -f4 farbe.txt) -gt $((zeile * 3 / 2)) ]; }\n"
                  "xdotool key shift+Down\n"
                  "warte 25 zwei || aufgeben 'the next row in the selection' 17\n"
                  "zeige auswahl-zwei\n"
                : "") +
           "xdotool key Tab; sleep 0.2; xdotool key Tab; sleep 0.2; xdotool key space; sleep 0.5\n"
           "xdotool key alt+o\n"
           "warte 25 zu Gruppenadressen || aufgeben 'the selection stays' 9\n"
           "sleep 1\n"
           "zeige verbunden\n";
}
const std::string kAuswahl = Auswahl("2/0/1", false);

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
// taken by Up and Return (the dialog opens), the address typed over the proposal and Return
// (the dialog goes).
std::string LinkDialog(const std::string &adresse) {
    return "menue=$(xdotool search --onlyvisible --pid $pultor | grep -vx \"$main\" | head -1)\n"
           "[ -n \"$menue\" ] || aufgeben 'the menu' 11\n"
           "xdotool key Up; sleep 0.2; xdotool key Return\n"
           "warte 25 offen 'Mit Gruppenadresse verbinden' || aufgeben 'the link dialog' 12\n"
           "dlg=$fenster\n"
           "timeout 5 xdotool windowfocus --sync $dlg 2>/dev/null || aufgeben 'focus' 13\n"
           "xdotool key ctrl+a; xdotool type --delay 60 '" +
           adresse +
           "'; sleep 0.3; zeige linkdialog\n"
           "xdotool key Return\n"
           "warte 25 zu 'Mit Gruppenadresse verbinden' || aufgeben 'the link dialog stays' 14\n";
}
const std::string kLinkDialog = LinkDialog("2/0/1");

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

// A further address linked in the editor to an object that has one is the one the object
// sends on: through the tree's link dialog, the fire alarm's object linked to 2/0/1 by the bus
// tool before.
TEST_F(PultorGruppenadresse, AFurtherAddressLinkedInTheDialogIsTheSendingOne) {
    const TLauf vorher = Run({"download 1.1.1 0", "link 1.1.1 201 2/0/1", "stop"});
    ASSERT_EQ(vorher.code, 0) << vorher.ausgabe;
    ASSERT_NE(Show().find("object 201 Alarmierung Feuer (Alarm) -> 2/0/1, sending"),
              std::string::npos);
    const TLauf lauf = Bediene("edit 1.1.1", false,
                               Werkzeug(fs::current_path() / "screenshots") +
                                   Objekt("Alarmierung Feuer") + kMenueKlick + LinkDialog("2/0/2"));
    PruefeVerlassen(lauf);
    PruefeNeueSendet("2/0/2", "2/0/1", lauf);
}

// Two new addresses taken at once in the grid's selection: they are linked in the list's
// order, and the last one sends.
TEST_F(PultorGruppenadresse, TwoAddressesTakenAtOnceEndWithTheLastOneSending) {
    const TLauf lauf =
        Bediene("edit 1.1.1", false,
                Werkzeug(fs::current_path() / "screenshots") + Objekt("Alarmierung Feuer") +
                    kAuswahlKlick + Auswahl("2/0/1", true));
    PruefeVerlassen(lauf);
    PruefeNeueSendet("2/0/2", "2/0/1", lauf);
}

} // namespace
