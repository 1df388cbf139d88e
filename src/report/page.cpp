/*
 * Drives a print job page by page: text is drawn at CurrentLine on the job's surface, inside
 * margins and header, body and footer bands given in inches and turned into device units by H()
 * and V(), the printer's resolutions. NextLine moves down the body and, past its last line, prints
 * the page (header and footer, then the job's next sheet or its end) and starts the next one on a
 * cleared surface. The column, box, canvas and text factories give items that share the page's
 * surface and printer; only columns are kept in Column, for the column methods. Finish, or the
 * destructor when Finish was not called, draws the last header and footer and releases the job,
 * after which drawing calls return or report.
 */
#include "report/page.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "platform/print_job.h"
#include "report/p_column.h"
#include "report/p_group_box_clip.h"
#include "report/page_items.h"
#include "report/printer.h"
#include "report/text_drawing.h"

#include <algorithm>

namespace kestrolane {

using ErrorReportingProperties::Guard;
using ErrorReportingProperties::GuardOr;

Page::Page(std::shared_ptr<PrintJob> job, qint64 pageHeight, qint64 pageWidth,
           std::shared_ptr<Printer> printer) {
    // This constructor reports with a message, not the error report, and hands the page on.
    try {
        // On a null job g stays empty, so the drawing methods that check g return without drawing.
        if (!job) throw NilObjectException(QStringLiteral("The print job has no drawing surface"));
        job_ = std::move(job);
        // The page draws on the job's surface itself; every item made by the factories shares it.
        g = job_->Surface();
        mHeight = pageHeight;
        mWidth = pageWidth;
        mPrinter = std::move(printer);
    } catch (const std::exception& error) {
        Globals::DisplayMessage(QStringLiteral("An error occured in section Page-Constructor"),
                                QString::fromUtf8(error.what()), QStringLiteral("OK"), QString(), QString(),
                                2, nullptr);
    }
}

Page::~Page() {
    // The fallback end of a page nobody finished; nothing may leave a destructor.
    try {
        // After Finish or Release g is empty, so a finished page is not finished twice.
        if (g) Finish();
    } catch (...) {
    }
}

// ---- Units and surface -------------------------------------------------------------------------

double Page::H() const {
    if (!mPrinter) throw NilObjectException(QStringLiteral("The page has no printer"));
    return static_cast<double>(mPrinter->HorizontalResolution());
}

double Page::V() const {
    if (!mPrinter) throw NilObjectException(QStringLiteral("The page has no printer"));
    return static_cast<double>(mPrinter->VerticalResolution());
}

Graphics& Page::G() const {
    if (!g) throw NilObjectException(QStringLiteral("The page has no drawing surface"));
    return *g;
}

void Page::FitLayout(double widthInches, double heightInches, double drawnWidthInches,
                     double drawnHeightInches, double reachRightInches) {
    Guard(QStringLiteral("Page-FitLayout"), [&] {
        // Without a surface or job there is nothing to scale.
        if (!g || !job_) return;
        const double width = static_cast<double>(g->Width()), height = static_cast<double>(g->Height());
        const double layoutWidth = H() * widthInches, layoutHeight = V() * heightInches;
        // The surface holds the whole layout: no change.
        if (width >= layoutWidth && height >= layoutHeight) return;
        // What reaches past the drawn width lands past the printable area on a narrow one: only
        // a sheet wide enough to hold it keeps the page at full size, or it is cut at the paper's
        // edge.
        const bool reachOnSheet =
            static_cast<double>(Deref(mPrinter).PaperRight()) >= H() * (drawnWidthInches + reachRightInches);
        // The printable area holds what is drawn, only not the layout's full margins.
        if (width >= H() * drawnWidthInches && height >= V() * drawnHeightInches && reachOnSheet) {
            // Full size on the printable area; the little drawn past it goes into the margin
            // rather than being cut at its edge.
            job_->ScaleSheets(static_cast<int>(std::max(width, layoutWidth)),
                              static_cast<int>(std::max(height, layoutHeight)), 1.0);
            return;
        }
        // Example: a 4800 by 6000 surface and an 8.5 by 11 inch layout at 600 (5100 by 6600) give
        // min(0.941, 0.909) = 0.909.
        const double scale = std::min(width / layoutWidth, height / layoutHeight);
        // Written negated so that a NaN scale, from a zero layout size, also returns here.
        if (!(scale > 0)) return; // a senseless size draws unscaled
        layoutScale_ = scale;
        // From here the print-area geometry is computed from the layout's size, not from the
        // smaller surface.
        mWidth = ToInteger(layoutWidth);
        mHeight = ToInteger(layoutHeight);
        // The job's surface (g) takes the layout's size; the output draws each sheet through one
        // transform, so text stands where, and is as large as, the scale makes it.
        job_->ScaleSheets(static_cast<int>(mWidth), static_cast<int>(mHeight), scale);
    });
}

// ---- Geometry ----------------------------------------------------------------------------------

qint64 Page::PrintAreaLeft() const {
    // The margin counts from the paper's edge; the printer's offset moves it to surface
    // coordinates. Example: 0.5 inch at 600 with an offset of 100 gives 200.
    return ToInteger(H() * LeftMargin - static_cast<double>(mPrinter->LeftOffset()));
}

qint64 Page::PrintAreaTop() const {
    return ToInteger(V() * TopMargin - static_cast<double>(mPrinter->TopOffset()));
}

qint64 Page::PrintAreaWidth() const {
    // The width is the page width less both margins; the offset is not subtracted, as it only
    // shifts the area.
    return ToInteger(static_cast<double>(mWidth) - H() * LeftMargin - H() * RightMargin);
}

qint64 Page::PrintAreaHeight() const {
    return ToInteger(static_cast<double>(mHeight) - V() * TopMargin - V() * BottomMargin);
}

qint64 Page::PrintAreaRight() const {
    return PrintAreaLeft() + PrintAreaWidth();
}

qint64 Page::PrintAreaBottom() const {
    return PrintAreaTop() + PrintAreaHeight();
}

qint64 Page::HeaderTop() const {
    return PrintAreaTop();
}

qint64 Page::HeaderBottom() const {
    // Header.Height is in inches below the print area's top.
    return ToInteger(V() * Header.Height + static_cast<double>(PrintAreaTop()));
}

qint64 Page::BodyTop() const {
    // The body starts one unit below the header band.
    return HeaderBottom() + 1;
}

qint64 Page::BodyBottom() const {
    // The body ends one unit above the footer band, whose height is also in inches.
    return ToInteger(static_cast<double>(PrintAreaTop() + PrintAreaHeight()) - V() * Footer.Height - 1);
}

qint64 Page::FooterTop() const {
    return BodyBottom() + 1;
}

qint64 Page::FooterBottom() const {
    // The last unit of the print area.
    return PrintAreaTop() + PrintAreaHeight() - 1;
}

qint64 Page::LineHeight() const {
    // Page lines are ascent + 3 apart, times Spacing; columns use ascent + 4.
    return RoundToInteger((G().TextAscent() + 3) * Spacing);
}

qint64 Page::BodyFirstLine() const {
    // A baseline one line down, so the first line's ascent stays inside the body.
    return BodyTop() + LineHeight();
}

qint64 Page::BodyLastLine() const {
    // The last baseline keeps 3 units above the body's bottom for descenders.
    return BodyBottom() - 3;
}

// ---- Font properties ---------------------------------------------------------------------------

bool Page::FontBold() const {
    return G().Bold;
}
void Page::FontBold(bool value) {
    G().Bold = value;
}
QString Page::FontName() const {
    return G().TextFont;
}
void Page::FontName(const QString& value) {
    G().TextFont = value;
}
qint64 Page::FontSize() const {
    // The surface holds a float size; it is rounded to a whole number here.
    return ToInteger(G().TextSize);
}
void Page::FontSize(qint64 value) {
    G().TextSize = static_cast<double>(value);
}
bool Page::FontItalic() const {
    return G().Italic;
}
void Page::FontItalic(bool value) {
    G().Italic = value;
}
bool Page::FontUnderline() const {
    return G().Underline;
}
void Page::FontUnderline(bool value) {
    G().Underline = value;
}

// ---- Text --------------------------------------------------------------------------------------

void Page::Draw(const QString& text, qint64 x, qint64 width, bool condense) {
    Guard(QStringLiteral("Page-Draw"), [&] {
        if (!g) return;
        // The first drawing on a page starts at the body's first line.
        if (CurrentLine == 0) CurrentLine = BodyFirstLine();
        DrawWrappedString(*g, text, static_cast<double>(x), static_cast<double>(CurrentLine),
                          static_cast<double>(width), condense);
    });
}

void Page::DrawLeft(const QString& text) {
    // Wraps at the print area's width from its left edge.
    Guard(QStringLiteral("Page-DrawLeft"), [&] { Draw(text, PrintAreaLeft(), PrintAreaWidth(), true); });
}

void Page::DrawCenter(const QString& text) {
    Guard(QStringLiteral("Page-DrawCenter"), [&] {
        const qint64 w = ToInteger(G().StringWidth(text));
        // Example: area left 200, width 4000, text 600 wide: x = 200 + 2000 - 300 = 1900, wrapping
        // at 4200 - 1900 = 2300.
        const qint64 x = PrintAreaLeft() + PrintAreaWidth() / 2 - w / 2;
        Draw(text, x, PrintAreaRight() - x, true);
    });
}

void Page::DrawRight(const QString& text) {
    Guard(QStringLiteral("Page-Right"), [&] {
        // The text ends 2 units left of the print area's right edge.
        const qint64 x = ToInteger(static_cast<double>(PrintAreaRight()) - G().StringWidth(text) - 2);
        Draw(text, x, PrintAreaRight() - x, true);
    });
}

// ---- Columns -----------------------------------------------------------------------------------

bool Page::ColumnExists(qint64 index) const {
    // Valid indices run from 1 to size - 1; slot 0 is never a column for ColumnExists and the
    // methods that use it.
    return GuardOr(false, QStringLiteral("Page-ColumnExists"),
                   [&] { return index >= 1 && index < static_cast<qint64>(Column.size()); });
}

qint64 Page::ColumnLeft(qint64 index) const {
    return GuardOr<qint64>(0, QStringLiteral("Page-ColumnLeft"), [&] {
        if (index - 1 >= static_cast<qint64>(Column.size()))
            throw OutOfBoundsException(QStringLiteral("No column %1").arg(index - 1));
        qint64 left = PrintAreaLeft();
        // The left edge is the print area's left plus the widths of columns 1 to index - 1: widths
        // 1000 and 800 put column 3 at left + 1800.
        for (qint64 n = 1; n <= index - 1; ++n) {
            if (!Column[n]) throw NilObjectException(QStringLiteral("Column %1 is empty").arg(n));
            left += Column[n]->Width;
        }
        return left;
    });
}

void Page::RemoveColumn(qint64 index) {
    Guard(QStringLiteral("Page-RemoveColumn"), [&] {
        // Erasing shifts every later column down one index.
        if (ColumnExists(index)) Column.erase(Column.begin() + index);
    });
}

void Page::DrawColumn(qint64 index, const QString& text) {
    Guard(QStringLiteral("Page-DrawColumn"), [&] {
        if (!ColumnExists(index)) return;
        const pColumn& column = *Column[index];
        const qint64 left = ColumnLeft(index) + column.Pad;
        const qint64 right = ColumnLeft(index) + column.Width - column.Pad;
        qint64 x = 0;
        switch (column.TextAlign) {
        case 0:
            x = left;
            break;
        case 1:
            // Centred between the column's pads, measured in the page surface's current font.
            x = left + (right - left) / 2 - ToInteger(G().StringWidth(text)) / 2;
            break;
        case 2:
            x = ToInteger(static_cast<double>(right) - G().StringWidth(text) - 2);
            break;
        default:
            x = 0;
            break;
        }
        // The wrap width is the column's Width less both pads.
        Draw(text, x, right - left, true);
    });
}

void Page::DrawColumnLine(qint64 index, qint64 penSize) {
    Guard(QStringLiteral("Page-DrawColumnLine"), [&] {
        // Unlike ColumnExists, index 0 passes this check.
        if (index < 0 || index >= static_cast<qint64>(Column.size()) || !Column[index])
            throw OutOfBoundsException(QStringLiteral("No column %1").arg(index));
        // The rule stands at the column's right edge.
        const double x = static_cast<double>(ColumnLeft(index) + Column[index]->Width);
        Graphics& s = G();
        s.PenWidth = static_cast<int>(std::clamp<qint64>(penSize, 0, 10000));
        s.PenHeight = s.PenWidth;
        // The rule runs down the body, from the first line to the last.
        s.DrawLine(x, static_cast<double>(BodyFirstLine()), x, static_cast<double>(BodyLastLine()));
    });
}

// ---- Header, footer and paging -----------------------------------------------------------------

QString Page::ReplaceConstants(const QString& text) const {
    return GuardOr(QString(), QStringLiteral("Page-ReplaceConstants"), [&] {
        QString result = text;
        // Case is ignored: "Page *pagenumber*" on page 3 becomes "Page 3".
        return result.replace(QStringLiteral("*PageNumber*"), PlainNumberText(mPageNum), Qt::CaseInsensitive);
    });
}

void Page::DrawHeaderAndFooter() {
    Guard(QStringLiteral("Page-DrawHeaderandFooter"), [&] {
        if (!g) return;
        // The bands draw with their own fonts and lines; the body's line and font are saved so
        // that drawing goes on unchanged afterwards.
        const qint64 savedLine = CurrentLine;
        const QString savedFont = FontName();
        const qint64 savedSize = FontSize();
        const bool savedBold = FontBold(), savedItalic = FontItalic(), savedUnderline = FontUnderline();
        auto apply = [this](const HeaderFooter& band) {
            FontName(band.FontName);
            FontSize(band.FontSize);
            FontBold(band.FontBold);
            FontItalic(band.FontItalic);
            FontUnderline(band.FontUnderline);
        };
        apply(Header);
        // The header text's top touches the top of the print area.
        CurrentLine = ToInteger(static_cast<double>(HeaderTop()) + G().TextAscent());
        DrawLeft(ReplaceConstants(Header.TextLeft));
        DrawCenter(ReplaceConstants(Header.TextCenter));
        DrawRight(ReplaceConstants(Header.TextRight));
        apply(Footer);
        // The footer's baseline sits 3 units above the print area's bottom.
        CurrentLine = FooterBottom() - 3;
        DrawLeft(ReplaceConstants(Footer.TextLeft));
        DrawCenter(ReplaceConstants(Footer.TextCenter));
        DrawRight(ReplaceConstants(Footer.TextRight));
        CurrentLine = savedLine;
        if (g) {
            FontName(savedFont);
            FontSize(savedSize);
            FontBold(savedBold);
            FontItalic(savedItalic);
            FontUnderline(savedUnderline);
        }
    });
}

void Page::NextLine(double lines) {
    Guard(QStringLiteral("Page-NextLine"), [&] {
        const qint64 next =
            ToInteger(static_cast<double>(CurrentLine) + static_cast<double>(LineHeight()) * lines);
        // When the next line would pass the last body line, the page is printed and the next
        // starts at its first line; the requested step is not carried over.
        if (next <= BodyLastLine()) {
            CurrentLine = next;
            return;
        }
        Print();
        NextPage();
    });
}

void Page::Release() {
    // The page drops its surface before the job releases its own.
    g.reset();
    if (job_) job_->Release();
    job_.reset();
}

void Page::Print() {
    Guard(QStringLiteral("Page-Print"), [&] {
        // Outside a running print nothing is sent.
        if (!mPrinter || !mPrinter->isPrinting()) return;
        G(); // a sent page cannot print again
        DrawHeaderAndFooter();
        // Before FirstPage the sheet is not advanced: NextPage erases it and the next page draws
        // on the same sheet.
        if (mPageNum >= job_->LastPage()) {
            // The chosen sheets are complete: the job ends and the page draws nothing more.
            Release();
        } else if (mPageNum >= job_->FirstPage()) {
            job_->NextPage();
        }
    });
}

void Page::NextPage() {
    Guard(QStringLiteral("Page-NextPage"), [&] {
        // After Release g is empty, so page numbers and lines stop changing.
        if (!mPrinter || !mPrinter->isPrinting() || !g) return;
        Erase();
        ++mPageNum;
        CurrentLine = BodyFirstLine();
    });
}

void Page::Erase() {
    Guard(QStringLiteral("Page-Erase"), [&] {
        Graphics& s = G();
        // The job clears the whole surface, header and footer included.
        job_->ClearRect(0, 0, s.Width(), s.Height());
    });
}

void Page::Finish() {
    Guard(QStringLiteral("Page-Destructor"), [&] {
        // A released page has nothing left to finish.
        if (!g) return;
        DrawHeaderAndFooter();
        Release();
    });
}

// ---- Item factories ----------------------------------------------------------------------------

std::shared_ptr<pColumn> Page::AddColumn(const QString& title, double x, double y, double width,
                                         double height, double pad) {
    return GuardOr<std::shared_ptr<pColumn>>(nullptr, QStringLiteral("Page-AddColumn"), [&] {
        // x and width convert by the horizontal resolution, y and height by the vertical one.
        const ItemRect rect{ToInteger(H() * x), ToInteger(V() * y), ToInteger(H() * width),
                            ToInteger(V() * height)};
        // The column joins Column at index size - 1, so the column methods address it by that
        // index.
        auto column = std::make_shared<pColumn>(title, rect, ToInteger(H() * pad), g, mPrinter);
        Column.push_back(column);
        return column;
    });
}

// Height comes before width here; ItemRect takes them by name.
std::shared_ptr<pGroupBoxClip> Page::AddBox(const QString& title, double x, double y, double height,
                                            double width, double pad) {
    return GuardOr<std::shared_ptr<pGroupBoxClip>>(nullptr, QStringLiteral("Page-AddBox"), [&] {
        const ItemRect rect{ToInteger(H() * x), ToInteger(V() * y), ToInteger(H() * width),
                            ToInteger(V() * height)};
        // Boxes are not kept by the page; the caller holds the only reference.
        auto box = std::make_shared<pGroupBoxClip>(title, rect, g, mPrinter);
        // Pad is set after construction, in horizontal units for all four sides.
        box->Pad = ToInteger(H() * pad);
        return box;
    });
}

std::shared_ptr<pCanvas> Page::AddCanvas(double x, double y, double width, double height) {
    return GuardOr<std::shared_ptr<pCanvas>>(nullptr, QStringLiteral("Page-AddCanvas"), [&] {
        const ItemRect rect{ToInteger(H() * x), ToInteger(V() * y), ToInteger(H() * width),
                            ToInteger(V() * height)};
        return std::make_shared<pCanvas>(rect, g, mPrinter);
    });
}

std::shared_ptr<pText> Page::AddText(const QString& text, double x, double y) {
    return GuardOr<std::shared_ptr<pText>>(nullptr, QStringLiteral("Page-AddText"), [&] {
        // Only a position is converted; the text item gets no size.
        return std::make_shared<pText>(text, ToInteger(H() * x), ToInteger(V() * y), g, mPrinter);
    });
}

} // namespace kestrolane
