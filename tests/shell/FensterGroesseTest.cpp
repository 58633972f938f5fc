// Windows of every size. The parameter grid in a narrow pane (the tree widened), at the project
// window's default size and at 1920x1080: with automatic column width every value cell, and
// every in-place editor with its "..." button, stays in view without scrolling sideways, the
// captions give way and show whole as tool tips; without it the options' widths hold. In the
// real main window, from 1920x1080 down to the smallest it allows, maximized or not, with the
// splitter dragged towards the grid: the tree gives way, every value keeps room for its start
// and every editor shows its text from the start. The main window's status panels never lie
// over each other, from 300x200 to 1920x1080, and the counts show whole. Each case is grabbed
// into a PNG in the test's folder.
#include "TTestFormMain.h"
#include "TestHilfen.h"
#include "foundation/RegIniNamen.h"
#include "foundation/SprTexte.h"
#include "platform/grid/TDrawGridSE.h"
#include "shell/QtText.h"
#include "shell/TDM.h"
#include "shell/TDrawGridSEView.h"
#include "shell/TFormMain.h"
#include "shell/TFormVerw.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

void Speichere(QWidget *w, const std::string &name) {
    QCoreApplication::processEvents();
    const std::filesystem::path file = std::filesystem::current_path() / name;
    EXPECT_TRUE(w->grab().save(QString::fromStdString(file.string()), "PNG")) << file;
}

// One node of each kind of object that shows a grid, in the tree's order.
std::vector<TTreeNode *> GridKnoten(QTreeWidget *tree) {
    std::vector<TTreeNode *> out;
    std::set<int> typen;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TTreeNode *n = AsNode(*it); n && n->Data() && n->Data()->ListStyle() == 1 &&
                                        typen.insert(n->Data()->GetTyp()).second)
            out.push_back(n);
    return out;
}

bool IstEditor(TCell::TEnumCellKind kind) {
    return kind == TCell::ckEdit || kind == TCell::ckComboBox || kind == TCell::ckSpinEdit ||
           kind == TCell::ckEllipse;
}

// The part of the grid's viewport that the rectangle (viewport coordinates) leaves out
// sideways, in words; empty when it lies inside.
std::string Draussen(const TFormVerw &w, const QRect &r) {
    const QRect vp = w.GridView->viewport()->rect();
    if (r.left() < vp.left() || r.right() > vp.right())
        return "x " + std::to_string(r.left()) + ".." + std::to_string(r.right()) + " outside 0.." +
               std::to_string(vp.right());
    return {};
}

// What a value needs: room for its first ten characters (all of a shorter one).
int Anfang(const QFontMetrics &fm, const QString &text) {
    return fm.horizontalAdvance(text.left(10));
}

