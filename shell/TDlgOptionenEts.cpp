// The options dialog's compiler and download page: six values of the bus tool's device
// profile, read when the dialog opens, written back by OK, and the profile's defaults loaded by
// the "Default" button.
#include "shell/TDlgOptionen.h"

#include "platform/bustool/TEtsProfile.h"
#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/vcl/StrToInt.h"
#include "platform/win/MessageBox.h"
#include "shell/QtText.h"
#include "shell/TDM.h"
#include "shell/TFileDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <utility>

namespace {

// The kind decides which member of RWert a value uses and where it shows: Zahl and Text in their
// line edit, Schalter in the check box.
enum TArt { Zahl, Text, Schalter };

// One value of the page: where it lives in the profile (a file's key is its version's number),
// its default there, and where and with which default section "Default" keeps it.
struct REintrag {
    TArt Art;
    const char *Sektion;
    const char *Schluessel; // null: the number of the value Version
    TDlgOptionen::TEtsWert Version;
    // Used by a Zahl entry when the profile has no value; a Schalter entry reads any nonzero
    // number as checked.
    int32_t ZahlVorgabe;
    // Used by a Text entry when the profile has no value; both file entries fall back to a single
    // blank.
    const char *TextVorgabe;
    // The key in section "Default" (also the name in the error boxes).
    const char *Name;
    // Fallbacks when section "Default" has no entry under Name, with the same meaning as
    // ZahlVorgabe and TextVorgabe.
    int32_t DefaultZahl;
    const char *DefaultText;
    // The first line of a failed write to section "Default".
    const char *DefaultSchreibFehler;
};

// Indexed by TEtsWert in every loop, so the order must match the enum and EtsFeld's array. Each
// file comes right after its version, so a loop has already handled the version when it builds the
// file's key from it.
constexpr std::array<REintrag, TDlgOptionen::EtsAnzahl> kEintraege = {{
    {Zahl, "Compiler", "BcuFirmwareVersion", TDlgOptionen::eBcuVersion, 0, "", "BcuFirmwareVersion",
     0, "", "Can't write: BcuFirmwareVersion"},
    {Text, "BcuFirmware", nullptr, TDlgOptionen::eBcuVersion, 0, " ", "BcuFirmware", 0, "",
     "Can't write: BcuFirmware"},
    {Zahl, "Compiler", "UserFirmwareVersion", TDlgOptionen::eIdVersion, 0, "",
     "UserFirmwareVersion", 0, "", "Can't write: UserFirmwareVersion"},
    {Text, "UserFirmware", nullptr, TDlgOptionen::eIdVersion, 0, " ", "UserFirmware", 0, "",
     "Can't Write:UserFirmware"},
    {Zahl, "Download", "MaxRepeat", TDlgOptionen::eRepeat, 3, "", "MaxRepeat", 3, "",
     "Can't write: MaxRepeat"},
    {Schalter, "Download", "UserMemAlles", TDlgOptionen::eAllTransfer, 0, "", "UserMemAlles", 0, "",
     "Can't write: UserMemAlles"},
}};

// The section that ButtonDefaultClick reads and writes, with each entry's Name as the key.
constexpr char kDefault[] = "Default";

// Reads one value of its kind into the kept value.
bool Lies(TEtsProfile &profile, TArt art, const AnsiString &sektion, const AnsiString &key,
          int32_t zahl, const AnsiString &text, TDlgOptionen::RWert &wert) {
    LOG_FKT("DlgOption::Lies");
    switch (art) {
    case Zahl:
        // Passes the default through and reports the profile's result; the caller decides what a
        // failure means.
        return profile.Read(sektion, key, zahl, wert.Zahl);
    case Text:
        return profile.Read(sektion, key, text, wert.Text);
    case Schalter:
        // A Schalter has no default of its own: ZahlVorgabe 0 means unchecked.
        return profile.Read(sektion, key, zahl != 0, wert.Schalter);
    }
    // Reached only by a kind outside the enum, which counts as a failed read.
    return false;
}

bool Schreibe(TEtsProfile &profile, TArt art, const AnsiString &sektion, const AnsiString &key,
              const TDlgOptionen::RWert &wert) {
    LOG_FKT("DlgOption::Schreibe");
    switch (art) {
    case Zahl:
        return profile.Write(sektion, key, wert.Zahl);
    case Text:
        return profile.Write(sektion, key, wert.Text);
    case Schalter:
        return profile.Write(sektion, key, wert.Schalter);
    }
    return false;
}

} // namespace

