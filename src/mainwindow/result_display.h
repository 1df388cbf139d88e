#pragma once
// How the result fields tell current results from those of an earlier design, and the caption of
// the add-on loss result.

#include <QString>

namespace kestrolane {

class MainWindowControls;

// Current: the result fields and the chart tab's "Size Pump For" figures in their normal colours.
// Not current (the last check calculated nothing, so the figures belong to an earlier design):
// the same texts, greyed like a disabled control. Only the colours change: the fields stay
// enabled, so a figure can still be selected and copied, and the valve's own enabling of the
// line after it is left alone. A field already in the state asked for is left as it is: answers
// how many fields were recoloured. Throws NilObjectException for a missing field.
int MarkResultsCurrent(MainWindowControls& window, bool current);

// The caption of the add-on loss result: the project's own name for that loss and the length unit
// of the units in use (Globals::MetricFlag), as the input row, the report and the export name it.
// Set wherever the name is typed or filled from the project record, so that no unit or mode switch
// leaves the design caption behind. Throws NilObjectException for a missing label.
void ShowAddonCaption(MainWindowControls& window, const QString& name);

// The add-on caption on its one line of fixed width: a caption too long for it shows its name
// shortened with "…" and its unit always whole (the unit is the last " (…)" of the caption). Its
// tooltip is the whole caption, then a blank line and the add-on result's help tag. Run again
// whenever the caption or the tags are set (the help tags are set at every unit and mode switch).
// Throws NilObjectException for a missing label.
void FitAddonCaption(MainWindowControls& window);

} // namespace kestrolane
