#pragma once
// How many pump descriptions a column of the page shows: whole descriptions, in the order the
// pumps were selected, as many as end above the column's bottom. A description is never cut,
// since a half description reads as the whole of it; when some are left out, the column ends
// with a line that counts them (report_texts.h: LeftOutPumpsLine), so no pump is dropped
// without a word while the chart draws its curve.
//
// Sizes are in lines of the column's type. Nothing here throws.

#include <QtGlobal>

#include <vector>

namespace kestrolane {

// lines: the lines each description takes, in order; room: the lines the column holds below
// its title. Descriptions stand one blank line apart, and the counting line one blank line below
// the last shown (or first, when none is). Answers how many descriptions are shown: all of them
// when they fit; else the most that leave room for the counting line (none when not even the
// first fits beside it).
qsizetype DescriptionsThatFit(const std::vector<qint64>& lines, qint64 room);

} // namespace kestrolane
