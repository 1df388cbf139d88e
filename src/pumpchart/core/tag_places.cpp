#include "pumpchart/core/tag_places.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrolane {

namespace {

// The search is bounded, since a paint runs it for every selected pump (a Find may select
// thousands): sideways moves are tried while few tags are placed, moves up or down while a
// column can still hold them; past that a plot has no room for every name anyway, and the
// tags go where asked. A mark adds places to try beside it, so few are kept clear of.
constexpr std::size_t kSidewaysUpTo = 24;
constexpr std::size_t kSearchUpTo = 64;
constexpr std::size_t kMarksUpTo = 32;

// Where a box of `size` starting at `at` goes to lie inside low..high.
double hold(double at, double size, double low, double high) {
    if (size >= high - low) return low; // too big: its start stays in view
    return std::clamp(at, low, high - size);
}

// The cost of a move of d along one axis, as ordered: a cost that is not a number goes last.
double part(double d, double weight) {
    const double cost = weight * d * d;
    return std::isnan(cost) ? std::numeric_limits<double>::infinity() : cost;
}

// A place held inside the plot along one axis, its cost, and its index among the places made.
struct Spot {
    double at;
    double cost;
    std::size_t index;
};

// Ordered by cost, then by place (so that equal places lie together; a place that is not a
// number, from a plot that is not finite, goes last), then as made.
bool nearer(const Spot& a, const Spot& b) {
    if (a.cost != b.cost) return a.cost < b.cost;
    const bool aLost = std::isnan(a.at), bLost = std::isnan(b.at);
    if (aLost != bLost) return bLost;
    if (!aLost && a.at != b.at) return a.at < b.at;
    return a.index < b.index;
}

// The places of one axis nearest first, each place once: a place made again is tried again
// after it was refused, to no end, so only the first made of equal places is kept.
void nearestFirst(std::vector<Spot>& spots) {
    std::sort(spots.begin(), spots.end(), nearer);
    spots.erase(
        std::unique(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.at == b.at; }),
        spots.end());
}

// A box a tag keeps clear of, widened by the gap: the same sums Free compares, so that a
// candidate is refused here exactly where Free refuses it.
struct Taken {
    double left, right, top, bottom;
};

bool finite(const QRectF& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

} // namespace

TagPlaces::TagPlaces(QRectF bounds, double gap) : bounds_(bounds), gap_(std::max(0.0, gap)) {}

void TagPlaces::KeepClear(const QRectF& mark) {
    if (marks_.size() < kMarksUpTo && finite(mark)) marks_.push_back(mark.normalized());
}

QRectF TagPlaces::Inside(QRectF box) const {
    box.moveLeft(hold(box.left(), box.width(), bounds_.left(), bounds_.right()));
    box.moveTop(hold(box.top(), box.height(), bounds_.top(), bounds_.bottom()));
    return box;
}

bool TagPlaces::Free(const QRectF& box, bool marks) {
    // Neighbouring candidates are mostly kept off by the same tag or mark: it is asked first.
    const auto covers = [&](const QRectF& p) {
        return p.left() - gap_ < box.right() && box.left() < p.right() + gap_ &&
               p.top() - gap_ < box.bottom() && box.top() < p.bottom() + gap_;
    };
    const auto clearOf = [&](const std::vector<QRectF>& taken, std::size_t& last) {
        if (last < taken.size() && covers(taken[last])) return false;
        const auto found = std::find_if(taken.begin(), taken.end(), covers);
        if (found == taken.end()) return true;
        last = static_cast<std::size_t>(found - taken.begin());
        return false;
    };
    return clearOf(placed_, lastCover_) && (!marks || clearOf(marks_, lastMark_));
}

