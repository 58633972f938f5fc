#include "shell/ProgrammDialoge.h"

#include "platform/log/Log.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/vcl/TextLines.h"
#include "shell/QtText.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
std::unique_ptr<TDlgProgressForm> &Fortschritt() {
    static std::unique_ptr<TDlgProgressForm> form;
    return form;
}

// The cancel button's text (Windows-1252).
constexpr const char kAbbrechen[] = "&Abbrechen";
} // namespace

TAbbrechbareForm::TAbbrechbareForm(QWidget *owner) : QDialog(owner) {
    LOG_FKT("TAbbrechbareForm::TAbbrechbareForm");
    Abbrechen = new QPushButton(ToQString(kAbbrechen), this);
    // A Return that reaches the form is no cancel: it was meant for the box before.
    Abbrechen->setAutoDefault(false);
}

TAbbrechbareForm::~TAbbrechbareForm() {
    LOG_FKT("TAbbrechbareForm::~TAbbrechbareForm");
}

void TAbbrechbareForm::reject() {
    LOG_FKT("TAbbrechbareForm::reject");
    // Escape and the frame's close: as the button, and the form stays until the work stops.
    Abbrechen->click();
}

TEtsMeterForm::TEtsMeterForm(QWidget *owner) : TAbbrechbareForm(owner) {
    LOG_FKT("TEtsMeterForm::TEtsMeterForm");
    setObjectName("EtsMeter");
    auto *layout = new QVBoxLayout(this);
    Zeile1 = new QLabel(this);
    Zeile2 = new QLabel(this);
    Balken = new QProgressBar(this);
    Balken->setRange(0, 100);
    layout->addWidget(Zeile1);
    layout->addWidget(Zeile2);
    layout->addWidget(Balken);
    layout->addWidget(Abbrechen, 0, Qt::AlignRight);
    QObject::connect(Abbrechen, &QPushButton::clicked, this, [this] { FAbbruch = true; });
    setMinimumWidth(360);
    show();
}

TEtsMeterForm::~TEtsMeterForm() {
    LOG_FKT("TEtsMeterForm::~TEtsMeterForm");
}

void TEtsMeterForm::SetCaption(const AnsiString &text) {
    LOG_FKT("TEtsMeterForm::SetCaption");
    setWindowTitle(ToQString(text));
}

void TEtsMeterForm::SetText(int line, const AnsiString &text) {
    LOG_FKT("TEtsMeterForm::SetText");
    (line <= 1 ? Zeile1 : Zeile2)->setText(ToQString(text));
}

void TEtsMeterForm::SetPosition(uint16_t position) {
    LOG_FKT("TEtsMeterForm::SetPosition");
    Balken->setValue(position);
    QCoreApplication::processEvents();
}

bool TEtsMeterForm::AbortRequested() {
    LOG_FKT("TEtsMeterForm::AbortRequested");
    QCoreApplication::processEvents();
    return FAbbruch;
}

TDlgProgressForm::TDlgProgressForm(const TDlgProgressDaten &daten, HWND mainWindow)
    : TAbbrechbareForm(nullptr), FMainWindow(mainWindow), FAbbruchCode(daten.Art) {
    LOG_FKT("TDlgProgressForm::TDlgProgressForm");
    if (FAbbruchCode == AzMsg::kAbbruchNichts)
        FAbbruchCode = AzMsg::kAbbruchFortschritt;
    setObjectName("DlgProgress");
    auto *layout = new QVBoxLayout(this);
    Text = new QLabel(this);
    Balken = new QProgressBar(this);
    layout->addWidget(Text);
    layout->addWidget(Balken);
    layout->addWidget(Abbrechen, 0, Qt::AlignRight);
    QObject::connect(Abbrechen, &QPushButton::clicked, this, [this] {
        // Whoever the code names stops the operation and with it the dialog (and this form).
        AzMsg::Send(FMainWindow, AzMsg::ProgressAbbruch{0, FAbbruchCode});
    });
    setMinimumWidth(360);
    setWindowTitle(ToQString(daten.Caption));
    Setze(daten.Min, daten);
}

TDlgProgressForm::~TDlgProgressForm() {
    LOG_FKT("TDlgProgressForm::~TDlgProgressForm");
}

void TDlgProgressForm::Setze(int position, const TDlgProgressDaten &daten) {
    LOG_FKT("TDlgProgressForm::Setze");
    // Each pair of the system's line breaks is one; a lone CR left over ends its line too (the
    // label would not break there).
    AnsiString text = EinZeilenumbruch(daten.Text);
    std::replace(text.begin(), text.end(), '\r', '\n');
    Text->setText(ToQString(text));
    Balken->setRange(daten.Min, daten.Max);
    Balken->setValue(position);
}

TDlgProgressForm *AktuellerFortschritt() {
    LOG_FKT("AktuellerFortschritt");
    return Fortschritt().get();
}

void InstallProgrammDialoge(HWND mainWindow) {
    LOG_FKT("InstallProgrammDialoge");
    SetEtsMeterFactory([](HWND, int) -> std::unique_ptr<TEtsMeterView> {
        return std::make_unique<TEtsMeterForm>(nullptr);
    });
    SetDlgProgressHandler([mainWindow](TDlgProgressAktion action, int position,
                                       const TDlgProgressDaten *daten) {
        switch (action) {
        case TDlgProgressAktion::Start:
            Fortschritt() = std::make_unique<TDlgProgressForm>(*daten, mainWindow);
            Fortschritt()->show();
            break;
        case TDlgProgressAktion::Set:
            if (Fortschritt())
                Fortschritt()->Setze(position, *daten);
            break;
        case TDlgProgressAktion::Stop:
            // Off the screen at once: the box that reports the end comes next, and its loop
            // does not delete what was left for deletion before it. Stopped from the form's
            // own cancel: the form goes once its click has ended.
            if (TDlgProgressForm *form = Fortschritt().release()) {
                form->hide();
                form->deleteLater();
            }
            return;
        }
        // Lets a click on cancel through between the steps.
        QCoreApplication::processEvents();
    });
}

void InstallDetailMessageBox() {
    LOG_FKT("InstallDetailMessageBox");
    SetShowDetailMessageBoxHandler(
        [](const TDetailMessageBox &box) { CreateDetailMessageBox(box)->exec(); });
}

std::unique_ptr<QMessageBox> CreateDetailMessageBox(const TDetailMessageBox &box) {
    LOG_FKT("CreateDetailMessageBox");
    auto message = std::make_unique<QMessageBox>();
    message->setWindowTitle(ToQString(box.Caption));
    message->setText(ToQString(EinZeilenumbruch(box.Text)));
    message->setDetailedText(
        ToQString(EinZeilenumbruch(box.Detail + (box.Methode.empty() ? "" : "\n") + box.Methode)));
    message->setIcon(box.Icon ? QMessageBox::Critical : QMessageBox::Information);
    return message;
}
