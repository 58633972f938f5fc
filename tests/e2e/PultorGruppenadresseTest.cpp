// A communication object linked to a group address as a person does it on a real X server: the
// object chosen in the tree by typing its name (the tree unfolded by Ctrl+A), the selection of
// its addresses opened by the "..." button of its grid, an address typed and taken, OK, and the
// editor left with Ctrl+Q and Yes. The grid's value cells are painted in a colour that nothing
// else on the screen has (the settings' grid colour), so that the person finds the cell and its
// button on the screen. Every step is repeated until its effect shows, a bounded number of
// times. The link must be in the bus tool's project and in the panel's block.
#include "PultorFenster.h"

#include "foundation/TDatenManager.h"
#include "foundation/TDatenStruktur.h"
#include "platform/bustool/TProjectDatabase.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// The grid's value cells: magenta (0x00BBGGRR), found on the screen as ff00ff.
constexpr int kZellFarbe = 0x00FF00FF;

class PultorGruppenadresse : public PultorFenster {
protected:
    void SetUp() override {
        PultorFenster::SetUp();
        if (IsSkipped())
            return;
        // No cell opens by itself when an object is chosen: the person opens it.
        std::ofstream(Dir / "pultor.ini", std::ios::binary)
            << "[Options]\r\nColorGridCell=" << kZellFarbe << "\r\nTableAutoCellActivate=0\r\n";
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

// The person's part before leaving. Each step ends the run (code 5 to 9) when its effect does
// not show: the object's grid (one row of the colour), the cell's editor open (the colour
// covered), the selection open (its window, titled "Gruppenadressen"), the selection closed.
// bilder: the folder that keeps the screen as PNG files, for looking at: with the cell's editor
// open ("-zelle"), with the address found in the selection ("-auswahl"), after the link
// ("-verbunden") and where a step failed ("-fehler").
std::string Verbinden(const fs::path &bilder) {
    return std::string("bild=\"$PWD/Xvfb_screen0\"\n"
                       "xwd='") +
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
           "einzeilig() { b=$(\"$xwd\" box \"$bild\" ff00ff) || return 1; set -- $b;"
           " [ \"$4\" -lt 30 ] && echo \"$b\" > zelle.txt; }\n"
           // Covered: at most the editor's frame of the colour is left.
           "verdeckt() { b=$(\"$xwd\" box \"$bild\" ff00ff) || return 0; set -- $b;"
           " [ \"$5\" -lt $(($3 * $4 / 4)) ]; }\n"
           "auswahl() { dlg=$(xdotool search --onlyvisible --name '^Gruppenadressen$' | head -1);"
           " [ -n \"$dlg\" ]; }\n"
           // Found: a row of the selection shows in the lists' highlight colour.
           "gefunden() { eval $(xdotool getwindowgeometry --shell $dlg);"
           " \"$xwd\" box \"$bild\" 308cc6 $X $Y $WIDTH $HEIGHT >/dev/null; }\n"
           "zu() { ! auswahl; }\n"
           // The object: the tree unfolded and the name typed; the tree forgets what was typed
           // after a short pause.
           "for i in $(seq 1 10); do\n"
           "  timeout 2 xdotool windowfocus --sync $main 2>/dev/null || { sleep 0.3; continue; }\n"
           "  xdotool key ctrl+a; sleep 0.3; xdotool type --delay 60 'Melder 1'\n"
           "  warte 10 einzeilig && break\n"
           "  sleep 0.5\n"
           "done\n"
           "einzeilig || aufgeben 'the object grid' 5\n"
           "set -- $(cat zelle.txt); x=$1; y=$2; w=$3; mitte=$(($2 + $4 / 2))\n"
           "echo \"cell: $x $y $w $4\" >> person.log\n"
           // The caption, then the value cell: its editor opens with the button at its end.
           "for i in $(seq 1 5); do\n"
           "  xdotool mousemove --sync $((x - 20)) $mitte click 1; sleep 0.2\n"
           "  xdotool mousemove --sync $((x + w / 3)) $mitte click 1\n"
           "  warte 10 verdeckt && break\n"
           "done\n"
           "verdeckt || aufgeben 'the cell editor' 6\n"
           "zeige zelle\n"
           "for i in $(seq 1 5); do\n"
           "  xdotool mousemove --sync $((x + w - 7)) $mitte click 1\n"
           "  warte 15 auswahl && break\n"
           "done\n"
           "auswahl || aufgeben 'the selection' 7\n"
           // In the selection: the address typed and found (Return: its row selected and the
           // list focused), the row taken by ">" (Tab past the other list), OK.
           "for i in $(seq 1 5); do\n"
           "  timeout 5 xdotool windowfocus --sync $dlg 2>/dev/null || continue\n"
           "  xdotool key ctrl+a; xdotool type --delay 60 '2/0/1'; xdotool key Return\n"
           "  warte 10 gefunden && break\n"
           "done\n"
           "gefunden || aufgeben 'the address in the selection' 8\n"
           "zeige auswahl\n"
           "xdotool key Tab; sleep 0.2; xdotool key Tab; sleep 0.2; xdotool key space; sleep 0.5\n"
           "xdotool key alt+o\n"
           "warte 25 zu || aufgeben 'the selection stays' 9\n"
           "sleep 1\n"
           "zeige verbunden\n";
}

TEST_F(PultorGruppenadresse, TheGridsButtonOpensTheSelectionAndTheChosenAddressIsLinked) {
    const auto vorher = TProjectDatabase(Projekt).SubGroupId(2, 0, 1);
    ASSERT_TRUE(vorher.has_value()) << "the demo project holds 2/0/1";
    const TLauf lauf = Bediene("edit 1.1.1", false, Verbinden(fs::current_path() / "screenshots"));
    PruefeVerlassen(lauf);
    const std::string panel = Geraet(Show(), "01.01.001");
    EXPECT_NE(panel.find("Melder 1 (Eingang) -> 2/0/1"), std::string::npos)
        << panel << lauf.ausgabe;
    EXPECT_EQ(LinksImBlock(), std::vector<int32_t>{*vorher}) << lauf.ausgabe;
}

} // namespace
