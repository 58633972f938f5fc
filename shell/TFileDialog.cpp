/*
 * Implements the open and save dialogs. Execute builds a TFileDialogFenster from the settings,
 * which embeds a non-native QFileDialog as a plain child widget, turns Filter into Qt name filters
 * and maps the options onto Qt's file modes and options. When the Qt dialog is accepted, the first
 * selected file is named through Waehle and the result is 1; when it is rejected, the result is 2.
 * Execute then adds DefaultExt to a name without an extension and stores it in FileName.
 */
#include "shell/TFileDialog.h"

#include "platform/log/Log.h"
#include "platform/vcl/TextLines.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QVBoxLayout>

#include <filesystem>

namespace {
QString Pfad(const AnsiString &path) {
    LOG_FKT("TFileDialog::Pfad");
    return QString::fromStdString(path);
}

// Qt's file model words a file's size and date in the machine's language; the dialog shows them
// in the program's (the default locale), as the rest of its texts.
class TInProgrammSprache : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the display role of a QFileSystemModel source is reworded. Column 1 of a file becomes a
    // locale-formatted size, while folders keep the model's text. Column 3 becomes the
    // short-format date of the last change.
    QVariant data(const QModelIndex &index, int role) const override {
        LOG_FKT("TInProgrammSprache::data");
        enum : int { kGroesse = 1, kGeaendert = 3 }; // the file model's columns
        const auto *dateien = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !dateien)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex quelle = mapToSource(index);
        if (index.column() == kGroesse && !dateien->isDir(quelle))
            return QLocale().formattedDataSize(dateien->size(quelle));
        if (index.column() == kGeaendert)
            return QLocale().toString(dateien->lastModified(quelle), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};
} // namespace

TFileDialog::TFileDialog(TArt art, QWidget *owner) : FArt(art), FOwner(owner) {
    LOG_FKT("TFileDialog::TFileDialog");
    // Clear sets the design defaults, so a new dialog starts in the same state as one after a
    // later Clear.
    Clear();
}

TFileDialog::~TFileDialog() {
    LOG_FKT("TFileDialog::~TFileDialog");
}

void TFileDialog::Clear() {
    LOG_FKT("TFileDialog::Clear");
    DefaultExt.clear();
    Filter.clear();
    FilterIndex = 1;
    InitialDir.clear();
    Title.clear();
    Options = ofHideReadOnly | ofEnableSizing;
    FileName.clear();
}

bool TFileDialog::Execute() {
    LOG_FKT("TFileDialog::Execute");
    TFileDialogFenster fenster(FOwner, *this);
    // Any result other than 1, or an empty chosen name, returns false and leaves FileName as it
    // was.
    if (fenster.ShowModal() != 1 || fenster.Gewaehlt().empty())
        return false;
    std::filesystem::path chosen(fenster.Gewaehlt());
    // The default extension completes a name given without one.
    if (!DefaultExt.empty() && !chosen.has_extension())
        chosen += "." + DefaultExt;
    FileName = chosen.string();
    return true;
}

TOpenDialog::TOpenDialog(QWidget *owner) : TFileDialog(Oeffnen, owner) {
    LOG_FKT("TOpenDialog::TOpenDialog");
}

TSaveDialog::TSaveDialog(QWidget *owner) : TFileDialog(Speichern, owner) {
    LOG_FKT("TSaveDialog::TSaveDialog");
}

std::vector<AnsiString> TFileDialogFenster::NameFilters(const AnsiString &filter) {
    LOG_FKT("TFileDialogFenster::NameFilters");
    // The parts alternate between description and pattern. The loop takes them two at a time, so a
    // trailing odd part is dropped. For example, "Vorlagen|*.azp;*.azt" gives "Vorlagen (*.azp
    // *.azt)".
    const std::vector<AnsiString> teile =
        filter.empty() ? std::vector<AnsiString>() : SplitText(filter, '|');
    // The texts may carry blanks around the bars ("Alarmzentrale (*.azx) |*.azx| ...").
    const auto ohneRand = [](const AnsiString &t) {
        // Trims blanks at both ends; a text of blanks only gives an empty text.
        const size_t anfang = t.find_first_not_of(' ');
        return anfang == AnsiString::npos ? AnsiString()
                                          : t.substr(anfang, t.find_last_not_of(' ') - anfang + 1);
    };
    std::vector<AnsiString> out;
    for (size_t i = 0; i + 1 < teile.size(); i += 2) {
        AnsiString muster = ohneRand(teile[i + 1]);
        for (char &c : muster)
            if (c == ';')
                c = ' ';
        // Qt reads the patterns from the last parentheses: a description that shows them
        // already is taken as it is ("Vorlagen (*.azp)" not "Vorlagen (*.azp) (*.azp)").
        const AnsiString klammer = "(" + muster + ")";
        const AnsiString text = ohneRand(teile[i]);
        // Checks whether the trimmed description already ends in the exact "(patterns)" text,
        // compared after ';' has been turned into blanks.
        const bool hatMuster =
            text.size() >= klammer.size() &&
            text.compare(text.size() - klammer.size(), klammer.size(), klammer) == 0;
        out.push_back(hatMuster ? text : text + " " + klammer);
    }
    return out;
}

