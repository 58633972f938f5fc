// The help on a real X server (xvfb-run, no window manager, xdotool as the person): no help
// file lies beside the program, so F1 in the main window, the Hilfe menu's command and the
// options dialog's "Hilfe" button each say so in a box captioned "Hilfe". Every key is sent
// again until its effect shows, a bounded number of times; the editor is then left with
// Ctrl+Q and Alt+J to each question. Without the X tools the case is skipped.
#include "PultorE2E.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

bool Vorhanden(const char *programm) {
    return Ausfuehren(std::string("command -v ") + programm + " >/dev/null").code == 0;
}

class PultorHilfe : public PultorE2E {
protected:
    void SetUp() override {
        if (!Vorhanden("xvfb-run") || !Vorhanden("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool missing";
        PultorE2E::SetUp();
    }
    // Runs the person's script under xvfb-run with the editor open on the demo panel: $main
    // is the main window, $pultor the editor's process. The host is held (stopped) while the
    // person acts, so that its time-out cannot end the editor. What the person saw goes to
    // person.log, which is the result's output, followed by the host's.
    TLauf Bediene(const std::string &person) {
        const fs::path skript = Dir / "person.sh";
        std::ofstream(skript)
            << "cd '" << Dir.string()
            << "'\nrm -f person.log\nexport QT_QPA_PLATFORM=xcb\n"
            // The X keyboard library reads its counted names past their end under the
            // sanitizer's strict string checks.
            << "[ -n \"$ASAN_OPTIONS\" ] && "
               "export ASAN_OPTIONS=\"$ASAN_OPTIONS:strict_string_checks=0\"\n"
            << "'" << BUSTOOL_PATH << "' run '" << Projekt.string() << "' --editor '"
            << (Dir / "pultor").string()
            << "' --timeout 60 --edit-timeout 120 'edit 1.1.1' > host.txt 2>&1 &\n"
               "host=$!\n"
               // Searched again while windows come and go (a search can fail on one that
               // went meanwhile).
               "main=\n"
               "for i in $(seq 1 300); do\n"
               "  main=$(xdotool search --onlyvisible --name '\\[' 2>/dev/null | head -1)\n"
               "  [ -n \"$main\" ] && break\n"
               "  sleep 0.2\n"
               "done\n"
               "[ -n \"$main\" ] || { kill $host; wait $host; exit 3; }\n"
               "pultor=$(xdotool getwindowpid $main)\n"
               "kill -STOP $host\n"
               "sichtbar() { xdotool search --onlyvisible --pid \"$pultor\" 2>/dev/null; }\n"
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
               "  done; return 1; }\n"
            << person
            << "\n"
               // Leaving: Ctrl+Q to the main window while nothing else shows, Alt+J to every
               // question, until the main window has gone.
               "for i in $(seq 1 300); do\n"
               "  sichtbar | grep -qx \"$main\" || break\n"
               "  andere=$(sichtbar | grep -vx \"$main\")\n"
               "  if [ -z \"$andere\" ] && [ $((i % 10)) = 1 ] &&"
               " timeout 2 xdotool windowfocus --sync $main 2>/dev/null; then\n"
               "    xdotool key --window $main ctrl+q 2>/dev/null\n"
               "  fi\n"
               "  for w in $andere; do\n"
               "    timeout 2 xdotool windowfocus --sync $w 2>/dev/null &&\n"
               "      xdotool keyup --window $w ctrl 2>/dev/null &&\n"
               "      xdotool key --window $w alt+j 2>/dev/null\n"
               "  done\n"
               "  sleep 0.2\n"
               "done\n"
               "kill -CONT $host\n"
               "wait $host\n";
        TLauf lauf = Ausfuehren("xvfb-run -a sh '" + skript.string() + "'");
        for (const char *datei : {"person.log", "host.txt"}) {
            std::ifstream in(Dir / datei);
            lauf.ausgabe += std::string(std::istreambuf_iterator<char>(in), {});
        }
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
