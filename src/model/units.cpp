// Globals' length and volume conversion. The table is kept as written, one case per pair, with
// each factor applied in the order shown (millimetres to feet divide by 25.4 and then by 12, not
// by 304.8): a different order or a combined factor may change the last bit of the double, which
// the narrowing to a Single can expose in a shown result.

#include "model/units.h"

#include "model/error_reporting.h"

namespace kestrolane::Globals {

namespace Err = ErrorReportingProperties;

float UnitConvert(float value, qint64 fromCode, qint64 toCode) {
    return Err::GuardOr<float>(0, "Global-UnitConvert", [&] {
        const double v = value;
        double r = 0.0;
        // key = from * 10 + to; the rows as the conversion table writes them, left to right.
        const qint64 key =
            (fromCode >= 1 && fromCode <= 7 && toCode >= 1 && toCode <= 7) ? fromCode * 10 + toCode : 0;
        // One line per pair keeps the conversion table readable as a table.
        // clang-format off
        switch (key) {
        case 11: case 22: case 33: case 44: case 55: r = v; break;
        case 12: r = v / 10; break;
        case 13: r = v / 1000; break;
        case 14: r = v / 25.4; break;
        case 15: r = (v / 25.4) / 12; break;
        case 21: r = v * 10; break;
        case 23: r = v / 100; break;
        case 24: r = v / 2.54; break;
        case 25: r = (v / 2.54) / 12; break;
        case 31: r = v * 1000; break;
        case 32: r = v * 100; break;
        case 34: r = (v / 2.54) * 100; break;
        case 35: r = ((v / 2.54) * 100) / 12; break;
        case 41: r = v * 25.4; break;
        case 42: r = v * 2.54; break;
        case 43: r = v * 0.0254; break;
        case 45: r = v / 12; break;
        case 51: r = (v * 12) * 25.4; break;
        case 52: r = (v * 12) * 2.54; break;
        case 53: r = (v * 12) * 0.0254; break;
        case 54: r = v * 12; break;
        case 67: r = v / 3.7854118; break;
        case 76: r = v * 3.7854118; break;
        default: r = 0.0; break; // 66, 77, mixed length/volume, codes outside 1..7
        }
        // clang-format on
        return static_cast<float>(r);
    });
}

} // namespace kestrolane::Globals
