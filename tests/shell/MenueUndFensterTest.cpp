// The detector items of the Projektierung menu by the selected object, as one table, the
// window commands' layouts of the project windows, and a window's place kept within an area, at
// a scale also in physical pixels.
#include "TTestObjekt.h"
#include "TestHilfen.h"

#include "objectmodel/TAzMelder.h"
#include "shell/FensterAnordnung.h"
#include "shell/TMelderMenue.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtMath>

#include <functional>

namespace {

class MelderMenue : public VollesFenster {
protected:
    // The first detector of the tree.
    TDataBasis *Melder() {
        TTreeNode *n = KnotenTyp(W->Tree, 6124);
        return n ? dynamic_cast<TAzMelder *>(n->Data()) : nullptr;
    }
};

TEST_F(MelderMenue, TheItemsBySelectedObject) {
    using M = TMelderMenue;
    const M bereich{true, false, false, true};
    const M melder{false, true, true, false};
    const M aus{};
    // The full panel has no wired input: one of its own, of that kind.
    TAzMelder draht(H.GetHandle(), 1, 0, "Draht", 9005);
    ASSERT_TRUE(draht.SetMelderBereich(T_DB_EnumAzMelder::eVerdrahtet));
    ASSERT_EQ(draht.GetMelderBereich(), T_DB_EnumAzMelder::eVerdrahtet);
    TTestObjekt fremd6124(9001, 0, "kein Melder", 6124);
    TTestObjekt objekt806(9002, 0, "Objekt", 806);
    TTestObjekt system(9003, 0, "System", 105);
    TTestObjekt ordner(9004, 0, "Ordner", 6122);
    const struct {
        const char *name;
        std::function<TDataBasis *()> objekt;
        std::optional<M> expected;
    } cases[] = {
        {"nothing", [] { return nullptr; }, std::nullopt},
        {"fire area", [&] { return KnotenTyp(W->Tree, 6123)->Data(); }, bereich},
        {"hold-up area", [&] { return KnotenTyp(W->Tree, 6125)->Data(); }, bereich},
        {"area 1", [&] { return KnotenTyp(W->Tree, 6127)->Data(); }, bereich},
        {"area 2", [&] { return KnotenTyp(W->Tree, 6128)->Data(); }, bereich},
        {"area 3", [&] { return KnotenTyp(W->Tree, 6129)->Data(); }, bereich},
        {"area 4", [&] { return KnotenTyp(W->Tree, 6130)->Data(); }, bereich},
        {"detector", [&] { return Melder(); }, melder},
        {"wired input", [&] { return &draht; }, aus},
        {"6124 but no detector", [&] { return &fremd6124; }, aus},
        {"bus object", [&] { return &objekt806; }, aus},
        {"system", [&] { return &system; }, aus},
        {"folder", [&] { return &ordner; }, aus},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDataBasis *objekt = c.objekt();
        if (std::string(c.name) != "nothing") {
            ASSERT_NE(objekt, nullptr);
        }
        const auto got = MelderMenueZustand(objekt);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->Hinzufuegen, c.expected->Hinzufuegen);
            EXPECT_EQ(got->Loeschen, c.expected->Loeschen);
            EXPECT_EQ(got->Kopieren, c.expected->Kopieren);
            EXPECT_EQ(got->Einfuegen, c.expected->Einfuegen);
        }
        // Applied to four items that start the other way round.
        QAction add, del, copy, paste;
        const bool vorher = !(c.expected ? c.expected->Hinzufuegen : false);
        for (QAction *a : {&add, &del, &copy, &paste})
            a->setEnabled(vorher);
        SetzeMelderMenue(got, &add, &del, &copy, &paste);
        if (c.expected) {
            EXPECT_EQ(add.isEnabled(), c.expected->Hinzufuegen);
            EXPECT_EQ(del.isEnabled(), c.expected->Loeschen);
            EXPECT_EQ(copy.isEnabled(), c.expected->Kopieren);
            EXPECT_EQ(paste.isEnabled(), c.expected->Einfuegen);
        } else {
            for (QAction *a : {&add, &del, &copy, &paste})
                EXPECT_EQ(a->isEnabled(), vorher) << "nothing selected: the items stay";
        }
    }
}

