#pragma once
// The pump search by duty point: every catalogue pump whose curve passes the duty flow at a head
// between the duty head and the head raised by a margin.
//
// Units: flow and head in the units shown (gpm and feet, or L/s and metres when the unit flag is
// metric); the catalogue curves are brought into those units before they are compared. The
// margin is in percent; exactly 0 stands for 1000 percent (an empty margin field), and a negative
// margin searches below the duty head.
//
// The search walks Globals::PumpData in catalogue order and stops at the first chart whose name
// contains "Discontinued": neither that chart nor any after it is searched. It tests each curve's
// catalogue points (not the smoothed curve) against the vertical duty segment and takes the curve
// when the crossing has a flow above 0 and a head above 0. A curve with fewer than two points
// cannot meet the segment and is passed over.

#include "pumpchart/core/curve_geometry.h"

#include <QString>
#include <optional>

namespace kestrolane {

// The duty segment: (flow, head) and (flow, head x (1 + margin / 100)), the factor formed in 64
// bits and the end narrowed once; a margin of exactly 0 is taken as 1000.
ChartPoints DutySegment(float flow, float head, float percent);

// The captions of the curves found, joined by "," in catalogue order ("" when none): the new
// selection, which replaces the old one whole. A caption two searched charts carry stands twice.
// None after a failure (label "Chart_FindPump", marker 0): the caller keeps its selection.
std::optional<QString> Chart_FindPump(float flow, float head, float percent);

} // namespace kestrolane
