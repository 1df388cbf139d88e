#include "pumpchart/core/chart_axis_ticks.h"

#include <limits>

namespace kestrolane {

namespace {

// k * step, or nothing when the product leaves 64 bits (it then lies beyond every axis).
bool widen(qint64 step, qint64 k, qint64& out) {
    return !__builtin_mul_overflow(step, k, &out);
}

} // namespace

AxisTicks Chart_MajorTicks(qint64 size, qint64 step, qint64 limit) {
    if (size <= 0 || step <= 0) return {};
    limit = qMax<qint64>(1, limit);
    const qint64 quotient = size / step; // lines at n = 0 .. quotient
    if (quotient < limit) return {step, quotient + 1};
    // floor(size / (k * step)) = floor(quotient / k), which is below limit for this k. With a
    // limit of 1 and a step of 1 on the longest axis, k itself leaves 64 bits, and so would k * step.
    qint64 k = 0;
    qint64 wide = 0;
    if (__builtin_add_overflow(quotient / limit, 1, &k) || !widen(step, k, wide))
        return {std::numeric_limits<qint64>::max(), 1}; // only the line at 0
    return {wide, size / wide + 1};
}

AxisTicks Chart_MinorTicks(qint64 size, qint64 step, qint64 limit) {
    if (size <= 0 || step <= 0 || limit <= 0) return {};
    const qint64 quotient = size / step; // lines at j = 1 .. quotient - 1
    if (quotient - 1 <= limit) return {step, qMax<qint64>(0, quotient - 1)};
    // Here limit + 2 <= quotient, so it cannot overflow; floor(quotient / k) <= limit + 1.
    const qint64 k = quotient / (limit + 2) + 1;
    qint64 wide = 0;
    if (!widen(step, k, wide)) return {};
    return {wide, qMax<qint64>(0, size / wide - 1)};
}

qint64 Chart_LabelsThatFit(qint64 pixels, qint64 extent) {
    if (pixels <= 0) return 1;
    const qint64 fit = pixels / qMax<qint64>(1, extent);
    return fit == std::numeric_limits<qint64>::max() ? fit : fit + 1; // as many as can be counted
}

} // namespace kestrolane
