// Leaving the editor: the four checks, the ways back to the bus tool, and what each leaves
// behind (data block, autosave copy, the list of devices open for editing, timers, window).
#include "BusToolHaeltKonfiguration.h"
#include "TTestFormMain.h"
#include "deviceinstance/TDeviceInstanzAz.h"
#include "foundation/RegIniNamen.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenStruktur.h"
#include "objectmodel/TAzMelder.h"
#include "platform/busobjects/TEtsObjekt.h"
#include "platform/bustool/TEts2Cdi_Extended1.h"
#include "platform/dialogs/DlgProgress.h"
#include "platform/win/CursorHourGlass.h"
#include "shell/TDM.h"
#include "shell/TFDockMeld.h"
#include "shell/TFormVerw.h"
#include "shell/TTreeView.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
class FormMainVerlassen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(F.Oeffne());
        ASSERT_NE(F.Main->AktDevInst(), nullptr);
        F.Boxen.Clear();
        BlockVorher = F.Block();
    }
    // The panel's entry in the list of devices open for editing.
    std::string Id() const { return F.Eintrag(); }
    TTestFormMain F;
    std::string BlockVorher;
};
} // namespace

// The checks of a new panel ask (alarm reset, then the arming inputs); a No to either keeps the
// editor open and unchanged, and nothing is handed back.
TEST_F(FormMainVerlassen, ACheckAnsweredNoChangesNothing) {
    // How many questions to answer Yes before the No.
    for (int jaVorher = 0; jaVorher < 4; ++jaVorher) {
        SCOPED_TRACE(jaVorher);
        F.Boxen.Clear();
        for (int i = 0; i < jaVorher; ++i)
            F.Boxen.Answer(IDYES);
        F.Boxen.Answer(IDNO);
        const size_t zeilen = F.Zeilen.size();
        F.DM->Execute(TDM::ABeenden);
        if (static_cast<int>(F.Boxen.Boxes().size()) <= jaVorher)
            break; // fewer questions than Yes answers: the editor was left (checked elsewhere)
        EXPECT_EQ(static_cast<int>(F.Boxen.Boxes().size()), jaVorher + 1);
        for (const auto &b : F.Boxen.Boxes())
            EXPECT_EQ(b.style, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)) << b.text;
        EXPECT_EQ(F.Zeilen.size(), zeilen);
        EXPECT_NE(F.Main->AktDevInst(), nullptr);
        EXPECT_TRUE(F.Main->isVisible());
        EXPECT_EQ(F.Block(), BlockVorher);
        EXPECT_FALSE(fs::exists(F.AutoSaveDatei()));
        EXPECT_EQ(F.Ini(RegSecOptions, RegKeyNotClosed), Id());
    }
}

TEST_F(FormMainVerlassen, TheFirstQuestionIsTheAlarmReset) {
    F.DM->Execute(TDM::ABeenden); // the recorder answers OK: not Yes
    ASSERT_EQ(F.Boxen.Boxes().size(), 1u);
    EXPECT_EQ(F.Boxen.Boxes()[0].text, SprText(11254));
    EXPECT_EQ(F.Boxen.Boxes()[0].caption, SprText(11255));
}

