// The parameter grid on screen: draws a TDrawGridSE (caption and value column, group titles
// that fold on a click or by the keys, read-only cells in their colour) and edits its active cell
// through the model with the in-place editor of the cell's kind: a line edit with its length limit,
// a combo box (a list, or editable by the cell's style), a spin field that passes typed numbers
// beyond its limits on (the model raises overflow and underflow), a text with a "..." button. The
// edit ends through the model's cell exit when the focus leaves the editor for another control of
// the same window; Escape discards it. An editor opened while the focus is elsewhere (the tree
// being walked) leaves it there: the editor takes it when the user goes into the grid (a click
// on a cell, Tab, F6). A click on an editable cell opens its editor, on the current cell too.
// An editor shows its text from the start; with automatic column width the captions give way
// to the value column, and the grid is never narrower than a value's room (its smallest size).
// A grid is built anew at every refresh: the view changes only the cells that changed.
//
// Keys that move never change a value on the way: Up, Down, Page Up and Page Down move between
// the rows whatever editor is open, group titles included (a spin field changes by typing or its
// buttons, a combo box's list opens with F4 or Alt+Down). The wheel scrolls the grid, over an
// editor too, focused or not. On a group title Return and Space fold or unfold it as a click
// does, Right unfolds and Left folds it. A "..." cell opens with F4 and Ctrl+Return as with its
// button. Tab and Shift+Tab move between the cells with an editor and the group titles; from
// outside they reach the current cell, and past the last (before the first) they leave the grid
// for the next control of its window.
#pragma once

#include "platform/grid/TDrawGridSE.h"

#include <QHash>
#include <QTableWidget>

#include <functional>
#include <vector>

class TDrawGridSEView : public QTableWidget, public TDrawGridSEBeobachter {
public:
    TDrawGridSEView(TDrawGridSE *grid, QWidget *parent = nullptr);
    ~TDrawGridSEView() override;
    TDrawGridSEView(const TDrawGridSEView &) = delete;
    TDrawGridSEView &operator=(const TDrawGridSEView &) = delete;

    TDrawGridSE *Grid() const { return FGrid; }
    // The open in-place editor's widget, or null.
    QWidget *EditorWidget() const { return FEditor; }
    // Mouse wheel: (down, handled out); without a handler the view scrolls itself.
    std::function<void(bool down, bool &handled)> OnMouseWheel;

    // TDrawGridSEBeobachter
    void GridGeaendert() override;
    void EditorGeaendert() override;

    // The narrowest the grid shows its values in: the value column's room for an editor with
    // its button, a few characters of the captions, the frame and the scroll bar.
    QSize minimumSizeHint() const override;
    // One line down or up.
    void ScrollLine(bool down);
    // The background of a cell by its kind and place.
    QColor CellBackground(int col, int row) const;
    const QColor &Hintergrund(int col, int row, const QColor &fixed, const QColor &readOnly,
                              const QColor &cell) const;

protected:
    bool event(QEvent *event) override;
    // The open editor's keys that belong to the grid, and the wheel over it.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ZelleGewaehlt(int row, int col);
    void FokusGewechselt(QWidget *alt, QWidget *neu);
    void ZelleGeklickt(int row, int col);
    // The grid or a widget inside it holds its window's focus.
    bool HatFokus() const;
    // A key pressed in the open editor that the grid takes instead: true when taken.
    bool EditorTaste(QKeyEvent *event);
    // Return, Space, Right and Left on a group title: folded or unfolded as by a click; true
    // when taken.
    bool TitelTaste(QKeyEvent *event);
    bool IstGruppe(int row) const;
    // Where Tab stops: a value cell with an editor, or a group title.
    bool Halt(int row) const;
    // The current group title in the highlight's colours while the grid has the keys.
    void TitelMarke();
    // The wheel: the controller's lines, else the view's own scrolling.
    void Rad(QWheelEvent *event);
    // Tab (vor) or Shift+Tab inside the grid, or into it from outside.
    void Tabulator(bool vor);
    // The focus to the next (vor) or previous control of the grid's window outside the grid;
    // false when there is none.
    bool VerlasseGitter(bool vor);
    QWidget *MacheEditor(const TCell &cell);
    // Column widths: with automatic sizing the captions' width, within what leaves the value
    // column room in the viewport; else the default width each.
    void Spaltenbreiten();
    void Kurzinfos();

    TDrawGridSE *FGrid;
    QWidget *FEditor = nullptr;
    QMetaObject::Connection FFokus;
    int FEditorCol = -1;
    int FEditorRow = -1;
    bool FAufbau = false;
    // The width of a caption in pixels, measured once per text (bold: group titles).
    int TextBreite(const QString &text, bool fett);
    void changeEvent(QEvent *event) override;
    // A group title's item bold in the view's font; any other item with no font of its own.
    void Schrift(QTableWidgetItem &item, bool fett) const;

    uint32_t FFarbe = 0xFFFFFFFFu; // the background last set (none yet)
    QHash<QString, int> FBreiten[2];
    // The font's average character width, measured once per font (-1: not yet).
    int ZeichenBreite();
    int FZeichenBreite = -1;
    // What each cell's item shows, as it was last given: the grid's text it came from (an
    // unchanged cell needs no conversion and no change of its item), the text's width (the
    // column widths), its background and its tool tip.
    struct TAnzeige {
        bool Gueltig = false;
        AnsiString Quelle;
        TCell::TEnumGroupTitleState Pfeil = TCell::gtsNone;
        QString Text;
        int Breite = 0;
        QColor Farbe; // invalid: not known
        bool Gekuerzt = false;
        QString Tipp;
    };
    // Row by row, FAnzeigeSpalten cells a row.
    std::vector<TAnzeige> FAnzeige;
    int FAnzeigeSpalten = 0;
    TAnzeige &Anzeige(int row, int col);
    // The cell's entry, or null outside what the last build made.
    const TAnzeige *AnzeigeVon(int row, int col) const;
    std::vector<bool> FFett; // rows drawn bold
    int FLinien = -1;
    int FMarkiert = -1; // the title row shown in the highlight's colours (none: -1)
};
