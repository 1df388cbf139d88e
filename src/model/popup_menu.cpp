// The row list of RowListMenu: its one out-of-line operation, so that a row outside the list
// throws OutOfBoundsException as a window's menu does.

#include "model/popup_menu.h"

#include "model/runtime_exception.h"

namespace kestrolane {

QString RowListMenu::List(qint64 row) const {
    return At(rows, row);
}

} // namespace kestrolane
