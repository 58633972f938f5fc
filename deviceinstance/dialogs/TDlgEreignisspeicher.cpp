/*
 * Shows the lines read from a device's event memory in a six-column list and lets the user save
 * them as a text file or print them. Each input line is comma text. The constructor fills the list
 * once and wires the close, print and save buttons. Saving writes FLines unchanged beneath a
 * title, heading and caption line. Printing walks the list's rows, separator rows included, using
 * DruckLayout to place each row on a page and PrintPageHeading to redraw frame and captions per
 * page. The file and printer prompts sit in FrageDatei and FrageDrucker, and the click handlers
 * check that they are set before calling them.
 */
#include "deviceinstance/dialogs/TDlgEreignisspeicher.h"

#include "platform/log/Log.h"
#include "platform/vcl/Cp1252.h"
#include "platform/vcl/TextLines.h"
#include "platform/win/MessageBox.h"
#include "platform/win/System.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>

namespace {
// Number of columns in the list, the file and the printout; every column loop indexes Spalten() up
// to this count, so it must match that vector's six entries.
constexpr int kSpalten = 6;
} // namespace

const std::vector<AnsiString> &TDlgEreignisspeicher::Spalten() {
    LOG_FKT("TDlgEreignisspeicher::Spalten");
    // Built once on first call and shared by the list header, the saved caption line and each
    // printed page's captions.
    static const std::vector<AnsiString> captions = {"Nr.",        "Bereich", "Ereignis",
                                                     "Teilnehmer", "Datum",   "Uhrzeit"};
    return captions;
}

TDlgEreignisspeicher::TDlgEreignisspeicher(QWidget *owner, const TStringList &lines,
                                           const AnsiString &title, const AnsiString &label,
                                           const AnsiString &pcTime, const AnsiString &panelTime)
    : TModalDialog(owner, 2), FLines(lines), FTitle(title) {
    LOG_FKT("TDlgEreignisspeicher::TDlgEreignisspeicher");
    // On-screen label: the PC and panel times follow the intro after an extra break, ten spaces
    // apart. FHeading is the one-line form used in the file and on paper.
    FLabel = "Datum und Uhrzeit beim Auslesen des Ereignisspeicher:" + AnsiString("\n\r") + "\n\r" +
             "PC" + ": " + pcTime + AnsiString(10, ' ') + label + ": " + panelTime;
    FHeading = "Datum und Uhrzeit beim Auslesen des Ereignisspeicher:" + AnsiString("PC") + ": " +
               pcTime + AnsiString(4, ' ') + label + ": " + panelTime;
    setWindowTitle(QStringLiteral("Ereignisspeicher"));
    LabelPcAndDeviceTime = new QLabel(QtText(EinZeilenumbruch(FLabel)), this);
    ListView = new QTreeWidget(this);
    ListView->setRootIsDecorated(false);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->header()->setSectionsClickable(false);
    QStringList captions;
    for (const AnsiString &caption : Spalten())
        captions << QtText(caption);
    ListView->setHeaderLabels(captions);
    ListView->setMinimumSize(760, 360);
    BtnClose = new QPushButton(QtText(Utf8ToAnsi("Schließen")), this);
    BtnPrint = new QPushButton(QStringLiteral("Drucken ..."), this);
    BtnSave = new QPushButton(QStringLiteral("Speichern ..."), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->setSpacing(10);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelPcAndDeviceTime);
    layout->addWidget(ListView);
    layout->addLayout(buttons);
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });

    // Save prompt: opens in folder with name preselected, the txt filter and suffix chosen and
    // overwrite confirmation left on. It returns an empty string on cancel or when nothing is
    // chosen, which BtnSaveClick treats as no save.
    FrageDatei = [this](const std::string &folder, const std::string &name) {
        QFileDialog dialog(this, QStringLiteral("Speichern"), QString::fromStdString(folder));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        const QStringList filters = {QStringLiteral("Alle Dateien (*.*)"),
                                     QStringLiteral("Text Dateien (*.txt)")};
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters[1]);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.selectFile(QString::fromStdString(name));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::string();
        return dialog.selectedFiles().front().toStdString();
    };
    // Print prompt edits the passed printer's settings in place; true only when the user accepts.
    FrageDrucker = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    // Runs last, after the list widget and its header exist.
    FillListView();
}

TDlgEreignisspeicher::~TDlgEreignisspeicher() {
    LOG_FKT("TDlgEreignisspeicher::~TDlgEreignisspeicher");
}

