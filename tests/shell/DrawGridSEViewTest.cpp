// The grid's view over a model filled by hand: what it draws (texts, group titles with their
// fold mark, colours of caption, value and read-only cells, and at every build what the cells
// hold now, tool tips of captions cut short included), the in-place editor of each cell
// kind driving the model (length limit, list and editable combo box, a spin field passing typed
// numbers beyond its limits on, the "..." button), a group title folded by a click and by its
// keys, Tab between cells, the edit ended by the focus leaving the editor or discarded by
// Escape, the focus left where it is by a cell activated from outside, a click on the current
// cell opening its editor again, the text an editable combo box shows (its completion too) taken
// however the cell is left, and the mouse wheel through TCtrlGrid, which never changes a value.
#include "platform/grid/TDrawGridSE.h"
#include "shell/TCtrlGrid.h"
#include "shell/TDrawGridSEView.h"
#include "shell/WinColor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class GridView : public ::testing::Test {
protected:
    void SetUp() override {
        Grid.InitGrid(2);
        Zeile(0, TCell::ckGroupTitle, "Gruppe", TCell::ckGroupTitle, "");
        Grid.Cells(0, 0).GroupState = TCell::gtsExpanded;
        Zeile(Grid.AddRow(), TCell::ckCaption, "Name", TCell::ckEdit, "Flur");
        Grid.Cells(1, 1).MaxLength = 6;
        Zeile(Grid.AddRow(), TCell::ckCaption, "Liste", TCell::ckComboBox, "B");
        Grid.Cells(1, 2).Items = {"A", "B", "C"};
        Grid.Cells(1, 2).ItemIndex = 1;
        Grid.Cells(1, 2).Style = csDropDownList;
        Zeile(Grid.AddRow(), TCell::ckCaption, "Text", TCell::ckComboBox, "frei");
        Grid.Cells(1, 3).Items = {"eins", "zwei"};
        Grid.Cells(1, 3).Style = csDropDown;
        Zeile(Grid.AddRow(), TCell::ckCaption, "Zahl", TCell::ckSpinEdit, "5");
        TCell &spin = Grid.Cells(1, 4);
        spin.MinValue = 0;
        spin.MaxValue = 10;
        spin.Increment = 1;
        spin.Value = 5;
        Zeile(Grid.AddRow(), TCell::ckCaption, "Adresse", TCell::ckEllipse, "1.1.5");
        Zeile(Grid.AddRow(), TCell::ckCaption, "Nur lesen", TCell::ckText, "fest");
        Grid.OnEditChange = Merke("edit");
        Grid.OnComboBoxChange = Merke("combo");
        Grid.OnSpinEditChange = Merke("spin");
        Grid.OnEllipseClick = Merke("ellipse");
        Grid.OnGroupTitleClick = Merke("title");
        Grid.OnSpinEditOverflow = [this](TDrawGridSE *, TObject *, TCell &, int, int, double v) {
            Calls.push_back("overflow " + std::to_string(static_cast<int>(v)));
        };
        Grid.OnSpinEditUnderflow = [this](TDrawGridSE *, TObject *, TCell &, int, int, double v) {
            Calls.push_back("underflow " + std::to_string(static_cast<int>(v)));
        };
        Grid.OnExitCell = [this](TDrawGridSE *, TObject *, TCell &cell, int, int) {
            Calls.push_back("exit " + cell.Text);
        };
        View.resize(400, 300);
        View.show();
        View.activateWindow();
        (void)QTest::qWaitForWindowActive(&View);
    }
    void Zeile(int row, TCell::TEnumCellKind k0, const char *t0, TCell::TEnumCellKind k1,
               const char *t1) {
        Grid.Cells(0, row).Kind = k0;
        Grid.Cells(0, row).Text = t0;
        Grid.Cells(1, row).Kind = k1;
        Grid.Cells(1, row).Text = t1;
        Grid.Cells(0, row).RowId = Grid.Cells(1, row).RowId = row + 1;
    }
    TGridChangeEvent Merke(const char *name) {
        return [this, name](TObject *, TCell &, int col, int row) {
            Calls.push_back(std::string(name) + " " + std::to_string(col) + "," +
                            std::to_string(row));
        };
    }
    TDrawGridSE Grid;
    TDrawGridSEView View{&Grid};
    std::vector<std::string> Calls;
};