std::optional<QRectF> TagPlaces::Search(const QRectF& asked, bool marks) {
    if (Free(asked, marks)) return asked;
    // A free place, if any, touches another tag, a mark or the plot's edge, or keeps the asked x
    // or y.
    const double w = asked.width(), h = asked.height();
    std::vector<double> xs{asked.left()};
    std::vector<double> ys{asked.top(), bounds_.top(), bounds_.bottom() - h};
    const bool sideways = placed_.size() <= kSidewaysUpTo;
    if (sideways) xs.insert(xs.end(), {bounds_.left(), bounds_.right() - w});
    const auto beside = [&](const std::vector<QRectF>& taken) {
        for (const QRectF& p : taken) {
            ys.insert(ys.end(), {p.bottom() + gap_, p.top() - gap_ - h});
            if (sideways) xs.insert(xs.end(), {p.right() + gap_, p.left() - gap_ - w});
        }
    };
    beside(placed_);
    if (marks) beside(marks_);
    // Every x with every y, held inside the plot, is a candidate; the one taken is the nearest
    // free one, of equally near ones the one made first (x first, then y). A full plot makes
    // thousands and refuses most: they are not all made and ordered. The cost separates by axis,
    // 4 dx^2 + dy^2 (up or down first: a tag moved along its curve's end still reads as its own),
    // so the columns (x places) and the rows (y places) are each ordered nearest first, and a
    // column meets its rows in that order. Columns are walked nearest first, each only while it
    // can still beat the best found, and a row is checked only against the boxes across its
    // column.
    std::vector<Spot> columns, rows;
    columns.reserve(xs.size());
    for (double x : xs) {
        const double at = hold(x, w, bounds_.left(), bounds_.right());
        columns.push_back({at, part(at - asked.left(), 4), columns.size()});
    }
    rows.reserve(ys.size());
    for (double y : ys) {
        const double at = hold(y, h, bounds_.top(), bounds_.bottom());
        rows.push_back({at, part(at - asked.top(), 1), rows.size()});
    }
    nearestFirst(columns);
    nearestFirst(rows);
    std::vector<Taken> taken, across;
    const auto widen = [&](const std::vector<QRectF>& boxes) {
        for (const QRectF& p : boxes)
            taken.push_back({p.left() - gap_, p.right() + gap_, p.top() - gap_, p.bottom() + gap_});
    };
    widen(placed_);
    if (marks) widen(marks_);
    bool found = false;
    double bestCost = 0;
    std::size_t bestOrder = 0;
    QRectF best;
    for (const Spot& column : columns) {
        if (found && column.cost + rows.front().cost > bestCost) break; // and so every later one
        const double x = column.at;
        across.clear();
        for (const Taken& t : taken)
            if (t.left < x + w && x < t.right) across.push_back(t);
        std::size_t last = 0; // the box that last kept a row off: neighbours mostly share it
        const auto clear = [&](double y) {
            const auto covers = [&](const Taken& t) { return t.top < y + h && y < t.bottom; };
            if (last < across.size() && covers(across[last])) return false;
            const auto hit = std::find_if(across.begin(), across.end(), covers);
            if (hit == across.end()) return true;
            last = static_cast<std::size_t>(hit - across.begin());
            return false;
        };
        for (std::size_t r = 0; r < rows.size();) {
            const double cost = column.cost + rows[r].cost;
            if (found && cost > bestCost) break;
            // Rows that cost the same with this x (their dy may differ by less than the cost
            // resolves): the free one made first.
            std::size_t pick = rows.size();
            for (; r < rows.size() && column.cost + rows[r].cost == cost; ++r)
                if ((pick == rows.size() || rows[r].index < rows[pick].index) && clear(rows[r].at)) pick = r;
            if (pick == rows.size()) continue;
            const std::size_t order = column.index * ys.size() + rows[pick].index; // as made
            if (!found || cost < bestCost || order < bestOrder) {
                found = true;
                bestCost = cost;
                bestOrder = order;
                best = QRectF(x, rows[pick].at, w, h);
            }
            break;
        }
    }
    if (!found) return std::nullopt;
    return best;
}

QRectF TagPlaces::Place(const QRectF& wanted) {
    if (!finite(wanted)) return wanted; // nothing to place: the caller draws nothing
    const QRectF asked = Inside(wanted.normalized());
    if (placed_.size() >= kSearchUpTo) return asked;
    // Clear of tags and marks; else clear of tags alone; else where asked.
    std::optional<QRectF> chosen;
    if (!marks_.empty()) chosen = Search(asked, true);
    if (!chosen) chosen = Search(asked, false);
    placed_.push_back(chosen.value_or(asked));
    return placed_.back();
}

} // namespace kestrolane
