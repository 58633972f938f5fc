#include "shell/TDrawGridSEView.h"

#include "platform/log/Log.h"
#include "shell/QtText.h"
#include "shell/WinColor.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <utility>

namespace {
// A spin field whose arrows stay within the cell's limits while a typed number may leave them
// (the model reports it as overflow or underflow).
class TGridSpinBox : public QSpinBox {
public:
    TGridSpinBox(int minimum, int maximum, QWidget *parent)
        : QSpinBox(parent), FMin(std::min(minimum, maximum)), FMax(std::max(minimum, maximum)) {
        LOG_FKT("TGridSpinBox::TGridSpinBox");
        setRange(INT_MIN / 2, INT_MAX / 2);
    }
    void stepBy(int steps) override {
        LOG_FKT("TGridSpinBox::stepBy");
        const long long neu =
            static_cast<long long>(value()) + static_cast<long long>(steps) * singleStep();
        setValue(static_cast<int>(std::clamp<long long>(neu, FMin, FMax)));
    }

protected:
    StepEnabled stepEnabled() const override {
        LOG_FKT("TGridSpinBox::stepEnabled");
        StepEnabled e = StepNone;
        if (value() < FMax)
            e |= StepUpEnabled;
        if (value() > FMin)
            e |= StepDownEnabled;
        return e;
    }

private:
    int FMin;
    int FMax;
};

// What a cell needs beside its text: the margins on both sides.
constexpr int kZellRand = 12;
// The value column's room for an editor with its button, and what the captions keep when they
// give way, in average characters.
constexpr int kWertZeichen = 20;
constexpr int kTitelZeichen = 4;

bool IstTitel(const TCell &cell) {
    return cell.Kind == TCell::ckCaption || cell.Kind == TCell::ckGroupTitle;
}
bool IstNurLesen(const TCell &cell) {
    return cell.Kind == TCell::ckText || cell.Kind == TCell::ckEmpty;
}
bool HatEditor(const TCell &cell) {
    return cell.Kind == TCell::ckEdit || cell.Kind == TCell::ckComboBox ||
           cell.Kind == TCell::ckSpinEdit || cell.Kind == TCell::ckEllipse;
}
bool Aufgeklappt(TCell::TEnumGroupTitleState state) {
    return state == TCell::gtsExpanded || state == TCell::gtsExpandedHot;
}
QString Pfeil(TCell::TEnumGroupTitleState state) {
    switch (state) {
    case TCell::gtsCollapsed:
    case TCell::gtsCollapsedHot:
        return QStringLiteral(u"\u25B8 ");
    case TCell::gtsExpanded:
    case TCell::gtsExpandedHot:
        return QStringLiteral(u"\u25BE ");
    default:
        return QString();
    }
}
} // namespace

TDrawGridSEView::TDrawGridSEView(TDrawGridSE *grid, QWidget *parent)
    : QTableWidget(parent), FGrid(grid) {
    LOG_FKT("TDrawGridSEView::TDrawGridSEView");
    setObjectName("Grid");
    horizontalHeader()->hide();
    // The columns take the widths the grid gives them, the style's smallest section aside.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        ZelleGewaehlt(row, col);
        TitelMarke();
    });
    connect(this, &QTableWidget::cellClicked, this,
            [this](int row, int col) { ZelleGeklickt(row, col); });
    FFokus = connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget *alt, QWidget *neu) { FokusGewechselt(alt, neu); });
    FGrid->SetBeobachter(this);
    GridGeaendert();
}

TDrawGridSEView::~TDrawGridSEView() {
    LOG_FKT("TDrawGridSEView::~TDrawGridSEView");
    // Deleting the editor with the view moves the focus: no edit ends in a view going away.
    disconnect(FFokus);
    FGrid->SetBeobachter(nullptr);
}

QColor TDrawGridSEView::CellBackground(int col, int row) const {
    LOG_FKT("TDrawGridSEView::CellBackground");
    return Hintergrund(col, row, WinColorToQColor(FGrid->FixedColor),
                       WinColorToQColor(FGrid->ReadOnlyCellColor),
                       WinColorToQColor(FGrid->CellColor));
}

