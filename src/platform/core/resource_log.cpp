#include "platform/core/resource_log.h"

namespace kestrolane {
// Warnings only by default: a normal run prints nothing.
Q_LOGGING_CATEGORY(lcResources, "kestrolane.resources", QtWarningMsg)
} // namespace kestrolane
