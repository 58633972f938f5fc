/*
 * Builds the plug-in's main window and runs everything it does inside one exception guard. The
 * constructor builds the multi-document area, the menus and tool bar from the data module's shared
 * actions, and the status panels, connects the timers, and then runs FormCreate. FormCreate
 * creates the bus-tool interface object and binds its handlers. Bewacht counts the depth in FTiefe
 * and shows any exception in a box. AufTiefeNull queues work in FNachher until that depth returns
 * to zero, and GuardEnd then drains the queue and schedules one queued delivery of posted
 * messages. FormDestroy is the single teardown, guarded by FDestroyed, and both CloseProgram and
 * the destructor may reach it.
 */
#include "shell/TFormMain.h"

#include "deviceinstance/TDeviceInstanz.h"
#include "deviceinstance/dialogs/TDeviceDialogeQt.h"
#include "foundation/SprTexte.h"
#include "platform/bustool/TEts2Cdi_Extended1.h"
#include "platform/bustool/TEtsEventConnection.h"
#include "platform/dialogs/InputBox.h"
#include "platform/log/Log.h"
#include "platform/win/MessageBox.h"
#include "reconstruction/E_ErrorStr.h"
#include "shell/FensterAnordnung.h"
#include "shell/QtText.h"
#include "shell/TDM.h"
#include "shell/TDrucken.h"
#include "shell/TFormVerw.h"
#include "shell/TStatusFelder.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QToolBar>

#include <cerrno>
#include <cstring>
#include <exception>

namespace {
// The status bar's panels.
constexpr std::array<int, 5> kPanelBreiten = {250, 30, 30, 30, 50};

// A menu's entries: an action, or a separator (AktionAnzahl).
using TMenuEintraege = std::initializer_list<TDM::TAktion>;
// FuelleMenu reads the value AktionAnzahl as a separator and never passes it to dm.Action.
constexpr TDM::TAktion kTrenner = TDM::AktionAnzahl;

// Adds the entries in list order, so {AExport, kTrenner, APrint} gives export, a separator line,
// then print. A separator is added only to a QMenu or QToolBar target; any other widget silently
// skips it.
void FuelleMenu(QWidget *ziel, const TDM &dm, TMenuEintraege eintraege) {
    LOG_FKT("FormMain::FuelleMenu");
    for (TDM::TAktion a : eintraege) {
        if (a == kTrenner) {
            if (auto *menu = qobject_cast<QMenu *>(ziel))
                menu->addSeparator();
            else if (auto *bar = qobject_cast<QToolBar *>(ziel))
                bar->addSeparator();
        } else {
            // The data module's one QAction goes into every menu and tool bar that lists it, so
            // its text, tool tip and enabled state show in all of them at once.
            ziel->addAction(dm.Action(a));
        }
    }
}
} // namespace