const QColor &TDrawGridSEView::Hintergrund(int col, int row, const QColor &fixed,
                                           const QColor &readOnly, const QColor &cell) const {
    LOG_FKT("TDrawGridSEView::Hintergrund");
    const TCell &c = FGrid->Cells(col, row);
    if (col < FGrid->FixedCols() || row < FGrid->FixedRows() || IstTitel(c))
        return fixed;
    if (IstNurLesen(c))
        return readOnly;
    return cell;
}

void TDrawGridSEView::GridGeaendert() {
    LOG_FKT("TDrawGridSEView::GridGeaendert");
    FAufbau = true;
    const QSignalBlocker blocker(this);
    if (FGrid->Color != FFarbe) {
        FFarbe = FGrid->Color;
        QPalette pal = palette();
        pal.setColor(QPalette::Base, WinColorToQColor(FGrid->Color));
        pal.setColor(QPalette::Window, WinColorToQColor(FGrid->Color));
        setPalette(pal);
    }
    if (FGrid->GridLineWidth != FLinien) {
        FLinien = FGrid->GridLineWidth;
        setShowGrid(FGrid->GridLineWidth > 0);
    }
    // Every row gets its colours anew below.
    const int markiert = std::exchange(FMarkiert, -1);
    const int spalten = FGrid->ColCount();
    setColumnCount(spalten);
    setRowCount(FGrid->RowCount());
    if (FAnzeigeSpalten != spalten) {
        FAnzeige.clear();
        FAnzeigeSpalten = spalten;
    }
    FAnzeige.resize(static_cast<size_t>(FGrid->RowCount() * spalten));
    FFett.resize(static_cast<size_t>(FGrid->RowCount()), false);
    const QColor fixed = WinColorToQColor(FGrid->FixedColor);
    const QColor readOnly = WinColorToQColor(FGrid->ReadOnlyCellColor);
    const QColor cellColor = WinColorToQColor(FGrid->CellColor);
    for (int row = 0; row < FGrid->RowCount(); ++row) {
        const bool gruppe = FGrid->Cells(0, row).Kind == TCell::ckGroupTitle;
        const bool fettNeu = gruppe != FFett[static_cast<size_t>(row)];
        for (int col = 0; col < spalten; ++col) {
            const TCell &cell = FGrid->Cells(col, row);
            TAnzeige &a = Anzeige(row, col);
            QTableWidgetItem *item = this->item(row, col);
            const bool neu = !item;
            if (neu) {
                item = new QTableWidgetItem(); // the table owns its items
                setItem(row, col, item);
                a = TAnzeige();
            } else if (!a.Gueltig) {
                // An item whose picture was dropped (a new column count) keeps its tool tip.
                a.Tipp = item->toolTip();
                a.Gekuerzt = !a.Tipp.isEmpty();
            }
            // A cell that shows what it showed costs no conversion and no change of its item.
            const TCell::TEnumGroupTitleState pfeil =
                gruppe && col == 0 ? cell.GroupState : TCell::gtsNone;
            if (!a.Gueltig || a.Quelle != cell.Text || a.Pfeil != pfeil || fettNeu) {
                QString text = ToQString(cell.Text);
                if (gruppe && col == 0)
                    text = Pfeil(cell.GroupState) + text;
                a.Breite = TextBreite(text, gruppe);
                item->setText(text);
                a.Text = std::move(text);
                a.Quelle = cell.Text;
                a.Pfeil = pfeil;
                a.Gueltig = true;
            }
            const QColor &farbe = Hintergrund(col, row, fixed, readOnly, cellColor);
            if (a.Farbe != farbe) {
                item->setBackground(farbe);
                a.Farbe = farbe;
            }
            if (row == markiert)
                item->setForeground(QBrush());
            if (fettNeu || (neu && gruppe))
                Schrift(*item, gruppe);
        }
        FFett[static_cast<size_t>(row)] = gruppe;
    }
    Spaltenbreiten();
    FAufbau = false;
    EditorGeaendert();
    TitelMarke();
}

