#include "prefs/window/pipe_list.h"

#include "platform/numeric_keys.h"

#include <QDrag>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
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
            // Every change of the text is written back at once, not only when editing ends; a
            // watcher of the editor's own sees each change first.
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                if (list_->cellEditorMade) list_->cellEditorMade(line, index.row(), index.column());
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

void PipeList::FitColumnsToWidth() {
    if (fitColumns_) return;
    fitColumns_ = true;
    // A stretched last section never shrinks below its default size, so the columns may be
    // wider than the list; a section of its own Stretch mode takes exactly what is left.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(columnCount() - 1, QHeaderView::Stretch);
    // A border moved by the user, the heading of another unit set, or the vertical scroll bar
    // that takes its share of the width: the columns are fitted again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { KeepColumnsWithinWidth(); });
    connect(model(), &QAbstractItemModel::headerDataChanged, this, [this] { KeepColumnsWithinWidth(); });
    KeepColumnsWithinWidth();
}

void PipeList::updateGeometries() {
    QTableWidget::updateGeometries();
    KeepColumnsWithinWidth();
}

void PipeList::KeepColumnsWithinWidth() {
    if (!fitColumns_ || fitting_ || columnCount() < 2) return;
    fitting_ = true;
    QHeaderView* header = horizontalHeader();
    const int last = columnCount() - 1;
    // The last column stretches over what the others leave, and no less than its heading needs.
    const int room = std::max(0, viewport()->width() - header->sectionSizeHint(last));
    int others = 0;
    for (int c = 0; c < last; ++c)
        others += header->sectionSize(c);
    for (int c = last - 1; c >= 0 && others > room; --c) {
        const int cut = std::min(others - room, header->sectionSize(c) - header->minimumSectionSize());
        if (cut <= 0) continue;
        header->resizeSection(c, header->sectionSize(c) - cut);
        others -= cut;
    }
    fitting_ = false;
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

void PipeList::startDrag(Qt::DropActions) {
    const int row = currentRow();
    if (row < 0 || (dragRow && !dragRow(row))) return;
    QModelIndexList cells;
    for (int c = 0; c < columnCount(); ++c)
        cells << model()->index(row, c);
    // The drag is this list's own: QAbstractItemView's would remove the dragged row from the list
    // after a move that the drop has done already.
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(cells));
    const QRect rect = visualRect(cells.front()).united(visualRect(cells.back()));
    drag->setPixmap(viewport()->grab(rect));
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    draggedRow_ = row;
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    draggedRow_ = -1;
}

bool PipeList::TakesDrag(const QDropEvent* event) const {
    // Only rows of this list are moved; a drag that started elsewhere is not taken.
    return draggedRow_ >= 0 && event->source() == this;
}

void PipeList::dragEnterEvent(QDragEnterEvent* event) {
    if (!TakesDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    setState(DraggingState);
}

void PipeList::dragMoveEvent(QDragMoveEvent* event) {
    // The base scrolls the list near its edges; every place within the list takes the row.
    QTableWidget::dragMoveEvent(event);
    if (!TakesDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void PipeList::dropEvent(QDropEvent* event) {
    stopAutoScroll();
    setState(NoState);
    if (!TakesDrag(event)) {
        event->ignore();
        return;
    }
    const int from = draggedRow_;
    const QModelIndex at = indexAt(event->position().toPoint());
    const int to = at.isValid() ? at.row() : rowCount() - 1;
    event->setDropAction(Qt::MoveAction);
    event->accept();
    DropRow(from, to);
    viewport()->update();
}

void PipeList::DropRow(int from, int to) {
    if (from < 0 || from >= rowCount() || from == to) return;
    if (dragReorderRows && dragReorderRows(to, -1)) return;
    MoveRow(from, to);
}

} // namespace kestrolane::prefs
