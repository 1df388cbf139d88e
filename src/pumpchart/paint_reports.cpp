/*
 * Collects the first error report raised during a paint and shows it once after the paint, through
 * the event loop. A scope swaps in a keeping show hook only when it is outermost. Its destructor
 * restores the old hook and schedules the kept failure unless it repeats the previous failing
 * paint's one.
 */
#include "pumpchart/paint_reports.h"

#include "model/error_reporting.h"

#include <QTimer>

#include <optional>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

// The error record as a failure left it.
struct KeptFailure {
    std::shared_ptr<RuntimeException> err;
    QString module;
    qint64 spot = 0;
    QStringList extraName, extra;

    QString Signature() const {
        return module + QLatin1Char('\n') + QString::number(spot) + QLatin1Char('\n') +
               (err ? err->Message() : QString());
    }
    void Restore() const {
        Err::ErrorReport_Err = err;
        Err::ErrorReport_Module = module;
        Err::ErrorReport_Spot = spot;
        Err::ErrorReport_ExtraName = extraName;
        Err::ErrorReport_Extra = extra;
    }
};

// Nesting depth of live scopes. Only the outermost one swaps the show hook and reports.
int gDepth = 0;
Err::ShowHook gSavedHook;
std::optional<KeptFailure> gKept;
QString gLastReported; // signature of the failure the last failing paint reported

} // namespace

PaintReportScope::PaintReportScope(QObject* context) : context_(context), outermost_(gDepth == 0) {
    ++gDepth;
    if (!outermost_) return;
    gKept.reset();
    gSavedHook = Err::CurrentShowHook();
    Err::SetShowHook([] {
        // Later failures in the same paint are dropped.
        if (gKept) return; // the first failure of the paint is the one reported
        gKept = KeptFailure{Err::ErrorReport_Err, Err::ErrorReport_Module, Err::ErrorReport_Spot,
                            Err::ErrorReport_ExtraName, Err::ErrorReport_Extra};
    });
}

PaintReportScope::~PaintReportScope() {
    --gDepth;
    if (!outermost_) return;
    Err::SetShowHook(gSavedHook);
    gSavedHook = nullptr;
    if (!gKept) {
        // A paint without failure clears the memory, so the same failure is shown again next time.
        gLastReported.clear();
        return;
    }
    const KeptFailure kept = *gKept;
    gKept.reset();
    // Same label, marker and message as the last reported one: not shown again.
    if (kept.Signature() == gLastReported) return;
    gLastReported = kept.Signature();
    if (!context_) return;
    // Deferred to the event loop of context_. The timer is tied to it, so nothing runs if it is
    // destroyed first.
    QTimer::singleShot(0, context_.data(), [kept] {
        // Puts the error record back as it was when kept, since later reports may have overwritten
        // it.
        kept.Restore();
        Err::ErrorReport_Show();
    });
}

bool PaintReportScope::FailureKept() {
    return gKept.has_value();
}

} // namespace kestrolane
