#pragma once
// What the core needs of a pop-up menu or combo box: its rows as texts. The window layer wraps
// its combo boxes in this interface; the core fills and searches menus through it and never
// sees a widget.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kestrolane {

class PopupMenu {
public:
    virtual ~PopupMenu() = default;
    virtual void DeleteAllRows() = 0;
    virtual void AddRows(const QStringList& rows) = 0;
    virtual qint64 ListCount() const = 0;
    // Row text by index from 0; throws OutOfBoundsException outside the rows.
    virtual QString List(qint64 row) const = 0;
};

// A menu that only holds its rows: for code without a window, and for tests.
class RowListMenu : public PopupMenu {
public:
    void DeleteAllRows() override { rows.clear(); }
    void AddRows(const QStringList& more) override { rows += more; }
    qint64 ListCount() const override { return rows.size(); }
    QString List(qint64 row) const override;
    QStringList rows;
};

} // namespace kestrolane
