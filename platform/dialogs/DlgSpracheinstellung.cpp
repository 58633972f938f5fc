/*
 * A modal dialog that lets the user pick a language and stores the choice as a language extension
 * in an ini file. _StartDlgSpracheinstellung first resolves the ini path: one set through
 * SetSpracheinstellungIniFile wins, otherwise it is derived from the program's file name. The
 * dialog lists the given languages and preselects the stored one. Only when OK ends the dialog is
 * Speichern called; it writes the extension and reports success or failure in a message box.
 */
#include "platform/dialogs/DlgSpracheinstellung.h"

#include "foundation/RegIniNamen.h"
#include "foundation/TRegIni.h"
#include "platform/log/Log.h"
#include "platform/win/MessageBox.h"
#include "platform/win/System.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <utility>

namespace {
// A function-local static, so the path set once is kept for the rest of the program; it stays
// empty until SetSpracheinstellungIniFile is called.
std::string &IniFileSlot() {
    static std::string path;
    return path;
}
} // namespace

void SetSpracheinstellungIniFile(const std::string &path) {
    LOG_FKT("DlgSpracheinstellung::SetSpracheinstellungIniFile");
    IniFileSlot() = path;
}

std::string GetSpracheinstellungIniFile() {
    LOG_FKT("DlgSpracheinstellung::GetSpracheinstellungIniFile");
    // A path that was set explicitly wins. Otherwise the ini file sits beside the program, e.g.
    // "tool.exe" gives "tool.ini". An empty program name gives an empty path, so the dialog reads
    // nothing and Speichern fails with TextNichtGeoeffnet.
    if (!IniFileSlot().empty())
        return IniFileSlot();
    const std::string program = GetProgramFileName();
    if (program.empty())
        return "";
    return std::filesystem::path(program).replace_extension(".ini").string();
}

TDlgSpracheinstellung::TDlgSpracheinstellung(QWidget *owner, TRecSpracheinstellung daten,
                                             std::string iniFile)
    : TModalDialog(owner, 2), FDaten(std::move(daten)), FIniFile(std::move(iniFile)) {
    LOG_FKT("TDlgSpracheinstellung::TDlgSpracheinstellung");
    setWindowTitle(QtText(FDaten.Caption));
    LabelPrompt = new QLabel(QtText(FDaten.Prompt), this);
    ListSprachen = new QListWidget(this);
    BtnOk = new QPushButton(QtText(FDaten.BtnOk), this);
    BtnAbbrechen = new QPushButton(QtText(FDaten.BtnAbbrechen), this);
    BtnOk->setDefault(true);

    // The stored language chosen at first, when it is one of the list.
    AnsiString aktiv;
    if (!FIniFile.empty())
        TRegIni().ReadString(FIniFile, RegSecSprache, RegKeyAktiv, aktiv, "");
    for (const auto &[name, ext] : FDaten.Sprachen) {
        auto *item = new QListWidgetItem(QtText(name), ListSprachen);
        // The extension is kept in the item's user data, so GewaehlteExt reads it back whatever
        // name is shown.
        item->setData(Qt::UserRole, QtText(ext));
        // If several entries share the stored extension, the last one becomes current, since each
        // match replaces the one before.
        if (!aktiv.empty() && ext == aktiv)
            ListSprachen->setCurrentItem(item);
    }
    // OK starts enabled only when an item was preselected; the connection below keeps it in step
    // with the selection.
    BtnOk->setEnabled(ListSprachen->currentItem() != nullptr);
    connect(ListSprachen, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { BtnOk->setEnabled(current != nullptr); });
    connect(ListSprachen, &QListWidget::itemDoubleClicked, this, [this] { BtnOkClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { BtnAbbrechenClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelPrompt);
    layout->addWidget(ListSprachen);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->setSpacing(10);
    row->addWidget(BtnOk);
    row->addWidget(BtnAbbrechen);
    layout->addLayout(row);
    resize(320, 240);
}

TDlgSpracheinstellung::~TDlgSpracheinstellung() {
    LOG_FKT("TDlgSpracheinstellung::~TDlgSpracheinstellung");
}

AnsiString TDlgSpracheinstellung::GewaehlteExt() const {
    LOG_FKT("TDlgSpracheinstellung::GewaehlteExt");
    const QListWidgetItem *item = ListSprachen->currentItem();
    // Without a current item the answer is an empty string.
    return item ? AnsiText(item->data(Qt::UserRole).toString()) : AnsiString();
}

bool TDlgSpracheinstellung::Speichern() {
    LOG_FKT("TDlgSpracheinstellung::Speichern");
    const AnsiString ext = GewaehlteExt();
    // Without a selection nothing is written and no box is shown.
    if (!ListSprachen->currentItem())
        return false;
    // Shows the failure text with its reason and returns false, so each failed step ends in a
    // single return.
    const auto fehler = [this](const AnsiString &grund) {
        MessageBox(nullptr, FDaten.TextFehlgeschlagen + "\n" + grund, FDaten.TextFehler,
                   MB_OK | MB_ICONERROR);
        return false;
    };
    if (FIniFile.empty())
        return fehler(FDaten.TextNichtGeoeffnet);
    if (!TRegIni().WriteString(FIniFile, RegSecSprache, RegKeyAktiv, ext))
        return fehler(FDaten.TextNichtEingetragen);
    MessageBox(nullptr, FDaten.TextGeaendert + "\n" + FDaten.TextNeustart, FDaten.Caption,
               MB_OK | MB_ICONINFORMATION);
    return true;
}

void TDlgSpracheinstellung::BtnOkClick() {
    LOG_FKT("TDlgSpracheinstellung::BtnOkClick");
    // Result 1 (OK) is set only with a selection; BtnAbbrechenClick sets 2.
    if (ListSprachen->currentItem())
        SetModalResult(1);
}

void TDlgSpracheinstellung::BtnAbbrechenClick() {
    LOG_FKT("TDlgSpracheinstellung::BtnAbbrechenClick");
    SetModalResult(2);
}

bool _StartDlgSpracheinstellung(TRecSpracheinstellung daten) {
    LOG_FKT("DlgSpracheinstellung::_StartDlgSpracheinstellung");
    TDlgSpracheinstellung dialog(nullptr, std::move(daten), GetSpracheinstellungIniFile());
    // The && short-circuits, so Speichern runs only after OK; the answer is true only when the
    // choice was written.
    return dialog.ShowModal() == 1 && dialog.Speichern();
}
