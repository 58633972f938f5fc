// pultor on a real X server: xvfb-run with no window manager, the editor on the xcb platform, a
// person played by xdotool. Without the X tools the cases are skipped. The pieces of the
// person's script that every case shares: the start through the host and the leaving. The X
// server keeps its screen in a file (Xvfb's -fbdir: Dir/Xvfb_screen0), which the person may
// read back with xwdbild to find what to click.
#pragma once

#include "PultorE2E.h"

namespace e2e {

inline bool Vorhanden(const char *programm) {
    return Ausfuehren(std::string("command -v ") + programm + " >/dev/null").code == 0;
}

class PultorUnterX : public PultorE2E {
protected:
    void SetUp() override {
        if (!Vorhanden("xvfb-run") || !Vorhanden("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool missing";
        PultorE2E::SetUp();
    }
    // The X server's screen (width x height x depth) and lines of the script before the
    // person's (settings of the environment, for instance).
    std::string Bildschirm = "1280x1024x24";
    std::string Umgebung;
    // Runs a shell script under xvfb-run; the programs it starts show on the xcb platform.
    TLauf UnterX(const std::string &koerper) {
        const fs::path skript = Dir / "person.sh";
        // Under the address sanitizer: the X keyboard library reads its counted names with
        // strndup past their end, which the strict string checks would stop in Qt's start.
        std::ofstream(skript) << "cd '" << Dir.string() << "'\nexport QT_QPA_PLATFORM=xcb\n"
                              << "[ -n \"$ASAN_OPTIONS\" ] && "
                                 "export ASAN_OPTIONS=\"$ASAN_OPTIONS:strict_string_checks=0\"\n"
                              << Umgebung << koerper;
        return Ausfuehren("xvfb-run -a -s '-screen 0 " + Bildschirm + " -fbdir " + Dir.string() +
                          "' sh '" + skript.string() + "'");
    }
    // Script: the host runs the event on the project in the background ($host, its output to
    // hostText) until the editor's main window shows ($main: its title holds the device's
    // name in brackets; $pultor: the editor's process); without one the script ends with 3.
    // sichtbar lists the editor's windows on screen.
    // The host waits editSekunden for the end of the edit. vorHauptfenster: what the person
    // does before the main window shows (a box of the opening to answer, with $host at hand).
    std::string Starte(const std::string &event, const fs::path &projekt, const fs::path &hostText,
                       int editSekunden, const std::string &vorHauptfenster = "") const {
        return "'" + std::string(BUSTOOL_PATH) + "' run '" + projekt.string() + "' --editor '" +
               (Dir / "pultor").string() + "' --timeout 60 --edit-timeout " +
               std::to_string(editSekunden) + " '" + event + "' > '" + hostText.string() +
               "' 2>&1 &\n"
               "host=$!\n" +
               vorHauptfenster + Hauptfenster() +
               "[ -n \"$main\" ] || { kill $host; wait $host; exit 3; }\n"
               "pultor=$(xdotool getwindowpid $main)\n"
               "sichtbar() { xdotool search --onlyvisible --pid \"$pultor\" 2>/dev/null; }\n";
    }
    // Script: $main, the editor's main window (its title holds the device's name in brackets),
    // awaited up to a minute; empty when none showed.
    static std::string Hauptfenster() {
        // A window that goes while it is searched for (a box just answered) makes the search
        // fail: again.
        return "main=\n"
               "for i in 1 2 3; do\n"
               "  main=$(timeout 60 xdotool search --sync --onlyvisible --name '\\[' 2>/dev/null"
               " | head -1)\n"
               "  [ -n \"$main\" ] && xdotool getwindowname $main >/dev/null 2>&1 && break\n"
               "  main=\n"
               "done\n";
    }
    // Script: leaving as a person does. The main window is given Ctrl+Q, every other window but
    // $hilfe (a window to leave alone, or empty) gets Alt+J (the question boxes' "&Ja"; the
    // progress window ignores it), an error box ("Fehler", OK alone) Return, until the main
    // window has gone. Ctrl+Q again while no
    // question shows: the first may come before the window takes keys. Each round goes to
    // person.log.
    static std::string Verlasse() {
        return "for i in $(seq 1 300); do\n"
               "  sichtbar | grep -qx \"$main\" || break\n"
               "  andere=$(sichtbar | grep -vx -e \"$main\" -e \"${hilfe:-none}\")\n"
               "  if [ -z \"$andere\" ]; then\n"
               "    if [ $((i % 10)) = 1 ] && timeout 2 xdotool windowfocus --sync $main"
               " 2>/dev/null; then\n"
               "      xdotool key --window $main ctrl+q 2>/dev/null\n"
               "    fi\n"
               "  fi\n"
               "  echo \"$i: $(for w in $andere; do xdotool getwindowname $w; done | tr '\\n' "
               "'|')\" >> person.log\n"
               "  for w in $andere; do\n"
               "    taste=alt+j\n"
               "    [ \"$(xdotool getwindowname $w 2>/dev/null)\" = Fehler ] && taste=Return\n"
               // A window that goes while it is focused would keep --sync waiting. The release
               // of Ctrl+Q's Ctrl can reach the main window after the box blocked it: the box
               // would take Ctrl+Alt+J.
               "    timeout 2 xdotool windowfocus --sync $w 2>/dev/null &&\n"
               "      xdotool keyup --window $w ctrl 2>/dev/null &&\n"
               "      xdotool key --window $w $taste 2>/dev/null\n"
               "  done\n"
               "  sleep 0.2\n"
               "done\n";
    }
    // The text of a file in the case's folder (empty when missing).
    std::string Datei(const std::string &name) const {
        std::ifstream in(Dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace e2e