void TDlgEreignisspeicher::FillListView() {
    LOG_FKT("TDlgEreignisspeicher::FillListView");
    ListView->clear();
    AnsiString previous;
    for (int i = 0; i < FLines.Count(); ++i) {
        std::vector<AnsiString> items;
        // Fields are split by comma-text rules into items.
        TStringList::SplitCommaText(FLines[i], items);
        // Short lines are padded with empty fields and long ones cut to six, so items[1] to
        // items[5] can always be indexed.
        items.resize(kSpalten);
        // A blank row separates groups whose Bereich (field 1) differs from the previous line's.
        // There is none before the first line or after a line with an empty Bereich. Example:
        // Bereich A, A, B gives rows 1, 2, blank, 3.
        if (items[1] != previous && !previous.empty())
            new QTreeWidgetItem(ListView);
        previous = items[1];
        auto *row = new QTreeWidgetItem(ListView);
        // Column 0 shows the 1-based position in FLines instead of field 0, so separator rows do
        // not shift the numbering.
        row->setText(0, QString::number(i + 1));
        for (int c = 1; c < kSpalten; ++c)
            row->setText(c, QtText(items[static_cast<size_t>(c)]));
    }
    for (int c = 0; c < kSpalten; ++c)
        ListView->resizeColumnToContents(c);
}