TEST_F(FormMainVerlassen, LeavingInOrderWritesBackAndHandsControlBack) {
    for (int i = 0; i < 4; ++i)
        F.Boxen.Answer(IDYES);
    F.DM->Modified = false;
    F.DM->Execute(TDM::ABeenden);
    ASSERT_FALSE(F.Zeilen.empty());
    EXPECT_EQ(F.Zeilen.back(), "ReturnToEts 1");
    EXPECT_FALSE(F.Block().empty());
    ASSERT_TRUE(fs::exists(F.AutoSaveDatei()));
    // The copy holds what the block holds.
    std::ifstream in(F.AutoSaveDatei(), std::ios::binary);
    const std::string kopie((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kopie, F.Block());
    EXPECT_EQ(F.Ini(RegSecOptions, RegKeyNotClosed), "");
    EXPECT_EQ(F.Main->AktDevInst(), nullptr);
    EXPECT_TRUE(F.Main->DeviceInstanzen().empty());
    EXPECT_FALSE(F.Main->isVisible());
    EXPECT_FALSE(F.Main->Beendet());
    EXPECT_TRUE(F.Main->TimerTimeoutClose.isActive());
    EXPECT_FALSE(F.DM->TimerAutoSave.isActive());
    // The project windows let go of the device.
    for (TFormVerw *w : F.Main->FormVerwList())
        EXPECT_EQ(w->Tree->topLevelItemCount(), 0);
    // The main window's settings are written.
    EXPECT_EQ(F.Ini(RegSecOptions, RegKeyToolAccess), "0");
}

// The mend: a data block that did not reach the bus tool keeps the device on the list, so that
// the next opening offers the autosave copy, which is written all the same.
TEST_F(FormMainVerlassen, AFailedWriteBlobKeepsTheIdOnNotClosed) {
    F.Project.Database().InjectFailure("BlobWrite", 1);
    F.Main->ApplCloseOrHide(false, false);
    EXPECT_EQ(F.Ini(RegSecOptions, RegKeyNotClosed), Id());
    EXPECT_TRUE(fs::exists(F.AutoSaveDatei()));
    EXPECT_EQ(F.Block(), BlockVorher);
    const auto texte = F.BoxTexte();
    EXPECT_NE(std::find(texte.begin(), texte.end(), SprText(9125)), texte.end());
    EXPECT_EQ(F.Zeilen.back(), "ReturnToEts 1");
    EXPECT_FALSE(F.Main->isVisible());
}

TEST_F(FormMainVerlassen, DiscardHandsBackWithoutTheBlockAndEndsTheProgram) {
    F.Main->ApplCloseOrHide(true, true);
    EXPECT_EQ(F.Zeilen.back(), "ReturnToEts 0");
    EXPECT_EQ(F.Block(), BlockVorher);
    EXPECT_TRUE(fs::exists(F.AutoSaveDatei()));
    EXPECT_EQ(F.Ini(RegSecOptions, RegKeyNotClosed), "");
    EXPECT_TRUE(F.Main->Beendet());
    EXPECT_TRUE(F.Main->DeviceInstanzen().empty());
    EXPECT_EQ(F.Main->AktDevInst(), nullptr);
}

TEST_F(FormMainVerlassen, CloseInsteadOfHideEndsTheProgramAfterWritingBack) {
    F.DM->CloseInsteadOfHide = true;
    F.Main->ApplCloseOrHide(false, false);
    EXPECT_EQ(F.Zeilen.back(), "ReturnToEts 1");
    EXPECT_FALSE(F.Block().empty());
    EXPECT_TRUE(F.Main->Beendet());
}

TEST_F(FormMainVerlassen, AFailedReturnIsReportedAndTheEditorHiddenAllTheSame) {
    F.Main->ApplCloseOrHide(false, false);
    F.Boxen.Clear();
    // No event waits for an answer any more.
    F.Main->ShowMainWindow();
    F.Main->ApplCloseOrHide(false, false);
    ASSERT_EQ(F.Boxen.Boxes().size(), 1u);
    EXPECT_EQ(F.Boxen.Boxes()[0].text, "return fehlgeschlagen");
    EXPECT_EQ(F.Boxen.Boxes()[0].caption, "Close");
    EXPECT_FALSE(F.Main->isVisible());
}

// An exception on the way out (here: the autosave copy cannot replace a folder of its name)
// reaches the guard's box; the closing steps ran all the same.
TEST_F(FormMainVerlassen, TheClosingStepsRunAfterAnException) {
    fs::create_directories(F.AutoSaveDatei());
    F.Main->TimerTimeoutClose.stop();
    F.DM->AutoSave = true;
    F.DM->StartTimerAutoSave(true);
    for (int i = 0; i < 4; ++i)
        F.Boxen.Answer(IDYES);
    F.DM->Execute(TDM::ABeenden);
    ASSERT_FALSE(F.Boxen.Boxes().empty());
    EXPECT_EQ(F.Boxen.Boxes().back().style, unsigned(MB_ICONERROR));
    EXPECT_TRUE(F.Main->TimerTimeoutClose.isActive());
    EXPECT_FALSE(F.DM->TimerAutoSave.isActive());
    EXPECT_EQ(GetScreenCursor(), crDefault);
    // The block reached the bus tool before the failure: the device left the list.
    EXPECT_FALSE(F.Block().empty());
    EXPECT_EQ(F.Ini(RegSecOptions, RegKeyNotClosed), "");
}

// An edit whose device does not open hands control back: the hidden editor's close time-out
// runs again.
TEST(FormMainBearbeiten, AFailedEditReArmsTheCloseTimeOut) {
    TTestFormMain f;
    f.Main->TimerTimeoutClose.stop();
    f.Ereignis("EditParameters 999999");
    ASSERT_FALSE(f.Zeilen.empty());
    EXPECT_EQ(f.Zeilen.back(), "Answer 1 0");
    EXPECT_TRUE(f.Main->TimerTimeoutClose.isActive());
}

// The progress of leaving: its caption, text and range, a step a stage, closed at the end.
TEST_F(FormMainVerlassen, TheProgressShowsTheStepsAndCloses) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close);
        TTestFormMain f;
        ASSERT_TRUE(f.Oeffne());
        f.DM->Modified = true;
        TDlgProgressRecorder progress;
        f.Main->ApplCloseOrHide(close, close);
        ASSERT_FALSE(progress.Aufrufe().empty());
        const auto &start = progress.Aufrufe().front();
        EXPECT_EQ(start.Aktion, TDlgProgressAktion::Start);
        EXPECT_EQ(start.Daten.Caption, SprText(9016));
        EXPECT_EQ(start.Daten.Text, SprText(9203));
        EXPECT_EQ(start.Daten.Max, 9);
        int hoechste = 0;
        for (const auto &a : progress.Aufrufe())
            if (a.Aktion == TDlgProgressAktion::Set) {
                EXPECT_LE(a.Position, a.Daten.Max);
                hoechste = std::max(hoechste, a.Position);
            }
        // Modified: the device parameters are a step of their own, one more than the range
        // holds; the bar stays at its end. Closing goes on in a range of 5.
        EXPECT_EQ(hoechste, close ? 5 : 9);
        if (close) {
            EXPECT_EQ(progress.Aufrufe()[progress.Aufrufe().size() - 2].Position, 2);
            EXPECT_EQ(progress.Aufrufe()[progress.Aufrufe().size() - 2].Daten.Max, 5);
        }
        EXPECT_EQ(progress.Aufrufe().back().Aktion, TDlgProgressAktion::Stop);
        EXPECT_EQ(progress.Offen(), 0);
    }
}

