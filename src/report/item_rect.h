#pragma once
// A rectangle of a page item in device units (or pixels for a picture column), named field by
// field. The item constructors take it instead of four loose integers: their designed argument
// orders differ (height before width for most of them), and a swapped pair must not compile.

#include <QtGlobal>

namespace kestrolane {

struct ItemRect {
    qint64 X = 0;
    qint64 Y = 0;
    qint64 Width = 0;
    qint64 Height = 0;
};

} // namespace kestrolane
