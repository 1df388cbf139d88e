#pragma once
// The grid lines of one chart axis, bounded by the surface they are drawn on.
//
// A catalogue chart may give any 64-bit axis size and step (a step of 1 on an axis of 30,000 or
// of 10^9, a step of 2^62 on an axis of 2^63 - 1). Drawn as given, such an axis asks for millions
// of lines and labels, most of them on the same pixel, and n * step overflows. These functions
// answer how many lines to draw and at which step, so that:
// - a step that gives no more lines than the limit is kept exactly (every ordinary chart);
// - a step that gives more is widened to the smallest multiple of itself that fits the limit;
// - a step or size of 0 or less gives no lines;
// - every value Count * Step lies within the axis, so no product overflows.
//
// Units: sizes and steps in tenths of the display unit, as the catalogue stores them; limits in
// lines (the caller derives them from the surface's pixels and the labels' extent).
// Nothing here throws.

#include <QtGlobal>

namespace kestrolane {

struct AxisTicks {
    qint64 Step = 0;  // the step drawn (the given one, or the multiple of it that fits)
    qint64 Count = 0; // the number of lines

    bool operator==(const AxisTicks&) const = default;
};

// Major lines with their labels: n = 0 .. Count - 1 at n * Step, the last one at or below size.
// At most max(limit, 1) lines; none when size or step is 0 or less.
AxisTicks Chart_MajorTicks(qint64 size, qint64 step, qint64 limit);

// Minor lines: v = Step, 2 * Step .. Count * Step, all at or below size - Step (none at 0 or at
// size). At most limit lines; none when size, step or limit is 0 or less.
AxisTicks Chart_MinorTicks(qint64 size, qint64 step, qint64 limit);

// How many labels of the given extent (pixels along the axis) fit side by side on an axis of the
// given pixels, with the first and last centred on its ends: pixels / extent + 1, at least 1 and
// at most the 64-bit maximum. An extent below 1 counts as 1.
qint64 Chart_LabelsThatFit(qint64 pixels, qint64 extent);

} // namespace kestrolane