TEST_F(GridView, DrawsTheRowsWithTheirColours) {
    ASSERT_EQ(View.rowCount(), 7);
    ASSERT_EQ(View.columnCount(), 2);
    EXPECT_EQ(View.item(0, 0)->text().toStdString(), "\u25BE Gruppe");
    EXPECT_TRUE(View.item(0, 0)->font().bold());
    EXPECT_EQ(View.item(1, 0)->text().toStdString(), "Name");
    EXPECT_EQ(View.item(1, 1)->text().toStdString(), "Flur");
    Grid.FixedColor = 0x000000FF;        // red
    Grid.CellColor = 0x00FF0000;         // blue
    Grid.ReadOnlyCellColor = 0x0000FF00; // green
    Grid.Repaint();
    EXPECT_EQ(View.item(1, 0)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(View.item(1, 1)->background().color(), QColor(0, 0, 255));
    EXPECT_EQ(View.item(6, 1)->background().color(), QColor(0, 255, 0));
    // During an update the view waits for its end.
    Grid.BeginUpdate();
    Grid.AddRow();
    EXPECT_EQ(View.rowCount(), 7);
    Grid.EndUpdate();
    EXPECT_EQ(View.rowCount(), 8);
}

// Every build shows what the cells hold now, whatever they showed before: a changed text, a
// fold mark, a row turned into a group title and back, rows got again after a clear, and the
// tool tip of a caption cut short, which follows its text and goes when the text fits.
TEST_F(GridView, EveryBuildShowsWhatTheCellsHoldNow) {
    auto text = [this](int row, int col) { return View.item(row, col)->text().toStdString(); };
    Grid.Cells(1, 1).Text = "Keller";
    Grid.Cells(0, 0).GroupState = TCell::gtsCollapsed;
    Grid.Repaint();
    EXPECT_EQ(text(1, 1), "Keller");
    EXPECT_EQ(text(1, 0), "Name");
    EXPECT_EQ(text(0, 0), "\u25B8 Gruppe");

    Grid.Cells(0, 1).Kind = TCell::ckGroupTitle;
    Grid.Cells(0, 1).GroupState = TCell::gtsExpanded;
    Grid.Repaint();
    EXPECT_EQ(text(1, 0), "\u25BE Name");
    EXPECT_TRUE(View.item(1, 0)->font().bold());
    Grid.Cells(0, 1).Kind = TCell::ckCaption;
    Grid.Repaint();
    EXPECT_EQ(text(1, 0), "Name");
    EXPECT_FALSE(View.item(1, 0)->font().bold());

    const std::string lang(80, 'W');
    Grid.Cells(0, 2).Text = lang;
    Grid.Repaint();
    EXPECT_EQ(View.item(2, 0)->toolTip().toStdString(), lang);
    Grid.Cells(0, 2).Text = lang + "X";
    Grid.Repaint();
    EXPECT_EQ(View.item(2, 0)->toolTip().toStdString(), lang + "X");
    Grid.Cells(0, 2).Text = "Liste";
    Grid.Repaint();
    EXPECT_EQ(View.item(2, 0)->toolTip().toStdString(), "");

    // Refilled as a refresh does: two rows of other texts.
    Grid.BeginUpdate();
    Grid.InitGrid(2);
    Zeile(0, TCell::ckCaption, "Eins", TCell::ckText, "a");
    Zeile(Grid.AddRow(), TCell::ckCaption, "Zwei", TCell::ckText, "Keller");
    Grid.EndUpdate();
    ASSERT_EQ(View.rowCount(), 2);
    EXPECT_EQ(text(0, 0), "Eins");
    EXPECT_FALSE(View.item(0, 0)->font().bold());
    EXPECT_EQ(text(0, 1), "a");
    EXPECT_EQ(text(1, 0), "Zwei");
    EXPECT_EQ(text(1, 1), "Keller");
    EXPECT_EQ(View.item(1, 1)->background().color(), WinColorToQColor(Grid.ReadOnlyCellColor));
}

// A new font measures the captions again at once, before any build: the caption column and the
// tool tips follow it (also at the next resize), and the group titles are bold in the new font;
// a column added to a title row is bold as well.
TEST_F(GridView, ANewFontMeasuresTheCaptionsAgain) {
    View.resize(1200, 300);
    const int vorher = View.columnWidth(0);
    QFont gross = View.font();
    gross.setPointSize(gross.pointSize() * 3);
    View.setFont(gross);
    const int breit = QFontMetrics(gross).horizontalAdvance("Nur lesen");
    EXPECT_GT(View.columnWidth(0), std::max(vorher, breit));
    View.resize(1201, 300);
    EXPECT_GT(View.columnWidth(0), breit);
    EXPECT_TRUE(View.item(0, 0)->font().bold());
    EXPECT_EQ(View.item(0, 0)->font().pointSize(), gross.pointSize());
    EXPECT_FALSE(View.item(1, 0)->font().bold());

    // In a narrow pane the bigger font cuts the caption short: its tool tip shows it whole.
    View.setFont(QFont(gross.family(), gross.pointSize() / 3));
    View.resize(260, 300);
    Grid.Cells(0, 2).Text = "Beschriftung";
    Grid.Repaint();
    ASSERT_EQ(View.item(2, 0)->toolTip().toStdString(), "");
    View.setFont(gross);
    EXPECT_EQ(View.item(2, 0)->toolTip().toStdString(), "Beschriftung");

    Grid.BeginUpdate();
    Grid.InitGrid(3);
    Grid.Cells(0, 0).Kind = TCell::ckGroupTitle;
    Grid.Cells(0, 0).Text = "Gruppe";
    Grid.EndUpdate();
    ASSERT_EQ(View.columnCount(), 3);
    EXPECT_TRUE(View.item(0, 2)->font().bold());
}

TEST_F(GridView, ALineEditKeepsItsLimitAndFeedsTheModel) {
    Grid.SetActiveCell(1, 1);
    auto *edit = dynamic_cast<QLineEdit *>(View.EditorWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 6);
    EXPECT_EQ(View.cellWidget(1, 1), edit);
    edit->selectAll();
    QTest::keyClicks(edit, "Treppenhaus");
    EXPECT_EQ(edit->text().toStdString(), "Treppe");
    EXPECT_EQ(Grid.EditField()->Text, "Treppe");
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.back(), "edit 1,1");
    // Dropping the editor leaves the cell: the value goes into it and exit runs.
    Grid.DeleteZellenKomponente();
    EXPECT_EQ(Grid.Cells(1, 1).Text, "Treppe");
    EXPECT_EQ(Calls.back(), "exit Treppe");
    EXPECT_EQ(View.EditorWidget(), nullptr);
    EXPECT_EQ(View.item(1, 1)->text().toStdString(), "Treppe");
}

