// The chart axis arithmetic: for any 64-bit axis size, step and limit, the grid lines asked for
// stay within the axis and the limit, a step that fits is kept, a widened one is the smallest
// multiple of the given step that fits, and no product overflows (UBSan watches the code).
//
// Input: three 64-bit numbers (size, step, limit), then two more for the labels that fit
// (pixels, extent); missing bytes are 0. Products are checked in 128 bits.

#include "fuzz_support.h"
#include "pumpchart/core/chart_axis_ticks.h"

#include <cstring>
#include <limits>
#include <string>

using namespace kestrolane;

namespace {

using Wide = __int128;

qint64 Take(const std::uint8_t*& data, std::size_t& size) {
    qint64 value = 0;
    const std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

[[noreturn]] void Broken(const char* what, qint64 size, qint64 step, qint64 limit, const AxisTicks& t) {
    const std::string numbers = "size " + std::to_string(size) + ", step " + std::to_string(step) +
                                ", limit " + std::to_string(limit) + ": step " + std::to_string(t.Step) +
                                ", count " + std::to_string(t.Count);
    fuzz::Fail(what, QByteArray::fromStdString(numbers));
}

// How many major lines a step gives on the axis: n = 0 .. size / step.
Wide MajorCount(qint64 size, Wide step) {
    return size / step + 1;
}

void CheckMajor(qint64 size, qint64 step, qint64 limit) {
    const AxisTicks t = Chart_MajorTicks(size, step, limit);
    if (size <= 0 || step <= 0) {
        if (t != AxisTicks{}) Broken("major lines on an empty axis", size, step, limit, t);
        return;
    }
    const qint64 most = limit < 1 ? 1 : limit;
    if (t.Count < 1 || t.Count > most) Broken("major lines beyond the limit", size, step, limit, t);
    if (t.Step < step) Broken("a major step below the given one", size, step, limit, t);
    if (MajorCount(size, step) <= most && t != AxisTicks{step, static_cast<qint64>(MajorCount(size, step))})
        Broken("a major step that fits was not kept", size, step, limit, t);
    if (t.Count == 1) return; // only the line at 0 (a step beyond the axis may be any multiple)
    if (t.Step % step != 0) Broken("a major step that is no multiple", size, step, limit, t);
    if (Wide(t.Count - 1) * t.Step > size) Broken("a major line beyond the axis", size, step, limit, t);
    if (MajorCount(size, t.Step) != t.Count) Broken("major lines missing", size, step, limit, t);
    // The smallest multiple that fits: one step less gives too many lines.
    const Wide k = t.Step / step;
    if (k == 1 && MajorCount(size, step) > most)
        Broken("a step kept that does not fit", size, step, limit, t);
    if (k > 1 && MajorCount(size, Wide(step) * (k - 1)) <= most)
        Broken("a major step wider than needed", size, step, limit, t);
}

// How many minor lines a step gives: j = 1 .. size / step - 1.
Wide MinorCount(qint64 size, Wide step) {
    const Wide n = size / step - 1;
    return n < 0 ? 0 : n;
}

void CheckMinor(qint64 size, qint64 step, qint64 limit) {
    const AxisTicks t = Chart_MinorTicks(size, step, limit);
    if (size <= 0 || step <= 0 || limit <= 0) {
        if (t != AxisTicks{}) Broken("minor lines where none belong", size, step, limit, t);
        return;
    }
    if (t.Count < 0 || t.Count > limit) Broken("minor lines beyond the limit", size, step, limit, t);
    if (MinorCount(size, step) <= limit && t != AxisTicks{step, static_cast<qint64>(MinorCount(size, step))})
        Broken("a minor step that fits was not kept", size, step, limit, t);
    if (t.Count == 0) return;
    if (t.Step < step || t.Step % step != 0) Broken("a minor step that is no multiple", size, step, limit, t);
    if (Wide(t.Count + 1) * t.Step > size) Broken("a minor line at or beyond the edge", size, step, limit, t);
    if (MinorCount(size, t.Step) != t.Count) Broken("minor lines missing", size, step, limit, t);
    const Wide k = t.Step / step;
    if (k > 1 && MinorCount(size, Wide(step) * (k - 1)) <= limit)
        Broken("a minor step wider than needed", size, step, limit, t);
}

void CheckLabels(qint64 pixels, qint64 extent) {
    const qint64 labels = Chart_LabelsThatFit(pixels, extent);
    const Wide expected = pixels <= 0 ? 1 : Wide(pixels / (extent < 1 ? 1 : extent)) + 1;
    const Wide most = std::numeric_limits<qint64>::max();
    if (Wide(labels) != (expected > most ? most : expected)) {
        fuzz::Fail("labels that fit",
                   QByteArray::fromStdString("pixels " + std::to_string(pixels) + ", extent " +
                                             std::to_string(extent) + ": " + std::to_string(labels)));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qint64 axis = Take(data, size), step = Take(data, size), limit = Take(data, size);
    const qint64 pixels = Take(data, size), extent = Take(data, size);
    CheckMajor(axis, step, limit);
    CheckMinor(axis, step, limit);
    CheckLabels(pixels, extent);
    return 0;
}
