// A person at the editor's opening questions takes longer than the host's answer time-out: the
// edit's answer comes only when the questions are answered, and the host waits for it as long
// as the edit may take. On a real X server: the editor's list of devices open for editing names
// the panel and its copy is there, so that the opening asks whether to restore it; the person
// reads the question past the host's answer time-out (1 s), answers No, and leaves the editor
// with Ctrl+Q and Yes. The run must succeed, and the project must end as when the same question
// is answered at once.
#include "PultorUnterX.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

class PultorAntwortzeit : public PultorUnterX {
protected:
    // The person's run on the project: the host with this answer time-out (seconds), the
    // recovery question read for lesen seconds (looked at every 0.2 s: the question must stay,
    // the host must not give up) and answered No, the editor left. Host and person in the
    // result.
    TLauf Bediene(int antwortzeit, int lesen) {
        std::ofstream(Dir / "pultor.ini", std::ios::binary)
            << "[Options]\r\nNotClosed=" << ProjektId() << ".1\r\n";
        // The copy that session left: only a copy that is there is offered (answered No, it is
        // not read).
        fs::create_directories(AutoSave());
        std::ofstream(AutoSave() / "1.azs", std::ios::binary) << "Kopie";
        const fs::path hostText = Dir / "host.txt";
        TLauf lauf = UnterX(
            "'" + std::string(BUSTOOL_PATH) + "' run '" + Projekt.string() + "' --editor '" +
            (Dir / "pultor").string() + "' --timeout " + std::to_string(antwortzeit) +
            " 'edit 1.1.1' > '" + hostText.string() +
            "' 2>&1 &\n"
            "host=$!\n"
            // The question's caption "Bestätigen", looked for until it shows or the host ends.
            "frage=\n"
            "for i in $(seq 1 300); do\n"
            "  frage=$(xdotool search --onlyvisible --name '^Best' 2>/dev/null | head -1)\n"
            "  [ -n \"$frage\" ] && xdotool getwindowname $frage >/dev/null 2>&1 && break\n"
            "  frage=\n"
            "  kill -0 $host 2>/dev/null || break\n"
            "  sleep 0.2\n"
            "done\n"
            "[ -n \"$frage\" ] || { kill $host 2>/dev/null; wait $host; exit 3; }\n"
            "pultor=$(xdotool getwindowpid $frage)\n"
            "sichtbar() { xdotool search --onlyvisible --pid \"$pultor\" 2>/dev/null; }\n"
            "echo \"question: $(xdotool getwindowname $frage)\" >> person.log\n"
            "for i in $(seq 1 $((" +
            std::to_string(lesen) +
            " * 5))); do\n"
            "  sichtbar | grep -qx \"$frage\" || break\n"
            "  sleep 0.2\n"
            "done\n"
            "mkdir -p '" +
            Bilder().string() + "'\n'" + XWDBILD_PATH + "' png Xvfb_screen0 '" +
            (Bilder() / "antwortzeit-frage-").string() + std::to_string(lesen) +
            ".png'\n"
            "if ! sichtbar | grep -qx \"$frage\"; then\n"
            "  echo 'the question went before it was answered' >> person.log\n"
            "  wait $host; exit 4\n"
            "fi\n"
            // No ("&Nein"), again until the question has gone.
            "for i in $(seq 1 20); do\n"
            "  sichtbar | grep -qx \"$frage\" || break\n"
            "  timeout 2 xdotool windowfocus --sync $frage 2>/dev/null &&\n"
            "    xdotool key --window $frage alt+n 2>/dev/null\n"
            "  sleep 0.2\n"
            "done\n" +
            Hauptfenster() + "[ -n \"$main\" ] || { kill $host; wait $host; exit 5; }\n" +
            Verlasse() + "wait $host\n");
        lauf.ausgabe += Datei("host.txt") + Datei("person.log");
        fs::remove(Dir / "person.log");
        return lauf;
    }
    // Where the screen is kept as PNG files, for looking at.
    static fs::path Bilder() { return fs::current_path() / "screenshots"; }
};

TEST_F(PultorAntwortzeit, AQuestionAnsweredAfterTheAnswerTimeOutIsWaitedFor) {
    // The same question answered at once, in a project of its own, by a host that would wait
    // for it.
    const fs::path projekt = Projekt;
    Projekt = Dir / "vergleich.db";
    ASSERT_EQ(Bustool("init --demo " + Projekt.string()).code, 0);
    const TLauf sofort = Bediene(60, 0);
    ASSERT_EQ(sofort.code, 0) << sofort.ausgabe;
    const std::string vergleich = Projektbild();
    Projekt = projekt;
    fs::remove_all(Dir / "AZ");

    const TLauf lauf = Bediene(1, 3);
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(lauf.ausgabe.find("no answer"), std::string::npos) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("answer: done 0, result 1"), std::string::npos) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(Projektbild(), vergleich) << lauf.ausgabe;
}

} // namespace
