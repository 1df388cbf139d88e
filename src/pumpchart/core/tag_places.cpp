#include "pumpchart/core/tag_places.h"

#include <algorithm>
#include <cmath>

namespace kestrolane {

namespace {

// The search is bounded, since a paint runs it for every selected pump (a Find may select
// hundreds): sideways moves are tried while few tags are placed, moves up or down while a
// column can still hold them; past that a plot has no room for every name anyway.
constexpr std::size_t kSidewaysUpTo = 32;
constexpr std::size_t kSearchUpTo = 128;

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

bool TagPlaces::Free(const QRectF& box) const {
    return std::none_of(placed_.begin(), placed_.end(), [&](const QRectF& p) {
        return p.adjusted(-gap_, -gap_, gap_, gap_).intersects(box);
    });
}

QRectF TagPlaces::Place(const QRectF& wanted) {
    const bool finite = std::isfinite(wanted.left()) && std::isfinite(wanted.top()) &&
                        std::isfinite(wanted.width()) && std::isfinite(wanted.height());
    if (!finite) return wanted; // nothing to place: the caller draws nothing
    const QRectF asked = Inside(wanted);
    QRectF chosen = asked;
    if (!Free(asked) && placed_.size() <= kSearchUpTo) {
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