TFileDialogFenster::TFileDialogFenster(QWidget *owner, const TFileDialog &settings)
    : TModalDialog(owner, 2), FSettings(settings) {
    LOG_FKT("TFileDialogFenster::TFileDialogFenster");
    setObjectName("TFileDialogFenster");
    setWindowTitle(QtText(settings.Title));
    Dialog = new QFileDialog(this); // the window holds its file dialog
    // As a plain widget, the file dialog fills this window's layout instead of opening its own
    // window. Qt applies a proxy model only to its non-native dialog.
    Dialog->setWindowFlags(Qt::Widget);
    Dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    Dialog->setProxyModel(new TInProgrammSprache(Dialog)); // the file dialog takes it
    const bool speichern = settings.Art() == TFileDialog::Speichern;
    Dialog->setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving always allows any name. Opening allows several existing files with
    // ofAllowMultiSelect, otherwise one existing file with ofFileMustExist, otherwise any name.
    if (speichern)
        Dialog->setFileMode(QFileDialog::AnyFile);
    else if (settings.Options & ofAllowMultiSelect)
        Dialog->setFileMode(QFileDialog::ExistingFiles);
    else
        Dialog->setFileMode((settings.Options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    // Qt asks before overwriting only when ofOverwritePrompt is set.
    Dialog->setOption(QFileDialog::DontConfirmOverwrite, !(settings.Options & ofOverwritePrompt));
    Dialog->setOption(QFileDialog::ReadOnly, (settings.Options & ofReadOnly) != 0);
    Dialog->setOption(QFileDialog::DontResolveSymlinks,
                      (settings.Options & ofNoDereferenceLinks) != 0);
    setSizeGripEnabled((settings.Options & ofEnableSizing) != 0);
    QStringList filters;
    for (const AnsiString &f : NameFilters(settings.Filter))
        filters << QtText(f);
    if (!filters.isEmpty()) {
        Dialog->setNameFilters(filters);
        // A FilterIndex outside 1 to the number of filters leaves Qt's own choice.
        if (settings.FilterIndex >= 1 && settings.FilterIndex <= filters.size())
            Dialog->selectNameFilter(filters[settings.FilterIndex - 1]);
    }
    if (!settings.DefaultExt.empty())
        Dialog->setDefaultSuffix(Pfad(settings.DefaultExt));
    const std::filesystem::path name(settings.FileName);
    // InitialDir takes precedence over the folder part of FileName. selectFile is given only the
    // file name part.
    if (!settings.InitialDir.empty())
        Dialog->setDirectory(Pfad(settings.InitialDir));
    else if (name.has_parent_path())
        Dialog->setDirectory(Pfad(name.parent_path().string()));
    if (!settings.FileName.empty())
        Dialog->selectFile(Pfad(name.filename().string()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Dialog);
    connect(Dialog, &QFileDialog::accepted, this, [this] { Angenommen(); });
    connect(Dialog, &QFileDialog::rejected, this, [this] { SetModalResult(2); });
}

TFileDialogFenster::~TFileDialogFenster() {
    LOG_FKT("TFileDialogFenster::~TFileDialogFenster");
}

void TFileDialogFenster::Waehle(const AnsiString &file) {
    LOG_FKT("TFileDialogFenster::Waehle");
    FGewaehlt = file;
}

void TFileDialogFenster::Angenommen() {
    LOG_FKT("TFileDialogFenster::Angenommen");
    // Only the first selected file is kept, even with several selected. An empty selection counts
    // as Cancel.
    const QStringList files = Dialog->selectedFiles();
    if (files.isEmpty()) {
        SetModalResult(2);
        return;
    }
    Waehle(files.front().toStdString());
    SetModalResult(1);
}