void TDrawGridSEView::TitelMarke() {
    LOG_FKT("TDrawGridSEView::TitelMarke");
    // A group title has no editor to show that the keys are there: while the grid has them, the
    // current title shows in the highlight's colours.
    const int row = currentRow();
    const int neu = !FAufbau && !FEditor && HatFokus() && IstGruppe(row) ? row : -1;
    if (neu == FMarkiert)
        return;
    for (const int r : {FMarkiert, neu}) {
        if (r < 0 || r >= rowCount() || r >= FGrid->RowCount())
            continue;
        for (int col = 0; col < columnCount() && col < FGrid->ColCount(); ++col)
            if (QTableWidgetItem *it = item(r, col)) {
                it->setBackground(r == neu ? palette().highlight() : CellBackground(col, r));
                it->setForeground(r == neu ? palette().highlightedText() : QBrush());
                // The next build sets the cell's own colour again.
                if (AnzeigeVon(r, col))
                    Anzeige(r, col).Farbe = QColor();
            }
    }
    FMarkiert = neu;
}

void TDrawGridSEView::Spaltenbreiten() {
    LOG_FKT("TDrawGridSEView::Spaltenbreiten");
    if (FGrid->AutoSize && columnCount() > 0) {
        // The caption column as wide as its widest text, but the value column keeps room for an
        // editor with its button: in a narrow pane the captions give way. The last column takes
        // the rest, to the pixel, so that nothing scrolls sideways.
        const int platz = viewport()->width();
        const int wert = ZeichenBreite() * kWertZeichen;
        const int titel = ZeichenBreite() * kTitelZeichen;
        const int letzte = columnCount() - 1;
        int belegt = 0;
        if (letzte > 0) {
            int breite = 0;
            for (int row = 0; row < FGrid->RowCount() && row < rowCount(); ++row)
                if (const TAnzeige *a = AnzeigeVon(row, 0); a && a->Gueltig)
                    breite = std::max(breite, a->Breite);
            breite += kZellRand;
            if (platz > 0)
                breite = std::min(breite, std::max(platz - wert, std::min(titel, platz / 2)));
            setColumnWidth(0, breite);
            for (int col = 0; col < letzte; ++col)
                belegt += columnWidth(col);
        }
        setColumnWidth(letzte, platz > 0 ? std::max(platz - belegt, 1) : wert);
    } else {
        for (int col = 0; col < columnCount(); ++col)
            setColumnWidth(col, FGrid->DefaultColWidth);
    }
    Kurzinfos();
}

void TDrawGridSEView::Kurzinfos() {
    LOG_FKT("TDrawGridSEView::Kurzinfos");
    // A text cut short by its column shows whole as the cell's tool tip.
    const int spalten = std::min(columnCount(), FAnzeigeSpalten);
    const int zeilen =
        std::min(rowCount(), static_cast<int>(FAnzeige.size()) / std::max(spalten, 1));
    for (int col = 0; col < spalten; ++col) {
        const int breite = columnWidth(col);
        for (int row = 0; row < zeilen; ++row) {
            TAnzeige &a = Anzeige(row, col);
            if (!a.Gueltig)
                continue;
            const bool gekuerzt = a.Breite + kZellRand > breite;
            if (gekuerzt == a.Gekuerzt && (!gekuerzt || a.Tipp == a.Text))
                continue;
            if (QTableWidgetItem *it = item(row, col)) {
                it->setToolTip(gekuerzt ? a.Text : QString());
                a.Gekuerzt = gekuerzt;
                a.Tipp = gekuerzt ? a.Text : QString();
            }
        }
    }
}

TDrawGridSEView::TAnzeige &TDrawGridSEView::Anzeige(int row, int col) {
    LOG_FKT("TDrawGridSEView::Anzeige");
    return FAnzeige[static_cast<size_t>(row * FAnzeigeSpalten + col)];
}

const TDrawGridSEView::TAnzeige *TDrawGridSEView::AnzeigeVon(int row, int col) const {
    LOG_FKT("TDrawGridSEView::AnzeigeVon");
    if (row < 0 || col < 0 || col >= FAnzeigeSpalten)
        return nullptr;
    const size_t i = static_cast<size_t>(row * FAnzeigeSpalten + col);
    return i < FAnzeige.size() ? &FAnzeige[i] : nullptr;
}