TEST_F(GridView, ComboBoxesAreListsOrEditableByTheirStyle) {
    Grid.SetActiveCell(1, 2);
    auto *liste = dynamic_cast<QComboBox *>(View.EditorWidget());
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(liste->isEditable());
    EXPECT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->currentIndex(), 1);
    QTest::keyClick(liste, Qt::Key_C); // an item chosen by its first letter
    EXPECT_EQ(Grid.ComboBox()->ItemIndex, 2);
    EXPECT_EQ(Calls.back(), "combo 1,2");

    Grid.SetActiveCell(1, 3);
    auto *text = dynamic_cast<QComboBox *>(View.EditorWidget());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isEditable());
    EXPECT_EQ(text->currentText().toStdString(), "frei");
    text->lineEdit()->selectAll();
    QTest::keyClicks(text->lineEdit(), "Keller");
    EXPECT_EQ(Grid.ComboBox()->Text, "Keller");
    EXPECT_EQ(Calls.back(), "combo 1,3");
}

TEST_F(GridView, ASpinFieldPassesTypedNumbersBeyondItsLimitsOn) {
    Grid.SetActiveCell(1, 4);
    auto *spin = dynamic_cast<QSpinBox *>(View.EditorWidget());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 5);
    spin->stepBy(1);
    EXPECT_EQ(Calls.back(), "spin 1,4");
    EXPECT_EQ(Grid.SpinEdit()->Value, 6);
    spin->stepBy(20); // the arrows stop at the limit
    EXPECT_EQ(spin->value(), 10);
    spin->selectAll();
    QTest::keyClicks(spin, "25");
    EXPECT_EQ(Calls.back(), "overflow 25");
    spin->selectAll();
    QTest::keyClicks(spin, "-3");
    EXPECT_EQ(Calls.back(), "underflow -3");
    spin->stepBy(-20);
    EXPECT_EQ(spin->value(), 0);
}

TEST_F(GridView, TheEllipsisButtonRaisesItsClick) {
    Grid.SetActiveCell(1, 5);
    QWidget *box = View.EditorWidget();
    ASSERT_NE(box, nullptr);
    auto *button = box->findChild<QToolButton *>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), "...");
    auto *edit = box->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text().toStdString(), "1.1.5");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Calls.back(), "ellipse 1,5");
}

