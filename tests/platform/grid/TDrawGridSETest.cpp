// The grid model: preparation, rows (those got again as empty as new ones), and the editing
// operations that raise the closures with the right editor, cell and coordinates and keep the
// cells in step with the editors.
#include "platform/grid/TDrawGridSE.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records which closure ran, with its sender or editor and coordinates.
struct TRecorder {
    // One entry per closure run, in order. Change and exit closures record "Name(col,row)", the
    // limit closures only their name, so a test can compare the whole sequence at once.
    std::vector<std::string> calls;
    // The sender of the last change closure or the editor of the last exit or limit closure. For
    // ellipsis and group-title clicks the tests expect the grid itself here.
    TObject *lastSender = nullptr;
    int lastRowId = -1;
    // Set only by the limit closures: the value that went past the range, e.g. 256 for a maximum
    // of 255.
    double lastValue = 0;

    // Replaces all nine closures of the grid with recording ones. It has to run after InitGrid,
    // because InitGrid clears the closures (see InitGridLeavesOneEmptyRowAndNoClosures).
    void Attach(TDrawGridSE &g) {
        // Builds a closure for the change and click events, which pass (sender, cell, col, row).
        // The name is a string literal, so capturing its pointer stays valid for the whole
        // program.
        auto change = [this](const char *name) {
            return [this, name](TObject *s, TCell &c, int col, int row) {
                calls.push_back(std::string(name) + "(" + std::to_string(col) + "," +
                                std::to_string(row) + ")");
                lastSender = s;
                lastRowId = c.RowId;
            };
        };
        // Exit closures get the grid first and then the editor; the grid argument is ignored here.
        auto exit = [this](const char *name) {
            return [this, name](TDrawGridSE *, TObject *e, TCell &c, int col, int row) {
                calls.push_back(std::string(name) + "(" + std::to_string(col) + "," +
                                std::to_string(row) + ")");
                lastSender = e;
                lastRowId = c.RowId;
            };
        };
        // Limit closures also get the value that went out of range; the cell and coordinates are
        // not recorded.
        auto limit = [this](const char *name) {
            return [this, name](TDrawGridSE *, TObject *e, TCell &, int, int, double v) {
                calls.push_back(name);
                lastSender = e;
                lastValue = v;
            };
        };
        g.OnEditChange = change("EditChange");
        g.OnComboBoxChange = change("ComboBoxChange");
        g.OnSpinEditChange = change("SpinEditChange");
        g.OnEllipseClick = change("EllipseClick");
        g.OnGroupTitleClick = change("GroupTitleClick");
        g.OnExitCell = exit("ExitCell");
        g.OnExit = exit("Exit");
        g.OnSpinEditOverflow = limit("Overflow");
        g.OnSpinEditUnderflow = limit("Underflow");
    }
};

// A grid with one row of each editable kind: 0 combo (value pairs), 1 spin, 2 edit,
// 3 ellipsis, 4 group caption.
struct GridTest : ::testing::Test {
    TDrawGridSE grid;
    TRecorder rec;

    // InitGrid(2) and SetRowCount(5) give five empty rows of two columns. The editable cells are
    // in column 1 and the group caption in column 0. RowId 10 to 14 tells the closures which row
    // they got. The combo starts on "Nein" (value 0), the spin on 5 within 2..255, and the edit
    // field allows 4 characters.
    void SetUp() override {
        grid.InitGrid(2);
        grid.SetRowCount(5);
        TCell &combo = grid.Cells(1, 0);
        combo.Kind = TCell::ckComboBox;
        combo.RowId = 10;
        combo.Items = {"Ja", "Nein"};
        combo.Werte = {{"Ja", 7}, {"Nein", 0}};
        combo.ItemIndex = 1;
        TCell &spin = grid.Cells(1, 1);
        spin.Kind = TCell::ckSpinEdit;
        spin.RowId = 11;
        spin.MinValue = 2;
        spin.MaxValue = 255;
        spin.Value = 5;
        TCell &edit = grid.Cells(1, 2);
        edit.Kind = TCell::ckEdit;
        edit.RowId = 12;
        edit.MaxLength = 4;
        TCell &ellipse = grid.Cells(1, 3);
        ellipse.Kind = TCell::ckEllipse;
        ellipse.RowId = 13;
        TCell &group = grid.Cells(0, 4);
        group.Kind = TCell::ckGroupTitle;
        group.RowId = 14;
        // Attached last, after InitGrid, which would otherwise drop the recording closures.
        rec.Attach(grid);
    }
};

