// The program's progress form with the real main window: its cancel button hands back the code
// the progress was started with, and whoever that code names stops. Adding detectors on the
// demo panel, with the real count dialog and the real progress form, cancelled after three by
// the button or Escape, and not by Return. The keys on the progress form and the bus tool's
// meter: Return changes nothing, Escape and the frame's close do what the cancel button does,
// and neither form leaves the screen while its work goes on. The boxes that report the end of
// an image read-out or a template import (failed ones too) show with no progress form left on
// screen.
#include "TTestFormMain.h"
#include "TestHilfen.h"

#include "deviceinstance/TDeviceInstanzAz.h"
#include "deviceinstance/dialogs/TDeviceDialogeQt.h"
#include "deviceinstance/dialogs/TDlgMelderHinzufuegen.h"
#include "foundation/SprTexte.h"
#include "foundation/TDatenStruktur.h"
#include "platform/bustool/TEtsMeter.h"
#include "platform/dialogs/DlgProgressGuard.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/win/MessageBox.h"
#include "shell/ProgrammDialoge.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program's meter and progress form for the test's lifetime; the tests' handlers (none)
// afterwards.
struct TProgrammFortschritt {
    explicit TProgrammFortschritt(HWND main)
        : Fortschritt(SetDlgProgressHandler(nullptr)), Meter(SetEtsMeterFactory(nullptr)) {
        InstallProgrammDialoge(main);
    }
    ~TProgrammFortschritt() {
        SetDlgProgressHandler(std::move(Fortschritt));
        SetEtsMeterFactory(std::move(Meter));
    }
    TDlgProgressHandler Fortschritt;
    TEtsMeterFactory Meter;
};

// A key as a person presses it on a shown form: to its window, where the focus is.
void Taste(QWidget &form, Qt::Key key) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.windowHandle(), key);
}

// What the user does on a form: the cancel button clicked, a key pressed, the frame closed.
using THandlung = std::function<void(QDialog &form, QPushButton &abbrechen)>;
const THandlung kKlick = [](QDialog &, QPushButton &abbrechen) {
    QTest::mouseClick(&abbrechen, Qt::LeftButton);
};
THandlung MitTaste(Qt::Key key) {
    return [key](QDialog &form, QPushButton &) { Taste(form, key); };
}
const THandlung kSchliessen = [](QDialog &form, QPushButton &) { form.close(); };

// The user acts on the shown progress form once its bar has reached the position.
class THandlungBeiPosition : public QObject {
public:
    THandlungBeiPosition(int position, THandlung handlung)
        : FPosition(position), FHandlung(std::move(handlung)) {
        qApp->installEventFilter(this);
    }
    ~THandlungBeiPosition() override { qApp->removeEventFilter(this); }
    int Klicks = 0;
    QPointer<TDlgProgressForm> Form; // the last one shown

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *form = dynamic_cast<TDlgProgressForm *>(watched);
        if (!form || event->type() != QEvent::Show)
            return false;
        Form = form;
        connect(form->Balken, &QProgressBar::valueChanged, form, [this, form](int value) {
            if (value == FPosition && Klicks == 0) {
                ++Klicks;
                FHandlung(*form, *form->Abbrechen);
            }
        });
        return false;
    }

private:
    int FPosition;
    THandlung FHandlung;
};

class FormMainFortschritt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(F.Oeffne());
        W = F.Main->GetActiveFormVerw();
        ASSERT_NE(W, nullptr);
        W->FormActivate();
        DeliverPostedMessages();
        Device = dynamic_cast<TDeviceInstanzAz *>(F.Main->AktDevInst());
        ASSERT_NE(Device, nullptr);
    }
    TTestFormMain F;
    TFormVerw *W = nullptr;
    TDeviceInstanzAz *Device = nullptr;
};

