/*
 * Caption lookups that hold file-level state. Scope objects count nesting in openScopes. Current()
 * builds a PumpCurveIndex from Globals::PumpData, or keeps the previous one, and checks it against
 * the catalogue once per outermost scope span. The index maps each folded caption to its first
 * chart and curve, and holds every record it was built from, so that record identities compared
 * later stay meaningful.
 */
#include "pumpchart/core/pump_lookups.h"

#include "model/globals.h"
#include "model/text_functions.h"
#include "pumpchart/core/pump_selection.h"

#include <QChar>

namespace kestrolane {

namespace {
// The number of live Scope objects; while it is 0, Current answers null and callers walk the
// catalogue.
int openScopes = 0;
bool checkedInScope = false;               // the kept index was checked against the catalogue
std::unique_ptr<PumpCurveIndex> keptIndex; // the index of the catalogue, kept between scopes
// Counts the indexes built by Current, including the first.
qint64 indexesMade = 0;
} // namespace

std::u32string CaptionKey(const QString& caption) {
    return Text::CaselessKey(caption);
}

SelectedPumps::SelectedPumps(const QString& curveList) {
    // Split keeps empty parts, so "a,,b" holds an empty caption while "" holds nothing.
    if (curveList.isEmpty()) return; // no entry at all, not one empty entry
    for (const QStringView caption : QStringView(curveList).split(u','))
        keys_.insert(CaptionKey(caption.toString()));
}

bool SelectedPumps::Contains(const QString& caption) const {
    return keys_.count(CaptionKey(caption)) != 0;
}

PumpCurveIndex::PumpCurveIndex() {
    const auto& charts = Globals::PumpData;
    // The first pass records every chart, null ones included, and their curves, so
    // MadeFromCatalogue can compare records in the same sequence.
    for (std::size_t i = 0; i < charts.size(); ++i) {
        records_.push_back(charts[i]);
        if (charts[i])
            for (const PumpDataTypePtr& curve : charts[i]->Curve)
                records_.push_back(curve);
    }
    // The second pass stops at the first null chart or curve, because an index that skipped it
    // would answer differently from a walk.
    for (std::size_t i = 0; i < charts.size() && usable_; ++i) {
        if (!charts[i]) {
            usable_ = false;
            break;
        }
        for (const PumpDataTypePtr& curve : charts[i]->Curve) {
            if (!curve) {
                usable_ = false;
                break;
            }
            // try_emplace leaves an existing key alone, so a caption in charts 2 and 5 maps to
            // chart 2 and its first curve of that caption.
            first_.try_emplace(CaptionKey(curve->Caption), Entry{static_cast<qint64>(i), charts[i], curve});
        }
    }
    // An unusable index holds no entries, and callers check Usable before calling Find.
    if (!usable_) first_.clear();
}

std::optional<PumpLookup> PumpCurveIndex::Find(const QString& caption) const {
    const auto found = first_.find(CaptionKey(caption));
    if (found == first_.end()) return std::nullopt;
    PumpLookup lookup;
    lookup.ChartIndex = found->second.chartIndex;
    lookup.Chart = found->second.chart;
    lookup.Curve = found->second.curve;
    return lookup;
}

bool PumpCurveIndex::MadeFromCatalogue() const {
    std::size_t at = 0;
    // Each comparison moves at forward; running past the held records answers false.
    const auto same = [&](const void* record) {
        return at < records_.size() && records_[at++].get() == record;
    };
    for (const ChartDataTypePtr& chart : Globals::PumpData) {
        if (!same(chart.get())) return false;
        if (chart)
            for (const PumpDataTypePtr& curve : chart->Curve)
                if (!same(curve.get())) return false;
    }
    // Also fails when the index held more records than the catalogue now has.
    return at == records_.size();
}

PumpCurveIndex::Scope::Scope() {
    ++openScopes;
}

PumpCurveIndex::Scope::~Scope() {
    // Only the outermost scope's close clears the check; inner scopes keep the index already
    // checked.
    if (--openScopes == 0) checkedInScope = false; // the next scope sees the catalogue as it is then
}

const PumpCurveIndex* PumpCurveIndex::Current() {
    if (openScopes == 0) return nullptr;
    if (!checkedInScope) {
        // The identity walk runs once per outermost scope span, not once per lookup.
        if (!keptIndex || !keptIndex->MadeFromCatalogue()) {
            keptIndex.reset(); // the old one goes first: the two are never held at once
            keptIndex = std::make_unique<PumpCurveIndex>();
            ++indexesMade;
        }
        checkedInScope = true;
    }
    return keptIndex.get();
}

qint64 PumpCurveIndex::MadeCount() {
    return indexesMade;
}

} // namespace kestrolane