TEST_F(GridView, ReadOnlyCellsHaveNoEditorAndTitlesFoldOnAClick) {
    Grid.SetActiveCell(1, 6);
    EXPECT_EQ(View.EditorWidget(), nullptr);
    const QRect rect = View.visualItemRect(View.item(0, 0));
    QTest::mouseClick(View.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.back(), "title 0,0");
    Grid.Cells(0, 0).GroupState = TCell::gtsCollapsed;
    Grid.Repaint();
    EXPECT_EQ(View.item(0, 0)->text().toStdString(), "\u25B8 Gruppe");
    // A row that is no title any more is drawn plain again.
    Grid.Cells(0, 0).Kind = TCell::ckCaption;
    Grid.Repaint();
    EXPECT_FALSE(View.item(0, 0)->font().bold());
    EXPECT_EQ(View.item(0, 0)->text().toStdString(), "Gruppe");
}

TEST_F(GridView, TabMovesToTheNextCellWithAnEditor) {
    Grid.SetActiveCell(1, 1);
    QTest::keyClick(&View, Qt::Key_Tab);
    EXPECT_EQ(Grid.Row(), 2);
    QTest::keyClick(&View, Qt::Key_Tab);
    EXPECT_EQ(Grid.Row(), 3);
    QTest::keyClick(&View, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Grid.Row(), 2);
}

// The view in a window beside another control (a neighbour that can take the focus).
class GridViewImFenster : public GridView {
protected:
    void SetUp() override {
        GridView::SetUp();
        auto *layout = new QVBoxLayout(&Fenster); // the window owns its layout and children
        Nachbar = new QLineEdit(&Fenster);
        layout->addWidget(Nachbar);
        View.setParent(&Fenster);
        layout->addWidget(&View);
        Fenster.resize(400, 400);
        Fenster.show();
        Fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenster));
    }
    void TearDown() override { View.setParent(nullptr); }
    bool EditorHatFokus() const {
        const QWidget *f = QApplication::focusWidget();
        return View.EditorWidget() && f &&
               (f == View.EditorWidget() || View.EditorWidget()->isAncestorOf(f));
    }
    QWidget Fenster;
    QLineEdit *Nachbar = nullptr;
};

// The focus leaving the in-place editor for another control of the window ends the edit through
// the cell's exit (value stored, exit raised); Escape drops it with the cell as it was; a
// window of its own (a pop-up list, a dialog) leaves the edit running.
TEST_F(GridViewImFenster, LeavingTheEditorEndsTheEditAndEscapeDiscardsIt) {
    QLineEdit anderesFenster;
    anderesFenster.show();

    struct TFall {
        int Row;
        const char *Getippt;
        std::string Vorher;
    };
    const TFall faelle[] = {{1, "Dach", "Flur"}, {3, "Keller", "frei"}, {4, "7", "5"}};
    // The editor's own text field: the line edit, the combo box's or the spin field's.
    const auto textfeld = [&]() -> QLineEdit * {
        QWidget *e = View.EditorWidget();
        if (auto *l = dynamic_cast<QLineEdit *>(e))
            return l;
        return e ? e->findChild<QLineEdit *>() : nullptr;
    };
    const auto tippe = [&](const TFall &f) {
        View.setFocus(); // the user in the grid
        Grid.SetActiveCell(1, f.Row);
        QLineEdit *feld = textfeld();
        ASSERT_NE(feld, nullptr);
        feld->selectAll();
        QTest::keyClicks(feld, f.Getippt);
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Row);
        tippe(f);
        Calls.clear();
        Nachbar->setFocus();
        ASSERT_FALSE(Calls.empty());
        EXPECT_EQ(Calls.back(), std::string("exit ") + f.Getippt);
        EXPECT_EQ(Grid.Cells(1, f.Row).Text, f.Getippt);
        int col = -1, row = -1;
        EXPECT_EQ(Grid.GetActiveCell(col, row), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(View.item(f.Row, 1)->text().toStdString(), f.Getippt);

        // Escape: nothing of the typing reaches the cell, and no exit.
        Grid.Cells(1, f.Row).Text = f.Vorher;
        if (f.Row == 4)
            Grid.Cells(1, f.Row).Value = 5;
        Grid.Repaint();
        tippe(f);
        Calls.clear();
        QTest::keyClick(textfeld(), Qt::Key_Escape);
        EXPECT_EQ(Grid.GetActiveCell(col, row), 0);
        EXPECT_EQ(Grid.Cells(1, f.Row).Text, f.Vorher);
        EXPECT_TRUE(std::none_of(Calls.begin(), Calls.end(),
                                 [](const std::string &c) { return c.rfind("exit", 0) == 0; }));
        EXPECT_TRUE(View.hasFocus());
        EXPECT_EQ(View.EditorWidget(), nullptr);

        // Another window takes the focus: the edit goes on.
        tippe(f);
        Calls.clear();
        anderesFenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&anderesFenster));
        EXPECT_NE(Grid.GetActiveCell(col, row), 0);
        EXPECT_TRUE(Calls.empty());
        Fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenster));
        Grid.DeleteZellenKomponente();
    }
}