// Leaving hides every window of the editor while the bus tool has control, also the project
// window's quick-help pane floating as a window of its own; the next opening shows it again.
TEST(FormMainVerlassenFenster, LeavingLeavesNoWindowOfTheEditorOnScreen) {
    for (bool schwebend : {false, true}) {
        SCOPED_TRACE(schwebend);
        TTestFormMain f({{RegSecOptions, RegKeyShowQuickHelp, "1"}});
        ASSERT_TRUE(f.Oeffne());
        TFormVerw *w = f.Main->GetActiveFormVerw();
        ASSERT_NE(w, nullptr);
        TFDockMeld *hilfe = w->QuickHelpPanel();
        ASSERT_NE(hilfe, nullptr);
        hilfe->setFloating(schwebend);
        ASSERT_TRUE(hilfe->isVisible());
        ASSERT_EQ(hilfe->isWindow(), schwebend);
        for (int i = 0; i < 4; ++i)
            f.Boxen.Answer(IDYES);
        f.DM->Execute(TDM::ABeenden);
        ASSERT_FALSE(f.Zeilen.empty());
        ASSERT_EQ(f.Zeilen.back(), "ReturnToEts 1");
        for (const QWidget *fenster : QApplication::topLevelWidgets())
            EXPECT_FALSE(fenster->isVisible()) << fenster->metaObject()->className() << " "
                                               << fenster->windowTitle().toStdString();
        // The pane stays switched on.
        EXPECT_NE(w->QuickHelpRichEdit(), nullptr);
        ASSERT_TRUE(f.Oeffne());
        ASSERT_EQ(f.Main->GetActiveFormVerw(), w);
        // The main window's activation shows it; it comes through the event loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return hilfe->isVisible(); }, 10000));
        EXPECT_EQ(hilfe->isFloating(), schwebend);
    }
}