// Writes title, heading, comma-joined captions, then each raw line of FLines, so the file has no
// separator rows and keeps any fields beyond the sixth. Returns false after an error box when
// SaveToFile throws.
bool TDlgEreignisspeicher::Speichern(const std::string &path) const {
    LOG_FKT("TDlgEreignisspeicher::Speichern");
    TStringList out;
    out.Add(FTitle);
    out.Add(FHeading);
    AnsiString captions;
    for (const AnsiString &caption : Spalten())
        captions += (captions.empty() ? "" : ",") + caption;
    out.Add(captions);
    for (const AnsiString &line : FLines)
        out.Add(line);
    try {
        out.SaveToFile(path);
    } catch (const std::exception &) {
        MessageBox(nullptr, "Die Datei " + AnsiString(path) + " kann nicht geschrieben werden.",
                   "Fehler", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void TDlgEreignisspeicher::BtnSaveClick() {
    LOG_FKT("TDlgEreignisspeicher::BtnSaveClick");
    // On Linux the program file has no extension: the folder lies beside it, not inside it.
    const std::filesystem::path program = GetProgramFileName();
    const std::string folder = (program.parent_path() / "Ereignisspeicher").string() + "/";
    // With no prompt set, or on cancel, path stays empty and nothing is saved; Speichern's result
    // is not used here.
    const std::string path = FrageDatei ? FrageDatei(folder, "Ereignisspeicher") : std::string();
    if (!path.empty())
        Speichern(path);
}

void TDlgEreignisspeicher::BtnCloseClick() {
    LOG_FKT("TDlgEreignisspeicher::BtnCloseClick");
    SetModalResult(2);
}

void TDlgEreignisspeicher::BtnPrintClick() {
    LOG_FKT("TDlgEreignisspeicher::BtnPrintClick");
    QPrinter printer(QPrinter::HighResolution);
    // Nothing prints when no prompt is set or the user cancels it.
    if (!FrageDrucker || !FrageDrucker(printer))
        return;
    Drucken(printer);
}

// Bottom edge of the caption row, following PrintPageHeading's steps: kOben + 30 to the title,
// three (textHeight + 30) steps to the captions, then their height. With textHeight 40 this is
// kOben + 30 + 210 + 40 = kOben + 280.
int TDlgEreignisspeicher::KopfEnde(int textHeight) {
    LOG_FKT("TDlgEreignisspeicher::KopfEnde");
    return kOben + 30 + 3 * (textHeight + 30) + textHeight;
}

// Gives each row its page and its bottom y, which Drucken uses as the lower edge of the row's text
// box. The first row on a page ends at KopfEnde + textHeight, and each further row one textHeight
// lower.
std::vector<TDruckZeile> TDlgEreignisspeicher::DruckLayout(int rows, int pageHeight,
                                                           int textHeight) {
    LOG_FKT("TDlgEreignisspeicher::DruckLayout");
    std::vector<TDruckZeile> out;
    int page = 1;
    int y = KopfEnde(textHeight);
    for (int i = 0; i < rows; ++i) {
        y += textHeight;
        // A page too short for even one row still moves on, one row per page.
        if (y > pageHeight - kUnten - 100 && y != KopfEnde(textHeight) + textHeight) {
            ++page;
            y = KopfEnde(textHeight) + textHeight;
        }
        out.push_back({page, y});
    }
    return out;
}

// Draws the frame inside the margins, the title with page number, the heading, then the captions
// with vertical lines down to the frame bottom. Its vertical steps must stay in line with
// KopfEnde.
void TDlgEreignisspeicher::PrintPageHeading(QPainter &painter, int pageWidth, int pageHeight,
                                            int textHeight, int page) {
    LOG_FKT("TDlgEreignisspeicher::PrintPageHeading");
    const int right = pageWidth - kRechts;
    const int bottom = pageHeight - kUnten;
    painter.drawRect(kLinks, kOben, right - kLinks, bottom - kOben);
    int y = kOben + 30;
    const AnsiString suffix = FTitleSuffix.empty() ? AnsiString(25, ' ') : FTitleSuffix;
    const auto text = [&](int x, int top, const AnsiString &s) {
        // drawText at a point places the baseline, so adding the ascent puts the text's top at
        // top.
        painter.drawText(QPoint(x, top + painter.fontMetrics().ascent()), QtText(s));
    };
    text(kLinks + 30, y, FTitle + AnsiString(8, ' ') + suffix);
    // Right-aligned inside the frame: its width follows the font, which grows with the
    // printer's resolution, while the margins are the same pixels at every one.
    painter.drawText(QRect(kLinks + 30, y, right - kLinks - 60, textHeight), Qt::AlignRight,
                     QtText(" Seite " + std::to_string(page)));
    y += textHeight + 30;
    text(kLinks + 30, y, FHeading);
    y += 2 * (textHeight + 30);
    // Same column width as Drucken uses for rows, so captions and cells line up. The 30-pixel
    // inset on each side leaves width - 60 for text.
    const int width = (pageWidth - kLinks - kRechts) / kSpalten;
    for (int c = 0; c < kSpalten; ++c) {
        const int left = kLinks + c * width;
        painter.drawText(QRect(left + 30, y, width - 60, textHeight), Qt::AlignLeft,
                         QtText(Spalten()[static_cast<size_t>(c)]));
        // The separator sits at each column's right edge. The last one lands at or just left of
        // the frame because the width division rounds down.
        painter.drawLine(left + width, y, left + width, bottom);
    }
    // Underline of the caption row, at the y that KopfEnde returns.
    painter.drawLine(kLinks, y + textHeight, right, y + textHeight);
}

// Prints every top-level row of the list, blank separator rows as empty lines, and returns false
// only when the printer cannot be opened.
bool TDlgEreignisspeicher::Drucken(QPrinter &printer) {
    LOG_FKT("TDlgEreignisspeicher::Drucken");
    printer.setPageOrientation(QPageLayout::Landscape);
    // Full-page mode puts the origin at the paper corner, so the margins are measured from the
    // sheet's edge.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        MessageBox(nullptr, "Der Drucker kann nicht angesprochen werden.", "Fehler",
                   MB_OK | MB_ICONERROR);
        return false;
    }
    painter.setBrush(Qt::white);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    // Page size in device pixels at the printer's resolution, the same unit as the painter's
    // coordinates and the font height.
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    const int textHeight = painter.fontMetrics().height();
    const int width = (page.width() - kLinks - kRechts) / kSpalten;
    const std::vector<TDruckZeile> layout =
        DruckLayout(ListView->topLevelItemCount(), page.height(), textHeight);
    // The first page's heading is drawn even when the list is empty.
    PrintPageHeading(painter, page.width(), page.height(), textHeight, 1);
    int current = 1;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        const TDruckZeile &at = layout[static_cast<size_t>(i)];
        // A new page starts only when the layout's page changes. DruckLayout raises the page by
        // one at a time, so no page is skipped.
        if (at.Seite != current) {
            printer.newPage();
            current = at.Seite;
            PrintPageHeading(painter, page.width(), page.height(), textHeight, current);
        }
        const QTreeWidgetItem *row = ListView->topLevelItem(i);
        for (int c = 0; c < kSpalten; ++c)
            painter.drawText(
                QRect(kLinks + 30 + c * width, at.Y - textHeight, width - 60, textHeight),
                Qt::AlignLeft, row->text(c));
    }
    painter.end();
    return true;
}
