/*
 * A drawing-free model of an editable grid: rows of cells, an active cell with one of three owned
 * in-place editors, and event closures raised as the cell is edited. Rows are reused: FZeilen
 * counts the rows in use, and the entries of FRows behind it are emptied and taken again when new
 * rows are needed. Changes reach an observer through Repaint and EditorMelden. Between BeginUpdate
 * and EndUpdate these only set flags, and the outermost EndUpdate delivers them once. Editing runs
 * through ActivateCell, which loads the editor from the cell, then the change operations, then
 * LeaveCell, which stores the editor's value into the cell.
 */
#include "platform/grid/TDrawGridSE.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <stdexcept>

TDrawGridSE::TDrawGridSE() {
    LOG_FKT("TDrawGridSE::TDrawGridSE");
    // Starts with two columns and one empty row.
    InitGrid(2);
}

TDrawGridSE::~TDrawGridSE() {
    LOG_FKT("TDrawGridSE::~TDrawGridSE");
}

void TDrawGridSE::LeereZeilen() {
    LOG_FKT("TDrawGridSE::LeereZeilen");
    // The first row is kept and emptied: a grid is refilled on every selection.
    FZeilen = 0;
    // Reuses FRows[0] if it exists, so RowCount becomes 1.
    NeueZeile();
}

void TDrawGridSE::NeueZeile() {
    LOG_FKT("TDrawGridSE::NeueZeile");
    // A grid is refilled at every refresh: the rows it had before are emptied and taken again,
    // with the room their texts and choices had, instead of made anew.
    if (FZeilen == FRows.size())
        FRows.emplace_back();
    std::vector<TCell> &zeile = FRows[FZeilen++];
    // A reused row is fitted to the current column count, e.g. a row of three cells shrinks to two
    // after InitGrid(2).
    zeile.resize(static_cast<size_t>(FColCount));
    for (TCell &cell : zeile)
        cell.Clear();
}

void TDrawGridSE::InitGrid(int colCount) {
    LOG_FKT("TDrawGridSE::InitGrid");
    // At least one column: InitGrid(0) gives one.
    FColCount = std::max(colCount, 1);
    LeereZeilen();
    FCol = FRow = -1;
    FEditor = nullptr;
    // Every closure is cleared except OnEnterCell, which stays bound.
    Tag = 0;
    OnEditChange = nullptr;
    OnComboBoxChange = nullptr;
    OnSpinEditChange = nullptr;
    OnSpinEditOverflow = nullptr;
    OnSpinEditUnderflow = nullptr;
    OnExitCell = nullptr;
    OnExit = nullptr;
    OnEllipseClick = nullptr;
    OnGroupTitleClick = nullptr;
    Repaint();
    EditorMelden();
}

void TDrawGridSE::SetFixedCols(int count) {
    LOG_FKT("TDrawGridSE::SetFixedCols");
    FFixedCols = std::max(count, 0);
    Repaint();
}

void TDrawGridSE::SetFixedRows(int count) {
    LOG_FKT("TDrawGridSE::SetFixedRows");
    FFixedRows = std::max(count, 0);
    Repaint();
}

void TDrawGridSE::BeginUpdate() {
    LOG_FKT("TDrawGridSE::BeginUpdate");
    ++FUpdateCount;
}

void TDrawGridSE::EndUpdate() {
    LOG_FKT("TDrawGridSE::EndUpdate");
    // An EndUpdate without a matching BeginUpdate does nothing. With two nested BeginUpdate calls,
    // the first EndUpdate lowers the count to 1 and returns; the second one delivers the pending
    // notices.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    if (FGeaendert)
        Repaint();
    if (FEditorGeaendert)
        EditorMelden();
}

void TDrawGridSE::Repaint() {
    LOG_FKT("TDrawGridSE::Repaint");
    // The flag is set first so that a change made during an update, or while no observer is set,
    // is remembered; it is cleared only once the view has been told.
    FGeaendert = true;
    if (FUpdateCount > 0 || !FBeobachter)
        return;
    FGeaendert = false;
    FBeobachter->GridGeaendert();
}

void TDrawGridSE::EditorMelden() {
    LOG_FKT("TDrawGridSE::EditorMelden");
    FEditorGeaendert = true;
    if (FUpdateCount > 0 || !FBeobachter)
        return;
    FEditorGeaendert = false;
    FBeobachter->EditorGeaendert();
}

void TDrawGridSE::Clear() {
    LOG_FKT("TDrawGridSE::Clear");
    LeereZeilen();
    // Unlike DeleteZellenKomponente, this does not leave the cell: the editor's value is dropped
    // and OnExitCell is not raised.
    FCol = FRow = -1;
    FEditor = nullptr;
    Repaint();
    EditorMelden();
}

