// The help on a real X server (xvfb-run, no window manager, xdotool as the person): no help
// file lies beside the program, so F1 in the main window, the Hilfe menu's command and the
// options dialog's "Hilfe" button each say so in a box captioned "Hilfe". Every key is sent
// again until its effect shows, a bounded number of times; the editor is then left with
// Ctrl+Q and Alt+J to each question. Without the X tools the case is skipped.
#include "PultorUnterX.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

class PultorHilfe : public PultorUnterX {
protected:
    // Runs the person's script with the editor open on the demo panel ($main, $pultor as the
    // start gives them). The host is held (stopped) while the person acts, so that its
    // time-out cannot end the editor. What the person saw goes to person.log, which is the
    // result's output, followed by the host's.
    TLauf Bediene(const std::string &person) {
        TLauf lauf = UnterX(
            "rm -f person.log\n" + Starte("edit 1.1.1", Projekt, Dir / "host.txt", 120) +
            "kill -STOP $host\n"
            "fenster() { xdotool search --all --onlyvisible --pid \"$pultor\" --name \"$1\" "
            "2>/dev/null | head -1; }\n"
            // Sends keys to a window until a window of that name shows; its id or empty.
            "bis() { ziel=$1 name=$2; shift 2\n"
            "  for i in $(seq 1 150); do\n"
            "    w=$(fenster \"$name\"); [ -n \"$w\" ] && { echo $w; return; }\n"
            "    if [ $((i % 10)) = 1 ] && timeout 2 xdotool windowfocus --sync $ziel "
            "2>/dev/null; then\n"
            "      for k in \"$@\"; do xdotool key --window $ziel $k 2>/dev/null; sleep 0.1; "
            "done\n"
            "    fi\n"
            "    sleep 0.2\n"
            "  done; }\n"
            // Sends a key to a window until it has gone.
            "weg() { for i in $(seq 1 60); do\n"
            "    sichtbar | grep -qx \"$1\" || return 0\n"
            "    if [ $((i % 5)) = 1 ]; then timeout 2 xdotool windowfocus --sync $1 "
            "2>/dev/null && xdotool key --window $1 $2 2>/dev/null; fi\n"
            "    sleep 0.2\n"
            "  done; return 1; }\n" +
            person + "\nhilfe=\n" + Verlasse() + "kill -CONT $host\nwait $host\n");
        for (const char *datei : {"person.log", "host.txt"})
            lauf.ausgabe += Datei(datei);
        return lauf;
    }
};

TEST_F(PultorHilfe, WithoutTheHelpFileEachHelpCommandSaysSoInABox) {
    ASSERT_FALSE(fs::exists(Dir / "az_deu.hlp"));
    struct TWeg {
        const char *Name;
        const char *Person; // $box: the help's box once it shows
    };
    const TWeg wege[] = {
        {"F1", "box=$(bis $main '^Hilfe$' F1)\n"},
        // Alt+H opens the menu "&Hilfe", H takes its command "&Hilfe".
        {"menu", "box=$(bis $main '^Hilfe$' alt+h h)\n"},
        // Alt+E opens "&Einstellung", O its "&Optionen...", Alt+H is the dialog's "&Hilfe".
        {"options", "optionen=$(bis $main '^Optionen' alt+e o)\n"
                    "echo \"options: $optionen\" >> person.log\n"
                    "box=$([ -n \"$optionen\" ] && bis $optionen '^Hilfe$' alt+h)\n"},
    };
    for (const TWeg &weg : wege) {
        SCOPED_TRACE(weg.Name);
        const TLauf lauf =
            Bediene(std::string(weg.Person) +
                    "echo \"help box: [$box]\" >> person.log\n"
                    "[ -n \"$box\" ] && weg $box Return && echo \"help box closed\" >> person.log\n"
                    "[ -n \"$optionen\" ] && weg $optionen Escape\n");
        EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
        EXPECT_EQ(lauf.ausgabe.find("help box: []"), std::string::npos) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("help box closed"), std::string::npos) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("answer: done 0"), std::string::npos) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1)"), std::string::npos) << lauf.ausgabe;
    }
}

} // namespace