int TDrawGridSEView::ZeichenBreite() {
    LOG_FKT("TDrawGridSEView::ZeichenBreite");
    if (FZeichenBreite < 0)
        FZeichenBreite = fontMetrics().averageCharWidth();
    return FZeichenBreite;
}

QSize TDrawGridSEView::minimumSizeHint() const {
    LOG_FKT("TDrawGridSEView::minimumSizeHint");
    const int rahmen = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return {rahmen + fontMetrics().averageCharWidth() * (kTitelZeichen + kWertZeichen),
            QTableWidget::minimumSizeHint().height()};
}

void TDrawGridSEView::resizeEvent(QResizeEvent *event) {
    LOG_FKT("TDrawGridSEView::resizeEvent");
    QTableWidget::resizeEvent(event);
    // The viewport's width decides how much the captions may take.
    if (!FAufbau)
        Spaltenbreiten();
}

int TDrawGridSEView::TextBreite(const QString &text, bool fett) {
    LOG_FKT("TDrawGridSEView::TextBreite");
    QHash<QString, int> &cache = FBreiten[fett ? 1 : 0];
    const auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return it.value();
    QFont f = font();
    f.setBold(fett);
    const int breite = QFontMetrics(f).horizontalAdvance(text);
    cache.insert(text, breite);
    return breite;
}

void TDrawGridSEView::Schrift(QTableWidgetItem &item, bool fett) const {
    LOG_FKT("TDrawGridSEView::Schrift");
    // No font of its own: the item follows the view's.
    if (fett) {
        QFont titel = font();
        titel.setBold(true);
        item.setData(Qt::FontRole, titel);
    } else {
        item.setData(Qt::FontRole, QVariant());
    }
}

void TDrawGridSEView::changeEvent(QEvent *event) {
    LOG_FKT("TDrawGridSEView::changeEvent");
    QTableWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    FBreiten[0].clear();
    FBreiten[1].clear();
    FZeichenBreite = -1;
    // The texts were measured and the titles made bold in the old font: measured again now, so
    // that the columns and tool tips fit the new font before the next build.
    const int spalten = std::min(columnCount(), FAnzeigeSpalten);
    const int zeilen = std::min(rowCount(), static_cast<int>(FFett.size()));
    for (int row = 0; row < zeilen; ++row) {
        const bool fett = FFett[static_cast<size_t>(row)];
        for (int col = 0; col < spalten; ++col) {
            if (QTableWidgetItem *it = item(row, col); it && fett)
                Schrift(*it, true);
            if (AnzeigeVon(row, col) && Anzeige(row, col).Gueltig)
                Anzeige(row, col).Breite = TextBreite(Anzeige(row, col).Text, fett);
        }
    }
    if (!FAufbau)
        Spaltenbreiten();
}