TEST_F(GridTest, InitGridLeavesOneEmptyRowAndNoClosures) {
    // Tag and an open editor are set first so that the reset done by InitGrid is visible.
    grid.Tag = -1;
    grid.ActivateCell(1, 0);
    grid.InitGrid(2);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.Cells(1, 0).Kind, TCell::ckEmpty);
    EXPECT_EQ(grid.Tag, 0);
    EXPECT_EQ(grid.ActiveEditor(), nullptr);
    EXPECT_FALSE(grid.OnComboBoxChange);
    EXPECT_FALSE(grid.OnExitCell);
    EXPECT_FALSE(grid.OnGroupTitleClick);
    // AddRow returns the index of the new row: with one row before, that is 1.
    EXPECT_EQ(grid.AddRow(), 1);
    // With two columns and, after AddRow, two rows, index 2 is outside in either direction.
    EXPECT_THROW(grid.Cells(2, 0), std::out_of_range);
    EXPECT_THROW(grid.Cells(0, 2), std::out_of_range);
}

TEST_F(GridTest, ComboSelectionUpdatesCellAndRaisesWithTheComboBox) {
    // ItemValue reads the value paired with the selected item. Index 1 is "Nein", so 0 at first,
    // and 7 after SelectItem(0) picks "Ja".
    EXPECT_EQ(grid.ActivateCell(1, 0), grid.ComboBox());
    int value = -1;
    EXPECT_TRUE(grid.ComboBox()->ItemValue(value));
    EXPECT_EQ(value, 0);
    grid.SelectItem(0);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"ComboBoxChange(1,0)"});
    EXPECT_EQ(rec.lastSender, grid.ComboBox());
    EXPECT_EQ(rec.lastRowId, 10);
    EXPECT_EQ(grid.Cells(1, 0).ItemIndex, 0);
    EXPECT_EQ(grid.Cells(1, 0).Text, "Ja");
    EXPECT_TRUE(grid.ComboBox()->ItemValue(value));
    EXPECT_EQ(value, 7);
    grid.SelectItem(5); // no such item: nothing happens
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(GridTest, OnlyAComboBoxWithAnEditFieldTakesTypedText) {
    // csDropDownList has no edit field: typed text raises nothing, and on leaving the cell keeps
    // its empty text and index 1.
    grid.Cells(1, 0).Style = csDropDownList;
    grid.ActivateCell(1, 0);
    grid.ComboText("Vielleicht");
    EXPECT_TRUE(rec.calls.empty());
    grid.LeaveCell();
    EXPECT_EQ(grid.Cells(1, 0).Text, "");
    EXPECT_EQ(grid.Cells(1, 0).ItemIndex, 1);

    // Cleared so that the second half checks only its own calls.
    rec.calls.clear();
    // With csDropDown the typed text raises ComboBoxChange and reaches the cell's text on leaving.
    grid.Cells(1, 0).Style = csDropDown;
    grid.ActivateCell(1, 0);
    grid.ComboText("Vielleicht");
    EXPECT_EQ(rec.calls, std::vector<std::string>{"ComboBoxChange(1,0)"});
    EXPECT_EQ(grid.ComboBox()->ItemIndex, 1) << "typing leaves the selection";
    grid.LeaveCell();
    EXPECT_EQ(grid.Cells(1, 0).Text, "Vielleicht");
}

TEST(GridComboBox, ItemValueWithoutPairsOrSelectionIsFalse) {
    TDrawGridSEComboBox combo;
    combo.Items = {"a", "b"};
    combo.ItemIndex = 1;
    int value = 42;
    // ItemValue is false when there are no value pairs, and also when nothing is selected (index
    // -1). In both cases the out value stays untouched at 42.
    EXPECT_FALSE(combo.ItemValue(value));
    combo.Werte = {{"a", 1}, {"b", 2}};
    combo.ItemIndex = -1;
    EXPECT_FALSE(combo.ItemValue(value));
    EXPECT_EQ(value, 42);
}

