#pragma once
// How the result fields tell current results from those of an earlier design.

namespace kestrolane {

class MainWindowControls;

// Current: the result fields and the chart tab's "Size Pump For" figures in their normal colours.
// Not current (the last check calculated nothing, so the figures belong to an earlier design):
// the same texts, greyed like a disabled control. Only the colours change: the fields stay
// enabled, so a figure can still be selected and copied, and the valve's own enabling of the
// line after it is left alone. A field already in the state asked for is left as it is: answers
// how many fields were recoloured. Throws NilObjectException for a missing field.
int MarkResultsCurrent(MainWindowControls& window, bool current);

} // namespace kestrolane
