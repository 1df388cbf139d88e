// The printer set-up text: any text is read without harm; what was read survives its own text
// (written and read again, the same fields and the same text); every length read is finite and
// not below 0; and the margins of a custom page leave a printable area on it.
//
// Input: the text, read as UTF-8 (as the set-up file and the preferences hold it).

#include "fuzz_support.h"
#include "report/core/printer_setup_text.h"

#include <cmath>

using namespace kestrolane;

namespace {

bool Length(const std::optional<double>& value) {
    return !value || (std::isfinite(*value) && *value >= 0);
}

bool SameFields(const PrinterSetupText& a, const PrinterSetupText& b) {
    // Fields not given are written as their defaults: compare what the text makes of them.
    return a.PageSize == b.PageSize && a.PageWidth == b.PageWidth && a.PageHeight == b.PageHeight &&
           a.Landscape.value_or(false) == b.Landscape.value_or(false) &&
           a.MarginLeft.value_or(0) == b.MarginLeft.value_or(0) &&
           a.MarginTop.value_or(0) == b.MarginTop.value_or(0) &&
           a.MarginRight.value_or(0) == b.MarginRight.value_or(0) &&
           a.MarginBottom.value_or(0) == b.MarginBottom.value_or(0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzz::Bytes(data, size);
    const std::optional<PrinterSetupText> setup = PrinterSetupText::Parse(QString::fromUtf8(input));
    if (!setup) return 0;
    const PrinterSetupText& s = *setup;
    if (!std::isfinite(s.PageWidth) || s.PageWidth < 0 || !std::isfinite(s.PageHeight) || s.PageHeight < 0 ||
        !Length(s.MarginLeft) || !Length(s.MarginTop) || !Length(s.MarginRight) || !Length(s.MarginBottom))
        fuzz::Fail("a length read is negative or not finite", input);
    if (s.PageSize.compare(u"Custom", Qt::CaseInsensitive) == 0 && s.PageWidth > 0 && s.PageHeight > 0) {
        const bool landscape = s.Landscape.value_or(false);
        if (!s.MarginsFit(landscape ? s.PageHeight : s.PageWidth, landscape ? s.PageWidth : s.PageHeight))
            fuzz::Fail("the margins leave no printable area on the custom page", input, s.Text().toUtf8());
    }

    const QString text = s.Text();
    if (!text.contains(QStringLiteral("Margin")))
        fuzz::Fail("a written set-up holds no margin", text.toUtf8());
    const std::optional<PrinterSetupText> again = PrinterSetupText::Parse(text);
    if (!again) fuzz::Fail("a written set-up is not read", input, text.toUtf8());
    fuzz::Same("the set-up text changed on a second reading", text.toUtf8(), again->Text().toUtf8());
    // A named paper keeps its name; a page without one is written as Letter.
    PrinterSetupText expected = s;
    if (expected.PageSize.isEmpty()) expected.PageSize = QStringLiteral("Letter");
    if (expected.PageSize.compare(u"Custom", Qt::CaseInsensitive) != 0)
        expected.PageWidth = expected.PageHeight = 0;
    if (!SameFields(expected, *again))
        fuzz::Fail("the set-up's fields changed on a second reading", input, text.toUtf8());
    return 0;
}