// The cancel clicked or Escape pressed at the third detector stops the adding there; Return
// (meant for the count dialog, pressed twice) adds all ten.
TEST_F(FormMainFortschritt, TheAddingStopsAtTheCancelOrEscapeButNotAtReturn) {
    F.Main->SetDeviceDialoge(std::make_unique<TDeviceDialogeQt>(F.Main.get()));
    TProgrammFortschritt programm(F.Main->GetHandle());
    TTreeNode *bereich = KnotenTyp(W->Tree, 6127);
    ASSERT_NE(bereich, nullptr);
    W->Tree->setCurrentItem(bereich);
    DeliverPostedMessages();
    struct TFall {
        const char *Name;
        THandlung Handlung;
        int Neu; // detectors added
    };
    const TFall faelle[] = {{"the cancel clicked", kKlick, 3},
                            {"Escape", MitTaste(Qt::Key_Escape), 3},
                            {"Return", MitTaste(Qt::Key_Return), 10}};
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        const int vorher = Device->GetAnzahlMelder();
        const int kinder = bereich->childCount();
        TModalDriverScope zehn([](TModalDialog &d) {
            auto *dialog = dynamic_cast<TDlgMelderHinzufuegen *>(&d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            dialog->SpinEditAnzahlMelder->setValue(10);
            dialog->BtnOk->click();
            return dialog->ModalResult();
        });
        // Two steps a detector: at 6 the third one is made.
        THandlungBeiPosition nutzer(6, f.Handlung);
        ASSERT_TRUE(F.DM->Execute(TDM::AMelderHinzufuegen));
        DeliverPostedMessages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(zehn.Count(), 1);
        EXPECT_EQ(nutzer.Klicks, 1);
        EXPECT_EQ(Device->GetAnzahlMelder(), vorher + f.Neu);
        EXPECT_EQ(bereich->childCount(), kinder + f.Neu) << "the tree shows them";
        EXPECT_FALSE(Device->GetMelderHinzufuegenAbbrechen()) << "cleared when the adding ends";
        EXPECT_FALSE(F.Main->ProgressAbbruch()) << "the main window's own progress is not meant";
        EXPECT_EQ(AktuellerFortschritt(), nullptr) << "the progress is closed";
        EXPECT_TRUE(nutzer.Form.isNull()) << "and its form gone";
        EXPECT_TRUE(F.Boxen.Boxes().empty()) << (F.BoxTexte().empty() ? "" : F.BoxTexte()[0]);
    }
}

// Each progress's cancel, clicked on the form, reaches the main window with its code: the
// main window's abort (which also closes the form) for a progress without a code and for the
// codes but 3, the adding's flag for 3 (the adding closes its form itself).
TEST(FormMainAbbruchCode, TheCancelBringsBackTheCodeTheProgressWasStartedWith) {
    struct TFall {
        int Code;
        bool MelderAbbruch;
        bool HauptAbbruch;
    };
    const TFall faelle[] = {
        {AzMsg::kAbbruchNichts, false, true},
        {AzMsg::kAbbruchFortschritt, false, true},
        {AzMsg::kAbbruchImport, false, true},
        {AzMsg::kAbbruchMelderHinzufuegen, true, false},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Code);
        TTestFormMain haupt;
        ASSERT_TRUE(haupt.Oeffne());
        auto *device = dynamic_cast<TDeviceInstanzAz *>(haupt.Main->AktDevInst());
        ASSERT_NE(device, nullptr);
        TProgrammFortschritt programm(haupt.Main->GetHandle());
        QPointer<TDlgProgressForm> gezeigt;
        {
            TDlgProgressGuard progress("Bitte warten", "", 4, haupt.Main.get(), true, f.Code);
            progress.Next();
            TDlgProgressForm *form = AktuellerFortschritt();
            ASSERT_NE(form, nullptr);
            gezeigt = form;
            QTest::mouseClick(form->Abbrechen, Qt::LeftButton);
            EXPECT_EQ(device->GetMelderHinzufuegenAbbrechen(), f.MelderAbbruch);
            EXPECT_EQ(haupt.Main->ProgressAbbruch(), f.HauptAbbruch);
            EXPECT_EQ(AktuellerFortschritt() == nullptr, f.HauptAbbruch);
        }
        EXPECT_EQ(AktuellerFortschritt(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gezeigt.isNull()) << "the form is gone";
    }
}