// Everything FormCreate touches (the menus, the reconstruction actions, the status panels, the
// timers) must exist before it runs at the constructor's end.
TFormMain::TFormMain(TDM &dm, const AnsiString &moduleName, TCdiFabrik fabrik, QWidget *parent)
    : QMainWindow(parent), FDM(dm), FCdiFabrik(std::move(fabrik)),
      FRegistration(std::make_unique<TMessageTargetRegistration>(this)), FMarken(dm.IniFile),
      FModulName(moduleName) {
    LOG_FKT("TFormMain::TFormMain");
    setObjectName("FormMain");
    MdiArea = new QMdiArea(this);
    setCentralWidget(MdiArea);
    // A click on a project window makes it the active one, as the window system told the
    // original's child windows; the one left closes its cell editor.
    QObject::connect(MdiArea, &QMdiArea::subWindowActivated, this,
                     [this, vorher = QPointer<QMdiSubWindow>()](QMdiSubWindow *sub) mutable {
                         // Activating the same sub-window again produces no deactivate/activate
                         // pair.
                         if (vorher == sub)
                             return;
                         // A sub-window whose widget is not a TFormVerw yields null here and
                         // simply gets no call.
                         auto *alt = vorher ? dynamic_cast<TFormVerw *>(vorher->widget()) : nullptr;
                         auto *neu = sub ? dynamic_cast<TFormVerw *>(sub->widget()) : nullptr;
                         // The new window is recorded before the handlers run, so an activation
                         // signal raised from inside them is compared against it.
                         vorher = sub;
                         // The old window is deactivated before the new one activates, in one
                         // guard. If FormDeactivate throws, the new window's FormActivate is
                         // skipped.
                         Bewacht("TFormVerw::FormActivate", [alt, neu] {
                             if (alt)
                                 alt->FormDeactivate();
                             if (neu)
                                 neu->FormActivate();
                         });
                     });
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    // A single shot of 1 ms fires on the first pass of the event loop after FormCreate starts it.
    Timer1.setInterval(1);
    Timer1.setSingleShot(true);
    // This timer repeats: every FCloseTimeOut milliseconds (1800000, thirty minutes) once
    // FormCreate starts it.
    TimerTimeoutClose.setInterval(FCloseTimeOut);
    TimerOpenPreview.setInterval(1);
    TimerOpenPreview.setSingleShot(true);
    QObject::connect(&Timer1, &QTimer::timeout, this,
                     [this] { Bewacht("TFormMain::Timer1Timer", [this] { Timer1Timer(); }); });
    // Each tick that arrives while a guard runs queues one more entry in FNachher instead of
    // running.
    QObject::connect(&TimerTimeoutClose, &QTimer::timeout, this, [this] {
        AufTiefeNull("TFormMain::TimerTimeoutCloseTimer", [this] { TimerTimeoutCloseTimer(); });
    });
    QObject::connect(&TimerOpenPreview, &QTimer::timeout, this,
                     [this] { Bewacht("TFormMain::OpenPreview", [this] { OpenPreview(); }); });
    // The application-wide filter is needed to see qApp's ApplicationStateChange; the destructor
    // removes it first.
    qApp->installEventFilter(this);
    FormCreate();
}

TFormMain::~TFormMain() {
    LOG_FKT("TFormMain::~TFormMain");
    // Removed first so that no application state event reaches a window already being torn down.
    qApp->removeEventFilter(this);
    // The area deactivates its windows while the base class deletes it: this is no main window
    // by then.
    MdiArea->disconnect(this);
    // Does nothing here if CloseProgram already ran FormDestroy.
    FormDestroy();
    // Clears the callback FormCreate installed, which captures this, so a message posted later no
    // longer schedules a delivery on a destroyed window.
    SetPostedMessageNotifier({});
}

AnsiString TFormMain::ModuleNameFromArgs(int argc, const char *const *argv) {
    LOG_FKT("TFormMain::ModuleNameFromArgs");
    // "prog X" gives "X"; without an argument, or with a null argv[1], the result is empty and
    // FormCreate asks for the name in an input box.
    return argc > 1 && argv[1] ? AnsiString(argv[1]) : AnsiString();
}

