#include "shell/FensterAnordnung.h"

#include "platform/log/Log.h"

#include <QGuiApplication>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

std::vector<QMdiSubWindow *> Fenster(QMdiArea &area, bool minimiert) {
    std::vector<QMdiSubWindow *> out;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden() && w->isMinimized() == minimiert)
            out.push_back(w);
    return out;
}

// Equal shares of the area along one direction; the last window takes what rounding leaves.
void Teilen(QMdiArea &area, bool nebeneinander) {
    const std::vector<QMdiSubWindow *> fenster = Fenster(area, false);
    if (fenster.empty())
        return;
    const QRect r = area.viewport()->rect();
    const int n = static_cast<int>(fenster.size());
    const int ganz = nebeneinander ? r.width() : r.height();
    const int teil = std::max(1, ganz / n);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = fenster[static_cast<size_t>(i)];
        if (w->isMaximized())
            w->showNormal();
        const int von = i * teil;
        const int laenge = i == n - 1 ? std::max(1, ganz - von) : teil;
        w->setGeometry(nebeneinander ? QRect(von, 0, laenge, r.height())
                                     : QRect(0, von, r.width(), laenge));
    }
}

} // namespace

uint8_t Fensterzustand(const QWidget *w) {
    LOG_FKT("Fensterzustand");
    const Qt::WindowStates states = w->windowState();
    if (states & Qt::WindowMinimized)
        return 1;
    if (states & Qt::WindowMaximized)
        return 2;
    return 0;
}

void Nebeneinander(QMdiArea &area) {
    LOG_FKT("FensterAnordnung::Nebeneinander");
    Teilen(area, true);
}

void Uebereinander(QMdiArea &area) {
    LOG_FKT("FensterAnordnung::Uebereinander");
    Teilen(area, false);
}

void SymboleAnordnen(QMdiArea &area) {
    LOG_FKT("FensterAnordnung::SymboleAnordnen");
    const QRect r = area.viewport()->rect();
    int x = 0;
    int unten = r.height();
    int zeile = 0; // height of the current row
    for (QMdiSubWindow *w : Fenster(area, true)) {
        const QSize s = w->size();
        if (x > 0 && x + s.width() > r.width()) {
            unten -= zeile;
            x = 0;
            zeile = 0;
        }
        w->move(x, unten - s.height());
        x += s.width();
        zeile = std::max(zeile, s.height());
    }
}

namespace {

// Qt shows n physical pixels at a scale as qRound(n / scale) of its own: the least n it shows as
// that many.
int WenigstePhysische(int logisch, qreal faktor) {
    LOG_FKT("FensterAnordnung::WenigstePhysische");
    const qreal kehrwert = 1 / faktor; // as Qt divides
    int n = qFloor((logisch - 0.5) * faktor) - 1;
    while (qRound(n * kehrwert) < logisch)
        ++n;
    return n;
}

// One direction of a place fitted in Qt's pixels (von, laenge), within the area (beginn,
// groesse) also once Qt rounds it to physical pixels at the scale from the screen's origin
// (which both kinds of pixel share): the area is taken as short as Qt's rounding of it allows,
// so that the window ends within it whatever its physical size. Moved in first, made smaller
// only where that does not do.
void PhysischInnen(int &von, int &laenge, int beginn, int groesse, int ursprung, qreal faktor) {
    LOG_FKT("FensterAnordnung::PhysischInnen");
    const auto physisch = [&](int logisch) {
        return ursprung + qRound((logisch - ursprung) * faktor);
    };
    // The area lies on its screen, which starts at the origin.
    const int anfang = ursprung + std::max(0, WenigstePhysische(beginn - ursprung, faktor));
    const int ende = anfang + WenigstePhysische(groesse, faktor);
    const auto bisEnde = [&] { return physisch(von) + qRound(laenge * faktor); };
    while (physisch(von) < anfang)
        ++von;
    while (laenge > 1 && bisEnde() > ende) {
        if (von > beginn && physisch(von - 1) >= anfang)
            --von;
        else
            --laenge;
    }
}

} // namespace

QRect InFlaeche(const QRect &ort, const QRect &flaeche, qreal faktor, QPoint ursprung) {
    LOG_FKT("FensterAnordnung::InFlaeche");
    if (flaeche.isEmpty())
        return ort;
    int breite = std::min(ort.width(), flaeche.width());
    int hoehe = std::min(ort.height(), flaeche.height());
    int links = std::clamp(ort.left(), flaeche.left(), flaeche.right() + 1 - breite);
    int oben = std::clamp(ort.top(), flaeche.top(), flaeche.bottom() + 1 - hoehe);
    PhysischInnen(links, breite, flaeche.left(), flaeche.width(), ursprung.x(), faktor);
    PhysischInnen(oben, hoehe, flaeche.top(), flaeche.height(), ursprung.y(), faktor);
    return {links, oben, breite, hoehe};
}

void AufDenBildschirm(QWidget &fenster) {
    LOG_FKT("FensterAnordnung::AufDenBildschirm");
    if (fenster.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect rahmen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    const QScreen *bildschirm = QGuiApplication::screenAt(rahmen.center());
    if (!bildschirm)
        bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    const QRect neu = InFlaeche(rahmen, bildschirm->availableGeometry(),
                                bildschirm->devicePixelRatio(), bildschirm->geometry().topLeft());
    if (neu == rahmen)
        return;
    const QMargins rand(innen.left() - rahmen.left(), innen.top() - rahmen.top(),
                        rahmen.right() - innen.right(), rahmen.bottom() - innen.bottom());
    fenster.setGeometry(neu.marginsRemoved(rand));
}
