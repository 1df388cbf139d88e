#pragma once
// ScaledReplay: a drawing backend that hands every operation on to a target surface at once,
// every coordinate, pen and font size multiplied by (sx, sy): vectors stay vectors at any scale.
// Each operation keeps its own clip, scaled the same way (rounded outward to whole units). The
// target draws each font at a whole size (the surface rounds it to the nearest), so scaled type
// is whole only where the scale makes it so.
//
// A picture replays its recorded operations through one onto the page. (A page scaled to a
// smaller printable area does not: its job draws each sheet through one transform of the
// device, which keeps type exact.)

#include "platform/drawing_surface.h"

#include <memory>

namespace kestrolane {

class ScaledReplay : public SurfaceBackend {
public:
    // The target is kept for as long as this backend lives.
    ScaledReplay(std::shared_ptr<const Graphics> target, double sx, double sy);

    void DrawLine(const SurfaceState& s, const QRectF& clip, QPointF a, QPointF b) override;
    void DrawOval(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override;
    void DrawRect(const SurfaceState& s, const QRectF& clip, const QRectF& box, bool fill) override;
    void DrawText(const SurfaceState& s, const QRectF& clip, QPointF baseline, const QString& text) override;
    void DrawPicture(const SurfaceState& s, const QRectF& clip, const QRectF& box,
                     const QImage& picture) override;

private:
    // A surface clipped to one operation's clip; its origin is the clip's corner (left, top).
    struct Frame {
        Graphics g;
        double left, top, sx, sy;
        double X(double x) const { return x * sx - left; }
        double Y(double y) const { return y * sy - top; }
        QRectF Box(const QRectF& r) const {
            return QRectF(X(r.x()), Y(r.y()), r.width() * sx, r.height() * sy);
        }
    };
    Frame Prepared(const SurfaceState& s, const QRectF& clip) const;

    std::shared_ptr<const Graphics> target_;
    double sx_, sy_;
};

} // namespace kestrolane
