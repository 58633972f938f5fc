// A device marked beside the program, edited on a real X server by a person played by xdotool:
// the leave whose block write the bus tool refuses, another project's device of the same id
// edited meanwhile, a command whose give-back is refused inside the edit and then the leave in
// order, a whole command in an edit the host ends and puts back, and a template import while the
// settings file cannot be written. Without the X tools the cases are skipped.
#include "PultorFenster.h"
#include "PultorMarke.h"
#include "tests/platform/win/Schreibschutz.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

class PultorMarkeFenster : public TMarkeHilfen<PultorFenster> {
protected:
    // Script: answer the editor's window of that name (a regular expression) with the key, once
    // it shows, until it has gone; 1 when it never showed.
    static std::string Antworte(const std::string &name, const std::string &taste) {
        return "antworte '" + name + "' " + taste + " || { echo 'no window " + name +
               "' >> person.log; kill -CONT $host; kill $host; wait $host; exit 5; }\n";
    }
    static std::string Werkzeuge() {
        return "antworte() {\n"
               "  for i in $(seq 1 150); do\n"
               "    w=$(xdotool search --all --onlyvisible --pid \"$pultor\" --name \"$1\" "
               "2>/dev/null"
               " | head -1)\n"
               "    if [ -n \"$w\" ]; then\n"
               "      echo \"answer $1 ($w $(xdotool getwindowname $w)): $2\" >> person.log\n"
               "      timeout 2 xdotool windowfocus --sync $w 2>/dev/null &&\n"
               "        xdotool key --window $w $2 2>/dev/null\n"
               "      sleep 0.3\n"
               "      xdotool search --all --onlyvisible --pid \"$pultor\" --name \"$1\" "
               ">/dev/null "
               "2>&1 || return 0\n"
               "    else\n"
               "      sleep 0.2\n"
               "    fi\n"
               "  done\n"
               "  return 1\n"
               "}\n"
               // Every window of that name the key, until none has shown for eight seconds (a
               // command's progress and its box share its caption; Return stops no progress; on
               // a loaded machine the command's next box may take seconds).
               "antworteAlle() {\n"
               "  ruhe=0\n"
               "  for i in $(seq 1 300); do\n"
               "    w=$(xdotool search --all --onlyvisible --pid \"$pultor\" --name \"$1\" "
               "2>/dev/null"
               " | head -1)\n"
               "    if [ -n \"$w\" ]; then\n"
               "      ruhe=0\n"
               "      timeout 2 xdotool windowfocus --sync $w 2>/dev/null &&\n"
               "        xdotool key --window $w $2 2>/dev/null\n"
               "    else\n"
               "      ruhe=$((ruhe + 1))\n"
               "      [ $ruhe -ge 40 ] && return 0\n"
               "    fi\n"
               "    sleep 0.2\n"
               "  done\n"
               "  return 1\n"
               "}\n"
               // A menu item by the menu's and the item's access keys. The item's key only once
               // the menu shows (a window of its own), then a long wait for the window of that
               // name: an Escape sent while it is on its way would close it.
               "menue() {\n"
               "  for i in $(seq 1 20); do\n"
               "    timeout 2 xdotool windowfocus --sync $main 2>/dev/null\n"
               "    xdotool key alt+$1 2>/dev/null\n"
               "    offen=\n"
               "    for j in $(seq 1 25); do\n"
               "      offen=$(sichtbar | grep -vx \"$main\" | head -1)\n"
               "      [ -n \"$offen\" ] && break; sleep 0.2\n"
               "    done\n"
               "    [ -n \"$offen\" ] || continue\n"
               "    xdotool key $2 2>/dev/null\n"
               "    for j in $(seq 1 150); do\n"
               "      xdotool search --all --onlyvisible --pid \"$pultor\" --name \"$3\" "
               ">/dev/null "
               "2>&1 && return 0\n"
               "      sleep 0.2\n"
               "    done\n"
               "    xdotool key Escape 2>/dev/null\n"
               "  done\n"
               "  return 1\n"
               "}\n";
    }
    // Script: the key to a box until it has gone (a key that comes before the box takes keys
    // is lost); each goes to that window alone, never to the one that shows next.
    static std::string Druecke(const std::string &box, const std::string &taste) {
        return "for i in $(seq 1 50); do\n"
               "  xdotool search --onlyvisible --name . 2>/dev/null | grep -qx \"" +
               box +
               "\" || break\n"
               "  timeout 2 xdotool windowfocus --sync " +
               box + " 2>/dev/null && xdotool key --window " + box + " " + taste +
               " 2>/dev/null\n"
               "  sleep 0.3\n"
               "done\n";
    }
    // The list of devices open for editing as the settings keep it.
    std::string NotClosed() {
        const std::string wert = IniWert("NotClosed");
        return wert == "(missing)" ? std::string() : wert;
    }
    // A headless edit of the project that the host ends: its output (whether the opening offers
    // a copy). The host waits long enough for the opening on a loaded machine: an end before it
    // would hide the offer.
    TLauf KopfloseOeffnung() { return Run({"edit 1.1.1"}, 60, 15); }
};

