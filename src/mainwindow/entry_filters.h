#pragma once
// The key filters and focus-loss events of the Parameters tab's input controls and of the Start
// tab's project-name fields: one event filter object, a child of the parameter entry named
// "EntryFilters", that turns each key press into the one-character key text of the key handlers
// and each loss of the keyboard focus into the control's LostFocus handler.

#include "platform/numeric_keys.h"

namespace kestrolane {

class ParameterEntry;

// Installs the filter on every control that has a key or a focus-loss handler. Deleting the
// object removes it from them (deleting the parameter entry does so, before the controls go).
void InstallEntryFilters(ParameterEntry& entry);

} // namespace kestrolane
