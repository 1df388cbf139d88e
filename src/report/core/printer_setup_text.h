#pragma once
// The printer set-up string: our own text of page size, orientation and margins, as in
// "PrinterSetupString2.txt":
//     PageSize=Letter;Orientation=Portrait;MarginLeft=18;MarginTop=18;MarginRight=18;MarginBottom=18
// Fields are "key=value" separated by ";", keys without regard to letter case, in any order;
// unknown keys are ignored. PageSize is a paper name ("Letter", "A4", ...) or "Custom" with
// PageWidth and PageHeight. Every length is in points (1/72 inch). A text written by Text()
// always contains "Margin", which is how the page setup tells a set-up from none.
//
// Margins that leave no printable area (left + right at or beyond the page's width, or top +
// bottom at or beyond its height) are refused: such a page is printed without margins, never
// with a negative printable width or height. A "Custom" text knows its page and refuses them on
// reading; for a named paper the printer checks them against the paper.

#include <QString>
#include <optional>

namespace kestrolane {

struct PrinterSetupText {
    QString PageSize;      // empty: not given
    double PageWidth = 0;  // points; only for "Custom"
    double PageHeight = 0; // points; only for "Custom"
    std::optional<bool> Landscape;
    std::optional<double> MarginLeft, MarginTop, MarginRight, MarginBottom; // points, >= 0

    // The fields of text; nullopt when it holds no field we know. The margins of a "Custom" page
    // that do not fit it (MarginsFit, as oriented) are refused: all four become 0.
    static std::optional<PrinterSetupText> Parse(const QString& text);
    // Whether the margins (0 where not given) leave a printable area on a page of width by
    // height points, as the page is oriented.
    bool MarginsFit(double width, double height) const;
    // The text of every field, in the fixed order of the file.
    QString Text() const;
};

} // namespace kestrolane
