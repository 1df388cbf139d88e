#pragma once
// Globals' unit functions: which of a two-element table a unit flag picks, and the length and
// volume conversion.
//
// A unit flag is 0 for US units and 1 for metric units; a project or preferences file may hold
// any other number, which the program treats as metric, so a flag is never used as an index
// directly. Conversions work in double and narrow to float (Single) once at the end, because
// every stored value is a Single and results are compared to the last printed digit: narrowing
// at each step would change that digit.

#include <QtGlobal>

namespace kestrolane::Globals {

// The index (0 or 1) of the two-element table for a unit flag: 0 is US, every other value is
// metric, as the pipe catalogue treats it. A flag read from a file can never index past 1.
inline int UnitSet(qint64 unitFlag) {
    return unitFlag == 0 ? 0 : 1;
}

// Unit codes: 1 mm, 2 cm, 3 m, 4 in, 5 ft, 6 litre, 7 US gallon.
enum UnitCode : qint64 {
    kMillimetre = 1,
    kCentimetre = 2,
    kMetre = 3,
    kInch = 4,
    kFoot = 5,
    kLitre = 6,
    kGallon = 7
};

// The value in the target unit: computed in 64-bit arithmetic, narrowed to 32 bits once.
// 0 for a pair the conversion table does not list (a volume to itself included).
float UnitConvert(float value, qint64 fromCode, qint64 toCode);

} // namespace kestrolane::Globals