// What the user does on the progress form, for the main window's own progress (which the main
// window stops, and the form with it) and for the adding's (whose flag the adding reads; its
// form shows until the adding ends it). Return and Enter, meant for a box before, change
// nothing; Escape and the frame's close do what the button does. No form leaves the screen
// while its work goes on.
TEST(FormMainAbbruchTaste, ReturnChangesNothingEscapeAndCloseCancelAsTheButton) {
    struct TFall {
        const char *Name;
        THandlung Handlung;
        int Code;
        bool MelderAbbruch;
        bool HauptAbbruch;
    };
    const TFall faelle[] = {
        {"Return", MitTaste(Qt::Key_Return), AzMsg::kAbbruchNichts, false, false},
        {"Enter, adding", MitTaste(Qt::Key_Enter), AzMsg::kAbbruchMelderHinzufuegen, false, false},
        {"Escape", MitTaste(Qt::Key_Escape), AzMsg::kAbbruchNichts, false, true},
        {"Escape, adding", MitTaste(Qt::Key_Escape), AzMsg::kAbbruchMelderHinzufuegen, true, false},
        {"close", kSchliessen, AzMsg::kAbbruchFortschritt, false, true},
        {"close, adding", kSchliessen, AzMsg::kAbbruchMelderHinzufuegen, true, false},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        TTestFormMain haupt;
        ASSERT_TRUE(haupt.Oeffne());
        auto *device = dynamic_cast<TDeviceInstanzAz *>(haupt.Main->AktDevInst());
        ASSERT_NE(device, nullptr);
        TProgrammFortschritt programm(haupt.Main->GetHandle());
        TDlgProgressGuard progress("Bitte warten", "", 4, haupt.Main.get(), true, f.Code);
        progress.Next();
        TDlgProgressForm *form = AktuellerFortschritt();
        ASSERT_NE(form, nullptr);
        const QPointer<TDlgProgressForm> gezeigt = form;
        f.Handlung(*form, *form->Abbrechen);
        EXPECT_EQ(device->GetMelderHinzufuegenAbbrechen(), f.MelderAbbruch);
        EXPECT_EQ(haupt.Main->ProgressAbbruch(), f.HauptAbbruch);
        if (f.HauptAbbruch) {
            EXPECT_EQ(AktuellerFortschritt(), nullptr) << "the main window stopped it";
        } else {
            EXPECT_EQ(AktuellerFortschritt(), form) << "the work goes on";
            ASSERT_FALSE(gezeigt.isNull());
            EXPECT_TRUE(form->isVisible()) << "and its form shows";
        }
    }
}

// The bus tool's meter: Return and Enter change nothing; Escape and the frame's close ask the
// work to stop as the button does, and the meter stays until the work closes it.
TEST(EtsMeterTaste, ReturnChangesNothingEscapeAndCloseAskToStopAsTheButton) {
    struct TFall {
        const char *Name;
        THandlung Handlung;
        bool Abbruch;
    };
    const TFall faelle[] = {{"the cancel clicked", kKlick, true},
                            {"Return", MitTaste(Qt::Key_Return), false},
                            {"Enter", MitTaste(Qt::Key_Enter), false},
                            {"Escape", MitTaste(Qt::Key_Escape), true},
                            {"close", kSchliessen, true}};
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        TEtsMeterForm meter(nullptr);
        meter.SetPosition(40);
        f.Handlung(meter, *meter.Abbrechen);
        EXPECT_EQ(meter.AbortRequested(), f.Abbruch);
        EXPECT_TRUE(meter.isVisible()) << "the work closes the meter";
    }
}