QWidget *TDrawGridSEView::MacheEditor(const TCell &cell) {
    LOG_FKT("TDrawGridSEView::MacheEditor");
    switch (cell.Kind) {
    case TCell::ckEdit: {
        auto *edit = new QLineEdit(ToQString(FGrid->EditField()->Text));
        if (FGrid->EditField()->MaxLength > 0)
            edit->setMaxLength(FGrid->EditField()->MaxLength);
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString &text) { FGrid->EditText(FromQString(text)); });
        connect(edit, &QLineEdit::returnPressed, this, [this] { FGrid->DeleteZellenKomponente(); });
        return edit;
    }
    case TCell::ckEllipse: {
        auto *box = new QWidget;
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *edit = new QLineEdit(ToQString(cell.Text), box);
        edit->setReadOnly(true);
        auto *button = new QToolButton(box);
        button->setText(QStringLiteral("..."));
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this] { FGrid->ClickEllipsis(); });
        box->setFocusProxy(edit);
        return box;
    }
    case TCell::ckComboBox: {
        const TDrawGridSEComboBox &model = *FGrid->ComboBox();
        auto *combo = new QComboBox;
        // The wheel passing over it neither takes the focus nor changes the choice.
        combo->setFocusPolicy(Qt::StrongFocus);
        for (const AnsiString &text : model.Items)
            combo->addItem(ToQString(text));
        const bool editierbar = model.Style == csDropDown || model.Style == csSimple;
        combo->setEditable(editierbar);
        combo->setCurrentIndex(model.ItemIndex);
        if (editierbar)
            combo->setEditText(ToQString(model.Text));
        connect(combo, &QComboBox::activated, this,
                [this](int index) { FGrid->SelectItem(index); });
        // Every change of the shown text, the completion from the list too: the cell takes what
        // the user sees, however it is left.
        if (editierbar)
            connect(combo->lineEdit(), &QLineEdit::textChanged, this,
                    [this](const QString &text) { FGrid->ComboText(FromQString(text)); });
        return combo;
    }
    case TCell::ckSpinEdit: {
        const TDrawGridSESpinEdit &model = *FGrid->SpinEdit();
        auto *spin = new TGridSpinBox(model.MinValue, model.MaxValue, nullptr);
        spin->setFocusPolicy(Qt::StrongFocus);
        spin->setSingleStep(std::max(model.Increment, 1));
        spin->setValue(model.Value);
        connect(spin, &QSpinBox::valueChanged, this,
                [this](int value) { FGrid->SpinValue(value); });
        return spin;
    }
    default:
        return nullptr;
    }
}

void TDrawGridSEView::EditorGeaendert() {
    LOG_FKT("TDrawGridSEView::EditorGeaendert");
    if (FAufbau)
        return;
    int col = -1, row = -1;
    const bool offen = FGrid->GetActiveCell(col, row) != 0;
    if (offen && FEditor && col == FEditorCol && row == FEditorRow) {
        // the same cell: only fit the editor again
        FEditor->setGeometry(visualRect(model()->index(row, col)));
        return;
    }
    if (FEditor) {
        QWidget *alt = FEditor;
        FEditor = nullptr;
        // The focus that the editor had stays with the grid, not where Qt would pass it on.
        if (const QWidget *fokus = QApplication::focusWidget();
            fokus && (fokus == alt || alt->isAncestorOf(fokus)))
            setFocus();
        alt->hide();
        removeCellWidget(FEditorRow, FEditorCol);
        alt->deleteLater(); // it may be the sender of the signal that closed it
        FEditorCol = FEditorRow = -1;
    }
    if (!offen) {
        // A cell without an editor that the model activated (a group title after its folding)
        // is where the keys go on from.
        const int r = FGrid->Row();
        const int c = FGrid->Col();
        if (r >= 0 && c >= 0 && r < rowCount() && c < columnCount() &&
            (r != currentRow() || c != currentColumn())) {
            const QSignalBlocker blocker(this);
            setCurrentCell(r, c);
        }
        TitelMarke();
        return;
    }
    if (row >= rowCount() || col >= columnCount())
        return;
    QWidget *editor = MacheEditor(FGrid->Cells(col, row));
    if (!editor)
        return;
    // A text wider than its cell shows from its start, not its end.
    for (QLineEdit *text : editor->findChildren<QLineEdit *>())
        text->setCursorPosition(0);
    if (auto *text = qobject_cast<QLineEdit *>(editor))
        text->setCursorPosition(0);
    FEditor = editor;
    FEditorCol = col;
    FEditorRow = row;
    editor->installEventFilter(this);
    for (QWidget *teil : editor->findChildren<QWidget *>())
        teil->installEventFilter(this);
    {
        const QSignalBlocker blocker(this);
        setCurrentCell(row, col);
    }
    setCellWidget(row, col, editor);
    // A cell activated while the user is elsewhere (walking the tree) opens without taking the
    // keys: they would change its value.
    if (HatFokus())
        editor->setFocus();
}

bool TDrawGridSEView::HatFokus() const {
    LOG_FKT("TDrawGridSEView::HatFokus");
    const QWidget *fokus = window()->focusWidget();
    return fokus && (fokus == this || isAncestorOf(fokus));
}

