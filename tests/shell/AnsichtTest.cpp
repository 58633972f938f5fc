// The right pane on the full panel: a folder's child list and its column, an unfilled group, a
// detector's grid with its cell activated, a cell edited through its in-place editor reaching
// the record with the object's posts in order, column sizing, and the focus rules.
#include "TTestObjekt.h"
#include "TestHilfen.h"
#include "objectmodel/TAzMelder.h"
#include "platform/grid/TDrawGridSE.h"
#include "shell/QtText.h"
#include "shell/TCtrlTree.h"
#include "shell/TDM.h"
#include "shell/TDrawGridSEView.h"
#include "shell/TListView.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using Ansicht = VollesFenster;

// Selecting a folder (tree type 6122) swaps the list in for the grid. Each list item mirrors its
// child's caption, data and image index. The column is the widest caption in the list's font plus
// 50 pixels.
TEST_F(Ansicht, AFolderListsItsChildrenWithTheColumnOfTheWidestCaption) {
    TTreeNode *ordner = KnotenTyp(W->Tree, 6122);
    ASSERT_NE(ordner, nullptr);
    W->Tree->setCurrentItem(ordner);
    EXPECT_FALSE(W->ListView->isHidden());
    EXPECT_TRUE(W->GridView->isHidden());
    ASSERT_EQ(W->ListView->count(), ordner->childCount());
    const QFontMetrics metrics(W->ListView->font());
    int breite = 0;
    for (int i = 0; i < ordner->childCount(); ++i) {
        QListWidgetItem *item = W->ListView->item(i);
        EXPECT_EQ(item->text(), ordner->child(i)->text(0));
        EXPECT_EQ(TListView::ItemData(item), ordner->Child(i)->Data());
        EXPECT_EQ(TListView::ItemImageIndex(item), ordner->Child(i)->ImageIndex);
        // Captions of 80 and 120 pixels would give breite 120 and an expected column of 170.
        breite = std::max(breite, metrics.horizontalAdvance(item->text()));
    }
    EXPECT_EQ(W->ListView->ColumnWidth(), breite + 50);
    EXPECT_EQ(W->ListView->viewMode(), QListView::ListMode);
    EXPECT_TRUE(W->ListView->dragEnabled());
}

TEST_F(Ansicht, TwoCaptionsGiveTheWiderOnePlusFifty) {
    // Two children whose captions are 80 and 120 pixels wide in the list's font.
    const QFontMetrics metrics(W->ListView->font());
    // Builds a run of "i" that is as long as it can be while staying no wider than the given
    // pixels.
    auto breiterText = [&](int pixel) {
        QString t;
        while (metrics.horizontalAdvance(t + "i") <= pixel)
            t += "i";
        return t;
    };
    TTestObjekt ordner(9001, 0, "Ordner", 6122);
    TTestObjekt a(9002, 9001, FromQString(breiterText(80)));
    TTestObjekt b(9003, 9001, FromQString(breiterText(120)));
    TDataBasis *root = W->Tree->TopNode(0)->Data();
    TTreeNode *node = W->AddChildNode2Data(root, &ordner, false);
    W->AddChildNode2Data(&ordner, &a, false);
    W->AddChildNode2Data(&ordner, &b, false);
    // -1, -1 names no cell, so only the list is rebuilt for the new folder.
    W->AktualisiereAnsicht(node, -1, -1);
    const int wa = metrics.horizontalAdvance(a.GetName(true).c_str());
    const int wb = metrics.horizontalAdvance(b.GetName(true).c_str());
    EXPECT_EQ(W->ListView->ColumnWidth(), std::max(wa, wb) + 50);
    // These bounds keep the +50 check honest: the wider caption must come close to the 120 pixels
    // asked for without passing them.
    EXPECT_LE(std::max(wa, wb), 120);
    EXPECT_GT(std::max(wa, wb), 110);
    // Takes the folder added above back out of the tree.
    W->DeleteNode(nullptr, &ordner);
}

