#pragma once
// The printer set-up string: our own text of page size, orientation and margins, as in
// "PrinterSetupString2.txt":
//     PageSize=Letter;Orientation=Portrait;MarginLeft=18;MarginTop=18;MarginRight=18;MarginBottom=18
// Fields are "key=value" separated by ";", keys without regard to letter case, in any order;
// unknown keys are ignored. PageSize is a paper name ("Letter", "A4", ...) or "Custom" with
// PageWidth and PageHeight. Every length is in points (1/72 inch). A text written by Text()
// always contains "Margin", which is how the page setup tells a set-up from none.

#include <QString>
#include <optional>

namespace kestrolane {

struct PrinterSetupText {
    QString PageSize;      // empty: not given
    double PageWidth = 0;  // points; only for "Custom"
    double PageHeight = 0; // points; only for "Custom"
    std::optional<bool> Landscape;
    std::optional<double> MarginLeft, MarginTop, MarginRight, MarginBottom; // points, >= 0

    // The fields of text; nullopt when it holds no field we know.
    static std::optional<PrinterSetupText> Parse(const QString& text);
    // The text of every field, in the fixed order of the file.
    QString Text() const;
};

} // namespace kestrolane