void TDrawGridSEView::focusInEvent(QFocusEvent *event) {
    LOG_FKT("TDrawGridSEView::focusInEvent");
    QTableWidget::focusInEvent(event);
    // Into the grid (F6, Tab, the window active again): the open editor takes the keys. A click
    // decides by the cell it hits.
    if (FEditor && isVisible() && event->reason() != Qt::MouseFocusReason)
        FEditor->setFocus();
}

void TDrawGridSEView::ZelleGewaehlt(int row, int col) {
    LOG_FKT("TDrawGridSEView::ZelleGewaehlt");
    if (FAufbau || row < 0 || col < 0 || row >= FGrid->RowCount() || col >= FGrid->ColCount())
        return;
    FGrid->SetActiveCell(col, row);
}

void TDrawGridSEView::FokusGewechselt(QWidget *alt, QWidget *neu) {
    LOG_FKT("TDrawGridSEView::FokusGewechselt");
    TitelMarke();
    if (!FEditor || !alt || !neu || (alt != FEditor && !FEditor->isAncestorOf(alt)))
        return;
    // Within the grid (the "..." button, another cell) the grid decides. A pop-up list, a dialog
    // or another program has the focus only for a while: the cell stays open (the project
    // window's own deactivation drops the editor where it must).
    if (neu == this || isAncestorOf(neu) || neu->window() != window())
        return;
    FGrid->DeleteZellenKomponente();
}

void TDrawGridSEView::ZelleGeklickt(int row, int col) {
    LOG_FKT("TDrawGridSEView::ZelleGeklickt");
    if (row < 0 || col < 0 || row >= FGrid->RowCount() || col >= FGrid->ColCount())
        return;
    const TCell &cell = FGrid->Cells(col, row);
    if (cell.Kind == TCell::ckGroupTitle) {
        FGrid->ClickGroupTitle(col, row);
        return;
    }
    // The current cell whose editor was dropped opens again: a click asks for it.
    int aktivCol = -1, aktivRow = -1;
    if (!HatEditor(cell) ||
        (FGrid->GetActiveCell(aktivCol, aktivRow) != 0 && aktivCol == col && aktivRow == row))
        return;
    setFocus();
    FGrid->SetActiveCell(col, row);
}

void TDrawGridSEView::ScrollLine(bool down) {
    LOG_FKT("TDrawGridSEView::ScrollLine");
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + (down ? 1 : -1));
}

void TDrawGridSEView::wheelEvent(QWheelEvent *event) {
    LOG_FKT("TDrawGridSEView::wheelEvent");
    Rad(event);
}

void TDrawGridSEView::Rad(QWheelEvent *event) {
    LOG_FKT("TDrawGridSEView::Rad");
    bool handled = false;
    if (OnMouseWheel && event->angleDelta().y() != 0)
        OnMouseWheel(event->angleDelta().y() < 0, handled);
    if (handled)
        event->accept();
    else
        QTableWidget::wheelEvent(event);
}

bool TDrawGridSEView::eventFilter(QObject *watched, QEvent *event) {
    LOG_FKT_DETAIL("TDrawGridSEView::eventFilter");
    auto *teil = qobject_cast<QWidget *>(watched);
    // Only the editor in its cell: a combo box's open list is a window of its own.
    if (!FEditor || !teil || (teil != FEditor && !FEditor->isAncestorOf(teil)) ||
        teil->window() != window())
        return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return EditorTaste(static_cast<QKeyEvent *>(event));
    case QEvent::Wheel:
        // The wheel scrolls the grid, over an editor too, focused or not: a value changes only
        // by typing, the spin field's buttons or the combo box's list.
        Rad(static_cast<QWheelEvent *>(event));
        return true;
    default:
        return QTableWidget::eventFilter(watched, event);
    }
}