TEST_F(Ansicht, AnUnfilledGroupLeavesTheListEmptyAndItsColumnAlone) {
    TTreeNode *ordner = W->CtrlTree()->GrpAdrFolderNode();
    ASSERT_NE(ordner, nullptr);
    W->AktualisiereAnsicht(ordner, -1, -1);
    // The width after a normal refresh; an empty rebuild must leave it as it is.
    const int breite = W->ListView->ColumnWidth();
    EXPECT_EQ(W->ListView->count(), ordner->childCount());
    TTreeNode *main = ordner->Child(0);
    // The node claims children but has none, which is the case of a group whose contents were
    // never loaded.
    main->SetHasChildren(true);
    ASSERT_EQ(main->childCount(), 0);
    W->AktualisiereAnsicht(main, -1, -1);
    EXPECT_EQ(W->ListView->count(), 0);
    // With no captions to measure, the column width is not recomputed.
    EXPECT_EQ(W->ListView->ColumnWidth(), breite);
    EXPECT_FALSE(W->ListView->isHidden());
}

TEST_F(Ansicht, ADetectorShowsItsGridWithTheFirstValueCellActive) {
    TTreeNode *melder = KnotenTyp(W->Tree, 6124);
    ASSERT_NE(melder, nullptr);
    W->Tree->setCurrentItem(melder);
    EXPECT_TRUE(W->ListView->isHidden());
    EXPECT_FALSE(W->GridView->isHidden());
    // The selected detector (tree type 6124) must give more than two grid rows. The view has as
    // many rows as the model, and cell (0, 0) holds the detector's data.
    EXPECT_GT(W->Grid.RowCount(), 2);
    EXPECT_EQ(W->GridView->rowCount(), W->Grid.RowCount());
    EXPECT_EQ(W->Grid.Cells(0, 0).Data, melder->Data());
    // 1136 (column 1, row 0) activates the cell when the main window delivers it.
    int col = -1, row = -1;
    // A return value of 0 means no cell is active. Nothing is active until the queued posts are
    // delivered.
    EXPECT_EQ(W->Grid.GetActiveCell(col, row), 0);
    H.Zustellen();
    EXPECT_NE(W->Grid.GetActiveCell(col, row), 0);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 0);
    EXPECT_NE(W->GridView->EditorWidget(), nullptr);
    // The view's cellWidget takes (row, column), but the grid model takes (column, row).
    EXPECT_EQ(W->GridView->cellWidget(0, 1), W->GridView->EditorWidget());
}

TEST_F(Ansicht, ATextTypedIntoTheEditorReachesTheRecordWithThePostsInOrder) {
    TTreeNode *melderKnoten = KnotenTyp(W->Tree, 6124);
    auto *melder = dynamic_cast<TAzMelder *>(melderKnoten->Data());
    ASSERT_NE(melder, nullptr);
    W->Tree->setCurrentItem(melderKnoten);
    H.Zustellen();
    int textRow = -1;
    // Finds the row whose value cell carries the detector's text. If several match, the last one
    // wins.
    for (int r = 0; r < W->Grid.RowCount(); ++r)
        if (W->Grid.Cells(1, r).RowId == TAzMelder::RowMelderText)
            textRow = r;
    ASSERT_GE(textRow, 0);
    W->Grid.SetActiveCell(1, textRow);
    auto *combo = dynamic_cast<QComboBox *>(W->GridView->EditorWidget());
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    // Cleared here so the order checks below see only posts caused by the typing and by leaving
    // the cell.
    H.Log.clear();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "Flur");
    // The text reaches both the object and the device record as it is typed, before any post is
    // delivered.
    EXPECT_EQ(melder->GetMelderText(), "Flur");
    EXPECT_EQ(H.Device->GetDatenSatz(melder)->String4, "Flur");
    H.Zustellen();
    // Leaving the cell: the name changes in the tree too.
    W->Grid.DeleteZellenKomponente();
    H.Zustellen();
    // Gives the index of the first matching post, or Log.size() when the post is absent. That is
    // why the three ASSERT_LT lines check that each post is present.
    const auto pos = [&](UINT msg) {
        return std::find(H.Log.begin(), H.Log.end(), msg) - H.Log.begin();
    };
    ASSERT_LT(pos(1127), static_cast<long>(H.Log.size()));
    ASSERT_LT(pos(1163), static_cast<long>(H.Log.size()));
    ASSERT_LT(pos(1138), static_cast<long>(H.Log.size()));
    EXPECT_LT(pos(1127), pos(1163));
    EXPECT_LT(pos(1163), pos(1138));
    // rfind at position 0 equal to 0 means the tree caption now begins with "Flur".
    EXPECT_EQ(melderKnoten->text(0).toStdString().rfind("Flur", 0), 0u);
    EXPECT_EQ(W->GridView->EditorWidget(), nullptr);
}

