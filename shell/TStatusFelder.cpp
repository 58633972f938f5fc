/*
 * Lays out a row of framed label panels by hand. Each TStatusFeld asks for at least its given
 * width, or enough for its text, draws that text elided on the right inside its frame, and shows
 * the whole text as a tool tip when it is cut short. TStatusFelder creates one panel per width and
 * sums their widths for its size hint. On each resize or layout request, Ordne gives the first
 * panel whatever the others leave; when not even the others fit, the first panel gets nothing and
 * the others share the space in proportion to their widths.
 */
#include "shell/TStatusFelder.h"

#include "platform/log/Log.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace {
// The gap between two panels.
constexpr int kAbstand = 2;
} // namespace

TStatusFeld::TStatusFeld(int breite, QWidget *parent) : QLabel(parent), FBreite(breite) {
    LOG_FKT("TStatusFeld::TStatusFeld");
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

int TStatusFeld::Rand() const {
    LOG_FKT("TStatusFeld::Rand");
    // as a framed label indents its text
    return fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
}

int TStatusFeld::Breite() const {
    LOG_FKT("TStatusFeld::Breite");
    // Example: a given width of 40, text 100 px wide, a margin of 3 and a frame of 1 give max(40,
    // 100 + 8) = 108.
    return std::max(FBreite, fontMetrics().horizontalAdvance(text()) + 2 * (Rand() + frameWidth()));
}

bool TStatusFeld::Gekuerzt() const {
    LOG_FKT("TStatusFeld::Gekuerzt");
    // This measures against the same rectangle that paintEvent uses for the text, so a tool tip
    // appears exactly when the painted text is elided.
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * Rand();
}

QSize TStatusFeld::sizeHint() const {
    LOG_FKT("TStatusFeld::sizeHint");
    return {Breite(), QLabel::sizeHint().height()};
}

QSize TStatusFeld::minimumSizeHint() const {
    LOG_FKT("TStatusFeld::minimumSizeHint");
    // A minimum width of 0 lets the layout shrink the panel; the painted text is then elided.
    return {0, QLabel::minimumSizeHint().height()};
}

bool TStatusFeld::event(QEvent *event) {
    LOG_FKT("TStatusFeld::event");
    // A tool tip of its own comes first; else a text cut short shows whole.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && Gekuerzt()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        // Returning true consumes the event, so QLabel shows no tool tip of its own.
        return true;
    }
    return QLabel::event(event);
}

void TStatusFeld::paintEvent(QPaintEvent *) {
    LOG_FKT("TStatusFeld::paintEvent");
    QPainter painter(this);
    // Painting is done here instead of by QLabel so that the text is elided within the margins.
    drawFrame(&painter);
    const QRect r = contentsRect().adjusted(Rand(), 0, -Rand(), 0);
    const QString gezeigt = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&painter, r, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), gezeigt, foregroundRole());
}

TStatusFelder::TStatusFelder(const std::vector<int> &breiten, QWidget *parent) : QWidget(parent) {
    LOG_FKT("TStatusFelder::TStatusFelder");
    // Each panel is a child of this widget, so Qt deletes it with its parent.
    for (const int breite : breiten)
        FFelder.push_back(new TStatusFeld(breite, this));
}

QSize TStatusFelder::sizeHint() const {
    LOG_FKT("TStatusFelder::sizeHint");
    int breite = 0, hoehe = 0;
    for (const TStatusFeld *feld : FFelder) {
        breite += feld->Breite() + kAbstand;
        hoehe = std::max(hoehe, feld->sizeHint().height());
    }
    // n panels have n − 1 gaps, so the last gap added is taken off; with no panels the width is 0.
    return {std::max(breite - kAbstand, 0), hoehe};
}

QSize TStatusFelder::minimumSizeHint() const {
    LOG_FKT("TStatusFelder::minimumSizeHint");
    return {0, sizeHint().height()};
}

bool TStatusFelder::event(QEvent *event) {
    LOG_FKT("TStatusFelder::event");
    // A panel's text changed: the widths may have.
    if (event->type() == QEvent::LayoutRequest) {
        // updateGeometry tells the parent's layout that the size hint may have changed.
        updateGeometry();
        Ordne();
    }
    return QWidget::event(event);
}

void TStatusFelder::resizeEvent(QResizeEvent *event) {
    LOG_FKT("TStatusFelder::resizeEvent");
    QWidget::resizeEvent(event);
    Ordne();
}

void TStatusFelder::Ordne() {
    LOG_FKT("TStatusFelder::Ordne");
    if (FFelder.empty())
        return;
    std::vector<int> b;
    for (const TStatusFeld *feld : FFelder)
        b.push_back(feld->Breite());
    // The gaps come off first, and the result is clamped at 0, so the else branch always has a
    // positive number of others to divide by.
    const int platz = std::max(width() - kAbstand * (static_cast<int>(FFelder.size()) - 1), 0);
    const int andere = std::accumulate(b.begin() + 1, b.end(), 0);
    if (platz >= andere) {
        // Example: width 300 with three panels leaves 296; the others want 60 + 50 = 110, so a
        // first panel wanting 200 gets min(200, 186) = 186.
        b[0] = std::min(b[0], platz - andere);
    } else {
        // Not even the counts fit: the label goes, the others share what there is.
        b[0] = 0;
        int rest = platz;
        for (size_t i = 1; i < b.size(); ++i) {
            // The last panel takes the rest, so the widths add up to the space despite integer
            // division; the product is taken as long long to avoid overflow. Example: space 80,
            // others 60 and 50, so the first gets 60 × 80 / 110 = 43 and the last gets 37.
            const int teil = i + 1 == b.size()
                                 ? rest
                                 : static_cast<int>(static_cast<long long>(b[i]) * platz / andere);
            b[i] = teil;
            rest -= teil;
        }
    }
    int x = 0;
    for (size_t i = 0; i < FFelder.size(); ++i) {
        // Every panel gets the full height, and x moves on by the panel's width plus one gap.
        FFelder[i]->setGeometry(x, 0, b[i], height());
        x += b[i] + kAbstand;
    }
}
