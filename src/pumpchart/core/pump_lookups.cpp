#include "pumpchart/core/pump_lookups.h"

#include "model/globals.h"
#include "pumpchart/core/pump_selection.h"

#include <QChar>

namespace kestrolane {

namespace {
int openScopes = 0;
std::unique_ptr<PumpCurveIndex> scopeIndex; // made on the first lookup inside the scopes
} // namespace

std::u32string CaptionKey(const QString& caption) {
    // Qt's caseless comparison folds unit by unit; a low surrogate that follows a high one is
    // folded as the code point of the pair, the high one stays as it is.
    std::u32string key;
    key.reserve(static_cast<std::size_t>(caption.size()));
    char16_t last = 0;
    for (const QChar c : caption) {
        char32_t unit = c.unicode();
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            unit = QChar::surrogateToUcs4(last, unit);
        last = c.unicode();
        key.push_back(QChar::toCaseFolded(unit));
    }
    return key;
}

SelectedPumps::SelectedPumps(const QString& curveList) {
    if (curveList.isEmpty()) return; // no entry at all, not one empty entry
    for (const QStringView caption : QStringView(curveList).split(u','))
        keys_.insert(CaptionKey(caption.toString()));
}

bool SelectedPumps::Contains(const QString& caption) const {
    return keys_.count(CaptionKey(caption)) != 0;
}

PumpCurveIndex::PumpCurveIndex() {
    const auto& charts = Globals::PumpData;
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
            first_.try_emplace(CaptionKey(curve->Caption), Entry{static_cast<qint64>(i), charts[i], curve});
        }
    }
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

PumpCurveIndex::Scope::Scope() {
    ++openScopes;
}

PumpCurveIndex::Scope::~Scope() {
    if (--openScopes == 0) scopeIndex.reset(); // the next scope sees the catalogue as it is then
}

const PumpCurveIndex* PumpCurveIndex::Current() {
    if (openScopes == 0) return nullptr;
    if (!scopeIndex) scopeIndex = std::make_unique<PumpCurveIndex>();
    return scopeIndex.get();
}

} // namespace kestrolane
