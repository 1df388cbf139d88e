#include "pumpchart/paint_reports.h"

#include "model/error_reporting.h"

#include <QTimer>

#include <optional>

namespace kestrolane {

namespace {

namespace E = ErrorReportingProperties;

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
        E::ErrorReport_Err = err;
        E::ErrorReport_Module = module;
        E::ErrorReport_Spot = spot;
        E::ErrorReport_ExtraName = extraName;
        E::ErrorReport_Extra = extra;
    }
};

int gDepth = 0;
E::ShowHook gSavedHook;
std::optional<KeptFailure> gKept;
QString gLastReported; // signature of the failure the last failing paint reported

} // namespace

PaintReportScope::PaintReportScope(QObject* context) : context_(context), outermost_(gDepth == 0) {
    ++gDepth;
    if (!outermost_) return;
    gKept.reset();
    gSavedHook = E::CurrentShowHook();
    E::SetShowHook([] {
        if (gKept) return; // the first failure of the paint is the one reported
        gKept = KeptFailure{E::ErrorReport_Err, E::ErrorReport_Module, E::ErrorReport_Spot,
                            E::ErrorReport_ExtraName, E::ErrorReport_Extra};
    });
}

PaintReportScope::~PaintReportScope() {
    --gDepth;
    if (!outermost_) return;
    E::SetShowHook(gSavedHook);
    gSavedHook = nullptr;
    if (!gKept) {
        gLastReported.clear();
        return;
    }
    const KeptFailure kept = *gKept;
    gKept.reset();
    if (kept.Signature() == gLastReported) return;
    gLastReported = kept.Signature();
    if (!context_) return;
    QTimer::singleShot(0, context_.data(), [kept] {
        kept.Restore();
        E::ErrorReport_Show();
    });
}

bool PaintReportScope::FailureKept() {
    return gKept.has_value();
}

} // namespace kestrolane