const std::string kAngebot = "Das Programm wurde nicht ordentlich geschlossen";

// The marked panel of project A edited, its leave's block write refused: the device stays listed
// and the copy of what was open is written; the block and the mark stay. Project B, made apart
// beside the same program, has a device 1 as well: its opening offers no copy of A's, its leave
// in order takes only its own entry off the list and writes its copy in its own folder, and A's
// copy stays byte for byte. A's next opening offers A's copy; A's download keeps the link.
TEST_F(PultorMarkeFenster, ALeaveWhoseBlockWriteIsRefusedAndAnotherProjectsDevice) {
    ASSERT_NO_FATAL_FAILURE(Markieren());
    const fs::path a = Projekt;
    const std::string idA = ProjektId();
    TProjectDatabase(a).InjectFailure("BlobWrite", 1);
    const TLauf leave = Bediene("edit 1.1.1");
    EXPECT_EQ(Datei("left.txt"), "left\n") << leave.ausgabe;
    EXPECT_NE(leave.ausgabe.find("ReturnToEts(1)"), std::string::npos) << leave.ausgabe;
    EXPECT_TRUE(TProjectDatabase(a).Failures().empty()) << leave.ausgabe;
    EXPECT_TRUE(Block() == Gespeichert) << "the refused write stored the block";
    EXPECT_EQ(NotClosed(), idA + ".1") << leave.ausgabe;
    const fs::path kopieA = AutoSave() / "1.azs";
    const std::string kopie = Datei(kopieA.lexically_relative(Dir).string());
    EXPECT_NE(kopie.find("</DB>"), std::string::npos) << "no copy of what was open";
    EXPECT_EQ(Marke(), "1");

    const fs::path b = Dir / "b" / "project.db";
    fs::create_directories(b.parent_path());
    ASSERT_EQ(Bustool("init --demo " + b.string()).code, 0);
    Projekt = b;
    const std::string idB = ProjektId();
    ASSERT_NE(idB, idA);
    const TLauf leaveB = Bediene("edit 1.1.1");
    EXPECT_EQ(Datei("left.txt"), "left\n") << leaveB.ausgabe;
    EXPECT_NE(leaveB.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << leaveB.ausgabe;
    EXPECT_EQ(Datei("person.log").find("Best"), std::string::npos) << "B's opening asked";
    EXPECT_EQ(NotClosed(), idA + ".1") << "B's leave took A's device off the list";
    EXPECT_TRUE(fs::exists(AutoSave() / "1.azs")) << "B's copy is not in B's folder";
    EXPECT_TRUE(Datei(kopieA.lexically_relative(Dir).string()) == kopie)
        << "B's session wrote over A's copy";

    Projekt = a;
    const TLauf oeffnung = KopfloseOeffnung();
    EXPECT_NE(oeffnung.ausgabe.find(kAngebot), std::string::npos) << "A's copy is not offered\n"
                                                                  << oeffnung.ausgabe;
    // The host ended that edit and put its run back: the copy, taken by the headless answers,
    // went with it; the stored block is as it was, and the download heals it.
    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
}

// A reset inside the edit whose first step is done, second refused and give-back refused as
// well (every link): the configuration is the one before, the bus tool holds less, the mark is
// written. The person answers the box and leaves in order, Yes to every question: the block is
// stored, its copy written, the device leaves the list, and the next opening offers no older
// copy; its load makes the bus tool hold the block.
TEST_F(PultorMarkeFenster, TheLeaveInOrderAfterARefusedGiveBackIsNoCrash) {
    const TLauf vorher = Run({"download 1.1.1 0", "link 1.1.1 0 3/0/1", "stop"});
    ASSERT_EQ(Anzahl(vorher.ausgabe, kGelungen), 2u) << vorher.ausgabe;
    Gespeichert = Block();
    {
        TProjectDatabase db(Projekt);
        db.InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1, std::nullopt, 1);
        db.InjectFailure("CoLinkObjectToSubGroup", 1000);
    }
    const std::string reset = Werkzeuge() + "menue p r '^Best' || exit 6\n" +
                              Antworte("^Best", "alt+j") +
                              "antworteAlle '^(Reset|Import)$' Return\n";
    const TLauf lauf = Bediene("edit 1.1.1", false, reset);
    TProjectDatabase(Projekt).ClearFailures();
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
    EXPECT_EQ(Datei("left.txt"), "left\n") << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("ReturnToEts(1): the changes are kept"), std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(Marke(), "1") << "the give-back was not refused\n" << lauf.ausgabe;
    EXPECT_FALSE(BusToolHaeltDenLink());
    EXPECT_TRUE(Block() == Gespeichert)
        << Datensatzunterschiede(Block(), Gespeichert, "now", "before");
    EXPECT_EQ(NotClosed(), "") << "the leave in order was taken for a crash";
    EXPECT_TRUE(Datei((AutoSave() / "1.azs").lexically_relative(Dir).string()) == Block())
        << "the leave wrote no copy of what it stored";

    const TLauf oeffnung = KopfloseOeffnung();
    EXPECT_EQ(oeffnung.ausgabe.find(kAngebot), std::string::npos) << oeffnung.ausgabe;
    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
    PruefeMarkeGehtSpaeter();
}