// Creates every widget that EtsFeld, ZeigeEts and FeldText use, so it must run before
// GetEtsRegData.
void TDlgOptionen::BaueCompDown() {
    LOG_FKT("TDlgOptionen::BaueCompDown");
    TabSheetCompDown = new QWidget(PageControl);
    PageControl->addTab(TabSheetCompDown, QStringLiteral("Compiler / Download"));

    GroupBoxCompiler = new QGroupBox(QStringLiteral("Compiler"), TabSheetCompDown);
    EditBcuFirm = new QLineEdit(GroupBoxCompiler);
    EditFileBcuFirm = new QLineEdit(GroupBoxCompiler);
    ButtonBcuFile = new QToolButton(GroupBoxCompiler);
    EditIdFirm = new QLineEdit(GroupBoxCompiler);
    EditFileIdFirm = new QLineEdit(GroupBoxCompiler);
    Button2 = new QToolButton(GroupBoxCompiler);
    for (QLineEdit *e : {EditBcuFirm, EditIdFirm})
        e->setFixedWidth(60);
    for (QLineEdit *e : {EditFileBcuFirm, EditFileIdFirm})
        e->setMinimumWidth(220);
    for (QToolButton *b : {ButtonBcuFile, Button2})
        b->setText(QStringLiteral("..."));
    auto *compiler = new QGridLayout(GroupBoxCompiler);
    compiler->addWidget(new QLabel(QStringLiteral("BCU Firmware Version"), GroupBoxCompiler), 0, 0);
    compiler->addWidget(EditBcuFirm, 0, 1);
    compiler->addWidget(new QLabel(QStringLiteral("Datei"), GroupBoxCompiler), 0, 2);
    compiler->addWidget(EditFileBcuFirm, 0, 3);
    compiler->addWidget(ButtonBcuFile, 0, 4);
    compiler->addWidget(new QLabel(QStringLiteral("User Firmware Version"), GroupBoxCompiler), 1,
                        0);
    compiler->addWidget(EditIdFirm, 1, 1);
    compiler->addWidget(new QLabel(QStringLiteral("Datei"), GroupBoxCompiler), 1, 2);
    compiler->addWidget(EditFileIdFirm, 1, 3);
    compiler->addWidget(Button2, 1, 4);
    compiler->setColumnStretch(3, 1);

    GroupBoxDownload = new QGroupBox(QStringLiteral("Download"), TabSheetCompDown);
    EditRepeat = new QLineEdit(GroupBoxDownload);
    EditRepeat->setFixedWidth(60);
    CheckBoxAllTransfer =
        new QCheckBox(QtText(Utf8ToAnsi("Gesamten User-Speicher übertragen")), GroupBoxDownload);
    auto *download = new QGridLayout(GroupBoxDownload);
    download->addWidget(new QLabel(QStringLiteral("Wiederholungen"), GroupBoxDownload), 0, 0);
    download->addWidget(EditRepeat, 0, 1);
    download->addWidget(CheckBoxAllTransfer, 1, 0, 1, 2);
    download->setColumnStretch(2, 1);

    ButtonDefault = new QPushButton(QStringLiteral("Default"), TabSheetCompDown);
    auto *seite = new QVBoxLayout(TabSheetCompDown);
    seite->addWidget(GroupBoxCompiler);
    seite->addWidget(GroupBoxDownload);
    seite->addWidget(ButtonDefault, 0, Qt::AlignRight);
    seite->addStretch();

    // The dialog filters these fields' events; FeldVerlassen receives one of them and picks the
    // exit check that belongs to it.
    for (QLineEdit *e : {EditBcuFirm, EditFileBcuFirm, EditIdFirm, EditFileIdFirm, EditRepeat})
        e->installEventFilter(this);
    connect(ButtonBcuFile, &QToolButton::clicked, this, [this] { ButtonBcuFileClick(); });
    connect(Button2, &QToolButton::clicked, this, [this] { Button2Click(); });
    connect(ButtonDefault, &QPushButton::clicked, this, [this] { ButtonDefaultClick(); });
    // A click is the only way the check box's value becomes Gueltig, and only a Gueltig value is
    // written by SetEtsRegData.
    connect(CheckBoxAllTransfer, &QCheckBox::clicked, this,
            [this] { FEts[eAllTransfer].Gueltig = true; });
}

void TDlgOptionen::FeldVerlassen(QObject *feld) {
    LOG_FKT("TDlgOptionen::FeldVerlassen");
    // Pairs each line edit with its exit check. The list also holds two fields from another page;
    // a field that is not listed triggers nothing.
    const std::pair<QLineEdit *, void (TDlgOptionen::*)()> exits[] = {
        {EditGridColDefSize, &TDlgOptionen::EditGridColDefSizeExit},
        {EditAutoCellRow, &TDlgOptionen::EditAutoCellRowExit},
        {EditBcuFirm, &TDlgOptionen::EditBcuFirmExit},
        {EditIdFirm, &TDlgOptionen::EditIdFirmExit},
        {EditRepeat, &TDlgOptionen::EditRepeatExit},
        {EditFileBcuFirm, &TDlgOptionen::EditFileBcuFirmExit},
        {EditFileIdFirm, &TDlgOptionen::EditFileIdFirmExit},
    };
    for (const auto &[f, exit] : exits)
        if (f == feld)
            (this->*exit)();
}

