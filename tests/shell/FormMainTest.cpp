// The main window in process on the shared fixture (the tests raise the events on the slots
// themselves): its message service, the event frame and device life, and the guard with its
// deferred work.
#include "TTestFormMain.h"
#include "platform/vcl/Cp1252.h"

#include "TestHilfen.h"
#include "deviceinstance/TDeviceInstanz.h"
#include "foundation/SprTexte.h"
#include "platform/busobjects/TGrpAdrOrdner.h"
#include "platform/bustool/TEts2Cdi_Extended1.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/win/MessageBox.h"
#include "shell/TFDockMeld.h"
#include "shell/TFormMain.h"
#include "shell/TFormVerw.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

// The parameter that a successful create or SetDevice fills with the device's own database id. The
// tests read it back and compare it with that id.
constexpr int32_t kDeviceIdParameter = 9999;

// The shared main-window fixture; the tests here raise the events on the slots themselves.
class FormMainTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture. The reference members below alias its project, box recorder,
    // data module and main window, and they rely on F being declared first so that it is built
    // before they bind.
    TTestFormMain F;
    TTempProject &Project = F.Project;
    TMessageBoxRecorder &Boxes = F.Boxen;
    std::unique_ptr<TDM> &DM = F.DM;
    std::unique_ptr<TFormMain> &Main = F.Main;

    // Mirrors the pair of out-parameters that the bus tool's event handlers fill. The helpers
    // start it at {true, 0}, so any change a handler makes shows up in the returned value.
    struct TAntwort {
        bool done;
        int result;
    };
    // Sets the device as current before raising the event, as the bus tool does, then passes the
    // main window's own Cdi as sender and an empty string. The tests use mode 0 for a real create
    // and -2 for one that creates nothing.
    TAntwort Create(int mode, long deviceId) {
        Main->Cdi()->SetCurrentDevice(static_cast<int32_t>(deviceId));
        TAntwort a{true, 0};
        Main->Cdi()->OnCdiCreateDevice(&a.done, &a.result, Main->Cdi(), mode, deviceId, "");
        return a;
    }
    TAntwort Delete(long deviceId) {
        Main->Cdi()->SetCurrentDevice(static_cast<int32_t>(deviceId));
        TAntwort a{true, 0};
        Main->Cdi()->OnCdiDeleteDevice(&a.done, &a.result, Main->Cdi(), deviceId);
        return a;
    }
    // Only the id and the mode vary. The two other numeric arguments stay 0 and the file name
    // stays fixed, because no test here depends on them.
    TAntwort Reconstruct(long deviceId, int mode) {
        Main->Cdi()->SetCurrentDevice(static_cast<int32_t>(deviceId));
        TAntwort a{true, 0};
        Main->Cdi()->OnCdiDoReconstruct(&a.done, &a.result, Main->Cdi(), 0, deviceId, 0, mode,
                                        "image.x19");
        return a;
    }
    TAntwort Edit(long deviceId) {
        Main->Cdi()->SetCurrentDevice(static_cast<int32_t>(deviceId));
        TAntwort a{true, 0};
        Main->Cdi()->OnCdiEditParameters(&a.done, &a.result, Main->Cdi(), deviceId);
        return a;
    }
    // The panel exists only in the database until an event makes the main window create or load
    // it. The return value is the database id that the events take.
    int32_t NewPanel(int address) {
        return Project.Database().AddPanelDevice(Linie(), address, "Neu");
    }
    // A line of its own for the tests' devices (area 2, line 1).
    int32_t Linie() {
        // FLinie caches the line, so the area and line are added on the first call only. Every
        // panel from NewPanel in one test then shares a single line.
        if (FLinie < 0) {
            TProjectDatabase &db = Project.Database();
            FLinie = db.AddLine(db.AddArea(2, "Bereich"), 1, "Linie");
        }
        return FLinie;
    }
    // Returns the stored block of the device as raw bytes, or an empty string when BlobRead fails.
    // Tests compare two reads to see whether a second create rewrote the block.
    AnsiString Blob(int32_t id) {
        unsigned char *data = nullptr;
        unsigned long size = 0;
        if (!Project.Cdi().BlobRead(&data, &size, id))
            return {};
        return AnsiString(reinterpret_cast<const char *>(data), size);
    }
    // What the bus tool does around an event: its device is the current one.
    bool SetDevice(int32_t id) {
        // The current device is set before SetDevice is called. False is passed as the second
        // argument; the one test that wants a new project window calls SetDevice itself with true.
        Main->Cdi()->SetCurrentDevice(id);
        return Main->SetDevice(id, false);
    }
    // Goes through the window handle, so a message takes the same path as one from another window
    // instead of a direct call.
    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(Main->GetHandle(), msg, w, l);
    }

    // -1 means no line has been added yet; Linie replaces it on its first call.
    int32_t FLinie = -1;
};