TEST_F(GridTest, SpinValueRaisesChangeOrTheLimitClosures) {
    EXPECT_EQ(grid.ActivateCell(1, 1), grid.SpinEdit());
    // Only 100 lies within 2..255 and raises SpinEditChange. 256 raises Overflow with 256 and
    // clamps Position to 255; 1 raises Underflow with 1 and clamps to 2.
    grid.SpinValue(100);
    grid.SpinValue(256);
    EXPECT_EQ(rec.lastValue, 256);
    EXPECT_EQ(grid.SpinEdit()->Position, 255);
    grid.SpinValue(1);
    EXPECT_EQ(rec.lastValue, 1);
    EXPECT_EQ(grid.SpinEdit()->Position, 2);
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"SpinEditChange(1,1)", "Overflow", "Underflow"}));
    EXPECT_EQ(rec.lastSender, grid.SpinEdit());
}

TEST_F(GridTest, LeavingACellStoresTheEditorValueBeforeExitCellAndClosesTheEditor) {
    grid.ActivateCell(1, 1);
    int seenInCell = 0;
    // Replaces the recorder's exit closure. It reads the cell's value while the closure runs,
    // which shows that the editor's 42 is stored before OnExitCell is raised.
    grid.OnExitCell = [&](TDrawGridSE *g, TObject *e, TCell &c, int col, int row) {
        EXPECT_EQ(g, &grid);
        EXPECT_EQ(e, grid.SpinEdit());
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 1);
        seenInCell = c.Value;
    };
    grid.SpinValue(42);
    grid.LeaveCell();
    EXPECT_EQ(seenInCell, 42);
    EXPECT_EQ(grid.Cells(1, 1).Text, "42");
    EXPECT_EQ(grid.ActiveEditor(), nullptr);
}

TEST_F(GridTest, EditTextIsCutToTheLimitAndReachesTheCellOnLeave) {
    EXPECT_EQ(grid.ActivateCell(1, 2), grid.EditField());
    // The text is cut to MaxLength 4 in the editor and raises EditChange once. The cell gets
    // "abcd" only on LeaveCell, and ExitCell comes last with the edit field as sender.
    grid.EditText("abcdef");
    EXPECT_EQ(grid.EditField()->Text, "abcd");
    EXPECT_EQ(rec.calls, std::vector<std::string>{"EditChange(1,2)"});
    grid.LeaveCell();
    EXPECT_EQ(grid.Cells(1, 2).Text, "abcd");
    EXPECT_EQ(rec.calls.back(), "ExitCell(1,2)");
    EXPECT_EQ(rec.lastSender, grid.EditField());
}

TEST_F(GridTest, EllipsisAndGroupTitleRaiseWithTheGridAsSender) {
    grid.ActivateCell(1, 3);
    grid.ClickEllipsis();
    // ClickGroupTitle takes coordinates rather than the active cell. (1,3) is an ellipsis cell, so
    // it raises nothing.
    grid.ClickGroupTitle(0, 4);
    grid.ClickGroupTitle(1, 3); // not a group caption
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"EllipseClick(1,3)", "GroupTitleClick(0,4)"}));
    EXPECT_EQ(rec.lastSender, &grid);
    // 14 is the RowId of the group caption at (0,4), the last closure that ran.
    EXPECT_EQ(rec.lastRowId, 14);
}

TEST_F(GridTest, OperationsWithoutTheirEditorDoNothing) {
    EXPECT_EQ(grid.ActivateCell(0, 0), nullptr); // a caption cell has no editor
    grid.SelectItem(0);
    grid.SpinValue(3);
    grid.EditText("x");
    grid.ClickEllipsis();
    grid.ActivateCell(1, 0);
    // Each operation needs the editor of its own kind to be active; SpinValue with the combo box
    // open does nothing.
    grid.SpinValue(3); // combo box active
    EXPECT_TRUE(rec.calls.empty());
    // LeaveGrid raises Exit with the cell that was still active, (1,0).
    grid.LeaveGrid();
    EXPECT_EQ(rec.calls, std::vector<std::string>{"Exit(1,0)"});
}

// Counts what the view is told.
struct TBeobachter : TDrawGridSEBeobachter {
    int Grid = 0;
    int Editor = 0;
    void GridGeaendert() override { ++Grid; }
    void EditorGeaendert() override { ++Editor; }
};

