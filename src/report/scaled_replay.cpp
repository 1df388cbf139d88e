/*
 * Each drawing operation builds a Frame through Prepared, then draws on it at once. Prepared clips
 * the target to the operation's clip scaled outward, copies the recorded state with text and pen
 * sizes scaled, and maps coordinates to the clip's corner.
 */
#include "report/scaled_replay.h"

#include <cmath>

namespace kestrolane {

ScaledReplay::ScaledReplay(std::shared_ptr<const Graphics> target, double sx, double sy)
    : target_(std::move(target)), sx_(sx), sy_(sy) {}

void ScaledReplay::DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) {
    Frame f = Prepared(s, clip);
    f.g.DrawLine(f.X(a.x()), f.Y(a.y()), f.X(b.x()), f.Y(b.y()));
}

void ScaledReplay::DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) {
    Frame f = Prepared(s, clip);
    const QRectF r = f.Box(box);
    // fill picks the filled or the outlined call on the same scaled box.
    fill ? f.g.FillOval(r.x(), r.y(), r.width(), r.height())
         : f.g.DrawOval(r.x(), r.y(), r.width(), r.height());
}

void ScaledReplay::DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) {
    Frame f = Prepared(s, clip);
    const QRectF r = f.Box(box);
    fill ? f.g.FillRect(r.x(), r.y(), r.width(), r.height())
         : f.g.DrawRect(r.x(), r.y(), r.width(), r.height());
}

void ScaledReplay::DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline,
                            const QString& text) {
    Frame f = Prepared(s, clip);
    f.g.DrawString(text, f.X(baseline.x()), f.Y(baseline.y()));
}

void ScaledReplay::DrawPicture(const SurfaceState& s, const QRectF& clip, const QRectF& box,
                               const QImage& picture) {
    Frame f = Prepared(s, clip);
    const QRectF r = f.Box(box);
    f.g.DrawPicture(picture, r.x(), r.y(), r.width(), r.height());
}

ScaledReplay::Frame ScaledReplay::Prepared(const SurfaceState& s, const QRectF& clip) const {
    // Rounded outward: clip left 10.3 with sx 2 gives floor(20.6) = 20, and right 20.6 gives width
    // ceil(41.2 - 20) = 22.
    const double left = std::floor(clip.left() * sx_), top = std::floor(clip.top() * sy_);
    const auto w = static_cast<int>(std::ceil(clip.right() * sx_ - left));
    const auto h = static_cast<int>(std::ceil(clip.bottom() * sy_ - top));
    Frame f{*target_->Clip(left, top, w, h), left, top, sx_, sy_};
    // Copies the whole recorded state first; the sizes below then overwrite their copies.
    static_cast<SurfaceState&>(f.g) = s;
    // A size of zero or less counts as 12 before scaling by sy.
    f.g.TextSize = (s.TextSize > 0 ? s.TextSize : 12.0) * sy_;
    // Pens round to whole units: width 1 at sx 2.5 gives 3.
    f.g.PenWidth = static_cast<int>(std::lround(s.PenWidth * sx_));
    f.g.PenHeight = static_cast<int>(std::lround(s.PenHeight * sy_));
    return f;
}

} // namespace kestrolane
