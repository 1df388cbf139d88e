#pragma once
// Benchmarks run with nobody at the screen: a message box or the error-report window would wait
// for ever, so either one ends the run with status 1 and says what it was.

#include "model/error_reporting.h"
#include "model/globals.h"

#include <cstdio>
#include <cstdlib>

namespace kestrolane::bench {

inline void FailOnMessages() {
    Globals::SetMessageDialogHook([](const Globals::MessageRequest& r) -> qint64 {
        std::fprintf(stderr, "unexpected message: %s\n%s\n", qPrintable(r.message),
                     qPrintable(r.explanation));
        std::exit(1);
    });
    ErrorReportingProperties::SetShowHook([] {
        std::fprintf(stderr, "unexpected error report:\n%s\n",
                     qPrintable(ErrorReportingProperties::ReportLines().join('\n')));
        std::exit(1);
    });
}

} // namespace kestrolane::bench
