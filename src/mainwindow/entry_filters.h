#pragma once
// The key filters and focus-loss events of the Parameters tab's input controls and of the Start
// tab's project-name fields: one event filter object, a child of the parameter entry named
// "EntryFilters", that turns each key press into the one-character key text of the key handlers
// and each loss of the keyboard focus into the control's LostFocus handler.

namespace kestrolane {

class ParameterEntry;

// Installs the filter on every control that has a key or a focus-loss handler. Deleting the
// object removes it from them (deleting the parameter entry does so, before the controls go).
void InstallEntryFilters(ParameterEntry& entry);

// Character codes of the keys the key handlers test.
namespace KeyCode {
constexpr int kBackspace = 8, kTab = 9, kReturn = 13;
constexpr int kLeft = 28, kRight = 29, kUp = 30, kDown = 31;
constexpr int kMinus = 45, kPoint = 46, kSlash = 47, kDelete = 127;
} // namespace KeyCode

// The keys a numeric field takes besides the editing and navigation keys: the characters of a
// number, with the minus (the lift), digits only (the laterals count) or the slash of a fraction
// (the orifice size).
enum class FieldKeys { Number, NumberAndMinus, Digits, Fraction };

// Whether a field of the given kind takes the key of character code k (KeyCode).
bool LetThrough(FieldKeys keys, int k);

} // namespace kestrolane
