// Globals' list searches: a field of a delimited list (from 1, 0 for none) and a row of a pop-up
// menu (from 0, the caller's default for none), both compared without regard to letter case.

#include "model/list_search.h"

#include "model/error_reporting.h"
#include "model/popup_menu.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"

namespace kestrolane::Globals {

namespace Err = ErrorReportingProperties;

qint64 InList(const QString& list, const QString& item, const QString& delimiter) {
    return Err::GuardOr<qint64>(0, "Global-InList", [&]() -> qint64 {
        const qint64 count = Text::CountFields(list, delimiter);
        for (qint64 i = 1; i <= count; ++i)
            if (Text::SameText(Text::NthField(list, delimiter, i), item)) return i;
        return 0;
    });
}

qint64 FindPopIndex(const QString& text, const PopupMenu* menu, qint64 defaultIndex) {
    return Err::GuardOr<qint64>(0, "Global-FindPopIndex", [&]() -> qint64 {
        const PopupMenu& m = Deref(menu);
        const qint64 count = m.ListCount();
        for (qint64 row = 0; row < count; ++row)
            if (Text::SameText(m.List(row), text)) return row;
        return defaultIndex;
    });
}

} // namespace kestrolane::Globals