void TFormMain::BuildMenus() {
    LOG_FKT("TFormMain::BuildMenus");
    QMenuBar *bar = menuBar();
    // The titles given here are placeholders; LadeTexte replaces every menu's title with its
    // language text.
    MDatei = bar->addMenu("MDatei");
    FuelleMenu(MDatei, FDM,
               {TDM::AExport, TDM::AImport, kTrenner, TDM::APrint, TDM::APrintPreview, kTrenner,
                TDM::AAutoSave, TDM::ARestoreSaveCopy, kTrenner, TDM::AVerwerfen, TDM::ABeenden});
    MProjektierung = bar->addMenu("MProjektierung");
    FuelleMenu(MProjektierung, FDM,
               {TDM::AMelderHinzufuegen, TDM::AMelderLoeschen, kTrenner, TDM::AMelderKopieren,
                TDM::AMelderEinfuegen, kTrenner, TDM::AEreignisspeicherAuslesen, TDM::ASetDateTime,
                kTrenner, TDM::AProjektierungsfenster, kTrenner, TDM::AExpandAll, TDM::ACollapseAll,
                kTrenner, TDM::AExpand, TDM::ACollapse, kTrenner, TDM::ADefault});
    MEinstellung = bar->addMenu("MEinstellung");
    FuelleMenu(MEinstellung, FDM, {TDM::AOption, TDM::ASprache});
    M_Rekonstruktion = bar->addMenu("M_Rekonstruktion");
    // Filled directly instead of through FuelleMenu because the three actions are kept in members
    // whose visibility FormCreate sets.
    M_ReconstructDevice = FDM.Action(TDM::AReconstructDevice);
    M_Rekonstruktion->addAction(M_ReconstructDevice);
    M_Rekonstruktion->addSeparator();
    M_ReadDeviceImage = FDM.Action(TDM::AReadDeviceImage);
    M_ReconstructDeviceImage = FDM.Action(TDM::AReconstructDeviceImage);
    M_Rekonstruktion->addAction(M_ReadDeviceImage);
    M_Rekonstruktion->addAction(M_ReconstructDeviceImage);
    // MTool gets no entries here.
    MTool = bar->addMenu("MTool");
    MFenster = bar->addMenu("MFenster");
    FuelleMenu(MFenster, FDM,
               {TDM::AUeberlappend, TDM::ANebeneinander, TDM::AUebereinander, TDM::ASymbole});
    MHilfe = bar->addMenu("MHilfe");
    FuelleMenu(MHilfe, FDM, {TDM::AQuickHelp, TDM::ADeviceHelp, kTrenner, TDM::AAbout});
}

void TFormMain::BuildToolBar() {
    LOG_FKT("TFormMain::BuildToolBar");
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    FuelleMenu(ToolBar1, FDM,
               {TDM::APrintPreview, TDM::APrint, TDM::AAutoSave, kTrenner, TDM::AExpandAll,
                TDM::ACollapseAll, kTrenner, TDM::AMelderHinzufuegen, TDM::AMelderLoeschen,
                kTrenner, TDM::AMelderKopieren, TDM::AMelderEinfuegen});
}

void TFormMain::BuildStatusBar() {
    LOG_FKT("TFormMain::BuildStatusBar");
    // The five widths give five panels, matching the five labels of StatusPanels. Changing one
    // count without the other would leave the loop below out of step with the panels.
    auto *felder = new TStatusFelder({kPanelBreiten.begin(), kPanelBreiten.end()}, this);
    felder->setObjectName("StatusPanels");
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = felder->Feld(i);
        StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    }
    // Stretch factor 1 lets the panel row take the status bar's free width.
    statusBar()->addWidget(felder, 1);
}

