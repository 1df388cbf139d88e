#include "prefs/window/pipe_list.h"

#include "platform/numeric_keys.h"

#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kestrolane::prefs {

namespace {

// Hands each cell to the list's paint hook first, and the keys of a cell editor to its key hook.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(PipeList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (list_->cellBackgroundPaint) {
            painter->save();
            painter->translate(option.rect.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
            const bool drawn = list_->cellBackgroundPaint(*painter, index.row(), index.column());
            painter->restore();
            if (drawn) return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            editor->setProperty("kestrolaneRow", index.row());
            editor->setProperty("kestrolaneColumn", index.column());
            // Every change of the text is written back at once, not only when editing ends.
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                auto* self = const_cast<CellDelegate*>(this);
                connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
            }
        }
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (list_->cellTextChange && index.data(Qt::EditRole).toString() != before)
            list_->cellTextChange(index.row(), index.column());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && list_->cellKeyDown) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int row = watched->property("kestrolaneRow").toInt();
            const int column = watched->property("kestrolaneColumn").toInt();
            const QString text = IsClipboardOrUndo(*key) ? QString() : KeyText(*key);
            if (!text.isEmpty() && list_->cellKeyDown(row, column, text)) return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    PipeList* list_;
};

} // namespace

PipeList::PipeList(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setShowGrid(false);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetRowsDraggable(false);
}

void PipeList::SetRowsDraggable(bool draggable) {
    setDragEnabled(draggable);
    setAcceptDrops(draggable);
    viewport()->setAcceptDrops(draggable);
    setDragDropMode(draggable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false);
    setDragDropOverwriteMode(false);
}

void PipeList::MoveRow(int from, int to) {
    if (from < 0 || from >= rowCount()) return;
    to = std::clamp(to, 0, rowCount() - 1);
    if (from == to) return;
    const QSignalBlocker block(this);
    QList<QTableWidgetItem*> cells;
    for (int c = 0; c < columnCount(); ++c)
        cells << takeItem(from, c);
    removeRow(from);
    insertRow(to);
    for (int c = 0; c < columnCount(); ++c)
        if (cells[c]) setItem(to, c, cells[c]);
    setCurrentCell(to, 0);
    selectRow(to);
}

void PipeList::mousePressEvent(QMouseEvent* event) {
    if (selectionRequired_ && !indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void PipeList::startDrag(Qt::DropActions supportedActions) {
    const int row = currentRow();
    if (row < 0 || (dragRow && !dragRow(row))) return;
    draggedRow_ = row;
    QTableWidget::startDrag(supportedActions);
    draggedRow_ = -1;
}

void PipeList::dropEvent(QDropEvent* event) {
    // Only rows of this list are moved; a drop that started elsewhere is not taken.
    if (event->source() && event->source() != this) {
        event->ignore();
        return;
    }
    const int from = draggedRow_ >= 0 ? draggedRow_ : currentRow();
    const QModelIndex at = indexAt(event->position().toPoint());
    const int to = at.isValid() ? at.row() : rowCount() - 1;
    // The list moves the row itself; Qt must not remove the source row afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    DropRow(from, to);
}

void PipeList::DropRow(int from, int to) {
    if (from < 0 || from >= rowCount() || from == to) return;
    if (dragReorderRows && dragReorderRows(to, -1)) return;
    MoveRow(from, to);
}

} // namespace kestrolane::prefs