TEST(FormMainVersion, FloorIsOnePointTwoBuild101InOrder) {
    struct Fall {
        uint16_t major, minor, release, build;
        bool ok;
    };
    const Fall faelle[] = {
        {1, 2, 0, 101, true}, {1, 2, 0, 100, false},       {1, 3, 0, 0, true},
        {2, 0, 0, 0, true},   {1, 1, 65535, 65535, false}, {0, 65535, 65535, 65535, false},
        {1, 2, 1, 0, true},   {1, 2, 0, 65535, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message()
                     << f.major << "." << f.minor << "." << f.release << "." << f.build);
        EXPECT_EQ(TFormMain::EtsVersionCheck(uint32_t(f.major) << 16 | f.minor,
                                             uint32_t(f.release) << 16 | f.build),
                  f.ok);
    }
}

// After the fixture is built, the window exists and the data module already holds its handle. The
// window is still not shown.
TEST_F(FormMainTest, StartsHiddenWithItsHandleInTheDataModule) {
    EXPECT_EQ(DM->MainWindowHandle, Main->GetHandle());
    EXPECT_FALSE(Main->isVisible());
    EXPECT_EQ(Main->ModulName(), "083AZ160");
    EXPECT_EQ(Main->StatusPanels.size(), 5u);
    // the panels' widths, as they ask for them while empty
    const int breiten[] = {250, 30, 30, 30, 50};
    // The panels are empty here, so each width is the one the panel asks for on its own.
    for (size_t i = 0; i < Main->StatusPanels.size(); ++i)
        EXPECT_EQ(Main->StatusPanels[i]->sizeHint().width(), breiten[i]) << "panel " << i;
}

// With a count of 1 there is no module argument and the result is empty. With 3, the second entry
// is taken and anything after it is ignored.
TEST(FormMainArgs, ModuleNameIsTheFirstArgument) {
    const char *ohne[] = {"pultor", nullptr};
    const char *mit[] = {"pultor", "083AZ160", "mehr", nullptr};
    EXPECT_EQ(TFormMain::ModuleNameFromArgs(1, ohne), "");
    EXPECT_EQ(TFormMain::ModuleNameFromArgs(3, mit), "083AZ160");
}