void TFormMain::FormCreate() {
    LOG_FKT("TFormMain::FormCreate");
    FAktDevInst = nullptr;
    FExportExt = "azx";
    FProjectExt = "azp";
    FDrucken.reset();
    FLastDeletedDeviceId = -1;
    GetRegData();
    // The window starts minimized and hidden; Timer1's first tick hides it again once the event
    // loop runs.
    setWindowState(Qt::WindowMinimized);
    hide();
    Timer1.start();
    // The handle goes into the data module before the dialogs and the interface object are made
    // with it.
    FDM.MainWindowHandle = GetHandle();
    M_Rekonstruktion->menuAction()->setVisible(true);
    M_Rekonstruktion->setEnabled(true);
    M_ReconstructDevice->setVisible(true);
    // The reconstruction's commands stay disabled until the reconstruction binds them.
    M_ReadDeviceImage->setVisible(FMenueReadAndReconstructDeviceImage);
    M_ReconstructDeviceImage->setVisible(FMenueReadAndReconstructDeviceImage);
    LadeTexte();
    BindBefehle();
    // A modal dialog like the others: where nobody sees it, it is cancelled (an empty name).
    if (FModulName.empty())
        FModulName = InputBox("Devicetype", "Devicetype", "");
    FDialoge = std::make_unique<TDeviceDialogeQt>(this);
    // A factory given to the constructor wins. Otherwise the default interface object gets the
    // same window handle and module name.
    FCdi = FCdiFabrik ? FCdiFabrik(GetHandle(), FModulName)
                      : std::make_unique<TEts2Cdi_Extended1>(GetHandle(), FModulName, false);
    // The bindings follow the creation of FCdi and the dialogs they work with.
    BindEvents();
    BindVerlassen();
    BindAutoSave();
    // Autosave ticks go through AufTiefeNull, so they never run inside another handler's guard.
    FDM.OnAutoSave = [this] {
        AufTiefeNull("TFormMain::TimerAutoSaveTimer", [this] { TimerAutoSaveTimer(); });
    };
    // Each posted message now schedules a delivery; PlaneZustellung keeps it to one queued
    // delivery at a time.
    SetPostedMessageNotifier([this] { PlaneZustellung(); });
    FCloseTimeOut = 1800000;
    TimerTimeoutClose.setInterval(FCloseTimeOut);
    TimerTimeoutClose.start();
}

void TFormMain::FormDestroy() {
    LOG_FKT("TFormMain::FormDestroy");
    if (FDestroyed)
        return;
    // Set first, so a second call (the destructor after CloseProgram) returns at once.
    FDestroyed = true;
    // Timers and autosave stop before the objects they work on are released.
    Timer1.stop();
    TimerTimeoutClose.stop();
    TimerOpenPreview.stop();
    FDM.StartTimerAutoSave(false);
    FDM.OnAutoSave = nullptr;
    // Only disabled, not deleted: the notifier is a Qt child of this window and is freed with it.
    if (FNotifier)
        FNotifier->setEnabled(false);
    // The current-instance pointer is cleared and the windows let go before the map deletes the
    // instances they point into. The instances are deleted before FCdi is reset.
    FAktDevInst = nullptr;
    FensterLoesen();
    FDeviceInstanzen.clear();
    FCdi.reset();
    FDrucken.reset();
    FFormVerwList.clear();
    FAktivFormVerw = nullptr;
    CloseLogFkt();
}

void TFormMain::SetDeviceDialoge(std::unique_ptr<TDeviceDialoge> dialoge) {
    LOG_FKT("TFormMain::SetDeviceDialoge");
    FDialoge = std::move(dialoge);
}

void TFormMain::Timer1Timer() {
    LOG_FKT("TFormMain::Timer1Timer");
    Timer1.stop();
    HideMainWindow();
    // Armed only now, so that no early event's window is hidden by this tick.
    if (FCdi && FCdi->Events() && !FNotifier) {
        FNotifier = new QSocketNotifier(FCdi->Events()->Fd(), QSocketNotifier::Read, this);
        QObject::connect(FNotifier, &QSocketNotifier::activated, this,
                         [this] { EventsReadable(); });
    }
}

void TFormMain::EventsReadable() {
    LOG_FKT("TFormMain::EventsReadable");
    if (FTiefe > 0) {
        // A handler's modal loop: the events wait in the connection until it ends.
        FNotifier->setEnabled(false);
        AufTiefeNull("TFormMain::EventsReadable", [this] {
            if (FNotifier && !FDestroyed)
                FNotifier->setEnabled(true);
        });
        return;
    }
    // If ReadAvailable throws, the box is shown and weiter stays true, so watching goes on. If it
    // returns false or there is no connection, watching stops, and nothing here turns it on again.
    bool weiter = true;
    Bewacht("TFormMain::EventsReadable", [&] {
        TEtsEventConnection *events = FCdi ? FCdi->Events() : nullptr;
        weiter = events && events->ReadAvailable();
    });
    if (!weiter && FNotifier)
        FNotifier->setEnabled(false);
}