// Every row's value cell in view, the captions at the left edge; the captions cut short
// show whole as tool tips (their number is added up). With wertRaum, every value cell has room
// for the value's start.
void PruefeZeilen(const TFormVerw &w, int &gekuerzt, bool wertRaum = false) {
    TDrawGridSEView *v = w.GridView;
    EXPECT_EQ(v->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(v->columnViewportPosition(0), 0);
    for (int r = 0; r < v->rowCount(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const QRect wert = v->visualRect(v->model()->index(r, 1));
        EXPECT_EQ(Draussen(w, wert), "");
        const QTableWidgetItem *caption = v->item(r, 0);
        ASSERT_NE(caption, nullptr);
        QFont f = v->font();
        f.setBold(caption->font().bold());
        if (QFontMetrics(f).horizontalAdvance(caption->text()) + 12 > v->columnWidth(0)) {
            ++gekuerzt;
            EXPECT_EQ(caption->toolTip(), caption->text());
        }
        const QTableWidgetItem *value = v->item(r, 1);
        if (wertRaum && value && !value->text().isEmpty()) {
            EXPECT_GE(wert.width(), Anfang(QFontMetrics(f), value->text()) + 12)
                << value->text().toStdString();
        }
    }
}

// The width an editor gives its text: a line edit's, a combo box's field beside its arrow.
int TextBreite(QWidget *editor) {
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
            .width();
    }
    auto *text = qobject_cast<QLineEdit *>(editor);
    if (!text)
        text = editor->findChild<QLineEdit *>();
    return text ? text->contentsRect().width() : 0;
}

// The text an editor shows.
QString EditorText(QWidget *editor) {
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentText();
    auto *text = qobject_cast<QLineEdit *>(editor);
    if (!text)
        text = editor->findChild<QLineEdit *>();
    return text ? text->text() : QString();
}

// Opens every editor of the grid: none scrolls the captions away, each lies in view, the
// "..." button too; its text shows from the start. With wertRaum, each has room for the start
// of its text.
void PruefeEditoren(TFormVerw &w, bool wertRaum = false) {
    TDrawGridSEView *v = w.GridView;
    for (int r = 0; r < w.Grid.RowCount(); ++r) {
        if (!IstEditor(w.Grid.Cells(1, r).Kind))
            continue;
        SCOPED_TRACE("editor in row " + std::to_string(r));
        w.Grid.SetActiveCell(1, r);
        QCoreApplication::processEvents();
        QWidget *editor = v->EditorWidget();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(v->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(v->columnViewportPosition(0), 0);
        EXPECT_EQ(Draussen(w, editor->geometry()), "");
        // A text wider than its field shows its start, not its end.
        QList<QLineEdit *> texte = editor->findChildren<QLineEdit *>();
        if (auto *text = qobject_cast<QLineEdit *>(editor))
            texte.push_back(text);
        for (const QLineEdit *text : texte) {
            EXPECT_EQ(text->cursorPosition(), 0) << text->text().toStdString();
        }
        if (wertRaum) {
            const QString text = EditorText(editor);
            EXPECT_GE(TextBreite(editor), Anfang(editor->fontMetrics(), text))
                << text.toStdString();
        }
        if (w.Grid.Cells(1, r).Kind == TCell::ckEllipse) {
            auto *button = editor->findChild<QToolButton *>();
            ASSERT_NE(button, nullptr);
            EXPECT_GT(button->width(), 0);
            EXPECT_EQ(
                Draussen(w, QRect(button->mapTo(v->viewport(), QPoint(0, 0)), button->size())), "");
        }
    }
}

class FensterGroesse : public VollesFenster {
protected:
    // The window's size and the grid's width (the tree taking the rest); -1: the tree's
    // default width.
    void Groesse(QSize size, int gridBreite) {
        Zeige(W);
        W->resize(size);
        QCoreApplication::processEvents();
        W->SetTreeWidth(gridBreite < 0
                            ? 200
                            : W->Splitter1->width() - W->Splitter1->handleWidth() - gridBreite);
        QCoreApplication::processEvents();
    }
    // The detector with its text's editor open, grabbed.
    void BildMelder(const std::string &name) {
        W->Tree->setCurrentItem(KnotenTyp(W->Tree, 6124));
        H.Zustellen();
        for (int r = 1; r < W->Grid.RowCount(); ++r)
            if (W->Grid.Cells(1, r).Kind == TCell::ckComboBox) {
                W->Grid.SetActiveCell(1, r);
                break;
            }
        Speichere(W, name);
    }
};

TEST_F(FensterGroesse, EveryValueCellAndEditorStaysInViewWithTheCaptionsGivingWay) {
    ASSERT_TRUE(H.DM->GridAutoSize);
    struct TFall {
        const char *Name;
        QSize Size;
        int GridBreite;
    };
    const std::vector<TFall> faelle = {
        {"schmal", {800, 500}, 200}, {"standard", {620, 300}, -1}, {"gross", {1920, 1080}, -1}};
    const std::vector<TTreeNode *> knoten = GridKnoten(W->Tree);
    ASSERT_GT(knoten.size(), 10u);
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Groesse(fall.Size, fall.GridBreite);
        if (fall.GridBreite > 0) {
            ASSERT_EQ(W->GridView->width(), fall.GridBreite);
        }
        int gekuerzt = 0;
        for (TTreeNode *n : knoten) {
            SCOPED_TRACE(n->text(0).toStdString());
            W->Tree->setCurrentItem(n);
            H.Zustellen();
            QCoreApplication::processEvents();
            const int vp = W->GridView->viewport()->width();
            EXPECT_LE(W->GridView->columnWidth(0) + W->GridView->columnWidth(1), vp);
            // room for an editor with its button, half the grid where that is less
            EXPECT_GE(W->GridView->columnWidth(1), std::min(vp / 2, 100));
            PruefeZeilen(*W, gekuerzt);
            PruefeEditoren(*W);
        }
        if (fall.GridBreite > 0) {
            EXPECT_GT(gekuerzt, 0) << "the narrow grid cuts captions short";
        }
        BildMelder(std::string("raster_") + fall.Name + ".png");
    }
    // The root's "..." cell open in the narrow grid.
    Groesse({800, 500}, 200);
    W->Tree->setCurrentItem(W->Tree->TopNode(0));
    H.Zustellen();
    for (int r = 0; r < W->Grid.RowCount(); ++r)
        if (W->Grid.Cells(1, r).Kind == TCell::ckEllipse)
            W->Grid.SetActiveCell(1, r);
    ASSERT_NE(W->GridView->EditorWidget(), nullptr);
    Speichere(W, "raster_schmal_knopf.png");

    // Without automatic width the options' width holds, however narrow the pane.
    H.DM->GridAutoSize = false;
    H.DM->GridColDefSize = 150;
    W->Tree->setCurrentItem(KnotenTyp(W->Tree, 6124));
    H.Zustellen();
    Groesse({700, 500}, 120);
    EXPECT_EQ(W->GridView->columnWidth(0), 150);
    EXPECT_EQ(W->GridView->columnWidth(1), 150);
}

// A drag with the left mouse button inside the widget, as the mouse does it.
void Ziehe(QWidget *w, QPoint von, QPoint nach) {
    const auto senden = [w](QEvent::Type art, QPoint ort, Qt::MouseButton knopf,
                            Qt::MouseButtons knoepfe) {
        QMouseEvent e(art, ort, w->mapToGlobal(ort), knopf, knoepfe, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    senden(QEvent::MouseMove, von, Qt::NoButton, Qt::NoButton);
    senden(QEvent::MouseButtonPress, von, Qt::LeftButton, Qt::LeftButton);
    senden(QEvent::MouseMove, nach, Qt::NoButton, Qt::LeftButton);
    senden(QEvent::MouseButtonRelease, nach, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
}

// The grid lies inside its project window and the main window's area, where it can be seen.
void PruefeSichtbar(const TFormMain &main, const TFormVerw &w, const QMdiSubWindow &sub) {
    QWidget *flaeche = main.MdiArea->viewport();
    const QRect sicht = flaeche->rect().intersected(sub.geometry());
    const QRect gitter(w.GridView->mapTo(flaeche, QPoint(0, 0)), w.GridView->size());
    EXPECT_TRUE(sicht.contains(gitter)) << "grid " << gitter.left() << ".." << gitter.right()
                                        << " in view " << sicht.left() << ".." << sicht.right();
}

// Every grid's rows and editors, and a picture of the detector with its text's editor open.
void PruefeAlleGitter(TFormMain &main, TFormVerw &w, const std::string &bild) {
    int gekuerzt = 0;
    for (TTreeNode *n : GridKnoten(w.Tree)) {
        SCOPED_TRACE(n->text(0).toStdString());
        w.Tree->setCurrentItem(n);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.GridView->isVisible());
        PruefeZeilen(w, gekuerzt, true);
        PruefeEditoren(w, true);
    }
    w.Tree->setCurrentItem(KnotenTyp(w.Tree, 6124));
    QCoreApplication::processEvents();
    for (int r = 1; r < w.Grid.RowCount(); ++r)
        if (w.Grid.Cells(1, r).Kind == TCell::ckComboBox) {
            w.Grid.SetActiveCell(1, r);
            break;
        }
    Speichere(&main, bild);
}

TEST(FensterGroesseMain, FromTheLargestToTheSmallestWindowEveryValueShowsItsStart) {
    TTestFormMain F;
    ASSERT_TRUE(F.Oeffne());
    ASSERT_TRUE(F.DM->GridAutoSize);
    TFormVerw *w = F.Main->GetActiveFormVerw();
    ASSERT_NE(w, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    F.Main->showNormal();
    QCoreApplication::processEvents();
    ASSERT_GT(GridKnoten(w->Tree).size(), 10u);

    struct TFall {
        const char *Name;
        bool Maximiert;
        QSize Haupt;       // the main window; empty: the smallest it allows
        int Projektbreite; // a window not maximized; 0: as narrow as it allows
    };
    const TFall faelle[] = {
        {"max_1920", true, {1920, 1080}, 0},        {"max_800", true, {800, 600}, 0},
        {"max_400", true, {400, 300}, 0},           {"max_kleinst", true, {}, 0},
        {"normal_620", false, {1920, 1080}, 620},   {"normal_400", false, {1920, 1080}, 400},
        {"normal_kleinst", false, {1920, 1080}, 0},
    };
    for (const TFall &fall : faelle) {
        for (const bool gezogen : {false, true}) {
            const std::string name = std::string(fall.Name) + (gezogen ? "_gezogen" : "");
            SCOPED_TRACE(name);
            w->SetTreeWidth(200);
            F.Main->resize(fall.Haupt.isEmpty() ? QSize(1, 1) : fall.Haupt);
            if (fall.Maximiert) {
                sub->showMaximized();
            } else {
                sub->showNormal();
                // 0: as narrow as a drag of its edge goes, the frame's smallest size.
                sub->setGeometry(
                    0, 0, fall.Projektbreite ? fall.Projektbreite : sub->minimumSizeHint().width(),
                    400);
            }
            QCoreApplication::processEvents();
            if (fall.Haupt.isEmpty()) {
                // The smallest the main window allows is small indeed.
                ASSERT_EQ(F.Main->size(), F.Main->minimumSize());
                EXPECT_LT(F.Main->width(), 400);
            }
            if (!fall.Maximiert && fall.Projektbreite == 0) {
                EXPECT_LT(sub->width(), 400);
            }
            if (gezogen) {
                // The splitter dragged as far towards the grid as it goes.
                QSplitterHandle *griff = w->Splitter1->handle(1);
                const QPoint mitte = griff->rect().center();
                Ziehe(griff, mitte, mitte + QPoint(w->Splitter1->width(), 0));
            }
            PruefeSichtbar(*F.Main, *w, *sub);
            PruefeAlleGitter(*F.Main, *w, "hauptfenster_" + name + ".png");
        }
    }
}

// A project window stored narrower than it allows opens as narrow as it allows.
TEST(FensterGroesseMain, AProjectWindowStoredTooNarrowOpensAsNarrowAsItAllows) {
    TTestFormMain F(
        {{RegSecWindow, RegKeyVerwWidth, "120"}, {RegSecWindow, RegKeyVerwHeight, "300"}});
    ASSERT_TRUE(F.Oeffne());
    TFormVerw *w = F.Main->GetActiveFormVerw();
    ASSERT_NE(w, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    F.Main->showNormal();
    F.Main->resize(800, 600);
    QCoreApplication::processEvents();
    ASSERT_FALSE(sub->isMaximized());
    EXPECT_LT(sub->width(), 400);
    // The n-th window of the test program opens 10 n pixels further right and down.
    sub->move(0, 0);
    PruefeSichtbar(*F.Main, *w, *sub);
    PruefeAlleGitter(*F.Main, *w, "hauptfenster_gespeichert_schmal.png");
}

// No panel lies over another or beyond the status bar, and the counts, which the user reads,
// show whole.
void PruefeStatusleiste(const TFormMain &main) {
    QStatusBar *bar = main.statusBar();
    std::vector<QRect> rects;
    for (QLabel *panel : main.StatusPanels)
        rects.emplace_back(panel->mapTo(bar, QPoint(0, 0)), panel->size());
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE("panel " + std::to_string(i));
        EXPECT_LE(rects[i].right(), bar->width() - 1);
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j])) << "panel " << j;
    }
    for (size_t i = 1; i < main.StatusPanels.size(); ++i) {
        const QLabel *panel = main.StatusPanels[i];
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()),
                  panel->contentsRect().width())
            << "panel " << i << " " << panel->text().toStdString();
    }
}

