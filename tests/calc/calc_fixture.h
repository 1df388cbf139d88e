#pragma once
// Shared set-up of the calculation tests: the module state of a running program (pipe catalogue,
// project record, unit flag), an error report that is recorded instead of opening a window, and
// the sample designs in both unit systems and both modes.

#include "../common/message_recorder.h"
#include "../common/sample_design.h"
#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"

#include <QString>
#include <memory>

namespace calctest {

using namespace kestrolane;

// Fresh module state: a built catalogue, a new project record, US units. Nothing recorded.
inline void resetState(testing::MessageRecorder& recorder) {
    ErrorReportingProperties::ResetForTests();
    Globals::ResetState();
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::PipeData->Constructor();
    Globals::SysVal = std::make_shared<SystemType>();
    Globals::MetricFlag = 0;
    recorder = testing::MessageRecorder{};
    recorder.installReports();
}

// The shared sample designs, with everything they carry (add-on loss, texts of the fields).
using testing::kDesignNames;
inline CalcContext loadDesign(const QString& name) {
    return testing::LoadDesign(name);
}

} // namespace calctest
