/*
 * Reads and writes the set-up text. Parse trims each field, matches its key in lower case and
 * keeps only values it can use, so a field without '=', with an unknown key or with a bad value
 * changes nothing, except that a bad margin value clears an earlier good one for the same key. A
 * Custom page with both sizes then has its margins checked as oriented. Text writes every field
 * back, filling in defaults for those never given.
 */
#include "report/core/printer_setup_text.h"

#include "model/number_text.h"

#include <QStringList>
#include <cmath>

namespace kestrolane {

namespace {
// A length: a finite number not below 0 (a negative margin cannot be printed).
std::optional<double> length(const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const double number = LeadingNumber(trimmed);
    // A negative or non-finite number is refused, as is the blank text caught above.
    if (!std::isfinite(number) || number < 0) return std::nullopt;
    return number;
}
} // namespace

std::optional<PrinterSetupText> PrinterSetupText::Parse(const QString& text) {
    PrinterSetupText setup;
    bool any = false;
    // SkipEmptyParts drops empty fields such as the one after a trailing ';'.
    for (const QString& field : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = field.left(equals).trimmed().toLower();
        const QString value = field.mid(equals + 1).trimmed();
        if (key == u"pagesize" && !value.isEmpty()) {
            setup.PageSize = value;
            any = true;
        } else if (key == u"pagewidth") {
            if (auto v = length(value)) setup.PageWidth = *v, any = true;
        } else if (key == u"pageheight") {
            if (auto v = length(value)) setup.PageHeight = *v, any = true;
        } else if (key == u"orientation") {
            if (value.compare(u"Landscape", Qt::CaseInsensitive) == 0)
                setup.Landscape = true, any = true;
            else if (value.compare(u"Portrait", Qt::CaseInsensitive) == 0)
                setup.Landscape = false, any = true;
        } else if (key == u"marginleft") {
            // Assigns even when the length is refused, so a later bad MarginLeft resets one read
            // earlier to unset.
            if ((setup.MarginLeft = length(value))) any = true;
        } else if (key == u"margintop") {
            if ((setup.MarginTop = length(value))) any = true;
        } else if (key == u"marginright") {
            if ((setup.MarginRight = length(value))) any = true;
        } else if (key == u"marginbottom") {
            if ((setup.MarginBottom = length(value))) any = true;
        }
    }
    // Only text that yields at least one accepted field counts as a set-up.
    if (!any) return std::nullopt;
    if (setup.PageSize.compare(u"Custom", Qt::CaseInsensitive) == 0 && setup.PageWidth > 0 &&
        setup.PageHeight > 0) {
        const bool landscape = setup.Landscape.value_or(false);
        // In landscape the page's height is the width across: a 612 by 792 page turned on its side
        // needs left + right below 792.
        if (!setup.MarginsFit(landscape ? setup.PageHeight : setup.PageWidth,
                              landscape ? setup.PageWidth : setup.PageHeight)) {
            // The margins become given zeros, not unset ones.
            setup.MarginLeft = setup.MarginTop = setup.MarginRight = setup.MarginBottom = 0.0;
        }
    }
    return setup;
}

bool PrinterSetupText::MarginsFit(double width, double height) const {
    return MarginLeft.value_or(0) + MarginRight.value_or(0) < width &&
           MarginTop.value_or(0) + MarginBottom.value_or(0) < height;
}

QString PrinterSetupText::Text() const {
    QStringList fields;
    fields << QStringLiteral("PageSize=") + (PageSize.isEmpty() ? QStringLiteral("Letter") : PageSize);
    if (PageSize.compare(u"Custom", Qt::CaseInsensitive) == 0)
        fields << QStringLiteral("PageWidth=") + PlainNumberText(PageWidth)
               << QStringLiteral("PageHeight=") + PlainNumberText(PageHeight);
    fields << QStringLiteral("Orientation=") +
                  (Landscape.value_or(false) ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
    // Unset margins are written as 0, so the text always carries all four Margin fields.
    fields << QStringLiteral("MarginLeft=") + PlainNumberText(MarginLeft.value_or(0))
           << QStringLiteral("MarginTop=") + PlainNumberText(MarginTop.value_or(0))
           << QStringLiteral("MarginRight=") + PlainNumberText(MarginRight.value_or(0))
           << QStringLiteral("MarginBottom=") + PlainNumberText(MarginBottom.value_or(0));
    return fields.join(QLatin1Char(';'));
}

} // namespace kestrolane