void TFormMain::FormActivate() {
    LOG_FKT("TFormMain::FormActivate");
    // FMainState 2 means maximized; any other value restores the normal state.
    setWindowState(FMainState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    if (FAktivFormVerw)
        FAktivFormVerw->ZeigeMeldeFenster();
}

void TFormMain::FormClose() {
    LOG_FKT("TFormMain::FormClose");
}

bool TFormMain::FormCloseQuery() {
    LOG_FKT("TFormMain::FormCloseQuery");
    return true;
}

void TFormMain::FormResize() {
    LOG_FKT("TFormMain::FormResize");
}

void TFormMain::OpenPreview() {
    LOG_FKT("TFormMain::OpenPreview");
}

void TFormMain::LadeTexte() {
    LOG_FKT("TFormMain::LadeTexte");
    // Each pair maps a menu or action to a text id passed to SprText; the shared actions carry
    // their tool tips into both the menus and the tool bar.
    const std::pair<QMenu *, int> menus[] = {{MDatei, 9163},       {MProjektierung, 9179},
                                             {MEinstellung, 9165}, {MFenster, 9168},
                                             {MTool, 9187},        {MHilfe, 9170}};
    for (const auto &[menu, id] : menus)
        menu->setTitle(ToQString(SprText(id)));
    M_Rekonstruktion->setTitle(ToQString(SprText(24248)));
    FDM.Action(TDM::AAbout)->setText(ToQString(SprText(9157)));
    const std::pair<TDM::TAktion, int> hints[] = {
        {TDM::APrintPreview, 9142},    {TDM::APrint, 9143},
        {TDM::AAutoSave, 9144},        {TDM::AExpandAll, 9146},
        {TDM::ACollapseAll, 9145},     {TDM::AMelderHinzufuegen, 11159},
        {TDM::AMelderLoeschen, 11158}, {TDM::AMelderKopieren, 11160},
        {TDM::AMelderEinfuegen, 11157}};
    for (const auto &[aktion, id] : hints)
        FDM.Action(aktion)->setToolTip(ToQString(SprText(id)));
    FDM.Action(TDM::ASprache)->setEnabled(true);
}

int TFormMain::ShowMessageBox(const AnsiString &text, const AnsiString &caption, unsigned flags) {
    LOG_FKT("TFormMain::ShowMessageBox");
    return MessageBox(GetHandle(), text, caption, flags);
}

void TFormMain::DisplayLastError(const AnsiString &caption) {
    LOG_FKT("TFormMain::DisplayLastError");
    // errno is copied at once, before any call can change it. A value of 0 shows no box; any other
    // code shows its system text.
    const int code = errno;
    if (code == 0)
        return;
    ShowMessageBox(std::strerror(code), caption, MB_ICONINFORMATION);
}

void TFormMain::UpdateObjektAnzahl(int count, int maximum) {
    LOG_FKT("TFormMain::UpdateObjektAnzahl");
    // (3, 10) shows "3/10" in the third panel. A maximum of 0 or below leaves the panel's text
    // unchanged.
    if (maximum > 0)
        StatusPanels[2]->setText(QString("%1/%2").arg(count).arg(maximum));
}

void TFormMain::CreateGroupAddressNodes(TDataBasis *main, TDataBasis *middle, TDataBasis *sub) {
    LOG_FKT("TFormMain::CreateGroupAddressNodes");
    // Every project window gets the nodes; only the active one is told it is active.
    for (TFormVerw *w : FFormVerwList)
        w->CreateGroupAddressNodes(main, middle, sub, w == FAktivFormVerw);
}

void TFormMain::HideMainWindow() {
    LOG_FKT("TFormMain::HideMainWindow");
    hide();
}

void TFormMain::ShowMainWindow() {
    LOG_FKT("TFormMain::ShowMainWindow");
    // The state is set again after showNormal because showNormal leaves the maximized state; with
    // FMainState 2 the window ends maximized after AufDenBildschirm has placed it.
    setWindowState(FMainState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    showNormal();
    // Shown, the window has its frame: the frame too stays on the screen.
    AufDenBildschirm(*this);
    update();
    if (FMainState == 2)
        setWindowState(Qt::WindowMaximized);
}

void TFormMain::TimeOutStart(int code, int time) {
    LOG_FKT("TFormMain::TimeOutStart");
    FTimeOutCode = code;
    if (time <= 0)
        time = FDefaultTimeOut;
}

void TFormMain::TimeOutStop() {
    LOG_FKT("TFormMain::TimeOutStop");
}

// The floating quick-help window is a window of its own: it follows the program's state.
void TFormMain::ApplicationMinimize() {
    LOG_FKT("TFormMain::ApplicationMinimize");
    // The check matters because changeEvent calls this method after a minimize; setting the state
    // again unconditionally would re-enter it.
    if (!(windowState() & Qt::WindowMinimized))
        setWindowState(Qt::WindowMinimized);
    if (FAktivFormVerw)
        FAktivFormVerw->VerbergeMeldeFenster();
}

void TFormMain::ApplicationRestore() {
    LOG_FKT("TFormMain::ApplicationRestore");
    if (FAktivFormVerw)
        FAktivFormVerw->HebeMeldeFenster();
}

void TFormMain::ApplicationActivate() {
    LOG_FKT("TFormMain::ApplicationActivate");
    if (FAktivFormVerw)
        FAktivFormVerw->ZeigeMeldeFenster();
}

void TFormMain::ApplicationDeactivate() {
    LOG_FKT("TFormMain::ApplicationDeactivate");
    if (FAktivFormVerw)
        FAktivFormVerw->ZeigeMeldeFenster();
}

void TFormMain::CloseProgram() {
    LOG_FKT("TFormMain::CloseProgram");
    // Set first: closeEvent then accepts, and GuardEnd stops draining queued work. exit(0) makes
    // the event loop return, and the Qt objects are deleted later with the window.
    FBeendet = true;
    FormDestroy();
    hide();
    QCoreApplication::exit(0);
}

void TFormMain::closeEvent(QCloseEvent *event) {
    LOG_FKT("TFormMain::closeEvent");
    // Only a program that is ending, or already torn down, lets the window close for real.
    if (FBeendet || FDestroyed) {
        event->accept();
        return;
    }
    // The close box asks like the window system's close message; the window stays.
    event->ignore();
    Bewacht("TFormMain::closeEvent", [this] { SendMessage(GetHandle(), WM_CLOSE, 0, 0); });
}

void TFormMain::changeEvent(QEvent *event) {
    LOG_FKT("TFormMain::changeEvent");
    QMainWindow::changeEvent(event);
    // Runs only on the change that made this window active, not on the one that deactivated it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Bewacht("TFormMain::FormActivate", [this] { FormActivate(); });
    if (event->type() == QEvent::WindowStateChange) {
        // On X11 the program is minimized and restored through its main window.
        const bool vorher =
            static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
        const bool jetzt = windowState() & Qt::WindowMinimized;
        // Only the edges count: minimized from not minimized, or the reverse. A state change that
        // keeps the minimized flag calls neither handler.
        if (jetzt && !vorher)
            Bewacht("TFormMain::ApplicationMinimize", [this] { ApplicationMinimize(); });
        else if (vorher && !jetzt)
            Bewacht("TFormMain::ApplicationRestore", [this] { ApplicationRestore(); });
    }
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event) {
    LOG_FKT("TFormMain::eventFilter");
    if (watched == qApp && event->type() == QEvent::ApplicationStateChange) {
        switch (qApp->applicationState()) {
        case Qt::ApplicationActive:
            Bewacht("TFormMain::ApplicationActivate", [this] { ApplicationActivate(); });
            break;
        case Qt::ApplicationInactive:
            Bewacht("TFormMain::ApplicationDeactivate", [this] { ApplicationDeactivate(); });
            break;
        // A hidden application is treated like a minimized one.
        case Qt::ApplicationHidden:
            Bewacht("TFormMain::ApplicationMinimize", [this] { ApplicationMinimize(); });
            break;
        default:
            break;
        }
    }
    // The filter never consumes an event; it only watches.
    return QMainWindow::eventFilter(watched, event);
}

bool TFormMain::Bewacht(const char *name, const std::function<void()> &work) {
    LOG_FKT("TFormMain::Bewacht");
    // The depth rises before the work and GuardEnd always lowers it, since every exception is
    // caught here.
    ++FTiefe;
    bool ok = true;
    try {
        work();
    } catch (const std::exception &e) {
        ok = false;
        ShowException(name, e.what());
    } catch (const E_ErrorStr &e) {
        // The read-out's failure has no base class: caught by its type for its text.
        ok = false;
        ShowException(name, e.Message.c_str());
    } catch (...) {
        ok = false;
        // An exception of unknown type has no text; ShowException then uses the guard's name.
        ShowException(name, nullptr);
    }
    GuardEnd();
    return ok;
}

void TFormMain::ShowException(const char *name, const char *what) {
    LOG_FKT("TFormMain::ShowException");
    try {
        // With no text, the name serves as both message and caption: a throw of an int inside
        // Bewacht("TFormMain::closeEvent", ...) shows "TFormMain::closeEvent" twice.
        MessageBox(GetHandle(), what ? AnsiString(what) : AnsiString(name), name, MB_ICONERROR);
    } catch (...) {
        // A box that cannot be shown leaves nothing more to tell.
    }
}

void TFormMain::GuardEnd() {
    LOG_FKT("TFormMain::GuardEnd");
    --FTiefe;
    // Runs queued work first in, first out, and only at depth 0. Each item gets its own guard,
    // whose GuardEnd drains whatever that work queued in turn.
    while (FTiefe == 0 && !FNachher.empty() && !FBeendet) {
        // The front entry is moved out and erased before it runs, so work it queues is appended
        // after it and never run twice.
        auto [name, work] = std::move(FNachher.front());
        FNachher.erase(FNachher.begin());
        Bewacht(name, work);
    }
    // After the queue is empty and the depth is zero, any messages posted meanwhile get their
    // delivery scheduled.
    if (FTiefe == 0 && !FBeendet && PostedMessageCount() > 0)
        PlaneZustellung();
}

void TFormMain::PlaneZustellung() {
    LOG_FKT("TFormMain::PlaneZustellung");
    // One queued delivery at a time: it takes everything that waits.
    if (FZustellungGeplant)
        return;
    FZustellungGeplant = true;
    // The queued connection runs the delivery from the event loop, outside the current call stack
    // and its guards.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before delivering, so a message posted during the delivery schedules a new
            // one.
            FZustellungGeplant = false;
            DeliverPosted();
        },
        Qt::QueuedConnection);
}

void TFormMain::AufTiefeNull(const char *name, std::function<void()> work) {
    LOG_FKT("TFormMain::AufTiefeNull");
    // With no guard running, the work runs at once inside its own guard.
    if (FTiefe == 0) {
        Bewacht(name, work);
        return;
    }
    FNachher.emplace_back(name, std::move(work));
}

void TFormMain::DeliverPosted() {
    LOG_FKT("TFormMain::DeliverPosted");
    if (FBeendet)
        return;
    if (FTiefe > 0)
        return; // the guard's end schedules it again
    // Running inside a guard means its GuardEnd schedules another delivery if messages remain.
    Bewacht("TFormMain::DeliverPostedMessages", [] { DeliverPostedMessages(); });
}
