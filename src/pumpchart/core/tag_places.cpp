#include "pumpchart/core/tag_places.h"

#include <algorithm>
#include <cmath>

namespace kestrolane {

namespace {

// The search is bounded, since a paint runs it for every selected pump (a Find may select
// thousands): sideways moves are tried while few tags are placed, moves up or down while a
// column can still hold them; past that a plot has no room for every name anyway, and the
// tags go where asked. A mark adds places to try beside it, so few are kept clear of.
constexpr std::size_t kSidewaysUpTo = 24;
constexpr std::size_t kSearchUpTo = 64;
constexpr std::size_t kMarksUpTo = 32;

struct Candidate {
    double cost;
    std::size_t order; // ties go in the order the candidates were made
    QRectF box;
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
    const auto hold = [](double at, double size, double low, double high) {
        if (size >= high - low) return low; // too big: its start stays in view
        return std::clamp(at, low, high - size);
    };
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
    std::vector<Candidate> candidates;
    candidates.reserve(xs.size() * ys.size());
    for (double x : xs)
        for (double y : ys) {
            const QRectF box = Inside(QRectF(x, y, w, h));
            const double dx = box.left() - asked.left(), dy = box.top() - asked.top();
            // Up or down first: a tag moved along its curve's end still reads as its own.
            candidates.push_back({4 * dx * dx + dy * dy, candidates.size(), box});
        }
    // Nearest first; the nearest free one is mostly among the first few, so the rest stay unsorted.
    const auto farther = [](const Candidate& a, const Candidate& b) {
        return a.cost != b.cost ? a.cost > b.cost : a.order > b.order;
    };
    std::make_heap(candidates.begin(), candidates.end(), farther);
    for (auto end = candidates.end(); end != candidates.begin(); --end) {
        std::pop_heap(candidates.begin(), end, farther);
        const QRectF& box = (end - 1)->box;
        if (Free(box, marks)) return box;
    }
    return std::nullopt;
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
