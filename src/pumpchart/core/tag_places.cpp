#include "pumpchart/core/tag_places.h"

#include <algorithm>
#include <cmath>

namespace kestrolane {

namespace {

// The search is bounded, since a paint runs it for every selected pump (a Find may select
// thousands): sideways moves are tried while few tags are placed, moves up or down while a
// column can still hold them; past that a plot has no room for every name anyway, and the
// tags go where asked.
constexpr std::size_t kSidewaysUpTo = 24;
constexpr std::size_t kSearchUpTo = 64;

struct Candidate {
    double cost;
    QRectF box;
};

} // namespace

TagPlaces::TagPlaces(QRectF bounds, double gap) : bounds_(bounds), gap_(std::max(0.0, gap)) {}

QRectF TagPlaces::Inside(QRectF box) const {
    const auto hold = [](double at, double size, double low, double high) {
        if (size >= high - low) return low; // too big: its start stays in view
        return std::clamp(at, low, high - size);
    };
    box.moveLeft(hold(box.left(), box.width(), bounds_.left(), bounds_.right()));
    box.moveTop(hold(box.top(), box.height(), bounds_.top(), bounds_.bottom()));
    return box;
}

bool TagPlaces::Free(const QRectF& box) {
    // Neighbouring candidates are mostly kept off by the same tag: it is asked first.
    const auto covers = [&](const QRectF& p) {
        return p.left() - gap_ < box.right() && box.left() < p.right() + gap_ &&
               p.top() - gap_ < box.bottom() && box.top() < p.bottom() + gap_;
    };
    if (lastCover_ < placed_.size() && covers(placed_[lastCover_])) return false;
    const auto found = std::find_if(placed_.begin(), placed_.end(), covers);
    if (found == placed_.end()) return true;
    lastCover_ = static_cast<std::size_t>(found - placed_.begin());
    return false;
}

QRectF TagPlaces::Place(const QRectF& wanted) {
    const bool finite = std::isfinite(wanted.left()) && std::isfinite(wanted.top()) &&
                        std::isfinite(wanted.width()) && std::isfinite(wanted.height());
    if (!finite) return wanted; // nothing to place: the caller draws nothing
    const QRectF asked = Inside(wanted.normalized());
    if (placed_.size() >= kSearchUpTo) return asked;
    QRectF chosen = asked;
    if (!Free(asked)) {
        // A free place, if any, touches another tag or the plot's edge, or keeps the asked x or y.
        const double w = asked.width(), h = asked.height();
        std::vector<double> xs{asked.left()};
        std::vector<double> ys{asked.top(), bounds_.top(), bounds_.bottom() - h};
        const bool sideways = placed_.size() <= kSidewaysUpTo;
        if (sideways) xs.insert(xs.end(), {bounds_.left(), bounds_.right() - w});
        for (const QRectF& p : placed_) {
            ys.insert(ys.end(), {p.bottom() + gap_, p.top() - gap_ - h});
            if (sideways) xs.insert(xs.end(), {p.right() + gap_, p.left() - gap_ - w});
        }
        std::vector<Candidate> candidates;
        candidates.reserve(xs.size() * ys.size());
        for (double x : xs)
            for (double y : ys) {
                const QRectF box = Inside(QRectF(x, y, w, h));
                const double dx = box.left() - asked.left(), dy = box.top() - asked.top();
                // Up or down first: a tag moved along its curve's end still reads as its own.
                candidates.push_back({4 * dx * dx + dy * dy, box});
            }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
        const auto free = std::find_if(candidates.begin(), candidates.end(),
                                       [&](const Candidate& c) { return Free(c.box); });
        if (free != candidates.end()) chosen = free->box;
    }
    placed_.push_back(chosen);
    return chosen;
}

} // namespace kestrolane