// Mode -2 answers 1 but leaves no instance and raises no box. With the version below the floor,
// the same mode answers 0, as the old-bus-tool test shows.
TEST_F(FormMainTest, CreateModeMinus2AnswersOneWithoutADevice) {
    const TAntwort a = Create(-2, NewPanel(20));
    EXPECT_TRUE(a.done);
    EXPECT_EQ(a.result, 1);
    EXPECT_TRUE(Main->DeviceInstanzen().empty());
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// A real create answers 1 and stores the instance under its id. It makes that instance current and
// writes both a block and the id parameter. It still leaves the data module unmodified.
TEST_F(FormMainTest, CreateMakesTheDeviceWritesItsBlockAndItsId) {
    const int32_t id = NewPanel(20);
    const TAntwort a = Create(0, id);
    EXPECT_TRUE(a.done);
    EXPECT_EQ(a.result, 1);
    ASSERT_EQ(Main->DeviceInstanzen().count(id), 1u);
    EXPECT_EQ(Main->AktDevInst(), Main->DeviceInstanzen().at(id).get());
    EXPECT_FALSE(Blob(id).empty());
    EXPECT_EQ(Project.Database().ParameterValue(id, kDeviceIdParameter), id);
    EXPECT_FALSE(DM->Modified);
}

// Creating again for an id already in the map answers 0. It keeps the first instance as current
// and does not rewrite its block, so the map never holds two instances for one id.
TEST_F(FormMainTest, CreateForAnIdInTheMapKeepsTheFirstInstanceAndItsBlock) {
    const int32_t id = NewPanel(20);
    ASSERT_EQ(Create(0, id).result, 1);
    TDeviceInstanz *erste = Main->AktDevInst();
    const AnsiString block = Blob(id);
    const TAntwort a = Create(0, id);
    EXPECT_TRUE(a.done);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(Main->DeviceInstanzen().size(), 1u);
    EXPECT_EQ(Main->DeviceInstanzen().at(id).get(), erste);
    EXPECT_EQ(Main->AktDevInst(), erste);
    EXPECT_EQ(Blob(id), block);
}

// Delete answers 0 both after removing an instance and for an id it never had, so the result alone
// does not tell the two apart. LastDeletedDeviceId holds the removed id.
TEST_F(FormMainTest, DeleteRemovesTheInstanceAndAnswersZero) {
    const int32_t id = NewPanel(20);
    ASSERT_EQ(Create(0, id).result, 1);
    const TAntwort a = Delete(id);
    EXPECT_TRUE(a.done);
    EXPECT_EQ(a.result, 0);
    EXPECT_TRUE(Main->DeviceInstanzen().empty());
    EXPECT_EQ(Main->AktDevInst(), nullptr);
    EXPECT_EQ(Main->LastDeletedDeviceId(), id);
    // An unknown id: nothing to delete, the same answer.
    const TAntwort b = Delete(id + 100);
    EXPECT_EQ(b.result, 0);
    EXPECT_TRUE(b.done);
}

// FormDestroy is called directly here. It empties the map and also drops the Cdi and the current
// instance, so no pointer to a deleted instance stays behind.
TEST_F(FormMainTest, DestroyDeletesEveryInstance) {
    for (int address : {20, 21, 22})
        ASSERT_EQ(Create(0, NewPanel(address)).result, 1);
    ASSERT_EQ(Main->DeviceInstanzen().size(), 3u);
    Main->FormDestroy();
    EXPECT_TRUE(Main->DeviceInstanzen().empty());
    EXPECT_EQ(Main->Cdi(), nullptr);
    EXPECT_EQ(Main->AktDevInst(), nullptr);
}

// Build 100 sits just under the floor from the version test. Every event that checks the version
// then answers done with result 0 and stays silent: no box, no instance, and the window stays
// hidden. Edit uses the project's own panel, so only the version can cause the refusal.
TEST_F(FormMainTest, AnOldBusToolFailsTheEventsThatCheckIt) {
    Project.Database().SetBusToolVersion(1, 2, 0, 100);
    const int32_t id = NewPanel(20);
    const TAntwort create = Create(-2, id);
    EXPECT_TRUE(create.done);
    EXPECT_EQ(create.result, 0);
    const TAntwort edit = Edit(Project.PanelId());
    EXPECT_TRUE(edit.done);
    EXPECT_EQ(edit.result, 0);
    EXPECT_TRUE(Main->DeviceInstanzen().empty());
    EXPECT_FALSE(Main->isVisible());
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// Two cases. Id 999, unknown to the bus tool, with mode 2 produces the read failure and a second
// box. The project's panel with mode 1, which this test treats as unknown, answers 0 without any
// box.
TEST_F(FormMainTest, ReconstructAnswersZeroForADeviceThatDoesNotLoadAndAnUnknownMode) {
    struct Fall {
        long id;
        int mode;
        bool box;
    };
    const Fall faelle[] = {{999, 2, true}, {Project.PanelId(), 1, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.mode);
        Boxes.Clear();
        const TAntwort a = Reconstruct(f.id, f.mode);
        EXPECT_TRUE(a.done);
        EXPECT_EQ(a.result, 0);
        // A device the bus tool does not know is not loaded (the box of the refused read), the
        // event says so and rebuilds nothing: there is no device to rebuild.
        ASSERT_EQ(Boxes.Boxes().empty(), !f.box);
        if (f.box) {
            const auto &boxen = Boxes.Boxes();
            // The read failure comes first. The second box has the handler's name as its text and
            // "Fehler" as its caption.
            ASSERT_EQ(boxen.size(), 2u);
            // The expected text is converted to the ANSI code page, so the search compares the
            // same bytes that the recorder holds.
            EXPECT_NE(boxen[0].text.find(Utf8ToAnsi("Das Gerät konnte nicht gelesen werden.")),
                      std::string::npos);
            EXPECT_EQ(boxen[1].text, "TFormMain::OnCdiDoReconstruct");
            EXPECT_EQ(boxen[1].caption, "Fehler");
        }
    }
}

TEST_F(FormMainTest, SetDeviceStopsWhenTheDeviceDoesNotLoad) {
    // A device the bus tool does not know has no block: its id is not written, no link
    // touched (writing the id would report the missing parameter).
    EXPECT_FALSE(SetDevice(4711));
    // A box captioned SetDeviceParameter would mean the id write was tried on a device without a
    // block.
    for (const auto &box : Boxes.Boxes())
        EXPECT_NE(box.caption, "SetDeviceParameter") << box.text;
    // A device that loads gets its id.
    Boxes.Clear();
    EXPECT_TRUE(SetDevice(Project.PanelId()));
    EXPECT_EQ(Project.Parameter(kDeviceIdParameter), Project.PanelId());
}

// A second SetDevice for the same id keeps the first instance as current and adds no second entry
// to the map.
TEST_F(FormMainTest, SetDeviceReusesTheInstanceOfItsId) {
    ASSERT_TRUE(SetDevice(Project.PanelId()));
    TDeviceInstanz *erste = Main->AktDevInst();
    ASSERT_TRUE(SetDevice(Project.PanelId()));
    EXPECT_EQ(Main->AktDevInst(), erste);
    EXPECT_EQ(Main->DeviceInstanzen().size(), 1u);
}

// The CR LF in the name becomes a single space. The title ends with the name in square brackets.
TEST_F(FormMainTest, SetDeviceTitlesTheWindowWithTheNameOnOneLine) {
    const int32_t id = Project.Database().AddPanelDevice(Linie(), 30, "Halle\r\nOst");
    ASSERT_TRUE(SetDevice(id));
    EXPECT_TRUE(Main->windowTitle().endsWith(" [Halle Ost]")) << Main->windowTitle().toStdString();
}

// The replacement handler throws on its first call only, so the guard's own report of the
// exception reaches the recording branch. That gives exactly one recorded box.
TEST_F(FormMainTest, AThrowingHandlerIsShownAndAnswersZero) {
    // The first box throws (the create's report of an unreadable device); the guard shows it.
    std::vector<TMessageBoxRecorder::TBox> gezeigt;
    int aufrufe = 0;
    // The old handler is saved and put back right after the create, so the fixture's recorder
    // takes the boxes again.
    const TMessageBoxHandler vorher = SetMessageBoxHandler(
        [&](HWND owner, const AnsiString &text, const AnsiString &caption, unsigned style) {
            if (aufrufe++ == 0)
                throw std::runtime_error("Kaputt");
            gezeigt.push_back({owner, text, caption, style});
            return IDOK;
        });
    // 4711 is not in the project, so the create reaches the report of an unreadable device. That
    // report is the first box, the one that throws.
    const TAntwort a = Create(0, 4711);
    SetMessageBoxHandler(vorher);
    EXPECT_TRUE(a.done);
    EXPECT_EQ(a.result, 0);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0].text, "Kaputt");
    EXPECT_EQ(gezeigt[0].caption, "TFormMain::OnCdiCreateDevice");
    EXPECT_EQ(gezeigt[0].style, static_cast<unsigned>(MB_ICONERROR));
    // The depth is back to 0 after the exception, so the guard undoes its count even when the
    // handler throws.
    EXPECT_EQ(Main->Tiefe(), 0);
}

