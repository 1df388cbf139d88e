#pragma once
// The list boxes of the Preferences window's Pipes page: a table of rows under a heading row,
// with cells that can be edited in place, rows that can be dragged to a new place, a background
// per cell, and the events the window's handlers listen to that a plain QTableWidget lacks.
//
// Events (each hook is optional; without one the list behaves as a plain table):
//   cellKeyDown(row, column, key)      a key typed into a cell being edited; true holds it back
//   cellEditorMade(editor, row, column)  a cell's editor was made, before any text is edited in it
//   cellTextChange(row, column)        the user changed the text of a cell being edited (each
//                                      change, written into the cell already); text set by the
//                                      program raises nothing
//   cellBackgroundPaint(painter, row, column)  before a cell is drawn; true: the hook drew it all
//   dragRow(row)                       a drag of the row starts; false refuses the drag
//   dragReorderRows(newPosition, parentRow)  the dragged row is dropped; true refuses the move
// A row is moved only when the drag was allowed and the drop not refused; the drag and the move
// are the list's own (QTableWidget's would overwrite the cells at the drop place, and its drag
// would then remove the moved row). Rows can be dragged only when their cells are drag-enabled.
//
// With selectionRequired, a click on empty space keeps the selected row instead of clearing it.

#include <QTableWidget>

#include <functional>

class QLineEdit;
class QPainter;

namespace kestrolane::prefs {

class PipeList : public QTableWidget {
public:
    explicit PipeList(QWidget* parent = nullptr);

    std::function<bool(int row, int column, const QString& key)> cellKeyDown;
    std::function<void(int row, int column)> cellTextChange;
    std::function<bool(QPainter& painter, int row, int column)> cellBackgroundPaint;
    std::function<void(QLineEdit* editor, int row, int column)> cellEditorMade;
    std::function<bool(int row)> dragRow;
    std::function<bool(int newPosition, int parentRow)> dragReorderRows;

    void SetSelectionRequired(bool required) { selectionRequired_ = required; }
    bool SelectionRequired() const { return selectionRequired_; }
    // Rows can be dragged to a new place within the list.
    void SetRowsDraggable(bool draggable);
    // The columns always fill the list's width and no more, so that the list never scrolls
    // sideways: the last one stretches over the rest and keeps the width its heading needs; the
    // others give way when the user widens them, or the vertical scroll bar takes its share.
    void FitColumnsToWidth();
    // Moves row `from` so that it ends up at `to` (both counted before the move), keeping its
    // cells and making it the current row.
    void MoveRow(int from, int to);
    // What dropping the dragged row `from` onto row `to` does: asks dragReorderRows, then moves
    // the row unless the hook refused.
    void DropRow(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void updateGeometries() override;

private:
    // Whether the event carries a row dragged from this list.
    bool TakesDrag(const QDropEvent* event) const;
    void KeepColumnsWithinWidth();
    bool fitColumns_ = false;
    bool fitting_ = false;

    bool selectionRequired_ = false;
    int draggedRow_ = -1;
};

} // namespace kestrolane::prefs
