#pragma once
// Failures inside a paint are reported once, after the paint, never from inside it.
//
// A modal error-report window opened from a paint handler runs an event loop inside the paint,
// and closing it exposes the canvas again, whose next paint fails again: a report on every
// repaint. While a PaintReportScope lives, the error report's show hook is replaced by one that
// only keeps the first failure recorded (the error record's exception, label, progress marker
// and added values); the paint goes on with its next step. When the outermost scope ends, the
// old hook is back, and the kept failure is shown once, through the event loop, after the paint.
// The same failure (label, marker and message) that the previous failing paint reported is not
// shown again until a paint has ended without a failure.

#include <QObject>
#include <QPointer>

namespace kestrolane {

class PaintReportScope {
public:
    // context: the object whose event loop shows the report (the window); the report is dropped
    // when it is gone by then.
    explicit PaintReportScope(QObject* context);
    ~PaintReportScope();
    PaintReportScope(const PaintReportScope&) = delete;
    PaintReportScope& operator=(const PaintReportScope&) = delete;

    // Whether a failure was kept in this paint so far (tests).
    static bool FailureKept();

private:
    QPointer<QObject> context_;
    bool outermost_;
};

} // namespace kestrolane
