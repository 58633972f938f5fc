// The main window's status panels side by side, each as wide as its panel (wider when its text
// needs it). In a window too narrow for all of them the first panel, the label, gives way: its
// text is cut short (an ellipsis at its end) and shows whole as a tool tip. Only when even the
// counts do not fit do they narrow too, so that no panel ever lies over another.
#pragma once

#include <QLabel>

#include <vector>

class TStatusFeld : public QLabel {
public:
    TStatusFeld(int breite, QWidget *parent);

    // The width it asks for: its own, or what its text needs when that is more.
    int Breite() const;
    // Its text does not fit and is shown cut short.
    bool Gekuerzt() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int Rand() const;
    int FBreite;
};

class TStatusFelder : public QWidget {
public:
    // One panel per width, left to right.
    TStatusFelder(const std::vector<int> &breiten, QWidget *parent);

    TStatusFeld *Feld(size_t index) const { return FFelder.at(index); }
    size_t Anzahl() const { return FFelder.size(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Ordne();
    std::vector<TStatusFeld *> FFelder; // children of this widget
};