TEST_F(GridTest, DeleteZellenKomponenteLeavesTheCellWithItsValue) {
    int col = -1, row = -1;
    // GetActiveCell returns 0 while no editor is open; after activation it is nonzero and fills
    // col and row.
    EXPECT_EQ(grid.GetActiveCell(col, row), 0);
    grid.ActivateCell(1, 2);
    grid.EditText("neu");
    EXPECT_NE(grid.GetActiveCell(col, row), 0);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);
    // Stores the edited text into the cell, raises ExitCell and closes the editor, just as leaving
    // the cell does.
    grid.DeleteZellenKomponente();
    EXPECT_EQ(grid.Cells(1, 2).Text, "neu");
    EXPECT_EQ(rec.calls.back(), "ExitCell(1,2)");
    EXPECT_EQ(grid.GetActiveCell(col, row), 0);
    EXPECT_EQ(grid.ActiveEditor(), nullptr);
    const size_t calls = rec.calls.size();
    grid.DeleteZellenKomponente(); // no editor: nothing
    EXPECT_EQ(rec.calls.size(), calls);
}

TEST_F(GridTest, SetActiveCellLeavesTheOldCellAndEntersTheNew) {
    std::vector<std::string> entered;
    // Raised once for each cell entered; the recorder attaches no enter closure, so this is the
    // only one.
    grid.OnEnterCell = [&](TDrawGridSE *, int col, int row) {
        entered.push_back(std::to_string(col) + "," + std::to_string(row));
    };
    grid.SetActiveCell(1, 2);
    grid.EditText("ab");
    // Moving to (1,1) first stores "ab" into (1,2), then opens the spin editor on the new cell.
    grid.SetActiveCell(1, 1);
    EXPECT_EQ(grid.Cells(1, 2).Text, "ab");
    EXPECT_EQ(entered, (std::vector<std::string>{"1,2", "1,1"}));
    EXPECT_EQ(grid.ActiveEditor(), grid.SpinEdit());
    grid.SetActiveCell(5, 9); // outside: nothing
    // Row 1 is still the active row after the outside call.
    EXPECT_EQ(grid.Row(), 1);
    // The window's enter-cell closure outlives the preparation of a grid.
    grid.InitGrid(2);
    EXPECT_TRUE(grid.OnEnterCell);
    EXPECT_FALSE(grid.OnExitCell);
}

TEST_F(GridTest, ClearKeepsTheClosuresAndDropsTheRows) {
    grid.ActivateCell(1, 2);
    // Unlike InitGrid, Clear keeps every closure while dropping the rows down to one empty row and
    // closing the editor.
    grid.Clear();
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cells(1, 0).Kind, TCell::ckEmpty);
    EXPECT_EQ(grid.ActiveEditor(), nullptr);
    EXPECT_TRUE(grid.OnExitCell);
    EXPECT_TRUE(grid.OnComboBoxChange);
}

// What differs in a cell from a new one; empty for a cell as a new grid has it.
std::string Anders(const TCell &c) {
    const TCell neu;
    std::string a;
    auto pruefe = [&a](bool gleich, const char *feld) {
        if (!gleich)
            a += std::string(feld) + " ";
    };
    pruefe(c.Kind == neu.Kind, "Kind");
    pruefe(c.RowId == neu.RowId, "RowId");
    pruefe(c.HelpIndex == neu.HelpIndex, "HelpIndex");
    pruefe(c.Text == neu.Text, "Text");
    pruefe(c.Data == neu.Data, "Data");
    pruefe(c.MaxLength == neu.MaxLength, "MaxLength");
    pruefe(c.Items == neu.Items, "Items");
    pruefe(c.Werte.empty(), "Werte");
    pruefe(c.ItemIndex == neu.ItemIndex, "ItemIndex");
    pruefe(c.Style == neu.Style, "Style");
    pruefe(c.Flag == neu.Flag, "Flag");
    pruefe(c.MinValue == neu.MinValue && c.MaxValue == neu.MaxValue, "MinValue/MaxValue");
    pruefe(c.Increment == neu.Increment && c.Value == neu.Value, "Increment/Value");
    pruefe(c.GroupState == neu.GroupState, "GroupState");
    return a;
}

