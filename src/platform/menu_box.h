#pragma once
// A pop-up menu (not editable) or a combo box (editable) that the core fills through PopupMenu.
// Rows are replaced with signals blocked, so refilling a menu runs no change handler; adding rows
// to an empty menu selects nothing (a plain QComboBox would select its first row).
//
// Throws: List throws an OutOfBoundsException for a row outside the menu's rows.

#include <QComboBox>

#include "model/popup_menu.h"

namespace kestrolane {

class MenuBox : public QComboBox, public PopupMenu {
public:
    explicit MenuBox(QWidget* parent = nullptr);
    void DeleteAllRows() override;
    void AddRows(const QStringList& rows) override;
    qint64 ListCount() const override;
    QString List(qint64 row) const override; // throws OutOfBoundsException outside the rows
};

} // namespace kestrolane
