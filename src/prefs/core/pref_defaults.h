#pragma once
// The factory defaults of the preference records.

#include "model/records.h"

#include <array>

namespace kestrolane::Globals {

// Gives prefs their factory default texts. section: -1 all, 0 global settings (element 0),
// 1 pressurized inputs, 2 non-pressurized inputs, 3 current coefficient (element 0).
// units: -1 both sets, 0 US (element 0) only, 1 metric (element 1) only. User pipe classes,
// user coefficients and NPManifoldLength are never touched. A missing record is reported
// ("Global-Setup_PrefDefaults") and the filling stops there.
void Setup_PrefDefaults(std::array<PrefTypePtr, 2>& prefs, qint64 section, qint64 units);

} // namespace kestrolane::Globals