QLineEdit *TDlgOptionen::EtsFeld(TEtsWert w) const {
    LOG_FKT("TDlgOptionen::EtsFeld");
    // Indexed by TEtsWert; eAllTransfer has no line edit and yields null, so only Zahl and Text
    // values may ask for a field.
    const std::array<QLineEdit *, EtsAnzahl> felder = {EditBcuFirm,    EditFileBcuFirm, EditIdFirm,
                                                       EditFileIdFirm, EditRepeat,      nullptr};
    return felder[w];
}

void TDlgOptionen::ZeigeEts(TEtsWert w) {
    LOG_FKT("TDlgOptionen::ZeigeEts");
    // Copies the kept value into its widget without setting Gueltig; the callers decide that.
    switch (kEintraege[w].Art) {
    case Zahl:
        EtsFeld(w)->setText(QString::number(FEts[w].Zahl));
        break;
    case Text:
        EtsFeld(w)->setText(ToQString(FEts[w].Text));
        break;
    case Schalter:
        CheckBoxAllTransfer->setChecked(FEts[w].Schalter);
        break;
    }
}

AnsiString TDlgOptionen::FeldText(TEtsWert w) const {
    LOG_FKT("TDlgOptionen::FeldText");
    return FromQString(EtsFeld(w)->text());
}

void TDlgOptionen::EtsFehler(const char *operation, const AnsiString &ersteZeile, int line) {
    LOG_FKT("TDlgOptionen::EtsFehler");
    const AnsiString text =
        ersteZeile + "\n" + "File: " + "DlgOption" + "\n" + "Line: " + std::to_string(line) + "\n";
    MessageBox(FDM.MainWindowHandle, text, AnsiString(operation) + "-Error", MB_OK | MB_ICONERROR);
}

void TDlgOptionen::GetEtsRegData() {
    LOG_FKT("TDlgOptionen::GetEtsRegData");
    TEtsProfile profile(FCdi);
    // Stops at the first failed read: that value and all later ones stay not Gueltig, so OK leaves
    // them as they are in the profile.
    for (int i = 0; i < EtsAnzahl; ++i) {
        const REintrag &e = kEintraege[i];
        const TEtsWert w = static_cast<TEtsWert>(i);
        // A file's key is the text its version's field shows, set by ZeigeEts one step earlier. If
        // BcuFirmwareVersion reads 5, the field shows "5" and BcuFirmware is read from section
        // "BcuFirmware" under key "5", defaulting to " ".
        const AnsiString key = e.Schluessel ? AnsiString(e.Schluessel) : FeldText(e.Version);
        if (!Lies(profile, e.Art, e.Sektion, key, e.ZahlVorgabe, e.TextVorgabe, FEts[w])) {
            EtsFehler("TDlgOptionen::GetEtsRegData", AnsiString("Can't read: ") + e.Name, __LINE__);
            return;
        }
        FEts[w].Gueltig = true;
        ZeigeEts(w);
    }
}

void TDlgOptionen::SetEtsRegData() {
    LOG_FKT("TDlgOptionen::SetEtsRegData");
    TEtsProfile profile(FCdi);
    // Works on a copy, so the kept values stay as read; the file keys use the copy's version
    // number.
    std::array<RWert, EtsAnzahl> neu = FEts;
    for (int i = 0; i < EtsAnzahl; ++i) {
        const REintrag &e = kEintraege[i];
        const TEtsWert w = static_cast<TEtsWert>(i);
        // A value that was never read nor set keeps the profile's entry; a file goes only
        // with the version it belongs to.
        if (!FEts[w].Gueltig || (!e.Schluessel && !FEts[e.Version].Gueltig))
            continue;
        switch (e.Art) {
        case Zahl:
            // A field that is not a number keeps the kept number: a kept 3 with text "abc" writes
            // 3.
            neu[w].Zahl = StrToIntDef(FeldText(w), FEts[w].Zahl);
            break;
        case Text:
            neu[w].Text = FeldText(w);
            break;
        case Schalter:
            neu[w].Schalter = CheckBoxAllTransfer->isChecked();
            break;
        }
        // The file is kept under the version just written.
        const AnsiString key =
            e.Schluessel ? AnsiString(e.Schluessel) : std::to_string(neu[e.Version].Zahl);
        if (!Schreibe(profile, e.Art, e.Sektion, key, neu[w])) {
            EtsFehler("TDlgOptionen::SetEtsRegData", AnsiString("Can't write: ") + e.Name,
                      __LINE__);
            // Values after a failed write are not written.
            return;
        }
    }
}