namespace {
std::string Lies(const std::filesystem::path &datei) {
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bus tool holds what the open configuration writes: writing it again changes nothing.
void BusToolStimmt(TTestFormMain &f) {
    const auto stand = f.Project.ChangedParameters();
    ASSERT_TRUE(f.Main->AktDevInst()->WriteDataToDb());
    EXPECT_EQ(f.Project.ChangedParameters(), stand);
}
} // namespace

// A change made in a session whose leave could not write the block is not lost: the next
// opening offers the autosave copy, which holds it. Taken back or not, the bus tool agrees with
// the configuration then open (its parameters, switched-on objects and links), and a leave in
// order stores it.
TEST(FormMainVerlassenSchreibfehler, TheNextOpeningOffersTheChangeAndTheBusToolAgrees) {
    // A change of the session whose block write fails, and what shows it afterwards.
    struct TAenderung {
        const char *Name;
        void (*Aendern)(TTestFormMain &f);
        int (*Zustand)(TTestFormMain &f);
    };
    const TAenderung aenderungen[] = {
        {"an input type changed",
         [](TTestFormMain &f) {
             // The input type changed as its grid writes it.
             TAzMelder *melder = Melder(f, 3);
             ASSERT_NE(melder, nullptr);
             ASSERT_NE(melder->GetMelderArt(), TAzMelder::eStoerung);
             TDatenStruktur record;
             melder->Write(record);
             record.Param3 = TAzMelder::eStoerung;
             melder->InitFromDB(record);
             melder->WriteDatensatz();
         },
         [](TTestFormMain &f) {
             TAzMelder *melder = Melder(f, 3);
             return melder ? int{melder->GetMelderArt()} : -1;
         }},
        {"a detector added",
         [](TTestFormMain &f) {
             auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
             TAzMelder *nachbar = Melder(f, 3);
             ASSERT_NE(nachbar, nullptr);
             ASSERT_EQ(Melder(f, 5), nullptr);
             TDataBasis *bereich = nullptr;
             ASSERT_TRUE(device->GetDataPointer(nachbar->GetParent(), bereich));
             ASSERT_TRUE(device->CreateAzMelder(f.Main->GetHandle(), bereich, true,
                                                nachbar->GetMelderBereich()));
             ASSERT_NE(Melder(f, 5), nullptr);
         },
         [](TTestFormMain &f) { return Melder(f, 5) != nullptr ? 1 : 0; }},
        {"a detector deleted",
         [](TTestFormMain &f) {
             auto *device = dynamic_cast<TDeviceInstanzAz *>(f.Main->AktDevInst());
             ASSERT_NE(Melder(f, 4), nullptr);
             ASSERT_TRUE(device->DeleteAzMelder(Melder(f, 4)));
         },
         [](TTestFormMain &f) { return Melder(f, 4) != nullptr ? 1 : 0; }},
    };
    struct TFall {
        const char *Name;
        int Angebot;          // the answer to the offer of the copy
        int Wiederherstellen; // the answer to the restore's own question
        bool Zurueck;         // the change is back
    };
    const TFall faelle[] = {
        {"the copy taken back", IDYES, IDYES, true},
        {"the copy refused", IDNO, IDYES, false},
        {"the restore's question answered No", IDYES, IDNO, false},
    };
    for (const TAenderung &aenderung : aenderungen)
        for (const TFall &fall : faelle) {
            SCOPED_TRACE(std::string(aenderung.Name) + ", " + fall.Name);
            const bool zurueck = fall.Zurueck;
            TTestFormMain f;
            TAntworten antworten(fall.Angebot, fall.Wiederherstellen);
            const std::string id = std::to_string(f.Project.PanelId());
            // A first session stores the panel, its parameters written and detector 4 linked.
            const int32_t gruppe = f.Project.Database().AddGroupAddress(2, 0, 1, "A 1");
            ASSERT_TRUE(f.Oeffne());
            TEtsObjekt *melder4 = f.Main->AktDevInst()->GetObjectFromObjectNr(3);
            ASSERT_NE(melder4, nullptr);
            ASSERT_TRUE(f.Main->AktDevInst()->LinkToSubGroup(gruppe, melder4->GetHandle(), true));
            f.DM->Modified = true;
            f.DM->Execute(TDM::ABeenden);
            const std::string block = f.Block();
            ASSERT_FALSE(block.empty());
            ASSERT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");
            const auto parameterVorher = f.Project.ChangedParameters();
            const auto objekteVorher = f.Project.ActiveObjects();
            const auto linksVorher = f.Project.SendingLinks();
            ASSERT_EQ(linksVorher.count({3, 0x1001, true}), 1u);

            ASSERT_TRUE(f.Oeffne());
            const int alt = aenderung.Zustand(f);
            aenderung.Aendern(f);
            if (::testing::Test::HasFatalFailure())
                return;
            const int neu = aenderung.Zustand(f);
            ASSERT_NE(alt, neu);
            f.Project.Database().InjectFailure("BlobWrite", 1);
            f.DM->Execute(TDM::ABeenden);
            ASSERT_EQ(antworten.Anzahl(SprText(9125)), 1u) << "the failed write is told";
            ASSERT_EQ(f.Zeilen.back(), "ReturnToEts 1");
            ASSERT_EQ(f.Block(), block);
            ASSERT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), f.Eintrag());

