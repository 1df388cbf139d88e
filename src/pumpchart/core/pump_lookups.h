#pragma once
// Lookups of pumps by caption in constant time: the selection as a set, and the catalogue's
// first curve of each caption. Both answer exactly what a walk comparing captions with
// Text::SameText answers; they exist because the chart list and the chart paint ask once per
// row or per selected pump, and a walk over a selection of hundreds or a catalogue of thousands
// for each question takes seconds.

#include "model/records.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrolane {

struct PumpLookup;

// A key of a caption such that two captions have the same key exactly when Text::SameText holds
// for them: each UTF-16 unit folded as Qt's caseless comparison folds it (a low surrogate after
// a high one stands for the whole code point).
std::u32string CaptionKey(const QString& caption);

// The captions of a selection text (captions joined by ","; "" none) as a set.
class SelectedPumps {
public:
    explicit SelectedPumps(const QString& curveList);
    // Whether the selection holds the caption in any letter case: what
    // Globals::InList(curveList, caption, ",") != 0 answers.
    bool Contains(const QString& caption) const;

private:
    std::unordered_set<std::u32string> keys_;
};

// The first curve of each caption in Globals::PumpData (charts in order, curves in order), made
// from the catalogue as it is when constructed. A catalogue holding an empty record cannot be
// indexed (a walk reports where it meets one); Usable() then answers false.
class PumpCurveIndex {
public:
    PumpCurveIndex();
    bool Usable() const { return usable_; }
    // The chart index, chart and curve of the caption's first curve; none when no chart holds it.
    std::optional<PumpLookup> Find(const QString& caption) const;

    // While a scope is open, caption lookups (Chart_FindChart, FindPumpCurve) answer from one
    // index of the catalogue. Open one around work that looks up many captions and does not
    // change the catalogue; scopes nest. Without a scope the lookups walk the catalogue.
    //
    // The index is kept between scopes for as long as the catalogue stays the same records in
    // the same order (every paint of the chart asks, and making it walks the whole catalogue):
    // the first lookup of a scope checks the catalogue's charts and curves, by identity, against
    // those the index was made from, and makes a new one when any record was added, removed,
    // moved or replaced. A record's caption is never changed in place (the catalogue is read
    // whole), so it is not compared.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    // The index of the open scopes; none outside every scope.
    static const PumpCurveIndex* Current();
    // How many indexes the scopes have made in this run.
    static qint64 MadeCount();

private:
    struct Entry {
        qint64 chartIndex;
        ChartDataTypePtr chart;
        PumpDataTypePtr curve;
    };
    // Whether Globals::PumpData holds exactly the records this index was made from.
    bool MadeFromCatalogue() const;

    bool usable_ = true;
    std::unordered_map<std::u32string, Entry> first_;
    // The records it was made from, in catalogue order: each chart, then its curves. Held, so
    // that no record made later can take the place of one of them in memory.
    std::vector<std::shared_ptr<const void>> records_;
};

} // namespace kestrolane
