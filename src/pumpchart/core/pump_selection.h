#pragma once
// The selected-pump list and the lookups behind it, without any window.
//
// The selection (wMain's CurveList) is one text: the captions of the chosen pump curves joined by
// "," without blanks, in the order they were added; "" when none is chosen. Captions compare
// without regard to letter case and are not trimmed. The functions here take the selection and
// answer a new one; the window stores it, sets the chart list's checks and repaints.
//
// A caption that no chart of the loaded catalogue holds (a project written against another
// catalogue) stays in the selection, but the lookups answer "none" for it, and every caller skips
// that pump: it borrows no chart's scale and indexes no empty catalogue.
//
// Each function catches every failure of its body, reports it under its own label with the
// progress marker (error record, then the error report) and answers the result its comment gives.

#include "model/records.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kestrolane {

// Check states of a chart row.
enum CheckedState : qint64 { kUnchecked = 0, kChecked = 1, kIndeterminate = 2 };

// Whether a chart is a heading for discontinued pumps: its name contains "Discontinued" in any
// letter case. The chart list shows it without a check box; the pump search stops at it.
bool IsDiscontinuedChart(const QString& chartName);

// The selection with each comma-separated caption of pumps appended that it does not hold yet.
// Label "Chart_PumpAdd"; after a failure, the selection with the captions appended so far.
QString Chart_PumpAdd(const QString& curveList, const QString& pumps);

// The selection without the first entry equal to each comma-separated caption of pumps.
// Label "Chart_PumpDel" (marker 0 splitting, 1 removing, 2 joining); after a failure, the
// selection unchanged.
QString Chart_PumpDel(const QString& curveList, const QString& pumps);

// The captions of the pump curves the catalogue document lists below the chart of that name
// (every Curve element, in document order; the name compared exactly as data, letter case
// included, so an apostrophe in it is just a character), gathered once per catalogue reading
// (ChartPumpNameIndex). Throws when there is no catalogue document; callers report under their
// own labels.
QStringList ChartPumpNames(const QString& chartName);

// The chart row's check state from the selection: unchecked when none of the chart's pumps is
// selected (also for a chart without pumps or an unknown name), checked when all are,
// indeterminate otherwise. Label "Chart_PumpChartCheck"; after a failure, unchecked.
CheckedState Chart_PumpChartCheck(const QString& curveList, const QString& chartName);
// The same for a selection made into a set once, for callers that ask for every chart.
class SelectedPumps;
CheckedState Chart_PumpChartCheck(const SelectedPumps& selection, const QString& chartName);

// The index in Globals::PumpData of the first chart holding a curve of that caption; none when no
// chart holds one or the catalogue is empty. Every chart is searched, discontinued ones too.
// Inside a PumpCurveIndex::Scope the answer comes from the scope's index of the catalogue.
// Label "Chart_FindChart"; after a failure, none.
std::optional<qint64> Chart_FindChart(const QString& caption);

// A selected pump's chart and its curve: the chart Chart_FindChart names and the first curve of
// that caption in it. None when no chart holds the caption (or after a failure, reported under
// "Chart_FindChart").
struct PumpLookup {
    qint64 ChartIndex = 0;
    ChartDataTypePtr Chart;
    PumpDataTypePtr Curve;
};
std::optional<PumpLookup> FindPumpCurve(const QString& caption);

} // namespace kestrolane