void TDlgOptionen::ButtonDefaultClick() {
    LOG_FKT("TDlgOptionen::ButtonDefaultClick");
    TEtsProfile profile(FCdi);
    for (int i = 0; i < EtsAnzahl; ++i) {
        const REintrag &e = kEintraege[i];
        const TEtsWert w = static_cast<TEtsWert>(i);
        // Loaded into a copy, so a failed read or write leaves this value's kept state and field
        // unchanged.
        RWert wert = FEts[w];
        if (!Lies(profile, e.Art, kDefault, e.Name, e.DefaultZahl, e.DefaultText, wert)) {
            EtsFehler("TDlgOptionen::ButtonDefaultClick", AnsiString("Can't read: ") + e.Name,
                      __LINE__);
            return;
        }
        // Writes the value it just read back into section "Default", so that section holds each
        // entry afterwards, whether it existed before or not.
        if (!Schreibe(profile, e.Art, kDefault, e.Name, wert)) {
            EtsFehler("TDlgOptionen::ButtonDefaultClick", e.DefaultSchreibFehler, __LINE__);
            return;
        }
        FEts[w] = wert;
        // Marked Gueltig, so OK writes the loaded defaults into their own sections.
        FEts[w].Gueltig = true;
        ZeigeEts(w);
    }
}

void TDlgOptionen::ZahlExit(TEtsWert w) {
    LOG_FKT("TDlgOptionen::ZahlExit");
    int32_t wert = 0;
    // Only a valid number marks the value Gueltig. The kept number is not changed here;
    // SetEtsRegData takes it from the field at OK.
    const bool zahl = TryStrToInt(FeldText(w), wert);
    // "12" stays "12"; "x" is replaced by the kept number, so the field never shows text that is
    // not a number.
    EtsFeld(w)->setText(QString::number(zahl ? wert : FEts[w].Zahl));
    if (zahl)
        FEts[w].Gueltig = true;
}

void TDlgOptionen::DateiExit(TEtsWert w) {
    LOG_FKT("TDlgOptionen::DateiExit");
    // With the error_code overload, exists does not throw; an error counts as the file not
    // existing.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(FeldText(w)), ec))
        FEts[w].Gueltig = true;
    else
        ZeigeEts(w);
}

void TDlgOptionen::EditBcuFirmExit() {
    LOG_FKT("TDlgOptionen::EditBcuFirmExit");
    // Shares ZahlExit with the other two number fields; only the value index differs.
    ZahlExit(eBcuVersion);
}

void TDlgOptionen::EditIdFirmExit() {
    LOG_FKT("TDlgOptionen::EditIdFirmExit");
    ZahlExit(eIdVersion);
}

void TDlgOptionen::EditRepeatExit() {
    LOG_FKT("TDlgOptionen::EditRepeatExit");
    ZahlExit(eRepeat);
}

void TDlgOptionen::EditFileBcuFirmExit() {
    LOG_FKT("TDlgOptionen::EditFileBcuFirmExit");
    // The file fields share DateiExit, so a path that does not exist is undone the same way in
    // both.
    DateiExit(eBcuFile);
}

void TDlgOptionen::EditFileIdFirmExit() {
    LOG_FKT("TDlgOptionen::EditFileIdFirmExit");
    DateiExit(eIdFile);
}

void TDlgOptionen::DateiWaehlen(TEtsWert w) {
    LOG_FKT("TDlgOptionen::DateiWaehlen");
    TOpenDialog &dialog = *OpenDialog;
    dialog.Clear();
    dialog.Options = ofHideReadOnly | ofNoChangeDir | ofPathMustExist | ofCreatePrompt |
                     ofNoTestFileCreate | ofNoNetworkButton | ofEnableSizing;
    // A cancelled dialog changes neither the field nor Gueltig.
    if (!dialog.Execute())
        return;
    // A path as the file system has it; the field holds it as text, like the profile's value.
    EtsFeld(w)->setText(QString::fromStdString(dialog.FileName));
    // A chosen file is taken without the existence check that DateiExit makes.
    FEts[w].Gueltig = true;
}

void TDlgOptionen::ButtonBcuFileClick() {
    LOG_FKT("TDlgOptionen::ButtonBcuFileClick");
    DateiWaehlen(eBcuFile);
}

void TDlgOptionen::Button2Click() {
    LOG_FKT("TDlgOptionen::Button2Click");
    // Button2 is the chooser in the User Firmware row, so it fills eIdFile.
    DateiWaehlen(eIdFile);
}
