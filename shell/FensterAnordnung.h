// The window commands' layouts of the project windows in the main window's area: side by
// side, one above the other (the area itself tiles only as a grid), and the minimized windows
// lined up along the bottom. Cascading is the area's own. Also the window state as the settings
// keep it, and a stored window place kept on the screen.
#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>

class QMdiArea;
class QWidget;

// The saved window state of a window: 0 normal, 1 minimized, 2 maximized.
uint8_t Fensterzustand(const QWidget *w);

// The open (not minimized, not hidden) windows in the order they were made, each the area's
// full height and an equal share of its width, left to right.
void Nebeneinander(QMdiArea &area);
// The same, each the area's full width and an equal share of its height, top to bottom.
void Uebereinander(QMdiArea &area);
// The minimized windows in a row along the area's bottom edge, left to right; a row that is
// full goes on above the last one.
void SymboleAnordnen(QMdiArea &area);

// A window's place within an area: moved in, and made smaller only where it does not fit. At a
// scale (physical pixels per pixel of Qt's, counted from the screen's origin) also once Qt rounds
// both to physical pixels: Qt's area may stand for a screen a pixel smaller than the rounded
// place, which is then moved in or made smaller by that pixel.
QRect InFlaeche(const QRect &ort, const QRect &flaeche, qreal faktor = 1, QPoint ursprung = {});
// A window that is not maximized, with its frame where the system has told it, within the
// available area of the screen it lies on (the primary screen where it lies on none): a place
// stored on a larger screen or at a smaller scale stays within reach.
void AufDenBildschirm(QWidget &fenster);
