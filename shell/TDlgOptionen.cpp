// The options dialog: its pages, the settings of section "Options" and the handlers of the
// "Tabelle" and "Optionen" pages. The compiler and download page is TDlgOptionenEts.cpp.
#include "shell/TDlgOptionen.h"

#include "foundation/RegIniNamen.h"
#include "foundation/SprTexte.h"
#include "foundation/TRegIni.h"
#include "platform/log/Log.h"
#include "platform/objectbase/MainWindowMessages.h"
#include "platform/vcl/StrToInt.h"
#include "platform/win/WinHelp.h"
#include "shell/TDM.h"
#include "shell/TFileDialog.h"
#include "shell/TUpDown.h"
#include "shell/WinColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace {

// The swatches in the order of the table: caption, settings key, the data module's value.
struct RFarbFeld {
    // Index into the string table for the caption, which LadeTexte passes to SprText.
    int TextId;
    const char *Schluessel;
    // Pointer to a TDM member, so one table entry both reads and writes the data module's colour
    // through DmFarbe.
    uint32_t TDM::*Wert;
};
// Indexed by TFarbe wherever it is used (DmFarbe, LadeTexte, SetRegData), so the entries must stay
// in the enum's order: fCommon, fCell, fTitle, fCellReadOnly.
constexpr std::array<RFarbFeld, TDlgOptionen::FarbAnzahl> kFarbFelder = {{
    {9076, RegKeyColorGridCommmon, &TDM::ColorGridCommon},
    {9074, RegKeyColorGridCell, &TDM::ColorGridCell},
    {9077, RegKeyColorGridTitle, &TDM::ColorGridTitle},
    {9075, RegKeyColorGridCellReadOnly, &TDM::ColorGridCellReadOnly},
}};
// The order in which OK writes them.
constexpr TDlgOptionen::TFarbe kSchreibFolge[] = {TDlgOptionen::fCommon, TDlgOptionen::fTitle,
                                                  TDlgOptionen::fCell, TDlgOptionen::fCellReadOnly};

// The custom colour "ColorA" of the colour dialog, and the system colour of tooltips.
constexpr uint32_t kColorA = 0xE1FFFF;
constexpr uint32_t kInfoBk = 0x80000018;

// Formats as upper-case hex with at least three digits, e.g. 0x5 gives "005"; the 16-byte buffer
// holds any 32-bit value's eight digits plus the terminator.
AnsiString Hex(uint32_t value) {
    LOG_FKT("DlgOptionen::Hex");
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03X", static_cast<unsigned>(value));
    return buffer;
}

// A group with a switch above a labelled number field.
void SchalterGruppe(QWidget *page, QGroupBox *&group, QCheckBox *&box, QLabel *&label,
                    QLineEdit *&field) {
    LOG_FKT("DlgOptionen::SchalterGruppe");
    // The four out-parameters receive the new widgets, so the caller keeps its member pointers to
    // them.
    group = new QGroupBox(page); // the page holds the group, the group its controls
    box = new QCheckBox(group);
    label = new QLabel(group);
    field = new QLineEdit(group);
    field->setFixedWidth(60);
    auto *layout = new QGridLayout(group);
    // The switch spans both columns of row 0; stretching column 0 lets the label take the slack
    // while the field keeps its fixed 60 pixels.
    layout->addWidget(box, 0, 0, 1, 2);
    layout->addWidget(label, 1, 0);
    layout->addWidget(field, 1, 1);
    layout->setColumnStretch(0, 1);
}