void TDrawGridSE::DeleteZellenKomponente() {
    LOG_FKT("TDrawGridSE::DeleteZellenKomponente");
    if (!FEditor)
        return;
    LeaveCell();
    // LeaveCell runs while FCol and FRow still name the cell, so OnExitCell gets its coordinates;
    // only after that is the cell deactivated.
    FCol = FRow = -1;
    EditorMelden();
}

int TDrawGridSE::GetActiveCell(int &col, int &row) const {
    LOG_FKT("TDrawGridSE::GetActiveCell");
    if (!FEditor)
        return 0;
    col = FCol;
    row = FRow;
    return 1;
}

void TDrawGridSE::SetActiveCell(int col, int row) {
    LOG_FKT("TDrawGridSE::SetActiveCell");
    if (row < 0 || row >= RowCount() || col < 0 || col >= FColCount)
        return;
    // A different cell is left first, so the old editor's value reaches its own cell before the
    // editor is loaded for the new one.
    if (FEditor && (col != FCol || row != FRow))
        LeaveCell();
    ActivateCell(col, row);
    if (OnEnterCell)
        OnEnterCell(this, col, row);
}

void TDrawGridSE::ResizeAktivFeld() {
    LOG_FKT("TDrawGridSE::ResizeAktivFeld");
    EditorMelden();
}

void TDrawGridSE::SetRowCount(int rowCount) {
    LOG_FKT("TDrawGridSE::SetRowCount");
    // Never fewer than one row, e.g. SetRowCount(0) gives 1. Shrinking only lowers FZeilen, and
    // the dropped rows stay in FRows to be reused.
    const size_t zeilen = static_cast<size_t>(std::max(rowCount, 1));
    if (zeilen < FZeilen)
        FZeilen = zeilen;
    while (FZeilen < zeilen)
        NeueZeile();
    // An active cell beyond the new end is dropped without LeaveCell, so its editor's value is
    // lost and OnExitCell is not raised; e.g. with FRow 4, SetRowCount(3) does this.
    if (FRow >= RowCount()) {
        FCol = FRow = -1;
        FEditor = nullptr;
        EditorMelden();
    }
    Repaint();
}

int TDrawGridSE::AddRow() {
    LOG_FKT("TDrawGridSE::AddRow");
    NeueZeile();
    Repaint();
    return RowCount() - 1;
}

