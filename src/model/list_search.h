#pragma once
// Globals' list searches: a field of a delimited list, a row of a pop-up menu.
//
// Both compare without regard to letter case, because the texts they look for come from files
// and preferences that users edit. Their results keep the two counting conventions of their
// callers: a list field counts from 1 with 0 for "none", a menu row from 0 with the caller's
// default for "none".

#include <QString>
#include <QtGlobal>

namespace kestrolane {

class PopupMenu;

namespace Globals {

// Number (from 1) of the first field of list equal to item (case-blind); 0 when none.
qint64 InList(const QString& list, const QString& item, const QString& delimiter);

// Index (from 0) of the first row of menu equal to text (case-blind); the default when none.
qint64 FindPopIndex(const QString& text, const PopupMenu* menu, qint64 defaultIndex);

} // namespace Globals
} // namespace kestrolane