bool TDrawGridSEView::EditorTaste(QKeyEvent *event) {
    LOG_FKT("TDrawGridSEView::EditorTaste");
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ellipse = FEditorRow >= 0 && FEditorRow < FGrid->RowCount() && FEditorCol >= 0 &&
                         FEditorCol < FGrid->ColCount() &&
                         FGrid->Cells(FEditorCol, FEditorRow).Kind == TCell::ckEllipse;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (mods != Qt::NoModifier)
            return false;
        QTableWidget::keyPressEvent(event);
        event->accept();
        return true;
    case Qt::Key_F4:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ellipse || mods != (event->key() == Qt::Key_F4 ? Qt::NoModifier : Qt::ControlModifier))
            return false;
        // After the key: the dialog's window takes the project window's activation, which drops
        // the editor that has the key.
        QMetaObject::invokeMethod(
            this, [this] { FGrid->ClickEllipsis(); }, Qt::QueuedConnection);
        return true;
    default:
        return false;
    }
}

bool TDrawGridSEView::event(QEvent *event) {
    LOG_FKT("TDrawGridSEView::event");
    // Tab moves between the grid's cells, not the focus between the window's controls.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableWidget::event(event);
}

void TDrawGridSEView::keyPressEvent(QKeyEvent *event) {
    LOG_FKT("TDrawGridSEView::keyPressEvent");
    if (event->key() == Qt::Key_Escape && FGrid->ActiveEditor()) {
        FGrid->ZelleVerwerfen();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->accept();
        Tabulator(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (TitelTaste(event)) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool TDrawGridSEView::TitelTaste(QKeyEvent *event) {
    LOG_FKT("TDrawGridSEView::TitelTaste");
    const int row = currentRow();
    if (FEditor || !IstGruppe(row) || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool offen = Aufgeklappt(FGrid->Cells(0, row).GroupState);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        break;
    case Qt::Key_Right:
        if (offen)
            return true;
        break;
    case Qt::Key_Left:
        if (!offen)
            return true;
        break;
    default:
        return false;
    }
    // As a click on the title: the object folds or unfolds the group and builds the grid anew.
    FGrid->ClickGroupTitle(std::max(currentColumn(), 0), row);
    return true;
}

bool TDrawGridSEView::IstGruppe(int row) const {
    LOG_FKT("TDrawGridSEView::IstGruppe");
    return row >= 0 && row < FGrid->RowCount() && FGrid->Cells(0, row).Kind == TCell::ckGroupTitle;
}

bool TDrawGridSEView::Halt(int row) const {
    LOG_FKT("TDrawGridSEView::Halt");
    return row >= 0 && row < FGrid->RowCount() &&
           (HatEditor(FGrid->Cells(1, row)) || IstGruppe(row));
}

void TDrawGridSEView::Tabulator(bool vor) {
    LOG_FKT("TDrawGridSEView::Tabulator");
    const bool hinein = !HatFokus();
    setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    int col = -1, row = currentRow();
    const bool offen = FGrid->GetActiveCell(col, row) != 0;
    const bool gueltig = row >= 0 && row < FGrid->RowCount();
    if (offen) {
        if (hinein)
            return; // the open editor has taken the focus
    } else if (hinein && Halt(row)) {
        FGrid->SetActiveCell(1, row); // the current cell
        return;
    }
    // On between the value cells that have an editor and the group titles; past the end the
    // grid is left.
    const int step = vor ? 1 : -1;
    for (int r = gueltig ? row + step : (vor ? 0 : FGrid->RowCount() - 1);
         r >= 0 && r < FGrid->RowCount(); r += step) {
        if (Halt(r)) {
            FGrid->SetActiveCell(1, r);
            return;
        }
    }
    if (!hinein)
        VerlasseGitter(vor);
}

bool TDrawGridSEView::VerlasseGitter(bool vor) {
    LOG_FKT("TDrawGridSEView::VerlasseGitter");
    // The window the grid belongs to: a sub-window of a window's area, or the window itself.
    QWidget *rahmen = this;
    while (!rahmen->isWindow() && !qobject_cast<QMdiSubWindow *>(rahmen) && rahmen->parentWidget())
        rahmen = rahmen->parentWidget();
    for (QWidget *w = vor ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = vor ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (isAncestorOf(w) || !rahmen->isAncestorOf(w) || w->focusProxy() || !w->isVisible() ||
            !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        w->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
