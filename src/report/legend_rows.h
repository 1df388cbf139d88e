#pragma once
// The five rows of the printed and exported chart legends, top to bottom: the label, whether the
// swatch is a circle outline (else a short line), and its colour. The operating point's swatch
// is a saturated green while the chart draws its circles pale green: the legend keeps its own.

#include <QColor>
#include <QString>
#include <array>

namespace kestrolane {

struct LegendRow {
    const char* Text;
    bool Circle;
    QColor Colour;
    QString Label() const { return QString::fromLatin1(Text); }
};

inline const std::array<LegendRow, 5> kLegendRows{{
    {"System Curve:", false, QColor(0x00, 0x0D, 0xFF)},
    {"Pump Curve:", false, QColor(0xA1, 0xA1, 0xA1)},
    {"Pump Optimal Range:", false, QColor(0x00, 0x00, 0x00)},
    {"Operating Point:", true, QColor(0x00, 0xFF, 0x41)},
    {"Design Point:", true, QColor(0xFF, 0x00, 0x00)},
}};

} // namespace kestrolane