class Fensteranordnung : public ::testing::Test {
protected:
    Fensteranordnung() {
        Area.resize(900, 600);
        Area.show();
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow *w = Area.addSubWindow(new QWidget);
            w->setMinimumSize(10, 10);
            w->resize(200, 150);
            w->show();
            Fenster.push_back(w);
        }
        QApplication::processEvents();
    }
    QRect Viewport() const { return Area.viewport()->rect(); }
    QMdiArea Area;
    std::vector<QMdiSubWindow *> Fenster;
};

TEST_F(Fensteranordnung, SideBySideAndOneAboveTheOther) {
    const QRect v = Viewport();
    const int b = v.width() / 3, h = v.height() / 3;
    const struct {
        const char *name;
        void (*anordnen)(QMdiArea &);
        std::vector<QRect> expected;
    } cases[] = {
        {"side by side",
         Nebeneinander,
         {QRect(0, 0, b, v.height()), QRect(b, 0, b, v.height()),
          QRect(2 * b, 0, v.width() - 2 * b, v.height())}},
        {"one above the other",
         Uebereinander,
         {QRect(0, 0, v.width(), h), QRect(0, h, v.width(), h),
          QRect(0, 2 * h, v.width(), v.height() - 2 * h)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fenster[1]->showMaximized();
        c.anordnen(Area);
        QApplication::processEvents();
        for (size_t i = 0; i < Fenster.size(); ++i)
            EXPECT_EQ(Fenster[i]->geometry(), c.expected[i]) << i;
    }
}

TEST_F(Fensteranordnung, MinimizedWindowsStayOutOfTheTilesAndLineUpAtTheBottom) {
    Fenster[0]->showMinimized();
    Fenster[2]->showMinimized();
    QApplication::processEvents();
    Nebeneinander(Area);
    EXPECT_EQ(Fenster[1]->geometry(), QRect(0, 0, Viewport().width(), Viewport().height()))
        << "the one open window takes the whole area";
    // Move the icons away, then arrange them.
    Fenster[0]->move(300, 40);
    Fenster[2]->move(10, 10);
    SymboleAnordnen(Area);
    QApplication::processEvents();
    const QRect a = Fenster[0]->geometry(), c = Fenster[2]->geometry();
    EXPECT_EQ(a.left(), 0);
    EXPECT_EQ(a.bottom() + 1, Viewport().height());
    EXPECT_EQ(c.left(), a.right() + 1) << "next to the first, in creation order";
    EXPECT_EQ(c.bottom() + 1, Viewport().height());
    EXPECT_TRUE(Fenster[0]->isMinimized());
}

TEST_F(Fensteranordnung, CascadeIsTheAreasOwn) {
    Area.cascadeSubWindows();
    QApplication::processEvents();
    EXPECT_LT(Fenster[0]->geometry().top(), Fenster[1]->geometry().top());
    EXPECT_LT(Fenster[1]->geometry().top(), Fenster[2]->geometry().top());
}

TEST_F(Fensteranordnung, NoWindowsNothingToDo) {
    QMdiArea leer;
    leer.resize(300, 200);
    Nebeneinander(leer);
    Uebereinander(leer);
    SymboleAnordnen(leer);
    EXPECT_TRUE(leer.subWindowList().isEmpty());
}

// Moved in where it sticks out, made smaller only where it does not fit, otherwise as it was.
TEST(InFlaeche, MovedInAndMadeSmallerOnlyWhereItDoesNotFit) {
    const QRect flaeche(0, 0, 960, 540);
    const struct {
        const char *Name;
        QRect Ort;
        QRect Danach;
    } faelle[] = {
        {"inside", {30, 40, 700, 500}, {30, 40, 700, 500}},
        {"larger both ways", {100, 80, 1000, 900}, {0, 0, 960, 540}},
        {"past the right and bottom", {500, 300, 600, 400}, {360, 140, 600, 400}},
        {"past the left and top", {-200, -50, 400, 300}, {0, 0, 400, 300}},
        {"only too wide", {100, 80, 1200, 300}, {0, 80, 960, 300}},
        {"only too high", {100, 80, 400, 800}, {100, 0, 400, 540}},
        {"wholly outside", {3000, 2000, 640, 480}, {320, 60, 640, 480}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(InFlaeche(f.Ort, flaeche), f.Danach);
    }
    // An area elsewhere on the desktop (a second screen, a panel at the top).
    EXPECT_EQ(InFlaeche({1900, 10, 1000, 900}, {1920, 30, 1280, 994}), QRect(1920, 30, 1000, 900));
}

// At a scale Qt rounds an area's physical pixels to its own and a window's back to physical
// ones: the fitted place is moved in, or made smaller, by what that rounding asks.
TEST(InFlaeche, AtAScaleTheRoundedPlaceStaysWithinTheArea) {
    // 1280x1024 at 1.5 reads as 853x683 (a screen of 1279x1024 reads the same); 853x683 rounds
    // back to 1280x1025.
    const QRect flaeche(0, 0, 853, 683);
    const struct {
        const char *Name;
        QRect Ort;
        QRect Danach;
    } faelle[] = {
        {"inside", {30, 40, 700, 500}, {30, 40, 700, 500}},
        {"larger both ways", {100, 80, 1000, 900}, {0, 0, 852, 682}},
        {"at the bottom: moved up", {100, 183, 400, 500}, {100, 182, 400, 500}},
        {"as high as the area: made smaller", {100, 0, 400, 683}, {100, 0, 400, 682}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(InFlaeche(f.Ort, flaeche, 1.5), f.Danach);
    }
}

// Screens as the platform has them (physical pixels: the screen, its available area), seen as Qt
// sees them at each scale; a window stored at several places fitted to what Qt sees. Qt's
// rounding of the fitted place lies on the screen and ends within the available area, and the
// place is at most two of Qt's pixels smaller than the area allows.
TEST(InFlaeche, AtEveryScaleTheRoundedPlaceEndsWithinThePhysicalArea) {
    const struct {
        QRect Schirm;
        QRect Verfuegbar;
    } schirme[] = {
        {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}},      {{0, 0, 1279, 1023}, {0, 0, 1279, 1023}},
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1053}},      // a panel at the bottom
        {{1280, 0, 1366, 768}, {1280, 31, 1366, 737}}, // a second screen, a panel at the top
        {{0, 0, 2560, 1440}, {45, 0, 2515, 1440}},     // a panel at the left
    };
    const QRect orte[] = {
        {100, 80, 4000, 3000}, {-50, -40, 400, 300}, {300, 200, 5000, 200}, {3000, 2000, 640, 480}};
    // Qt's rounding: sizes by the scale, positions from the screen's origin.
    const auto rund = [](int wert, qreal faktor) { return qRound(wert * faktor); };
    for (const qreal faktor : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (const auto &s : schirme) {
            const QPoint o = s.Schirm.topLeft();
            const QRect flaeche(o.x() + rund(s.Verfuegbar.left() - o.x(), 1 / faktor),
                                o.y() + rund(s.Verfuegbar.top() - o.y(), 1 / faktor),
                                rund(s.Verfuegbar.width(), 1 / faktor),
                                rund(s.Verfuegbar.height(), 1 / faktor));
            for (const QRect &ort : orte) {
                const QRect r = InFlaeche(ort.translated(o), flaeche, faktor, o);
                SCOPED_TRACE(::testing::Message()
                             << faktor << " " << s.Verfuegbar.width() << "x"
                             << s.Verfuegbar.height() << " at " << o.x() << ": " << r.x() << ","
                             << r.y() << " " << r.width() << "x" << r.height());
                EXPECT_TRUE(flaeche.contains(r));
                const int links = o.x() + rund(r.left() - o.x(), faktor);
                const int oben = o.y() + rund(r.top() - o.y(), faktor);
                EXPECT_GE(links, s.Schirm.left());
                EXPECT_GE(oben, s.Schirm.top());
                EXPECT_LE(links + rund(r.width(), faktor), s.Verfuegbar.right() + 1);
                EXPECT_LE(oben + rund(r.height(), faktor), s.Verfuegbar.bottom() + 1);
                EXPECT_GE(r.width(), std::min(ort.width(), flaeche.width()) - 2);
                EXPECT_GE(r.height(), std::min(ort.height(), flaeche.height()) - 2);
            }
        }
    }
}

} // namespace
