/*
 * Edits and queries the comma-separated pump selection. Add and delete compare captions without
 * regard to letter case, Add through CaptionKey sets and Del through Text::SameText. The chart
 * check counts how many of a chart's pump names are selected. Chart_FindChart answers from
 * PumpCurveIndex::Current when a usable index exists, and otherwise walks Globals::PumpData;
 * FindPumpCurve builds on it. Every entry point runs under an error guard, so exceptions never
 * reach the caller.
 */
#include "pumpchart/core/pump_selection.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"
#include "pumpchart/core/chart_pump_names.h"
#include "pumpchart/core/pump_lookups.h"

#include <string>
#include <unordered_set>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {
const QString kComma = QStringLiteral(",");

// The fields of a comma list: none for the empty text.
QStringList fields(const QString& list) {
    // Splitting keeps empty parts, so "a,,b" has three fields while the empty text has none.
    return list.isEmpty() ? QStringList() : list.split(u',');
}
} // namespace

bool IsDiscontinuedChart(const QString& chartName) {
    // A positive position from InStr means the chart name contains the word.
    return Text::InStr(chartName, QStringLiteral("Discontinued")) > 0;
}

QString Chart_PumpAdd(const QString& curveList, const QString& pumps) {
    QString list = curveList;
    // After a failure the list answers as far as it got.
    Err::Guard("Chart_PumpAdd", [&] {
        // The captions held so far, as a set: a chart of pumps added to a long selection asks
        // once per pump.
        std::unordered_set<std::u32string> held;
        for (const QString& entry : fields(list))
            held.insert(CaptionKey(entry));
        // Skips pumps already held in any letter case, including repeats inside pumps itself;
        // "A,a" added to "" gives "A".
        for (const QString& pump : fields(pumps)) {
            std::u32string key = CaptionKey(pump);
            if (held.count(key) != 0) continue;
            const QString separator = list.isEmpty() ? QString() : kComma;
            // Appended in the given order, with no separator before the first entry.
            list = list + separator + pump;
            // Example: adding "" to an empty list leaves the list empty, so its key is not marked
            // held and a later "" is tried again.
            if (!list.isEmpty()) held.insert(std::move(key)); // "" appended to "" is no entry
        }
    });
    return list;
}

QString Chart_PumpDel(const QString& curveList, const QString& pumps) {
    return Err::GuardOr<QString>(curveList, "Chart_PumpDel", [&](qint64& spot) {
        QStringList entries = fields(curveList);
        spot = 1;
        for (const QString& pump : fields(pumps)) {
            for (qsizetype n = 0; n < entries.size(); ++n) {
                // Removes only the first matching entry for each pump, so deleting "a" from "a,A"
                // leaves "A".
                if (Text::SameText(entries.at(n), pump)) {
                    entries.removeAt(n);
                    break;
                }
            }
        }
        spot = 2;
        // On a failure GuardOr answers the original list unchanged.
        return entries.join(kComma);
    });
}

QStringList ChartPumpNames(const QString& chartName) {
    return ChartPumpNameIndex::OfCatalogue().Names(chartName);
}

CheckedState Chart_PumpChartCheck(const QString& curveList, const QString& chartName) {
    return Err::GuardOr<CheckedState>(kUnchecked, "Chart_PumpChartCheck", [&] {
        // Builds the set once, then uses the set overload, which has its own guard.
        return Chart_PumpChartCheck(SelectedPumps(curveList), chartName);
    });
}

CheckedState Chart_PumpChartCheck(const SelectedPumps& selection, const QString& chartName) {
    return Err::GuardOr<CheckedState>(kUnchecked, "Chart_PumpChartCheck", [&] {
        const QStringList names = ChartPumpNames(chartName);
        qsizetype selected = 0;
        for (const QString& name : names)
            if (selection.Contains(name)) ++selected;
        // A chart with no names counts zero selected and is Unchecked; 2 of 3 selected is
        // Indeterminate, and 3 of 3 is Checked.
        if (selected == 0) return kUnchecked;
        return selected == names.size() ? kChecked : kIndeterminate;
    });
}

std::optional<qint64> Chart_FindChart(const QString& caption) {
    return Err::GuardOr<std::optional<qint64>>(
        std::nullopt, "Chart_FindChart", [&]() -> std::optional<qint64> {
            // The index is used only inside a scope and only when usable; an unusable index sends
            // lookups to the walk below.
            if (const PumpCurveIndex* index = PumpCurveIndex::Current(); index && index->Usable()) {
                const std::optional<PumpLookup> found = index->Find(caption);
                if (!found) return std::nullopt;
                return found->ChartIndex;
            }
            const auto& charts = Globals::PumpData;
            for (std::size_t i = 0; i < charts.size(); ++i) {
                // Deref on a null record throws, so the guard then answers nullopt.
                for (const PumpDataTypePtr& curve : Deref(charts[i]).Curve)
                    if (Text::SameText(Deref(curve).Caption, caption)) return static_cast<qint64>(i);
            }
            return std::nullopt;
        });
}

std::optional<PumpLookup> FindPumpCurve(const QString& caption) {
    // The chart comes from the index inside a lookup scope; its few curves are then walked.
    const std::optional<qint64> index = Chart_FindChart(caption);
    if (!index) return std::nullopt;
    return Err::GuardOr<std::optional<PumpLookup>>(
        std::nullopt, "Chart_FindChart", [&]() -> std::optional<PumpLookup> {
            PumpLookup found;
            found.ChartIndex = *index;
            found.Chart = At(Globals::PumpData, *index);
            // Returns the first curve of that chart whose caption matches in any letter case, the
            // same curve the index stores.
            for (const PumpDataTypePtr& curve : Deref(found.Chart).Curve) {
                if (Text::SameText(Deref(curve).Caption, caption)) {
                    found.Curve = curve;
                    return found;
                }
            }
            return std::nullopt;
        });
}

} // namespace kestrolane