// The marked panel's edit: its opening makes the bus tool hold the block, and a reset inside
// it is whole; then the host ends the edit (the user does not leave in time) and puts the run
// back, the bus tool holding less again. The mark was there before the reset: it stays, and the
// next download keeps the link.
TEST_F(PultorMarkeFenster, AWholeCommandInAMarkedDevicesEditThatTheHostPutsBackKeepsTheMark) {
    ASSERT_NO_FATAL_FAILURE(Markieren());
    const fs::path hostText = Dir / "host.txt";
    const TLauf lauf = UnterX(Starte("edit 1.1.1", Projekt, hostText, 25) + Werkzeuge() +
                              "menue p r '^Best' || { kill $host; wait $host; exit 6; }\n" +
                              "antworte '^Best' alt+j\n"
                              "antworteAlle '^(Reset|Import)$' Return\n"
                              "echo reset > reset.txt\n"
                              "wait $host\n");
    const std::string host = Datei("host.txt");
    EXPECT_EQ(Datei("reset.txt"), "reset\n") << lauf.ausgabe << host << Datei("person.log");
    EXPECT_NE(host.find("the project is as it was before the run"), std::string::npos) << host;
    EXPECT_EQ(Marke(), "1") << host;
    EXPECT_FALSE(BusToolHaeltDenLink()) << "the host did not put the edit back";
    EXPECT_TRUE(Block() == Gespeichert);
    PruefeGeheilt(Run({"download 1.1.1 0", "stop"}));
    PruefeMarkeGehtSpaeter();
}