// Trace: the inner guard queues 1 at depth 2 and the outer guard queues 2 at depth 1. Neither runs
// until the outermost guard returns, so 0 and 9 come first and then the queued work in queue
// order, giving 0, 9, 1, 2.
TEST_F(FormMainTest, WorkForDepthZeroWaitsForTheOutermostGuard) {
    std::vector<int> reihe;
    Main->Bewacht("aussen", [&] {
        Main->Bewacht("innen", [&] {
            Main->AufTiefeNull("eins", [&] { reihe.push_back(1); });
            reihe.push_back(0);
        });
        Main->AufTiefeNull("zwei", [&] { reihe.push_back(2); });
        // Each running Bewacht adds one to the depth. After the inner call returns, only the outer
        // one counts.
        EXPECT_EQ(Main->Tiefe(), 1);
        reihe.push_back(9);
    });
    EXPECT_EQ(reihe, (std::vector<int>{0, 9, 1, 2}));
    // With no guard running it runs at once.
    Main->AufTiefeNull("drei", [&] { reihe.push_back(3); });
    EXPECT_EQ(reihe.back(), 3);
}

// Inside a guard, the posted register message is held back by both DeliverPosted and
// processEvents. The first processEvents after the guard returns delivers it.
TEST_F(FormMainTest, PostedMessagesWaitWhileAGuardRuns) {
    Main->Bewacht("aussen", [&] {
        AzMsg::Post(Main->GetHandle(), AzMsg::RegisterFormVerw{&Fenster0()});
        Main->DeliverPosted();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Main->FormVerwList().empty());
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(Main->FormVerwList().size(), 1u);
    EXPECT_EQ(Main->FormVerwList()[0], &Fenster0());
    // A sent unregister takes effect at once, with no event processing needed.
    AzMsg::Send(Main->GetHandle(), AzMsg::UnregisterFormVerw{&Fenster0()});
    EXPECT_TRUE(Main->FormVerwList().empty());
    // Asked for explicitly, what waits is delivered at once.
    Main->Bewacht("aussen", [&] {
        AzMsg::Post(Main->GetHandle(), AzMsg::RegisterFormVerw{&Fenster0()});
        // ProcessMessages delivers what is waiting even inside a guard, unlike DeliverPosted
        // above.
        Main->ProcessMessages();
        EXPECT_EQ(Main->FormVerwList().size(), 1u);
    });
    AzMsg::Send(Main->GetHandle(), AzMsg::UnregisterFormVerw{&Fenster0()});
}

// Without a device: what each message answers, and what it changes in the main window.
TEST_F(FormMainTest, MessageServiceWithoutADevice) {
    struct Fall {
        UINT msg;
        WPARAM w;
        LPARAM l;
        LRESULT result;
    };
    AnsiString text;
    int zahl = 0;
    // Every message answers 0 except WM_CLOSE, which answers 1. The two out-arguments text and
    // zahl are checked after the loop and must stay untouched.
    const Fall faelle[] = {
        {WM_USER + 100, 0, 0, 0},
        {WM_AZ_GET_DATA_POINTER, 5, 0, 0},
        {WM_AZ_GET_DATENSATZ, 0x0001FFFF, 7, 0},
        {WM_USER + 104, 0, 0, 0},
        {WM_AZ_GET_ROOT_DEVICE, 0, 0, 0},
        {WM_AZ_DEVICE_REQUEST, 0, 0, 0},
        {WM_AZ_UPDATE_VIEWS, 0, 0, 0},
        {WM_USER + 115, 0, 0, 0},
        {WM_USER + 116, 0, 0, 0},
        {WM_USER + 119, 0, 0, 0},
        {WM_AZ_USER_OBJECT_MESSAGE, 1, 2, 0},
        {WM_AZ_LINK_TO_SUB_GROUP, 1, 2, 0},
        {WM_AZ_UNLINK_FROM_SUB_GROUP, 1, 2, 0},
        {WM_AZ_GET_GRP_ADR_NR, 1, AzMsg::PointerToValue(&text), 0},
        {WM_AZ_GET_GRP_ADR_NR_ZAHL, 1, AzMsg::PointerToValue(&zahl), 0},
        {WM_AZ_GRP_ADR_SENDEND, 1, 2, 0},
        {WM_AZ_GRP_ADR_NICHT_SENDEND, 1, 2, 0},
        {WM_AZ_OBJEKT_FLAG, 1, 0, 0},
        {WM_AZ_DLG_GRP_ADR_TO_OBJECT, 0, 0, 0},
        {WM_AZ_SET_OBJ_FKT_TO_DATA, 1, 1, 0},
        {WM_AZ_DEVICE_REQUEST_2, 0, 0, 0},
        {WM_AZ_DROP_CELL_EDITOR, 0, 0, 0},
        {WM_AZ_GET_DATENSATZ_SYSTEM, 1, 7, 0},
        {WM_AZ_GET_DEVICE_PARAM, 0, 0, 0},
        {WM_AZ_GET_GA_ID_FROM_GA_WORD, 0x0801, AzMsg::PointerToValue(&zahl), 0},
        {WM_QUERYOPEN, 0, 0, 0},
        {WM_CLOSE, 0, 0, 1},
        {WM_USER + 141, 0, 0, 0},
        {WM_USER + 150, 0, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.msg);
        // The trace names the message number when the answer differs.
        EXPECT_EQ(Send(f.msg, f.w, f.l), f.result);
    }
    EXPECT_EQ(text, "");
    EXPECT_EQ(zahl, 0);
    EXPECT_FALSE(Main->isVisible());
    EXPECT_TRUE(Boxes.Boxes().empty());
}

// SetModified marks the data module. TimeOutStart stores its first value as the timeout code.
TEST_F(FormMainTest, MessageServiceKeepsItsOwnState) {
    AzMsg::Send(Main->GetHandle(), AzMsg::SetModified{});
    EXPECT_TRUE(DM->Modified);
    AzMsg::Send(Main->GetHandle(), AzMsg::TimeOutStart{7, 0});
    EXPECT_EQ(Main->TimeOutCode(), 7);

    // 1147: 0 nothing, 3 the device's (none here), anything else stops the progress.
    struct Fall {
        long code;
        bool abbruch;
    };
    for (const Fall f : {Fall{0, false}, Fall{3, false}, Fall{5, true}, Fall{1, true}}) {
        SCOPED_TRACE(f.code);
        // Each round starts from a cleared flag, so each code is judged alone and not after the
        // previous one.
        ASSERT_TRUE(SetDevice(Project.PanelId())); // clears the flag
        EXPECT_FALSE(Main->ProgressAbbruch());
        AzMsg::Send(Main->GetHandle(), AzMsg::ProgressAbbruch{0, f.code});
        EXPECT_EQ(Main->ProgressAbbruch(), f.abbruch);
    }
}

// The new windows register through the event loop, hence the processEvents. Posting a register for
// a again still leaves two entries, so each window is listed once. With windows present,
// WM_QUERYOPEN answers 1, where the test without a device got 0.
TEST_F(FormMainTest, ProjectWindowsRegisterOnceAndTheActiveOneFollows) {
    TFormVerw *a = Main->NewFormVerw();
    TFormVerw *b = Main->NewFormVerw();
    QCoreApplication::processEvents();
    AzMsg::Post(Main->GetHandle(), AzMsg::RegisterFormVerw{a});
    QCoreApplication::processEvents();
    EXPECT_EQ(Main->FormVerwList().size(), 2u);
    EXPECT_EQ(Send(WM_QUERYOPEN), 1);
    AzMsg::Post(Main->GetHandle(), AzMsg::ActivateFormVerw{a});
    QCoreApplication::processEvents();
    EXPECT_EQ(Main->GetActiveFormVerw(), a);
    AzMsg::Send(Main->GetHandle(), AzMsg::UnregisterFormVerw{a});
    // Unregistering the active window moves the activity to the one that remains, and to null when
    // none is left.
    EXPECT_EQ(Main->GetActiveFormVerw(), b);
    AzMsg::Send(Main->GetHandle(), AzMsg::UnregisterFormVerw{b});
    EXPECT_EQ(Main->GetActiveFormVerw(), nullptr);
    EXPECT_TRUE(Main->FormVerwList().empty());
}

// The floating quick-help window follows the program: shown on the window system's query
// (every window's), hidden with the minimized program, shown again on restore and activation
// (the active window's).
TEST_F(FormMainTest, QuickHelpWindowsFollowTheProgramsState) {
    TFormVerw *a = Main->NewFormVerw();
    TFormVerw *b = Main->NewFormVerw();
    QCoreApplication::processEvents();
    AzMsg::Post(Main->GetHandle(), AzMsg::ActivateFormVerw{a});
    QCoreApplication::processEvents();
    ASSERT_EQ(Main->GetActiveFormVerw(), a);
    // Each window makes its quick-help panel. A is the active window, which decides which panel
    // the later events touch.
    a->CreateMeldeFenster();
    b->CreateMeldeFenster();
    ASSERT_TRUE(a->QuickHelpPanel() && b->QuickHelpPanel());
    QWidget *pa = a->QuickHelpPanel();
    QWidget *pb = b->QuickHelpPanel();

    pa->hide();
    pb->hide();
    EXPECT_EQ(Send(WM_QUERYOPEN), 1);
    EXPECT_FALSE(pa->isHidden());
    EXPECT_FALSE(pb->isHidden());

    // The window starts minimized.
    Main->setWindowState(Qt::WindowNoState);
    // Minimizing hides only the active window's panel; pb keeps its state. Restoring shows pa
    // again.
    Main->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(pa->isHidden());
    EXPECT_FALSE(pb->isHidden());
    Main->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(pa->isHidden());

    const struct {
        const char *name;
        void (TFormMain::*handler)();
    } zeigen[] = {{"FormActivate", &TFormMain::FormActivate},
                  {"ApplicationActivate", &TFormMain::ApplicationActivate},
                  {"ApplicationDeactivate", &TFormMain::ApplicationDeactivate}};
    // All three handlers, ApplicationDeactivate included, show the active window's panel and leave
    // the other hidden.
    for (const auto &z : zeigen) {
        SCOPED_TRACE(z.name);
        pa->hide();
        pb->hide();
        (Main.get()->*z.handler)();
        EXPECT_FALSE(pa->isHidden());
        EXPECT_TRUE(pb->isHidden());
    }
}

TEST_F(FormMainTest, AClickedProjectWindowBecomesTheActiveOne) {
    TFormVerw *a = Main->NewFormVerw();
    TFormVerw *b = Main->NewFormVerw();
    // Each project window's parent widget is taken as its MDI sub-window. The sequence a, b, a
    // also checks switching back to a window that was active before.
    auto *mdi = Main->findChild<QMdiArea *>();
    ASSERT_NE(mdi, nullptr);
    Main->show();
    for (TFormVerw *w : {a, b, a}) {
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        QCoreApplication::processEvents();
        EXPECT_EQ(Main->GetActiveFormVerw(), w);
    }
}

// With true as the second argument and no active window, SetDevice opens a project window, makes
// it active and hands it to the device instance.
TEST_F(FormMainTest, SetDeviceHandsItsNewWindowToTheDevice) {
    ASSERT_EQ(Main->GetActiveFormVerw(), nullptr);
    Main->Cdi()->SetCurrentDevice(Project.PanelId());
    ASSERT_TRUE(Main->SetDevice(Project.PanelId(), true));
    ASSERT_NE(Main->GetActiveFormVerw(), nullptr);
    EXPECT_EQ(Main->AktDevInst()->GetFormVerw(), Main->GetActiveFormVerw());
}

// A maximum of 0 leaves panel 2's previous text in place. With 160, the count and the maximum are
// shown joined by a slash.
TEST_F(FormMainTest, ObjectCountShowsOnlyWithAMaximum) {
    Main->StatusPanels[2]->setText("x");
    Main->UpdateObjektAnzahl(5, 0);
    EXPECT_EQ(Main->StatusPanels[2]->text(), "x");
    Main->UpdateObjektAnzahl(5, 160);
    EXPECT_EQ(Main->StatusPanels[2]->text(), "5/160");
}

TEST_F(FormMainTest, MessagesReachTheCurrentDevice) {
    ASSERT_TRUE(SetDevice(Project.PanelId()));
    EXPECT_NE(AzMsg::Send(Main->GetHandle(), AzMsg::GetRootDevice{}), nullptr);
    EXPECT_EQ(AzMsg::Send(Main->GetHandle(), AzMsg::GetRootDevice{}),
              Main->AktDevInst()->GetDevice());
    // 1127 with system 1 in the high half and 65535 in the low half: system 1, any parent.
    EXPECT_EQ(AzMsg::Send(Main->GetHandle(), AzMsg::GetDatenSatz{1, -1, 1}),
              Main->AktDevInst()->GetDatenSatz(1, -1, 1));
    // Without a device the same message answered 0, as the message-service table shows.
    EXPECT_NE(AzMsg::Send(Main->GetHandle(), AzMsg::GetDeviceParam{}), nullptr);
}

// The editor open on the panel takes the bus tool's edit event again, once alone and once after
// the bus tool created a second panel in between: the reload replaces every object of the
// device, and no node of the window may be left pointing at one that went. The window shows
// the panel again and its group levels fill when they are opened.
TEST(FormMainReload, TheOpenPanelLeavesNoNodeOnAnObjectThatWent) {
    // Each round builds its own fixture, so the second round does not see the panel created in the
    // first.
    const bool mitAnlegen[] = {false, true};
    for (const bool anlegen : mitAnlegen) {
        SCOPED_TRACE(anlegen ? "after a create" : "reopened");
        TTestFormMain f;
        // The three group addresses give the group levels something to fill once they are opened.
        for (int sub : {1, 2, 3})
            f.Project.Database().AddGroupAddress(1, 0, sub, "GA " + std::to_string(sub));
        // Oeffne opens the editor on the panel. The window it leaves active is the one the second
        // open must reuse.
        ASSERT_TRUE(f.Oeffne());
        TFormVerw *w = f.Main->GetActiveFormVerw();
        ASSERT_NE(w, nullptr);
        // The node count of this type is compared after the reload, so the reload must neither
        // drop nor duplicate those nodes.
        const int melder = AnzahlTyp(w->Tree, 6124);
        ASSERT_GT(melder, 0);
        // The second panel goes through the real create event between the two opens, as the bus
        // tool would send it.
        if (anlegen) {
            TProjectDatabase &db = f.Project.Database();
            const int32_t linie = db.AddLine(db.AddArea(2, "Bereich"), 1, "Linie");
            const int32_t neu = db.AddPanelDevice(linie, 20, "Neu");
            f.Main->Cdi()->SetCurrentDevice(neu);
            bool done = false;
            int result = 0;
            f.Main->Cdi()->OnCdiCreateDevice(&done, &result, f.Main->Cdi(), 0, neu, "");
            ASSERT_EQ(result, 1);
        }
        ASSERT_TRUE(f.Oeffne());
        ASSERT_EQ(f.Main->GetActiveFormVerw(), w);
        TDeviceInstanz *device = f.Main->AktDevInst();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(AnzahlTyp(w->Tree, 6124), melder);
        // Every node shows a live object of the device: one of its tree or of its groups.
        std::set<const TDataBasis *> lebend = {device->GetGrpAdrFolder()};
        for (const TObjektMap *map :
             {&device->GetObjekte(), &device->GetMainGroups(), &device->GetMidSubGroups()})
            for (const auto &[id, object] : *map)
                lebend.insert(object.get());
        // Walks every item of the tree. Only items that are tree nodes are checked, and each must
        // point at an address from the live set.
        const auto pruefe = [&] {
            for (QTreeWidgetItemIterator it(w->Tree); *it; ++it) {
                if (TTreeNode *node = AsNode(*it)) {
                    EXPECT_TRUE(lebend.count(node->Data())) << (*it)->text(0).toStdString();
                }
            }
        };
        pruefe();
        TTreeNode *ordner = KnotenTyp(w->Tree, TGrpAdrOrdner::Typ);
        ASSERT_NE(ordner, nullptr);
        // Expanding every item must not add top-level items, while the group folder must gain
        // children.
        const int vorher = w->Tree->topLevelItemCount();
        for (QTreeWidgetItemIterator it(w->Tree); *it; ++it)
            (*it)->setExpanded(true);
        EXPECT_EQ(w->Tree->topLevelItemCount(), vorher);
        EXPECT_GT(ordner->childCount(), 0);
        // The check runs again because expansion creates new nodes, and those must also point at
        // objects of the reloaded device.
        pruefe();
    }
}

} // namespace
