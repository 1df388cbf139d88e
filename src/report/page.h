#pragma once
// Page: the current sheet of one print job.
//
// It holds the job's drawing surface, the page size, four margins in inches, a header and a
// footer band, a body line cursor with page breaks and a list of text columns, and makes the
// items reports place in inches. Units: device units of the job's surface (72 per inch), from
// its top-left corner (of the layout, once FitLayout has scaled it); the printer's resolution
// is read afresh at each use; a value derived from inches is computed in double and truncated
// toward zero once.
//
// Life: printing (surface held, printer printing) -> ended (the printer's EndPrinting: drawing
// still acts, Print and NextPage do nothing) -> sent (the surface is gone: Print reached the last
// sheet of the range, or Finish ran). Finish draws the header and footer and sends the sheet;
// the report template calls it, and the destructor runs it as a fallback (never throwing).
//
// Failures: most operations report through the error record under "Page-..." labels and answer
// their default; the constructor shows a message instead. Geometry, Number and the font
// properties pass failures to their caller (a page whose surface is gone throws
// NilObjectException where a surface is needed).

#include "platform/drawing_surface.h"

#include <QString>
#include <memory>
#include <vector>

namespace kestrolane {

class Printer;
class PrintJob;
class pColumn;
class pCanvas;
class pGroupBoxClip;
class pText;

// The settings of one band. Height in inches; 0 leaves no band (its texts are still drawn).
struct HeaderFooter {
    QString TextCenter;
    QString TextRight;
    QString TextLeft;
    qint64 FontSize = 0;
    double Height = 0.0;
    QString FontName;
    bool FontBold = false;
    bool FontUnderline = false;
    bool FontItalic = false;
};

class Page {
public:
    Page(std::shared_ptr<PrintJob> job, qint64 pageHeight, qint64 pageWidth,
         std::shared_ptr<Printer> printer);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Geometry, device units (see the table in page.cpp).
    qint64 BodyLastLine() const;
    qint64 BodyFirstLine() const;
    qint64 FooterTop() const;
    qint64 FooterBottom() const;
    qint64 HeaderTop() const;
    qint64 HeaderBottom() const;
    qint64 BodyTop() const;
    qint64 BodyBottom() const;
    qint64 Number() const { return mPageNum; }
    // The page's drawing area, device units of its layout (see FitLayout).
    qint64 Width() const { return mWidth; }
    qint64 Height() const { return mHeight; }

    // Lays the page out for a design of widthInches x heightInches that draws within
    // drawnWidthInches x drawnHeightInches of it, from its top-left corner, but for a little that
    // may reach up to reachRightInches past the drawn width (0: nothing passes it). By the job's
    // printable area:
    // - as large as the design or larger: the page stays exactly as it is;
    // - smaller, but at least the drawn area, on a sheet whose right edge leaves room for the
    //   reach: the page is laid out on the printable area at full size (Width and Height answer
    //   it); its surface reaches the design's size, so what is drawn past the printable area goes
    //   into the margin rather than being cut at its edge;
    // - otherwise (smaller than the drawn area in either direction, or no room on the sheet for
    //   the reach): the page is laid out on exactly the design (its surface, Width and Height
    //   answer it) and each sheet goes out scaled down by the one factor that fits the design
    //   into the printable area, from its top-left corner: places, pens and type alike, through
    //   one transform of the device, so every word stands where the factor puts it, as large as
    //   the factor makes it.
    // Call it once, before any item is made.
    void FitLayout(double widthInches, double heightInches, double drawnWidthInches, double drawnHeightInches,
                   double reachRightInches);
    // The factor FitLayout chose (1: none).
    double LayoutScale() const { return layoutScale_; }

    bool FontBold() const;
    void FontBold(bool value);
    QString FontName() const;
    void FontName(const QString& value);
    qint64 FontSize() const;
    void FontSize(qint64 value);
    bool FontItalic() const;
    void FontItalic(bool value);
    bool FontUnderline() const;
    void FontUnderline(bool value);

    void DrawRight(const QString& text);
    void DrawCenter(const QString& text);
    void DrawLeft(const QString& text);
    void DrawColumn(qint64 index, const QString& text);
    void DrawColumnLine(qint64 index, qint64 penSize);
    void Erase();
    void NextPage();
    void NextLine(double lines);
    void Print();
    // End of the job for this page: header and footer, then the sheet goes out.
    void Finish();

    std::shared_ptr<pColumn> AddColumn(const QString& title, double x, double y, double width, double height,
                                       double pad);
    // Height before width, as designed.
    std::shared_ptr<pGroupBoxClip> AddBox(const QString& title, double x, double y, double height,
                                          double width, double pad);
    std::shared_ptr<pCanvas> AddCanvas(double x, double y, double width, double height);
    std::shared_ptr<pText> AddText(const QString& text, double x, double y);
    void RemoveColumn(qint64 index);

    // Whether the job's surface is still held (false once the sheet was sent).
    bool HasSurface() const { return g != nullptr; }
    // The page's drawing surface (null once sent).
    const std::shared_ptr<Graphics>& Surface() const { return g; }

    qint64 CurrentLine = 0; // baseline of the next body line; 0: not placed yet
    double Spacing = 1.0;
    HeaderFooter Header;
    HeaderFooter Footer;
    double LeftMargin = 1.0;
    double BottomMargin = 1.0;
    double TopMargin = 1.0;
    double RightMargin = 1.0;
    // Element 0 is an empty placeholder; the columns are 1 .. size() - 1.
    std::vector<std::shared_ptr<pColumn>> Column{nullptr};
    qint64 CurrentCol = 0; // kept for the caller

protected:
    qint64 LineHeight() const;
    bool ColumnExists(qint64 index) const;
    qint64 ColumnLeft(qint64 index) const;

private:
    double H() const;
    double V() const;
    Graphics& G() const;
    qint64 PrintAreaWidth() const;
    qint64 PrintAreaLeft() const;
    qint64 PrintAreaTop() const;
    qint64 PrintAreaHeight() const;
    qint64 PrintAreaRight() const;
    qint64 PrintAreaBottom() const;
    void Draw(const QString& text, qint64 x, qint64 width, bool condense);
    void DrawHeaderAndFooter();
    QString ReplaceConstants(const QString& text) const;
    void Release();

    std::shared_ptr<Graphics> g;
    std::shared_ptr<PrintJob> job_;
    std::shared_ptr<Printer> mPrinter;
    qint64 mPageNum = 1;
    qint64 mHeight = 0;
    qint64 mWidth = 0;
    double layoutScale_ = 1.0;
};

} // namespace kestrolane