// Space or Return on a focused swatch: what a double click does.
bool IstWahlTaste(const QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool taste =
        key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad flag is masked out so that keypad Enter counts; any Shift, Ctrl or Alt makes the
    // key not count.
    return taste && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A colour swatch that the keyboard reaches: it shows when it has the focus.
class TFarbFeld : public QFrame {
public:
    explicit TFarbFeld(QWidget *parent) : QFrame(parent) {
        LOG_FKT("TFarbFeld::TFarbFeld");
        // StrongFocus lets both Tab and a click focus the swatch, which IstWahlTaste needs before
        // a key can choose a colour.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        LOG_FKT("TFarbFeld::paintEvent");
        // The base class draws the frame first, so the ring is painted over it.
        QFrame::paintEvent(event);
        if (!hasFocus())
            return;
        // A ring in the colour of a chosen row, set off from the swatch's own colour (which
        // may be that colour) by a line of the window's.
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // With a 2-pixel pen, the float rectangle inset by 1 keeps the whole ring inside the
        // widget.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        p.setPen(palette().color(QPalette::Window));
        // An integer rectangle's 1-pixel outline reaches one pixel past its right and bottom
        // edges, hence -3 there against 2 at the top and left.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
};

} // namespace

TDlgOptionen::TDlgOptionen(TDM &owner, TEts2Cdi *cdi, QWidget *parent)
    : TModalDialog(parent, mrCancel), FDM(owner), FCdi(cdi),
      FOwnOpenDialog(std::make_unique<TOpenDialog>(this)) {
    LOG_FKT("TDlgOptionen::TDlgOptionen");
    // Until something else sets OpenDialog, it points to the dialog's own instance held by
    // FOwnOpenDialog.
    OpenDialog = FOwnOpenDialog.get();
    setObjectName("DlgOptionen");
    PageControl = new QTabWidget(this); // the widgets belong to the dialog
    // Each builder adds its tab, so the pages sit at indices 0, 1 and 2 in this order; all
    // controls must exist before FormCreate fills them.
    BaueTabelle();
    BaueOptionen();
    BaueCompDown();
    // The compiler and download page is kept but never offered.
    PageControl->setTabVisible(PageControl->indexOf(TabSheetCompDown), false);
    PageControl->setCurrentWidget(TabSheetTabelle);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is pressed by Return unless an event filter consumes the key
    // first, as eventFilter does for a focused swatch.
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(this);
    BitBtnHelp = new QPushButton(this);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtnHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(knoepfe);
    // With this as the context object, the connections end when the dialog is destroyed.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtnHelp, &QPushButton::clicked, this, [this] { BitBtnHelpClick(); });
    // The pages change from wherever the focus is in the dialog, its buttons included.
    const std::pair<QKeySequence, int> blaettern[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    // The init-capture copies richtung because C++17 lambdas cannot capture a structured binding
    // directly.
    for (const auto &[taste, richtung] : blaettern)
        connect(new QShortcut(taste, this), &QShortcut::activated, this,
                [this, richtung = richtung] { Blaettern(richtung); });

    // The built-in colour dialog takes the value converted from the Windows form; on cancel it
    // returns false and leaves color untouched.
    FrageFarbe = [this](uint32_t &color) {
        QColorDialog dialog(WinColorToQColor(color), this);
        dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        // setCustomColor is static, so custom slots 0 and 1 are set for every QColorDialog in the
        // application.
        QColorDialog::setCustomColor(0, WinColorToQColor(kColorA));
        QColorDialog::setCustomColor(1, WinColorToQColor(kInfoBk));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        color = QColorToWinColor(dialog.selectedColor());
        return true;
    };
    // Runs after FrageFarbe is set and all pages are built, because it fills controls on every
    // page.
    FormCreate();
    // The captions are in: the dialog takes the size its pages need, and keeps it.
    setFixedSize(sizeHint());
}

TDlgOptionen::~TDlgOptionen() {
    LOG_FKT("TDlgOptionen::~TDlgOptionen");
}

void TDlgOptionen::BaueTabelle() {
    LOG_FKT("TDlgOptionen::BaueTabelle");
    TabSheetTabelle = new QWidget(PageControl);
    // The caption stays empty until LadeTexte sets it.
    PageControl->addTab(TabSheetTabelle, QString());

    SchalterGruppe(TabSheetTabelle, GroupBoxSpalten, CBGridAutoSize, LabelGridColDefSize,
                   EditGridColDefSize);
    // clicked fires only on user action, not on setChecked, so GetRegData has to call
    // SetzeBreiteAktiv itself.
    connect(CBGridAutoSize, &QCheckBox::clicked, this, [this] { CBGridAutoSizeClick(); });
    SchalterGruppe(TabSheetTabelle, GroupBoxAutoCell, CheckBoxAutoCell, LabelAutoCellRow,
                   EditAutoCellRow);
    connect(CheckBoxAutoCell, &QCheckBox::clicked, this, [this] { CheckBoxAutoCellClick(); });

    GroupBoxFarben = new QGroupBox(TabSheetTabelle);
    auto *farben = new QGridLayout(GroupBoxFarben);
    for (int i = 0; i < FarbAnzahl; ++i) {
        SwatchLabel[i] = new QLabel(GroupBoxFarben);
        Swatch[i] = new TFarbFeld(GroupBoxFarben);
        Swatch[i]->setFrameShape(QFrame::Box);
        Swatch[i]->setFixedSize(60, 20);
        Swatch[i]->setAutoFillBackground(true);
        // Both swatch and label route their mouse and key events to eventFilter, which opens the
        // colour dialog.
        Swatch[i]->installEventFilter(this);
        SwatchLabel[i]->installEventFilter(this);
        farben->addWidget(SwatchLabel[i], i, 0);
        farben->addWidget(Swatch[i], i, 1);
    }
    CBGridLine = new QCheckBox(GroupBoxFarben);
    ButtonColorPreview = new QPushButton(GroupBoxFarben);
    // Placed on row FarbAnzahl, directly below the last swatch row.
    farben->addWidget(CBGridLine, FarbAnzahl, 0);
    farben->addWidget(ButtonColorPreview, FarbAnzahl, 1);
    farben->setColumnStretch(0, 1);
    connect(CBGridLine, &QCheckBox::clicked, this, [this] { CBGridLineClick(); });
    connect(ButtonColorPreview, &QPushButton::clicked, this, [this] { ButtonColorPreviewClick(); });

    auto *seite = new QGridLayout(TabSheetTabelle);
    seite->addWidget(GroupBoxSpalten, 0, 0);
    seite->addWidget(GroupBoxAutoCell, 1, 0);
    // The colours group spans rows 0 and 1 beside the other two groups; stretching row 2 pushes
    // everything up.
    seite->addWidget(GroupBoxFarben, 0, 1, 2, 1);
    seite->setRowStretch(2, 1);
    // Focus-in and focus-out of these fields reach eventFilter, which calls their enter and exit
    // handlers.
    EditGridColDefSize->installEventFilter(this);
    EditAutoCellRow->installEventFilter(this);
}

void TDlgOptionen::BaueOptionen() {
    LOG_FKT("TDlgOptionen::BaueOptionen");
    TabSheetOptionen = new QWidget(PageControl);
    PageControl->addTab(TabSheetOptionen, QString());
    CBAutoSave = new QCheckBox(TabSheetOptionen);
    EditAutoSave = new QLineEdit(TabSheetOptionen);
    EditAutoSave->setFixedWidth(50);
    // The up-down control is bound to EditAutoSave and limited to the data module's minute range.
    UpDownAutoSave = new TUpDown(TabSheetOptionen, EditAutoSave, TDM::kAutoSaveMinutenMin,
                                 TDM::kAutoSaveMinutenMax);
    LabelMinuten = new QLabel(TabSheetOptionen);
    LabelDBCheck = new QLabel(TabSheetOptionen);
    ButtonDBCheck = new QPushButton(TabSheetOptionen);
    // Kept only so that their settings go back unchanged.
    CBShowDlgAbfrName = new QCheckBox(TabSheetOptionen);
    CBNoSystemFiles = new QCheckBox(TabSheetOptionen);
    CBAskOverwrite = new QCheckBox(TabSheetOptionen);
    // Though hidden, GetRegData sets their states and SetRegData writes them.
    for (QCheckBox *b : {CBShowDlgAbfrName, CBNoSystemFiles, CBAskOverwrite})
        b->setVisible(false);

    auto *seite = new QGridLayout(TabSheetOptionen);
    auto *minuten = new QHBoxLayout;
    minuten->setSpacing(2);
    minuten->addWidget(EditAutoSave);
    minuten->addWidget(UpDownAutoSave);
    minuten->addSpacing(6);
    minuten->addWidget(LabelMinuten);
    minuten->addStretch();
    seite->addWidget(CBAutoSave, 0, 0);
    seite->addLayout(minuten, 0, 1);
    seite->addWidget(LabelDBCheck, 1, 0);
    seite->addWidget(ButtonDBCheck, 1, 1, Qt::AlignLeft);
    seite->setRowStretch(2, 1);
    seite->setColumnStretch(1, 1);
    connect(CBAutoSave, &QCheckBox::clicked, this, [this] { CBAutoSaveClick(); });
    // textEdited comes only from typing, so the setText inside EditAutoSaveChange does not call it
    // again.
    connect(EditAutoSave, &QLineEdit::textEdited, this, [this] { EditAutoSaveChange(); });
    // Keeps FAutoSaveMinuten in step with every change of the position.
    UpDownAutoSave->OnChanged = [this] { UpDownAutoSaveChanged(); };
    connect(ButtonDBCheck, &QPushButton::clicked, this, [this] { ButtonDBCheckClick(); });
}

void TDlgOptionen::FormCreate() {
    LOG_FKT("TDlgOptionen::FormCreate");
    // GetRegData sets both the controls and the TDM fields before the colour loop reads TDM.
    GetRegData();
    GetEtsRegData();
    LadeTexte();
    for (int i = 0; i < FarbAnzahl; ++i) {
        const TFarbe f = static_cast<TFarbe>(i);
        // The same TDM value goes to the swatch and to FGespeichert; Cancel restores from the
        // latter.
        FSwatchWert[i] = DmFarbe(f);
        ZeigeSwatch(f);
        FGespeichert[i] = DmFarbe(f);
    }
    // Gitternetzlinien is an int in which any value above zero means the lines are on.
    CBGridLine->setChecked(FDM.Gitternetzlinien > 0);
    FGespeichertLinien = FDM.Gitternetzlinien;
    FCustomColors[0] = "ColorA=" + Hex(kColorA);
    // ColorB takes kInfoBk after a round trip through QColor and back, not the constant itself.
    FCustomColors[1] = "ColorB=" + Hex(QColorToWinColor(WinColorToQColor(kInfoBk)));
}

void TDlgOptionen::GetRegData() {
    LOG_FKT("TDlgOptionen::GetRegData");
    const TRegIni ini;
    const AnsiString &file = FDM.IniFile;
    // Each ReadBool passes the default true, applied when the key is absent; b is reused for the
    // hidden switches.
    bool b = false;
    ini.ReadBool(file, RegSecOptions, RegKeyAskOverwrite, b, true);
    CBAskOverwrite->setChecked(b);
    ini.ReadBool(file, RegSecOptions, RegKeyNoSysFile, b, true);
    CBNoSystemFiles->setChecked(b);
    ini.ReadBool(file, RegSecOptions, RegKeyAutoSave, b, true);
    CBAutoSave->setChecked(b);
    ini.ReadBool(file, RegSecOptions, RegKeyShowDlgAbfrName, b, true);
    CBShowDlgAbfrName->setChecked(b);
    ini.ReadBool(file, RegSecOptions, RegKeyGridAutoSize, FDM.GridAutoSize, true);
    CBGridAutoSize->setChecked(FDM.GridAutoSize);
    int32_t n = 0;
    // Absent, the width defaults to 150; it goes both to the data module and to the field.
    ini.ReadInteger(file, RegSecOptions, RegKeyGridColDefSize, n, 150);
    FDM.GridColDefSize = n;
    EditGridColDefSize->setText(QString::number(n));
    // Depends on FDM.GridAutoSize, which must already be read.
    SetzeBreiteAktiv();
    ini.ReadBool(file, RegSecOptions, RegKeyAutoSave, FAutoSave, true);
    CBAutoSave->setChecked(FAutoSave);
    ini.ReadInteger(file, RegSecOptions, RegKeyAutoSaveMinuten, n, 50000);
    // FAutoSaveMinuten takes back the position the up-down control holds, not the raw value read,
    // narrowed to int16_t.
    UpDownAutoSave->SetPosition(n);
    FAutoSaveMinuten = static_cast<int16_t>(UpDownAutoSave->Position());
    ini.ReadBool(file, RegSecOptions, RegKeyTableAutoCellActivate, FDM.TableAutoCellActivate, true);
    CheckBoxAutoCell->setChecked(FDM.TableAutoCellActivate);
    // Runs after setChecked so the row field's enabled state matches the switch.
    SetzeZeileAktiv();
    ini.ReadInteger(file, RegSecOptions, RegKeyTabelAutoCellActivateRowNumber, n, 0);
    FDM.TabelAutoCellActivateRowNumber = n;
    // Stored 0-based but shown 1-based; stored 0 is shown as "1", and widening to 64 bits keeps
    // the +1 from overflowing.
    EditAutoCellRow->setText(QString::number(static_cast<int64_t>(n) + 1));
}

void TDlgOptionen::SetRegData() {
    LOG_FKT("TDlgOptionen::SetRegData");
    const TRegIni ini;
    const AnsiString &file = FDM.IniFile;
    ini.WriteBool(file, RegSecOptions, RegKeyAskOverwrite, CBAskOverwrite->isChecked());
    ini.WriteBool(file, RegSecOptions, RegKeyNoSysFile, CBNoSystemFiles->isChecked());
    ini.WriteBool(file, RegSecOptions, RegKeyAutoSave, CBAutoSave->isChecked());
    ini.WriteBool(file, RegSecOptions, RegKeyShowDlgAbfrName, CBShowDlgAbfrName->isChecked());
    ini.WriteBool(file, RegSecOptions, RegKeyGridAutoSize, FDM.GridAutoSize);
    ini.WriteInteger(file, RegSecOptions, RegKeyGridColDefSize, FDM.GridColDefSize);
    // The switch and the row reach the data module only here, on OK, not while the dialog is open.
    FDM.TableAutoCellActivate = CheckBoxAutoCell->isChecked();
    ini.WriteBool(file, RegSecOptions, RegKeyTableAutoCellActivate, FDM.TableAutoCellActivate);
    // The shown row goes back 0-based: "3" becomes 2, and text that is not a number becomes 0.
    FDM.TabelAutoCellActivateRowNumber = StrToIntDef(AnsiText(EditAutoCellRow->text()), 1) - 1;
    ini.WriteInteger(file, RegSecOptions, RegKeyTabelAutoCellActivateRowNumber,
                     FDM.TabelAutoCellActivateRowNumber);
    // Taken from the data module, which BitBtn1Click has already set from the swatches; values
    // above 0x7FFFFFFF are written as negative integers.
    for (TFarbe f : kSchreibFolge)
        ini.WriteInteger(file, RegSecOptions, kFarbFelder[f].Schluessel,
                         static_cast<int32_t>(DmFarbe(f)));
    ini.WriteBool(file, RegSecOptions, RegKeyGitternetzlinien, FDM.Gitternetzlinien > 0);
    // This write follows the checkbox's write of the same key, so FAutoSave is the value left in
    // the file.
    ini.WriteBool(file, RegSecOptions, RegKeyAutoSave, FAutoSave);
    ini.WriteInteger(file, RegSecOptions, RegKeyAutoSaveMinuten, FAutoSaveMinuten);
}

void TDlgOptionen::LadeTexte() {
    LOG_FKT("TDlgOptionen::LadeTexte");
    setWindowTitle(QtText(SprText(9070)));
    PageControl->setTabText(PageControl->indexOf(TabSheetTabelle), QtText(SprText(9083)));
    PageControl->setTabText(PageControl->indexOf(TabSheetOptionen), QtText(SprText(9084)));
    // The OK button is absent because its caption is fixed at construction.
    const std::pair<QWidget *, int> texte[] = {
        {GroupBoxSpalten, 9081},
        {CBGridAutoSize, 9080},
        {LabelGridColDefSize, 9079},
        {GroupBoxAutoCell, 9003},
        {CheckBoxAutoCell, 9004},
        {LabelAutoCellRow, 9005},
        {GroupBoxFarben, 9073},
        {SwatchLabel[fCommon], kFarbFelder[fCommon].TextId},
        {SwatchLabel[fCell], kFarbFelder[fCell].TextId},
        {SwatchLabel[fTitle], kFarbFelder[fTitle].TextId},
        {SwatchLabel[fCellReadOnly], kFarbFelder[fCellReadOnly].TextId},
        {CBGridLine, 9082},
        {ButtonColorPreview, 9078},
        {CBAutoSave, 9072},
        {LabelMinuten, 9069},
        {LabelDBCheck, 9071},
        {ButtonDBCheck, 9204},
        {BitBtn2, 9007},
        {BitBtnHelp, 9008},
    };
    for (const auto &[w, id] : texte) {
        const QString text = QtText(SprText(id));
        // QAbstractButton covers the check boxes and push buttons; a widget of none of the three
        // types keeps its text.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(text);
    }
}

uint32_t &TDlgOptionen::DmFarbe(TFarbe farbe) const {
    LOG_FKT("TDlgOptionen::DmFarbe");
    // Although const, the method hands out a mutable reference, because FDM is a reference member
    // and constness does not reach through it.
    return FDM.*kFarbFelder[farbe].Wert;
}

void TDlgOptionen::ZeigeSwatch(TFarbe farbe) {
    LOG_FKT("TDlgOptionen::ZeigeSwatch");
    QPalette p = Swatch[farbe]->palette();
    // The Window role colours the background, painted because BaueTabelle switched on auto-fill.
    p.setColor(QPalette::Window, WinColorToQColor(FSwatchWert[farbe]));
    Swatch[farbe]->setPalette(p);
}

uint32_t TDlgOptionen::SwatchColor(TFarbe farbe) const {
    LOG_FKT("TDlgOptionen::SwatchColor");
    return FSwatchWert[farbe];
}

void TDlgOptionen::SetzeBreiteAktiv() {
    LOG_FKT("TDlgOptionen::SetzeBreiteAktiv");
    // The default width matters only when columns are not sized automatically.
    EditGridColDefSize->setEnabled(!FDM.GridAutoSize);
    LabelGridColDefSize->setEnabled(!FDM.GridAutoSize);
}

void TDlgOptionen::SetzeZeileAktiv() {
    LOG_FKT("TDlgOptionen::SetzeZeileAktiv");
    EditAutoCellRow->setEnabled(CheckBoxAutoCell->isChecked());
    LabelAutoCellRow->setEnabled(CheckBoxAutoCell->isChecked());
}

void TDlgOptionen::FarbeWaehlen(TFarbe farbe) {
    LOG_FKT("TDlgOptionen::FarbeWaehlen");
    // Starts from the data module's value; after FarbeWaehlen or OK this equals the swatch's
    // value.
    uint32_t color = DmFarbe(farbe);
    // With no FrageFarbe or a declined dialog, neither the data module nor the swatch changes.
    if (!FrageFarbe || !FrageFarbe(color))
        return;
    // The data module gets the colour at once for the preview; BitBtn2Click puts the saved value
    // back.
    DmFarbe(farbe) = color;
    FSwatchWert[farbe] = color;
    ZeigeSwatch(farbe);
}

void TDlgOptionen::Blaettern(int richtung) {
    LOG_FKT("TDlgOptionen::Blaettern");
    // The next page that is offered, round the end; the hidden one is passed over.
    const int anzahl = PageControl->count();
    for (int i = 1; i < anzahl; ++i) {
        // Adding anzahl makes C++'s negative remainder positive: from page 0 going back with 3
        // pages, ((0-1)%3+3)%3 gives 2, which is hidden, so i=2 gives ((0-2)%3+3)%3 = 1.
        const int seite = ((PageControl->currentIndex() + richtung * i) % anzahl + anzahl) % anzahl;
        if (PageControl->isTabVisible(seite) && PageControl->isTabEnabled(seite)) {
            PageControl->setCurrentIndex(seite);
            return;
        }
    }
}

void TDlgOptionen::ButtonColorPreviewClick() {
    LOG_FKT("TDlgOptionen::ButtonColorPreviewClick");
    // The main window reloads the data module's colours, which FarbeWaehlen has already changed;
    // raise brings the dialog back on top.
    AzMsg::Send(FDM.MainWindowHandle, AzMsg::LoadColor{});
    raise();
}

void TDlgOptionen::CBGridLineClick() {
    LOG_FKT("TDlgOptionen::CBGridLineClick");
    // Changes the data module at once for the preview; Cancel restores the saved value.
    FDM.Gitternetzlinien = CBGridLine->isChecked() ? 1 : 0;
}

void TDlgOptionen::CBGridAutoSizeClick() {
    LOG_FKT("TDlgOptionen::CBGridAutoSizeClick");
    FDM.GridAutoSize = CBGridAutoSize->isChecked();
    SetzeBreiteAktiv();
}

void TDlgOptionen::EditGridColDefSizeEnter() {
    LOG_FKT("TDlgOptionen::EditGridColDefSizeEnter");
    // Remembered so that EditGridColDefSizeExit can fall back to it.
    FBreiteBeiEintritt = FDM.GridColDefSize;
}

void TDlgOptionen::EditGridColDefSizeExit() {
    LOG_FKT("TDlgOptionen::EditGridColDefSizeExit");
    int32_t width = StrToIntDef(AnsiText(EditGridColDefSize->text()), 0);
    // Text that is not a number, or a width of zero or less, restores the width remembered on
    // entry; the field keeps showing the typed text.
    if (width <= 0)
        width = FBreiteBeiEintritt;
    FDM.GridColDefSize = width;
}

void TDlgOptionen::CheckBoxAutoCellClick() {
    LOG_FKT("TDlgOptionen::CheckBoxAutoCellClick");
    SetzeZeileAktiv();
}

void TDlgOptionen::EditAutoCellRowExit() {
    LOG_FKT("TDlgOptionen::EditAutoCellRowExit");
    int32_t row = StrToIntDef(AnsiText(EditAutoCellRow->text()), 1);
    // "abc" or "-4" becomes 1 and the field is rewritten; the data module gets the row only when
    // SetRegData reads the field.
    if (row <= 0)
        row = 1;
    EditAutoCellRow->setText(QString::number(row));
}

void TDlgOptionen::CBAutoSaveClick() {
    LOG_FKT("TDlgOptionen::CBAutoSaveClick");
    FAutoSave = CBAutoSave->isChecked();
}

void TDlgOptionen::EditAutoSaveChange() {
    LOG_FKT("TDlgOptionen::EditAutoSaveChange");
    // The default -1 makes both text that is not a number and negative numbers show the up-down
    // position again, e.g. an empty field shows the current minutes.
    const int32_t minutes = StrToIntDef(AnsiText(EditAutoSave->text()), -1);
    if (minutes >= 0)
        UpDownAutoSave->SetPosition(minutes);
    else
        EditAutoSave->setText(QString::number(UpDownAutoSave->Position()));
}

void TDlgOptionen::UpDownAutoSaveChanged() {
    LOG_FKT("TDlgOptionen::UpDownAutoSaveChanged");
    FAutoSaveMinuten = static_cast<int16_t>(UpDownAutoSave->Position());
}

void TDlgOptionen::ButtonDBCheckClick() {
    LOG_FKT("TDlgOptionen::ButtonDBCheckClick");
    AzMsg::Send(FDM.MainWindowHandle, AzMsg::EtsObjektCheck{});
}

void TDlgOptionen::BitBtnHelpClick() {
    LOG_FKT("TDlgOptionen::BitBtnHelpClick");
    WinHelp(FDM.MainWindowHandle, FDM.HelpFile, HELP_CONTEXT, 5000);
}

void TDlgOptionen::BitBtn1Click() {
    LOG_FKT("TDlgOptionen::BitBtn1Click");
    // The modal result is set first; the rest of the handler still runs before the dialog ends.
    SetModalResult(mrOk);
    // Must come before SetRegData, which writes the colours from the data module.
    for (int i = 0; i < FarbAnzahl; ++i)
        DmFarbe(static_cast<TFarbe>(i)) = FSwatchWert[i];
    FDM.Gitternetzlinien = CBGridLine->isChecked() ? 1 : 0;
    AzMsg::Send(FDM.MainWindowHandle, AzMsg::LoadColor{});
    // Besides the colours, the main window reloads the sizes, taking up the column-width settings.
    AzMsg::Send(FDM.MainWindowHandle, AzMsg::LoadSize{});
    raise();
    SetRegData();
    SetEtsRegData();
    FDM.AutoSave = FAutoSave;
    FDM.AutoSaveMinutes = FAutoSaveMinuten;
    // The data module's autosave state is updated only after the settings are written, and the
    // timer restarts with it.
    FDM.StartTimerAutoSave(FAutoSave);
}

void TDlgOptionen::BitBtn2Click() {
    LOG_FKT("TDlgOptionen::BitBtn2Click");
    for (int i = 0; i < FarbAnzahl; ++i)
        DmFarbe(static_cast<TFarbe>(i)) = FGespeichert[i];
    FDM.Gitternetzlinien = FGespeichertLinien;
    // Tells the main window to repaint with the restored colours.
    AzMsg::Send(FDM.MainWindowHandle, AzMsg::LoadColor{});
    SetModalResult(mrCancel);
}

void TDlgOptionen::reject() {
    LOG_FKT("TDlgOptionen::reject");
    // Leaving by the close box must not keep a colour the user only tried.
    BitBtn2Click();
}

void TDlgOptionen::FormShow() {
    LOG_FKT("TDlgOptionen::FormShow");
    // primaryScreen can be null; the dialog is then left where it is.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TDlgOptionen::eventFilter(QObject *watched, QEvent *event) {
    LOG_FKT("TDlgOptionen::eventFilter");
    for (int i = 0; i < FarbAnzahl; ++i) {
        if ((watched == Swatch[i] && event->type() == QEvent::MouseButtonDblClick) ||
            (watched == SwatchLabel[i] && event->type() == QEvent::MouseButtonRelease) ||
            (watched == Swatch[i] && IstWahlTaste(event))) {
            FarbeWaehlen(static_cast<TFarbe>(i));
            // The event is consumed, so Return or Space on a swatch does not also press the
            // default OK button.
            return true;
        }
    }
    // Only the width field has an entry handler; FocusOut from every filtered object reaches
    // FeldVerlassen.
    if (event->type() == QEvent::FocusIn && watched == EditGridColDefSize)
        EditGridColDefSizeEnter();
    if (event->type() == QEvent::FocusOut) {
        // A window or menu that opens on top is no exit from the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            FeldVerlassen(watched);
    }
    // Events not consumed above go on to the base class.
    return TModalDialog::eventFilter(watched, event);
}