// A cell activated while another control has the focus (the tree being walked) opens its editor
// without taking the keys; once the user goes into the grid, the open editor takes them.
TEST_F(GridViewImFenster, ACellActivatedFromOutsideLeavesTheFocusWhereItIs) {
    for (const int row : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(row);
        Nachbar->setFocus();
        Grid.SetActiveCell(1, row);
        ASSERT_NE(View.EditorWidget(), nullptr);
        EXPECT_TRUE(Nachbar->hasFocus());
    }
    View.setFocus();
    EXPECT_TRUE(EditorHatFokus());
    // Within the grid the next cell's editor takes them at once.
    Grid.SetActiveCell(1, 2);
    EXPECT_TRUE(EditorHatFokus());
}

// A click on the current cell after its editor was dropped opens the editor again, with the
// focus; the "..." button of an ellipsis cell is then there to be clicked. A read-only cell
// opens nothing.
TEST_F(GridViewImFenster, AClickOnTheCurrentCellOpensItsEditorAgain) {
    const auto klick = [&](int row) {
        QTest::mouseClick(View.viewport(), Qt::LeftButton, Qt::NoModifier,
                          View.visualRect(View.model()->index(row, 1)).center());
    };
    int col = -1, row = -1;
    for (const int r : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(r);
        View.setFocus();
        Grid.SetActiveCell(1, r);
        Nachbar->setFocus(); // the editor goes, the cell stays current
        ASSERT_EQ(Grid.GetActiveCell(col, row), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(View.currentRow(), r);
        klick(r);
        ASSERT_NE(Grid.GetActiveCell(col, row), 0);
        EXPECT_EQ(row, r);
        EXPECT_TRUE(EditorHatFokus());
    }
    auto *knopf = View.EditorWidget()->findChild<QToolButton *>();
    ASSERT_NE(knopf, nullptr);
    Calls.clear();
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(Calls, std::vector<std::string>{"ellipse 1,5"});
    klick(6);
    klick(6);
    EXPECT_EQ(Grid.GetActiveCell(col, row), 0);
    EXPECT_EQ(View.EditorWidget(), nullptr);
}

// An editable combo box completes a typed beginning from its list ("zw" shows "zwei", End takes
// the completion): the text it shows is the text the cell takes, however the cell is left: by
// the keys that drop the editor without moving the focus first (F6, leaving the program), or by
// the focus going elsewhere while the list's current item is the completed text.
TEST_F(GridViewImFenster, AnEditableComboBoxGivesTheTextItShows) {
    struct TFall {
        const char *Name;
        int Vorher; // the list's current item when the editor opens (-1: none, the text "frei")
        bool Fokus; // left by the focus going to the neighbour, else by dropping the editor
    };
    const TFall faelle[] = {{"dropped, other text before", -1, false},
                            {"dropped, same text before", 1, false},
                            {"focus away, other text before", -1, true},
                            {"focus away, same text before", 1, true}};
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        TCell &zelle = Grid.Cells(1, 3);
        zelle.ItemIndex = f.Vorher;
        zelle.Text = f.Vorher < 0 ? "frei" : zelle.Items[static_cast<size_t>(f.Vorher)];
        View.setFocus();
        Grid.SetActiveCell(1, 3);
        auto *combo = dynamic_cast<QComboBox *>(View.EditorWidget());
        ASSERT_NE(combo, nullptr);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "zw");
        QTest::keyClick(combo->lineEdit(), Qt::Key_End);
        ASSERT_EQ(combo->lineEdit()->text().toStdString(), "zwei");
        Calls.clear();
        if (f.Fokus)
            Nachbar->setFocus();
        else
            Grid.DeleteZellenKomponente();
        ASSERT_FALSE(Calls.empty());
        EXPECT_EQ(Calls.back(), "exit zwei");
        EXPECT_EQ(zelle.Text, "zwei");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Up, Down, Page Up and Page Down move between the rows whatever editor is open, and arriving
// on a row changes nothing: no change closure runs and every cell keeps its value. Each editor
// takes the keys on arrival; a combo box's list opens with F4 and Alt+Down.
TEST_F(GridViewImFenster, MovingKeysMoveBetweenRowsAndChangeNoValue) {
    const auto taste = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    View.setFocus();
    Grid.SetActiveCell(1, 1);
    Calls.clear();
    for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
        const int step = key == Qt::Key_Down ? 1 : -1;
        for (int row = View.currentRow(); row + step >= 1 && row + step <= 6; row += step) {
            SCOPED_TRACE(std::to_string(key) + " to row " + std::to_string(row + step));
            taste(key);
            ASSERT_EQ(View.currentRow(), row + step);
            EXPECT_EQ(Grid.Row(), row + step);
            EXPECT_EQ(EditorHatFokus(), row + step <= 5);
        }
    }
    EXPECT_EQ(View.currentRow(), 1);
    taste(Qt::Key_PageDown);
    EXPECT_EQ(View.currentRow(), 6);
    taste(Qt::Key_PageUp);
    EXPECT_EQ(View.currentRow(), 0);
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    ASSERT_EQ(Grid.Row(), 2);
    auto *liste = dynamic_cast<QComboBox *>(View.EditorWidget());
    ASSERT_NE(liste, nullptr);
    for (const auto &[key, mods] :
         {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        taste(key, mods);
        EXPECT_TRUE(liste->view()->isVisible());
        liste->hidePopup();
        EXPECT_EQ(Grid.Row(), 2);
    }
    // Only the cells' exits, each with the cell's own value.
    for (const std::string &call : Calls)
        EXPECT_EQ(call.rfind("exit", 0), 0u) << call;
    EXPECT_EQ(Grid.Cells(1, 1).Text, "Flur");
    EXPECT_EQ(Grid.Cells(1, 2).ItemIndex, 1);
    EXPECT_EQ(Grid.Cells(1, 3).Text, "frei");
    EXPECT_EQ(Grid.Cells(1, 4).Value, 5);
    EXPECT_EQ(Grid.Cells(1, 5).Text, "1.1.5");
}

// The wheel over an open editor scrolls the grid a line, whether the user has gone into the
// editor or not: a spin field is not stepped, a combo box keeps its choice, and the focus stays
// where it was.
TEST_F(GridViewImFenster, TheWheelOverAnEditorScrollsTheGridFocusedOrNot) {
    for (int i = 0; i < 40; ++i)
        Zeile(Grid.AddRow(), TCell::ckCaption, "mehr", TCell::ckText, "x");
    TCtrlGrid ctrl(&Grid, &View);
    QCoreApplication::processEvents();
    for (const bool fokus : {false, true})
        for (const int row : {4, 2, 3}) {
            SCOPED_TRACE(std::to_string(row) + (fokus ? ", focused" : ""));
            View.verticalScrollBar()->setValue(0);
            if (fokus)
                View.setFocus(); // the user in the grid: the editor takes the keys
            else
                Nachbar->setFocus();
            Grid.SetActiveCell(1, row);
            QWidget *editor = View.EditorWidget();
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(EditorHatFokus(), fokus);
            std::vector<QWidget *> teile{editor};
            for (QWidget *teil : editor->findChildren<QWidget *>())
                if (teil->isVisible())
                    teile.push_back(teil);
            Calls.clear();
            int erwartet = 0;
            for (QWidget *teil : teile)
                for (const int schritt : {-120, -120, 120}) {
                    QWheelEvent rad(QPointF(5, 5), teil->mapToGlobal(QPointF(5, 5)), QPoint(),
                                    QPoint(0, schritt), Qt::NoButton, Qt::NoModifier,
                                    Qt::NoScrollPhase, false);
                    QApplication::sendEvent(teil, &rad);
                    erwartet += schritt < 0 ? 1 : -1;
                    EXPECT_EQ(View.verticalScrollBar()->value(), erwartet);
                }
            EXPECT_TRUE(Calls.empty()) << Calls.front();
            EXPECT_EQ(EditorHatFokus(), fokus);
            EXPECT_EQ(Nachbar->hasFocus(), !fokus);
            EXPECT_EQ(Grid.SpinEdit()->Value, 5);
            EXPECT_EQ(Grid.Cells(1, 2).ItemIndex, 1);
            Grid.DeleteZellenKomponente();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    EXPECT_EQ(Grid.Cells(1, 4).Value, 5);
    EXPECT_EQ(Grid.Cells(1, 2).ItemIndex, 1);
}

// The moving keys stop on a group title. There, with no editor open, Return, Enter and Space
// fold or unfold it as a click does, Right only unfolds a folded one and Left only folds an
// unfolded one (neither moves); on another row these keys fold nothing. A title that the model
// activates (the object's grid built anew after the folding) becomes the current cell.
TEST_F(GridViewImFenster, AGroupTitleFoldsByItsKeysAsByAClick) {
    const auto taste = [&](int key) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    View.setFocus();
    Grid.SetActiveCell(1, 1);
    ASSERT_TRUE(EditorHatFokus());
    taste(Qt::Key_Up);
    ASSERT_EQ(View.currentRow(), 0);
    ASSERT_EQ(View.EditorWidget(), nullptr);
    ASSERT_TRUE(View.hasFocus());
    // The title shows that the keys are there, and only while they are.
    const auto markiert = [&] {
        return View.item(0, 0)->background().color() == View.palette().highlight().color() &&
               View.item(0, 1)->background().color() == View.palette().highlight().color();
    };
    EXPECT_TRUE(markiert());
    Nachbar->setFocus();
    EXPECT_FALSE(markiert());
    EXPECT_EQ(View.item(0, 1)->background().color(), View.CellBackground(1, 0));
    View.setFocus();
    EXPECT_TRUE(markiert());

    struct TFall {
        TCell::TEnumGroupTitleState Zustand;
        int Key;
        bool Klick;
    };
    const TFall faelle[] = {
        {TCell::gtsExpanded, Qt::Key_Return, true},    {TCell::gtsCollapsed, Qt::Key_Return, true},
        {TCell::gtsExpanded, Qt::Key_Enter, true},     {TCell::gtsExpanded, Qt::Key_Space, true},
        {TCell::gtsCollapsed, Qt::Key_Space, true},    {TCell::gtsCollapsed, Qt::Key_Right, true},
        {TCell::gtsCollapsedHot, Qt::Key_Right, true}, {TCell::gtsExpanded, Qt::Key_Right, false},
        {TCell::gtsExpanded, Qt::Key_Left, true},      {TCell::gtsExpandedHot, Qt::Key_Left, true},
        {TCell::gtsCollapsed, Qt::Key_Left, false},
    };
    for (const int spalte : {1, 0})
        for (const TFall &f : faelle) {
            SCOPED_TRACE(std::to_string(spalte) + ": state " + std::to_string(f.Zustand) +
                         ", key " + std::to_string(f.Key));
            View.setCurrentCell(0, spalte);
            Grid.Cells(0, 0).GroupState = Grid.Cells(1, 0).GroupState = f.Zustand;
            Calls.clear();
            taste(f.Key);
            EXPECT_EQ(Calls,
                      f.Klick ? std::vector<std::string>{"title " + std::to_string(spalte) + ",0"}
                              : std::vector<std::string>{});
            EXPECT_EQ(View.currentRow(), 0);
            EXPECT_EQ(View.currentColumn(), spalte);
            EXPECT_TRUE(View.hasFocus());
        }
    // On a read-only row the keys fold nothing.
    View.setCurrentCell(6, 1);
    Calls.clear();
    for (const int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Right, Qt::Key_Left})
        taste(key);
    EXPECT_EQ(Calls, std::vector<std::string>{});
    // The model activates the title: the keys go on from there.
    Grid.SetActiveCell(1, 0);
    EXPECT_EQ(View.currentRow(), 0);
    EXPECT_TRUE(markiert());
    taste(Qt::Key_Down);
    EXPECT_EQ(Grid.Row(), 1);
    EXPECT_TRUE(EditorHatFokus());
    EXPECT_FALSE(markiert());
}

// A "..." cell opens with F4 and Ctrl+Return (the keypad's Enter too), as with its button; in
// another editor they open nothing.
TEST_F(GridViewImFenster, AnEllipsisCellOpensWithF4AndCtrlReturn) {
    View.setFocus();
    Grid.SetActiveCell(1, 1);
    Calls.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(std::none_of(Calls.begin(), Calls.end(),
                             [](const std::string &c) { return c.rfind("ellipse", 0) == 0; }));
    Grid.SetActiveCell(1, 5);
    Calls.clear();
    ASSERT_TRUE(EditorHatFokus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter,
                    Qt::ControlModifier | Qt::KeypadModifier);
    QCoreApplication::sendPostedEvents(); // each opens once its key is through
    EXPECT_EQ(Calls, std::vector<std::string>(3, "ellipse 1,5"));
}

// Tab from outside reaches the current cell (its editor dropped when the focus left); Tab and
// Shift+Tab move between the cells with an editor and the group titles (the title of row 0 has
// none) and past the last (before the first) leave the grid for the window's next (previous)
// control, the cell left as the focus leaves it.
TEST_F(GridViewImFenster, TabReachesTheCurrentCellAndLeavesPastTheEnds) {
    const auto tab = [&](bool vor) {
        QTest::keyClick(&View, vor ? Qt::Key_Tab : Qt::Key_Backtab,
                        vor ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    View.setFocus();
    Grid.SetActiveCell(1, 3);
    Nachbar->setFocus();
    int col = -1, row = -1;
    ASSERT_EQ(Grid.GetActiveCell(col, row), 0);
    for (const bool vor : {true, false}) {
        SCOPED_TRACE(vor ? "Tab" : "Shift+Tab");
        const int anfang = View.currentRow();
        tab(vor);
        ASSERT_NE(Grid.GetActiveCell(col, row), 0);
        EXPECT_EQ(row, anfang);
        EXPECT_TRUE(EditorHatFokus());
        const int ende = vor ? 5 : 0;
        for (int r = anfang + (vor ? 1 : -1); r != ende + (vor ? 1 : -1); r += vor ? 1 : -1) {
            tab(vor);
            EXPECT_EQ(Grid.Row(), r);
            EXPECT_EQ(View.currentRow(), r);
            if (r == 0) {
                EXPECT_EQ(Grid.GetActiveCell(col, row), 0);
                EXPECT_TRUE(View.hasFocus());
                continue;
            }
            ASSERT_NE(Grid.GetActiveCell(col, row), 0);
            EXPECT_EQ(row, r);
            EXPECT_TRUE(EditorHatFokus());
        }
        Calls.clear();
        tab(vor);
        EXPECT_TRUE(Nachbar->hasFocus());
        EXPECT_EQ(Grid.GetActiveCell(col, row), 0);
        // A title has no value to store.
        EXPECT_EQ(Calls, vor ? std::vector<std::string>{"exit " + Grid.Cells(1, ende).Text}
                             : std::vector<std::string>{});
    }
}

TEST_F(GridView, TheWheelScrollsOneLineThroughTheController) {
    for (int i = 0; i < 40; ++i)
        Zeile(Grid.AddRow(), TCell::ckCaption, "mehr", TCell::ckText, "x");
    TCtrlGrid ctrl(&Grid, &View);
    QCoreApplication::processEvents(); // the view lays its rows out
    EXPECT_EQ(Grid.FixedCols(), 1);
    EXPECT_EQ(Grid.FixedRows(), 1);
    View.verticalScrollBar()->setValue(5);
    bool handled = false;
    ctrl.GridMouseWheelDown(handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(View.verticalScrollBar()->value(), 6);
    handled = false;
    ctrl.GridMouseWheelUp(handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(View.verticalScrollBar()->value(), 5);
    QWheelEvent wheel(QPointF(10, 10), View.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View.viewport(), &wheel);
    EXPECT_EQ(View.verticalScrollBar()->value(), 6);
    ctrl.LoadColor(0x80000010, 0x00FFFFFF, 0x8000000F, 0x80000018, 0);
    EXPECT_EQ(Grid.Color, 0x80000010u);
    EXPECT_EQ(Grid.FixedColor, 0x8000000Fu);
    EXPECT_EQ(Grid.ReadOnlyCellColor, 0x80000018u);
    EXPECT_FALSE(View.showGrid());
}

struct TFarbFall {
    uint32_t Wert;
    QColor Soll;
};

TEST(WinColor, ValuesAndSystemIndexes) {
    const QPalette p = QApplication::palette();
    const TFarbFall faelle[] = {
        {0x00FFFFFF, QColor(255, 255, 255)},
        {0x000000FF, QColor(255, 0, 0)},
        {0x00123456, QColor(0x56, 0x34, 0x12)},
        {0x8000000F, p.color(QPalette::Active, QPalette::Button)},
        {0x80000010, p.color(QPalette::Active, QPalette::Mid)},
        {0x80000018, p.color(QPalette::Active, QPalette::ToolTipBase)},
    };
    for (const TFarbFall &f : faelle)
        EXPECT_EQ(WinColorToQColor(f.Wert), f.Soll) << std::hex << f.Wert;
}

} // namespace
