#pragma once
// Where the program found its own files (pictures, printer set-up text, pump catalogue, help
// index): the category "kestrolane.resources", silent unless asked for, e.g.
//   QT_LOGGING_RULES="kestrolane.resources.info=true" kestrolane
// so that an installed program can be seen reading its files from its installed place.

#include <QLoggingCategory>

namespace kestrolane {
Q_DECLARE_LOGGING_CATEGORY(lcResources)
} // namespace kestrolane