TEST_F(Ansicht, LoadSizeRefitsOrMovesTheActiveCell) {
    W->Tree->setCurrentItem(KnotenTyp(W->Tree, 6124));
    H.Zustellen();
    // A fixed width of 200 turns auto-size off and applies 200 to both view columns. The active
    // cell is then (0, 0).
    W->LoadSize(false, 200);
    EXPECT_FALSE(W->Grid.AutoSize);
    EXPECT_EQ(W->Grid.DefaultColWidth, 200);
    EXPECT_EQ(W->GridView->columnWidth(0), 200);
    EXPECT_EQ(W->GridView->columnWidth(1), 200);
    int col = -1, row = -1;
    W->Grid.GetActiveCell(col, row);
    EXPECT_EQ(W->Grid.Col(), 0);
    EXPECT_EQ(W->Grid.Row(), 0);
    W->Grid.SetActiveCell(1, 1);
    // Resizing again keeps a cell the user had moved to.
    W->LoadSize(false, 180);
    EXPECT_EQ(W->Grid.Col(), 1);
    EXPECT_EQ(W->Grid.Row(), 1);
    EXPECT_EQ(W->Grid.DefaultColWidth, 180);
    // With auto-size on, the given 180 is ignored: DefaultColWidth becomes 1 and the active cell
    // goes back to (0, 0).
    W->LoadSize(true, 180);
    EXPECT_EQ(W->Grid.DefaultColWidth, 1);
    EXPECT_EQ(W->Grid.Col(), 0);
    EXPECT_EQ(W->Grid.Row(), 0);
}

TEST_F(Ansicht, GridColumnsStartAtTheOptionsWidth) {
    // The grid takes these option values when a detector is selected.
    H.DM->GridAutoSize = false;
    H.DM->GridColDefSize = 200;
    W->Tree->setCurrentItem(KnotenTyp(W->Tree, 6124));
    EXPECT_EQ(W->Grid.DefaultColWidth, 200);
    EXPECT_EQ(W->GridView->columnWidth(0), 200);
    H.DM->GridAutoSize = true;
    // A refresh with no node reads the auto-size option again.
    W->AktualisiereAnsicht(nullptr, -1, -1);
    EXPECT_TRUE(W->Grid.AutoSize);
    EXPECT_EQ(W->Grid.DefaultColWidth, 1);
}

TEST_F(Ansicht, FocusMovesIntoTheGridOnlyForACell) {
    Zeige(W);
    TTreeNode *melder = KnotenTyp(W->Tree, 6124);
    W->Tree->setCurrentItem(melder);
    H.Zustellen();
    // Drops the editor that the delivered post opened, so the focus checks start with no editor.
    W->Grid.DeleteZellenKomponente();
    W->setFocus();
    ASSERT_FALSE(FokusIn(W->GridView));
    // A refresh that names no cell leaves the focus where it is. Naming cell (0, 0) moves it into
    // the grid.
    W->AktualisiereAnsicht(melder, -1, -1);
    EXPECT_FALSE(FokusIn(W->GridView));
    W->AktualisiereAnsicht(melder, 0, 0);
    EXPECT_TRUE(FokusIn(W->GridView));
    W->Tree->setFocus();
    W->AktualisiereAnsicht(melder, 0, 0);
    EXPECT_TRUE(W->Tree->hasFocus()); // the tree had it: it gets it back
    // A dialog of the program has the keys for a while (a command of the tree's pop-up) while
    // the pane is refreshed with a cell: they come back to the tree, which had its window's.
    QWidget dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_FALSE(W->Tree->hasFocus());
    // Refreshed while the dialog holds the keys. The focus must not be pulled out of the dialog,
    // yet the tree must get it back once the main window is active again.
    W->AktualisiereAnsicht(melder, 1, 0);
    H.Zustellen(); // the cell that the object activates
    EXPECT_NE(W->GridView->EditorWidget(), nullptr);
    dialog.close();
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W));
    EXPECT_TRUE(W->Tree->hasFocus());
}

} // namespace