TEST(FensterGroesseMain, TheStatusPanelsNeverOverlapAndTheCountsShowWhole) {
    TTestFormMain F;
    ASSERT_TRUE(F.Oeffne());
    F.Main->UpdateObjektAnzahl(5, 160);
    const QString titel = ToQString(SprText(11286));
    ASSERT_EQ(F.Main->StatusPanels[0]->text(), titel);
    for (const QSize size : {QSize(300, 200), QSize(640, 480), QSize(1920, 1080)}) {
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        SCOPED_TRACE(name);
        F.Main->showNormal();
        F.Main->resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(F.Main->size(), size);
        PruefeStatusleiste(*F.Main);
        // The label keeps its text; where it is cut short, its tool tip shows it whole.
        QLabel *label = F.Main->StatusPanels[0];
        EXPECT_EQ(label->text(), titel);
        if (label->fontMetrics().horizontalAdvance(titel) > label->contentsRect().width()) {
            QHelpEvent hilfe(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(label, &hilfe);
            EXPECT_EQ(QToolTip::text(), titel);
            QToolTip::hideText();
        }
        Speichere(F.Main.get(), "statusleiste_" + name + ".png");
    }
    // In the small window the label gives way, and makes room for a wider count that comes
    // while the window shows.
    F.Main->resize(300, 200);
    QCoreApplication::processEvents();
    const int breite = F.Main->StatusPanels[0]->width();
    EXPECT_LT(breite, 250);
    F.Main->UpdateObjektAnzahl(155, 160);
    QCoreApplication::processEvents();
    PruefeStatusleiste(*F.Main);
    EXPECT_LT(F.Main->StatusPanels[0]->width(), breite);
}

} // namespace