// Each box records whether a progress form still showed; a question is answered Yes.
struct TBoxMitFortschritt {
    AnsiString Text;
    bool FortschrittSichtbar;
};
class TBoxenMitFortschritt {
public:
    TBoxenMitFortschritt() {
        FVorher = SetMessageBoxHandler(
            [this](HWND, const AnsiString &text, const AnsiString &, unsigned style) {
                bool sichtbar = false;
                for (QWidget *w : QApplication::topLevelWidgets())
                    sichtbar = sichtbar || (dynamic_cast<TDlgProgressForm *>(w) && w->isVisible());
                Boxen.push_back({text, sichtbar});
                return (style & 0x0F) == MB_YESNO ? IDYES : IDOK;
            });
    }
    ~TBoxenMitFortschritt() { SetMessageBoxHandler(std::move(FVorher)); }
    std::vector<TBoxMitFortschritt> Boxen;

private:
    TMessageBoxHandler FVorher;
};

TEST_F(FormMainFortschritt, TheBoxesThatReportTheEndShowWithNoProgressLeft) {
    const std::filesystem::path ordner = F.Project.Dir() / "ende";
    std::filesystem::create_directories(ordner);
    const std::string vorlage = (ordner / "vorlage.azx").string();
    // The template to import, written before the program's forms are in place.
    {
        TModalDriverScope driver(WaehleDatei(vorlage));
        F.Main->Export();
    }
    ASSERT_TRUE(std::filesystem::exists(vorlage));
    // The same template with a record of no object as the wired detector's first child: the
    // import's alignment ends with "Object not found.", the import with its failure box.
    const std::string kaputt = (ordner / "kaputt.azx").string();
    {
        std::ifstream in(vorlage, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        TDatenStruktur leer;
        leer.Handle = 9000;
        leer.Typ = 1;
        leer.Parent = 60; // "Verdrahteter Melder-Eingang Alarmzentrale"
        leer.System = 1;
        const size_t ende = text.find("</DB>");
        ASSERT_NE(ende, std::string::npos);
        ASSERT_NE(text.find("\n60,"), std::string::npos) << "the wired detector";
        text.insert(ende, leer.GetDatensatzZeile() + "\r\n");
        std::ofstream(kaputt, std::ios::binary) << text;
    }

    struct TFall {
        const char *Name;
        std::string Datei; // named in the file dialog
        int Fehlversuche;  // bus reads that fail from the start
        std::function<void()> Befehl;
        AnsiString Ende;       // part of the last box's text
        AnsiString Dabei = {}; // part of an earlier box's text (empty: none asked for)
    };
    const auto auslesen = [this] {
        AnsiString datei;
        F.Main->ReadDeviceImage(true, datei);
    };
    const TFall faelle[] = {
        {"image read-out", (ordner / "bild").string(), 0, auslesen, SprText(24220)},
        // Every attempt at the first read fails: the identification's error box ends it.
        {"failed read-out", (ordner / "fehl").string(), 3, auslesen, "EibReadMemBlock"},
        {"template import", vorlage, 0, [this] { F.Main->Import(); }, SprText(9148)},
        {"failed template import", kaputt, 0, [this] { F.Main->Import(); }, SprText(9149),
         SprText(9092)},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        TProgrammFortschritt programm(F.Main->GetHandle());
        TBoxenMitFortschritt boxen;
        TModalDriverScope driver(WaehleDatei(f.Datei));
        if (f.Fehlversuche > 0)
            F.Project.Database().InjectFailure("EibReadMemBlock", f.Fehlversuche);
        f.Befehl();
        ASSERT_FALSE(boxen.Boxen.empty());
        EXPECT_NE(boxen.Boxen.back().Text.find(f.Ende), AnsiString::npos)
            << boxen.Boxen.back().Text;
        bool dabei = f.Dabei.empty();
        for (const TBoxMitFortschritt &box : boxen.Boxen) {
            EXPECT_FALSE(box.FortschrittSichtbar) << box.Text;
            dabei = dabei || box.Text.find(f.Dabei) != AnsiString::npos;
        }
        EXPECT_TRUE(dabei) << f.Dabei;
        DeliverPostedMessages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
