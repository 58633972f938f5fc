// pultor's window on a real X server, left as a person leaves it: Ctrl+Q, then Alt+J to each
// question, with what stays on screen and what the host and the settings file keep checked.
#pragma once

#include "PultorUnterX.h"

namespace e2e {

class PultorFenster : public PultorUnterX {
protected:
    // The person: while the host runs, the main window (its title holds the device's name in
    // brackets) is given Ctrl+Q, every other window but the floating quick help gets Alt+J
    // (the question boxes' "&Ja"; the progress window ignores it). The host is held (stopped)
    // from the main window's showing until the person has looked at the screen after
    // leaving: it cannot end the editor before, its answer and ReturnToEts wait in the
    // connection. What stays on screen then goes to left.txt ("left" and the windows' names).
    // hilfeSchwebend: the quick-help pane (switched on by the settings) is first floated by
    // a double-click on its title bar. handlung: what the person does before leaving (a
    // piece of the script, with $main, $pultor and $host at hand; it ends the run with its own
    // code when it fails). The host's output is appended to the result.
    TLauf Bediene(const std::string &event, bool hilfeSchwebend = false,
                  const std::string &handlung = "") {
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
                   (hilfeSchwebend ? schweben : std::string("hilfe=\n")) + handlung + Verlasse() +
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
        lauf.ausgabe += Datei("host.txt") + Datei("person.log");
        return lauf;
    }
    void PruefeVerlassen(const TLauf &lauf) {
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        // Left, and nothing of the editor on screen while the host has control.
        EXPECT_EQ(Datei("left.txt"), "left\n") << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("answer: done 0"), std::string::npos) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
            << lauf.ausgabe;
        // The panel's block is written: one device fewer without one.
        const std::string show = Bustool("show " + Projekt.string()).ausgabe;
        EXPECT_EQ(Anzahl(show, "data block: none") + 1, OhneBlock) << show;
        EXPECT_TRUE(fs::exists(AutoSave() / "1.azs"));
        const std::string text = Datei("pultor.ini");
        // The project window opened at the stored place (the defaults: no settings before) and
        // was not moved: that is what the file keeps once the program has ended.
        EXPECT_EQ(IniWert("VerwLeft"), "10") << text;
        EXPECT_EQ(IniWert("VerwTop"), "10") << text;
        EXPECT_EQ(IniWert("VerwWidth"), "620") << text;
        EXPECT_EQ(IniWert("VerwHeight"), "300") << text;
        // The list of devices open for editing is empty or gone.
        const size_t p = text.find("NotClosed=");
        if (p != std::string::npos) {
            EXPECT_EQ(text.substr(p, text.find_first_of("\r\n", p) - p), "NotClosed=") << text;
        }
    }
    // A key's value in the settings file ("(missing)" without it).
    std::string IniWert(const std::string &key) const {
        const std::string text = Datei("pultor.ini");
        const size_t q = text.find("\n" + key + "=");
        if (q == std::string::npos)
            return "(missing)";
        const size_t anfang = q + key.size() + 2;
        return text.substr(anfang, text.find_first_of("\r\n", anfang) - anfang);
    }
    void SetUp() override {
        PultorUnterX::SetUp();
        if (IsSkipped())
            return;
        OhneBlock = Anzahl(Bustool("show " + Projekt.string()).ausgabe, "data block: none");
    }
    size_t OhneBlock = 0;
};

} // namespace e2e