// A grid is refilled at every refresh: every row it gets again, however it gets it, is as empty
// as a new grid's, whatever the row held before.
TEST_F(GridTest, RowsGotAgainAreEmpty) {
    // Marks cells in rows 1, 4 and 2 with fields that SetUp never sets, so that any way of getting
    // rows back that keeps old content shows up.
    for (TCell *c : {&grid.Cells(0, 1), &grid.Cells(1, 4), &grid.Cells(0, 2)}) {
        c->Text = "alt";
        c->HelpIndex = 3;
        c->Data = &grid;
        c->Flag = true;
    }
    struct TWeg {
        const char *Name;
        void (*Wieder)(TDrawGridSE &);
    };
    // Three ways of getting five rows again. Shrinking to one row keeps row 0, so that way clears
    // row 0 by hand, and only rows added afterwards are tested.
    const TWeg wege[] = {
        {"Clear, then AddRow",
         [](TDrawGridSE &g) {
             g.Clear();
             for (int i = 0; i < 4; ++i)
                 g.AddRow();
         }},
        {"InitGrid, then AddRow",
         [](TDrawGridSE &g) {
             g.InitGrid(2);
             for (int i = 0; i < 4; ++i)
                 g.AddRow();
         }},
        {"SetRowCount down and up",
         [](TDrawGridSE &g) {
             g.SetRowCount(1);
             g.Cells(0, 0).Clear();
             g.Cells(1, 0).Clear();
             g.SetRowCount(5);
         }},
    };
    for (const TWeg &weg : wege) {
        SCOPED_TRACE(weg.Name);
        // SetUp refills the five rows with the fixture's cells and attaches the recorder again
        // before each way.
        SetUp();
        weg.Wieder(grid);
        // ASSERT stops this way before the loop could index rows that are not there.
        ASSERT_EQ(grid.RowCount(), 5);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(Anders(grid.Cells(col, row)), "") << "cell " << col << "," << row;
    }
    // Fewer columns, then more again: the cells are there, empty.
    SetUp();
    // Column 2 dropped by InitGrid(1) and added again by InitGrid(3) must come back empty in the
    // row added afterwards.
    grid.InitGrid(1);
    EXPECT_THROW(grid.Cells(1, 0), std::out_of_range);
    grid.InitGrid(3);
    grid.AddRow();
    EXPECT_EQ(Anders(grid.Cells(2, 1)), "");
}

TEST_F(GridTest, TheViewHearsOfChangesOnceAnUpdateEnds) {
    TBeobachter b;
    grid.SetBeobachter(&b);
    // Outside an update, each change tells the view once.
    grid.AddRow();
    EXPECT_EQ(b.Grid, 1);
    grid.BeginUpdate();
    // Updates nest: only the outermost EndUpdate tells the view, once, however many changes were
    // made in between. The editor is also told once when it ends.
    grid.BeginUpdate();
    grid.AddRow();
    grid.Clear();
    grid.SetFixedCols(0);
    grid.EndUpdate();
    EXPECT_EQ(b.Grid, 1);
    EXPECT_TRUE(grid.IsUpdating());
    grid.EndUpdate();
    EXPECT_EQ(b.Grid, 2);
    EXPECT_EQ(b.Editor, 1);
    // This EndUpdate has no matching BeginUpdate.
    grid.EndUpdate(); // unbalanced: nothing
    EXPECT_EQ(b.Grid, 2);
    grid.SetRowCount(5);
    grid.Cells(1, 2).Kind = TCell::ckEdit;
    const int editor = b.Editor;
    grid.SetActiveCell(1, 2);
    EXPECT_GT(b.Editor, editor);
    const int vorher = b.Editor;
    // ResizeAktivFeld tells the view about the editor exactly once.
    grid.ResizeAktivFeld();
    EXPECT_EQ(b.Editor, vorher + 1);
    // The observer is a local object while the fixture's grid is destroyed later, so it is removed
    // before it goes out of scope.
    grid.SetBeobachter(nullptr);
}

TEST_F(GridTest, SetupCountsAndOptions) {
    grid.SetFixedCols(1);
    grid.SetFixedRows(2);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 2);
    // A negative count is clamped to 0.
    grid.SetFixedRows(-3);
    EXPECT_EQ(grid.FixedRows(), 0);
    TDrawGridSE neu;
    EXPECT_TRUE(neu.AutoSize);
    EXPECT_EQ(neu.GridLineWidth, 1);
}

} // namespace