// The settings file beside the program cannot be written. The opening says once that the device
// cannot be listed as open (no copy would be offered after a crash), and the edit goes on. The
// person imports a template (Datei, Vorlage-Importieren, Ja, the file's name, Return): the
// import cannot mark the device before it touches the bus tool and does not begin. Its one box
// ("Fehler") says so; no box of a failed import ("Import", 9149) follows. The project, the block
// and the settings are as they were.
TEST_F(PultorMarkeFenster, ATemplateImportThatCannotMarkTheDeviceShowsOneBox) {
    const TLauf vorher = Run({"download 1.1.1 0", "export 1.1.1", "stop"});
    ASSERT_EQ(Anzahl(vorher.ausgabe, kGelungen), 2u) << vorher.ausgabe;
    // The export's file as a template, named as the import's dialog lists them.
    const fs::path vorlage = Dir / "vorlage.azx";
    ASSERT_TRUE(fs::copy_file(AutoSave() / "1.azp", vorlage)) << vorher.ausgabe;
    const std::string projekt = Projektbild();
    const std::string block = Block();
    const std::string ini = Datei("pultor.ini");
    TSchreibschutz schutz(Dir / "pultor.ini");
    ASSERT_EQ(schutz.Fehler, "");
    // Every window but the main one, once it shows, by name into boxes.log, answered Return;
    // until none has shown for eight seconds.
    const std::string boxen = "ruhe=0\n"
                              "for i in $(seq 1 150); do\n"
                              "  w=$(sichtbar | grep -vx \"$main\" | head -1)\n"
                              "  if [ -n \"$w\" ]; then\n"
                              "    ruhe=0\n"
                              "    echo \"box: $(xdotool getwindowname $w)\" >> boxes.log\n"
                              "    timeout 2 xdotool windowfocus --sync $w 2>/dev/null &&\n"
                              "      xdotool key --window $w Return 2>/dev/null\n"
                              "    sleep 0.4\n"
                              "  else\n"
                              "    ruhe=$((ruhe + 1)); [ $ruhe -ge 40 ] && break; sleep 0.2\n"
                              "  fi\n"
                              "done\n";
    const std::string oeffnung =
        "hinweis=$(timeout 60 xdotool search --sync --onlyvisible --name '^Hinweis$' | head -1)\n"
        "[ -n \"$hinweis\" ] || { kill $host; wait $host; exit 8; }\n"
        "echo \"opening: $(xdotool getwindowname $hinweis)\" >> boxes.log\n" +
        Druecke("$hinweis", "Return");
    const std::string import =
        Werkzeuge() + "menue d i '^Import$' || { kill $host; wait $host; exit 6; }\n" +
        "frage=$(xdotool search --onlyvisible --pid \"$pultor\" --name '^Import$' | head -1)\n" +
        Druecke("$frage", "alt+j") +
        "dialog=\n"
        "for i in $(seq 1 50); do\n"
        "  dialog=$(xdotool search --onlyvisible --pid \"$pultor\" --name '^Import$' 2>/dev/null"
        " | grep -vx \"$frage\" | head -1)\n"
        "  [ -n \"$dialog\" ] && break; sleep 0.2\n"
        "done\n"
        "[ -n \"$dialog\" ] || { kill $host; wait $host; exit 7; }\n"
        "for i in $(seq 1 20); do\n"
        "  sleep 0.5; timeout 2 xdotool windowfocus --sync $dialog 2>/dev/null && break\n"
        "done\n"
        "xdotool type --delay 20 '" +
        vorlage.string() + "'\n" +
        // Return until the dialog has gone (the first may take the name's completion): its
        // windows have the name of the box that must not come, which would show only after
        // the one that says why.
        "for i in $(seq 1 20); do\n"
        "  w=$(xdotool search --onlyvisible --pid \"$pultor\" --name '^Import$' 2>/dev/null"
        " | head -1)\n"
        "  [ -n \"$w\" ] || break\n"
        "  timeout 2 xdotool windowfocus --sync $w 2>/dev/null &&\n"
        "    xdotool key --window $w Return 2>/dev/null\n"
        "  sleep 0.5\n"
        "done\n" +
        boxen + "echo imported > imported.txt\n";
    const TLauf lauf = UnterX(Starte("edit 1.1.1", Projekt, Dir / "host.txt", 90, oeffnung) +
                              import + Verlasse() + "wait $host\n");
    const std::string gesehen = Datei("boxes.log");
    const std::string zeugnis = lauf.ausgabe + Datei("host.txt") + Datei("person.log") + gesehen;
    EXPECT_EQ(Datei("imported.txt"), "imported\n") << zeugnis;
    EXPECT_EQ(gesehen.rfind("opening: Hinweis\n", 0), 0u) << zeugnis;
    EXPECT_NE(gesehen.find("box: Fehler\n"), std::string::npos) << "no box said why" << zeugnis;
    EXPECT_EQ(gesehen.find("box: Import"), std::string::npos)
        << "a failure box followed" << zeugnis;
    EXPECT_EQ(Anzahl(gesehen, "Hinweis"), 1u) << zeugnis;
    EXPECT_NE(Datei("host.txt").find("ReturnToEts(1)"), std::string::npos) << zeugnis;
    EXPECT_EQ(Projektbild(), projekt);
    EXPECT_TRUE(Block() == block);
    EXPECT_TRUE(Datei("pultor.ini") == ini);
}

} // namespace