            ASSERT_TRUE(f.Oeffne());
            EXPECT_EQ(antworten.Anzahl(SprText(9034)), 1u);
            EXPECT_EQ(aenderung.Zustand(f), zurueck ? neu : alt);
            if (!zurueck) {
                EXPECT_EQ(f.Project.ChangedParameters(), parameterVorher) << "as the block holds";
                EXPECT_EQ(f.Project.ActiveObjects(), objekteVorher);
                EXPECT_EQ(f.Project.SendingLinks(), linksVorher);
            }
            BusToolStimmt(f);

            f.DM->Execute(TDM::ABeenden);
            EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");
            ASSERT_TRUE(f.Oeffne());
            EXPECT_EQ(antworten.Anzahl(SprText(9034)), 1u) << "no offer after a leave in order";
            EXPECT_EQ(aenderung.Zustand(f), zurueck ? neu : alt);
            BusToolStimmt(f);

            // Left again and downloaded: the block and the bus tool hold the same, detector 4's
            // link included where detector 4 is there (switched back on after a refused copy).
            f.DM->Execute(TDM::ABeenden);
            f.Ereignis("DoDownload2 0 " + id + " 0 0 0 0 0 0");
            EXPECT_EQ(f.Zeilen.back(), "Answer 1 1");
            EXPECT_TRUE(BusToolHaeltKonfiguration(f.Project.File(), f.Project.PanelId()));
            EXPECT_EQ(f.Project.SendingLinks().count({3, 0x1001, true}),
                      Melder(f, 4) != nullptr ? 1u : 0u);
        }
}

// The bus tool refuses to take the stored configuration when the copy of a session that did
// not end in order is refused: the copy is kept for the next opening, which offers it again;
// this session's autosave and leave do not replace it. A device deleted meanwhile waits for no
// copy.
TEST(FormMainVerlassenSchreibfehler, ACopyStillToBeOfferedIsNotOverwritten) {
    TTestFormMain f;
    TAntworten antworten(IDNO, IDYES);
    const std::string id = std::to_string(f.Project.PanelId());
    ASSERT_TRUE(f.Oeffne());
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    // A session that added a detector and could not store its block.
    ASSERT_TRUE(f.Oeffne());
    ASSERT_NE(MelderFuenfDazu(f), nullptr);
    f.Project.Database().InjectFailure("BlobWrite", 1);
    f.DM->Execute(TDM::ABeenden);
    ASSERT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), f.Eintrag());
    const std::string kopie = Lies(f.AutoSaveDatei());
    ASSERT_FALSE(kopie.empty());

    // The copy refused; the bus tool refuses every parameter write.
    f.Project.Database().InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1000);
    ASSERT_TRUE(f.Oeffne());
    f.Project.Database().ClearFailures();
    EXPECT_EQ(antworten.Anzahl(SprText(9034)), 1u);
    // Nothing written is no success.
    EXPECT_FALSE(f.Main->SaveToFile("0"));
    EXPECT_TRUE(Lies(f.AutoSaveDatei()) == kopie) << "the copy was overwritten";
    f.DM->Modified = true;
    f.DM->Execute(TDM::ABeenden);
    EXPECT_TRUE(Lies(f.AutoSaveDatei()) == kopie) << "the copy was overwritten";
    EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), f.Eintrag());

    // Offered again (and the bus tool refusing again); the device then deleted.
    f.Project.Database().InjectFailure("TEtsDeviceParam::SetDeviceParamData", 1000);
    ASSERT_TRUE(f.Oeffne());
    f.Project.Database().ClearFailures();
    EXPECT_EQ(antworten.Anzahl(SprText(9034)), 2u);
    f.DM->Execute(TDM::ABeenden);
    EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), f.Eintrag());
    f.Ereignis("DeleteDevice " + id);
    EXPECT_EQ(f.Ini(RegSecOptions, RegKeyNotClosed), "");
}