TCell &TDrawGridSE::Cells(int col, int row) {
    LOG_FKT("TDrawGridSE::Cells");
    // The check uses the rows in use, so the spare rows kept in FRows count as outside the grid.
    if (row < 0 || row >= RowCount() || col < 0 || col >= FColCount)
        throw std::out_of_range("TDrawGridSE::Cells: no such cell");
    return FRows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const TCell &TDrawGridSE::Cells(int col, int row) const {
    LOG_FKT("TDrawGridSE::Cells");
    // Shares the bounds check of the non-const overload, which does not modify the grid.
    return const_cast<TDrawGridSE *>(this)->Cells(col, row);
}

TCell *TDrawGridSE::ActiveCell() {
    LOG_FKT("TDrawGridSE::ActiveCell");
    // -1 marks that no cell is active.
    if (FRow < 0 || FCol < 0)
        return nullptr;
    return &Cells(FCol, FRow);
}

TObject *TDrawGridSE::ActivateCell(int col, int row) {
    LOG_FKT("TDrawGridSE::ActivateCell");
    TCell &cell = Cells(col, row);
    FCol = col;
    FRow = row;
    // Cell kinds without an editor still become active (FCol and FRow are set) but leave FEditor
    // null, so the editing operations below do nothing for them.
    switch (cell.Kind) {
    case TCell::ckEdit:
    case TCell::ckEllipse:
        FEdit.LoadFrom(cell);
        FEditor = &FEdit;
        break;
    case TCell::ckComboBox:
        FComboBox.LoadFrom(cell);
        FEditor = &FComboBox;
        break;
    case TCell::ckSpinEdit:
        FSpinEdit.LoadFrom(cell);
        FEditor = &FSpinEdit;
        break;
    default:
        FEditor = nullptr;
        break;
    }
    EditorMelden();
    return FEditor;
}

void TDrawGridSE::EditText(const AnsiString &text) {
    LOG_FKT("TDrawGridSE::EditText");
    TCell *cell = ActiveCell();
    if (!cell || FEditor != &FEdit)
        return;
    // With MaxLength 3, "abcdef" becomes "abc"; 0 or less means no limit. The cell only gets the
    // text in LeaveCell.
    FEdit.Text = FEdit.MaxLength > 0 ? text.substr(0, static_cast<size_t>(FEdit.MaxLength)) : text;
    if (OnEditChange)
        OnEditChange(&FEdit, *cell, FCol, FRow);
}

void TDrawGridSE::SelectItem(int index) {
    LOG_FKT("TDrawGridSE::SelectItem");
    TCell *cell = ActiveCell();
    if (!cell || FEditor != &FComboBox)
        return;
    // An index outside the item list is ignored. A valid choice is stored into the cell at once,
    // unlike typed text.
    if (index < 0 || index >= static_cast<int>(FComboBox.Items.size()))
        return;
    FComboBox.ItemIndex = index;
    FComboBox.Text = FComboBox.Items[static_cast<size_t>(index)];
    FComboBox.StoreTo(*cell);
    if (OnComboBoxChange)
        OnComboBoxChange(&FComboBox, *cell, FCol, FRow);
}

void TDrawGridSE::ComboText(const AnsiString &text) {
    LOG_FKT("TDrawGridSE::ComboText");
    TCell *cell = ActiveCell();
    // A drop-down list has no edit field to type into.
    if (!cell || FEditor != &FComboBox || FComboBox.Style == csDropDownList)
        return;
    FComboBox.Text = text;
    if (OnComboBoxChange)
        OnComboBoxChange(&FComboBox, *cell, FCol, FRow);
}

void TDrawGridSE::SpinValue(int value) {
    LOG_FKT("TDrawGridSE::SpinValue");
    TCell *cell = ActiveCell();
    if (!cell || FEditor != &FSpinEdit)
        return;
    FSpinEdit.Value = value;
    // Value keeps the raw number while Position is clamped, even when the limits are given in
    // reverse order. With limits 0 and 10, the value 15 sets Value 15 and Position 10, then raises
    // OnSpinEditOverflow.
    FSpinEdit.Position = std::clamp(value, std::min(FSpinEdit.MinValue, FSpinEdit.MaxValue),
                                    std::max(FSpinEdit.MinValue, FSpinEdit.MaxValue));
    if (value > FSpinEdit.MaxValue) {
        if (OnSpinEditOverflow)
            OnSpinEditOverflow(this, &FSpinEdit, *cell, FCol, FRow, value);
    } else if (value < FSpinEdit.MinValue) {
        if (OnSpinEditUnderflow)
            OnSpinEditUnderflow(this, &FSpinEdit, *cell, FCol, FRow, value);
    } else if (OnSpinEditChange) {
        OnSpinEditChange(&FSpinEdit, *cell, FCol, FRow);
    }
}

void TDrawGridSE::ClickEllipsis() {
    LOG_FKT("TDrawGridSE::ClickEllipsis");
    TCell *cell = ActiveCell();
    // The check is on the cell's kind, not on the editor that is open.
    if (!cell || cell->Kind != TCell::ckEllipse)
        return;
    if (OnEllipseClick)
        OnEllipseClick(this, *cell, FCol, FRow);
}

void TDrawGridSE::ClickGroupTitle(int col, int row) {
    LOG_FKT("TDrawGridSE::ClickGroupTitle");
    // Needs no active cell; Cells throws for a position outside the grid.
    TCell &cell = Cells(col, row);
    if (cell.Kind != TCell::ckGroupTitle)
        return;
    if (OnGroupTitleClick)
        OnGroupTitleClick(this, cell, col, row);
}

void TDrawGridSE::LeaveCell() {
    LOG_FKT("TDrawGridSE::LeaveCell");
    TCell *cell = ActiveCell();
    if (!cell)
        return;
    // The edit field is stored only into ckEdit cells, so an ellipsis cell does not take the
    // field's text here.
    if (FEditor == &FEdit && cell->Kind == TCell::ckEdit)
        FEdit.StoreTo(*cell);
    else if (FEditor == &FComboBox)
        FComboBox.StoreTo(*cell);
    else if (FEditor == &FSpinEdit)
        FSpinEdit.StoreTo(*cell);
    // The editor and coordinates are captured and FEditor is cleared before the closure runs, so
    // OnExitCell sees no open editor. FCol and FRow stay set.
    TObject *editor = FEditor;
    const int col = FCol;
    const int row = FRow;
    FEditor = nullptr;
    if (OnExitCell)
        OnExitCell(this, editor, *cell, col, row);
    Repaint();
    EditorMelden();
}

void TDrawGridSE::ZelleVerwerfen() {
    LOG_FKT("TDrawGridSE::ZelleVerwerfen");
    if (!FEditor)
        return;
    FEditor = nullptr;
    // Nothing is stored, so the cell keeps its previous value.
    FCol = FRow = -1;
    EditorMelden();
}

void TDrawGridSE::LeaveGrid() {
    LOG_FKT("TDrawGridSE::LeaveGrid");
    TCell *cell = ActiveCell();
    // FNoCell is emptied on each call, so OnExit gets a blank cell when none is active, whatever
    // an earlier closure wrote into it.
    FNoCell.Clear();
    if (OnExit)
        OnExit(this, FEditor, cell ? *cell : FNoCell, FCol, FRow);
}
