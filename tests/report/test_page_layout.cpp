// The page-layout library's geometry, read from recorded sheets at 72 units per inch.

#include "report/g_column.h"
#include "report/p_column.h"
#include "report/p_group_box_clip.h"
#include "report/page_items.h"
#include "report/text_drawing.h"
#include "report_fixture.h"

#include <QtTest>

using namespace kestrolane;
using namespace kestrolane::test;

namespace {
// Every page, column and item in these cases is set to this face, so the widths and ascents that
// widthOf and ascent measure are the ones the drawing code used.
const QString kFont = QStringLiteral("Liberation Sans");

// Reaches the page's protected measures.
class PageProbe : public Page {
public:
    using Page::ColumnExists;
    using Page::ColumnLeft;
    using Page::LineHeight;
    using Page::Page;
};

// A printing page on a recorded Letter sheet, with the Page's protected measures reachable.
struct RecordedJob {
    // The fake dialogs inside these seams hold both the page range handed to the job and the
    // record of every sheet sent, which sheets() reads back.
    Seams& seams;
    std::shared_ptr<Printer> printer = Printer::Create(kLetterNoMargins);
    std::shared_ptr<PageProbe> page;

    // The range is written into the dialogs before printing starts so the job picks up first and
    // last; kNoLastPage leaves the range open at the end.
    explicit RecordedJob(Seams& s, qint64 first = 1, qint64 last = PrintJob::kNoLastPage) : seams(s) {
        seams.dialogs().firstPage = first;
        seams.dialogs().lastPage = last;
        // StartPrinting marks the printer as printing; the probe takes the job's surface.
        std::shared_ptr<Page> started = printer->StartPrinting();
        auto job = platform::CurrentPrintDialogs().Open(printer->PlatformPrinter());
        // The probe is laid out on a 612-wide, 792-tall Letter sheet, as the expected numbers bear
        // out: a one-inch bottom margin gives a body bottom of 792 − 72 − 1 = 719, and a half-inch
        // right margin ends the print area at 612 − 36 = 576.
        page = std::make_shared<PageProbe>(job, 792, 612, printer);
        page->FontName(kFont);
        page->FontSize(10);
        started.reset(); // its own sheet goes to the first record, which no test reads
    }
    // Each inner vector is one sent sheet's drawing operations in the order they were recorded;
    // the last entry is the sheet most recently finished.
    const std::vector<std::vector<RecordedOp>>& sheets() const { return seams.dialogs().sheets->Sheets; }
};

// Builds a SurfaceState like the page's own so that its Font() yields the same font the surface
// draws with; QFontMetricsF then gives the ascent in the same 72-per-inch units.
double ascent(const QString& font, double size, bool bold = false) {
    SurfaceState s;
    s.TextFont = font;
    s.TextSize = size;
    s.Bold = bold;
    return QFontMetricsF(s.Font()).ascent();
}
// Same construction as ascent, returning the advance width that alignment arithmetic subtracts.
double widthOf(const QString& text, const QString& font, double size, bool bold = false) {
    SurfaceState s;
    s.TextFont = font;
    s.TextSize = size;
    s.Bold = bold;
    return QFontMetricsF(s.Font()).horizontalAdvance(text);
}
} // namespace

class TestPageLayout : public QObject {
    Q_OBJECT

private slots:
    // ---- Page ------------------------------------------------------------------------------------
    void bands_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("header");
        QTest::addColumn<double>("footer");
        QTest::addColumn<qint64>("headerBottom");
        QTest::addColumn<qint64>("bodyBottom");
        QTest::addColumn<qint64>("footerBottom");
        QTest::newRow("default margins, no bands")
            << 1.0 << 1.0 << 0.0 << 0.0 << qint64(72) << qint64(719) << qint64(719);
        QTest::newRow("half-inch bands")
            << 1.0 << 1.0 << 0.5 << 0.5 << qint64(108) << qint64(683) << qint64(719);
        QTest::newRow("narrow margins")
            << 0.5 << 0.75 << 0.25 << 0.0 << qint64(54) << qint64(737) << qint64(737);
    }
    void bands() {
        QFETCH(double, top);
        QFETCH(double, bottom);
        QFETCH(double, header);
        QFETCH(double, footer);
        QFETCH(qint64, headerBottom);
        QFETCH(qint64, bodyBottom);
        QFETCH(qint64, footerBottom);
        Seams seams;
        RecordedJob job(seams);
        Page& page = *job.page;
        page.TopMargin = top;
        page.BottomMargin = bottom;
        page.Header.Height = header;
        page.Footer.Height = footer;
        // The header starts at the top margin converted to units and truncated, e.g. 0.5 in → 36.
        QCOMPARE(page.HeaderTop(), qint64(72 * top));
        QCOMPARE(page.HeaderBottom(), headerBottom);
        // Each band begins one unit below the previous band's bottom, so body and footer never
        // share a row.
        QCOMPARE(page.BodyTop(), headerBottom + 1);
        QCOMPARE(page.BodyBottom(), bodyBottom);
        QCOMPARE(page.FooterTop(), bodyBottom + 1);
        QCOMPARE(page.FooterBottom(), footerBottom);
        // The last usable body baseline sits 3 units above the body's bottom edge.
        QCOMPARE(page.BodyLastLine(), bodyBottom - 3);
        // The page's line height is the body font's ascent plus 3, rounded to the nearest unit.
        QCOMPARE(job.page->LineHeight(), qint64(std::lround(ascent(kFont, 10) + 3)));
        // The cursor's first baseline is one full line below the body top, so the first line's
        // ascent stays inside the body.
        QCOMPARE(page.BodyFirstLine(), page.BodyTop() + job.page->LineHeight());
    }

    void bodyCursorAndPlacement() {
        Seams seams;
        RecordedJob job(seams);
        PageProbe& page = *job.page;
        page.LeftMargin = 1.0;
        page.RightMargin = 0.5; // print area 72 .. 576
        // Captured before any drawing; the Draw calls must leave the cursor here, which the next
        // check proves.
        const qint64 first = page.BodyFirstLine();
        page.DrawLeft(QStringLiteral("left"));
        page.DrawLeft(QStringLiteral("again"));
        QCOMPARE(page.CurrentLine, first); // drawing does not move the cursor
        const qint64 lh = page.LineHeight();
        // The cursor advances by the line height times the factor, truncated: with a line height
        // of 12, 1.5 lines move it 18.
        page.NextLine(1.5);
        QCOMPARE(page.CurrentLine, first + qint64(lh * 1.5));
        // A zero factor leaves the cursor where it is.
        page.NextLine(0);
        QCOMPARE(page.CurrentLine, first + qint64(lh * 1.5));
        page.DrawCenter(QStringLiteral("centre"));
        page.DrawRight(QStringLiteral("right"));
        page.Finish();
        const auto& ops = job.sheets().back();
        QCOMPARE(findText(ops, "left")->a, QPointF(72, first));
        QCOMPARE(findText(ops, "again")->a, QPointF(72, first));
        const qint64 second = first + qint64(lh * 1.5);
        const qint64 wc = qint64(widthOf("centre", kFont, 10));
        // Centring uses the 504-wide print area (72..576): x = 72 + 252 − wc/2, where the half
        // width is integer division of the truncated width.
        QCOMPARE(findText(ops, "centre")->a, QPointF(72 + 504 / 2 - wc / 2, second));
        // The right-aligned text ends 2 inside the print area's right edge.
        QCOMPARE(findText(ops, "right")->a, QPointF(qint64(576 - widthOf("right", kFont, 10) - 2), second));
        // An empty label list means nothing reported an error while a surface existed.
        QVERIFY(seams.labels.isEmpty());
    }

    void headerAndFooterPerSheet() {
        Seams seams;
        RecordedJob job(seams);
        Page& page = *job.page;
        page.Header.FontName = kFont;
        page.Header.FontSize = 12;
        page.Header.FontBold = true;
        // The *PageNumber* token is replaced by the sheet number; the footer's lower-case
        // *pagenumber* shows the match ignores case.
        page.Header.TextLeft = QStringLiteral("Sheet *PageNumber*");
        page.Header.TextCenter = QStringLiteral("Centre");
        page.Footer.FontName = kFont;
        page.Footer.FontSize = 8;
        page.Footer.TextRight = QStringLiteral("page *pagenumber* end");
        page.DrawLeft(QStringLiteral("body"));
        page.Print();
        // Sending the sheet and starting the next one draws both bands on the new sheet, then
        // restores the body font and resets the cursor, as the checks below require.
        page.NextPage();
        QCOMPARE(page.Number(), qint64(2));
        QCOMPARE(page.CurrentLine, page.BodyFirstLine());
        QCOMPARE(page.FontSize(), qint64(10)); // the body font is back after the bands
        QVERIFY(!page.FontBold());
        page.Finish();
        // After Finish the page holds no surface, which the later drawing-after-finish case relies
        // on.
        QVERIFY(!page.HasSurface());
        QCOMPARE(job.sheets().size(), size_t(2));
        const auto& one = job.sheets()[0];
        const auto& two = job.sheets()[1];
        // The header band's top is the 1 in top margin, so its baseline is 72 plus the bold
        // 12-point ascent, truncated.
        const double headerBaseline = qint64(72 + ascent(kFont, 12, true));
        QCOMPARE(findText(one, "Sheet 1")->a, QPointF(72, headerBaseline));
        QVERIFY(findText(one, "Sheet 1")->state.Bold);
        QVERIFY(findText(two, "Sheet 2"));
        const qint64 wc = qint64(widthOf("Centre", kFont, 12, true));
        // With default one-inch side margins the print area is 612 − 144 = 468 wide, so centred
        // text starts at 72 + 234 − wc/2.
        QCOMPARE(findText(one, "Centre")->a.x(), double(72 + 468 / 2 - wc / 2)); // the print area's middle
        const RecordedOp* footer = findText(two, "page 2 end");
        QVERIFY(footer);
        // The footer band has no height here, so its text baseline lands 3 above the footer bottom
        // of 719.
        QCOMPARE(footer->a.y(), double(719 - 3));
        // Right-aligned footer text ends 2 units inside the 540 right edge of the print area.
        QCOMPARE(footer->a.x(), double(qint64(540 - widthOf("page 2 end", kFont, 8) - 2)));
        QVERIFY(findText(one, "body"));
        QVERIFY(!findText(two, "body")); // the next sheet starts fresh
    }

    // Each row gives a page range and the sheet numbers whose headers must appear; sheets outside
    // the range are never sent.
    void pageBreaksAndRange_data() {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("all sheets") << qint64(1) << PrintJob::kNoLastPage << QStringList{"1", "2", "3"};
        QTest::newRow("sheets 2 to 3") << qint64(2) << qint64(3) << QStringList{"2", "3"};
        QTest::newRow("sheet 2 only") << qint64(2) << qint64(2) << QStringList{"2"};
    }
    void pageBreaksAndRange() {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(QStringList, headers);
        Seams seams;
        RecordedJob job(seams, first, last);
        PageProbe& page = *job.page;
        page.Header.TextLeft = QStringLiteral("Sheet *PageNumber*");
        // Baselines that fit one sheet: the span from first to last body line divided by the line
        // height, plus one for the first line itself. Drawing twice that plus five lines fills two
        // sheets and spills onto a third.
        const qint64 perSheet = (page.BodyLastLine() - page.BodyFirstLine()) / page.LineHeight() + 1;
        for (int n = 1; n <= int(perSheet * 2 + 5); ++n) {
            page.DrawLeft(QStringLiteral("Line %1").arg(n));
            // Automatic page breaks come from moving the cursor past the body's last line, not
            // from drawing.
            page.NextLine(1);
        }
        page.Finish();
        QStringList seen;
        for (const auto& sheet : job.sheets())
            for (const RecordedOp& op : textsOf(sheet))
                if (op.text.startsWith(QLatin1String("Sheet "))) seen << op.text.mid(6);
        QCOMPARE(seen, headers);
        // Only a range ending at sheet 2 runs out while the loop is still drawing the third
        // sheet's lines.
        if (last == 2) {
            // After the last sheet of the range drawing does nothing, and moving the cursor,
            // which measures the gone surface, is reported.
            QVERIFY(!page.HasSurface());
            QVERIFY(!seams.labels.isEmpty());
            // Filtering to Page-NextLine must return the whole list, so every report came from
            // cursor moves and none from drawing.
            QCOMPARE(seams.labels.filter(QStringLiteral("Page-NextLine")), seams.labels);
        }
    }

    void columns() {
        Seams seams;
        RecordedJob job(seams);
        PageProbe& page = *job.page;
        // Arguments are in inches: x 0.5 → 36, y 1 → 72, width 1.5 → 108, height 3.25 → 234, pad 0
        // in this call.
        auto c1 = page.AddColumn(QStringLiteral("A"), 0.5, 1.0, 1.5, 3.25, 0);
        auto c2 = page.AddColumn(QStringLiteral("B"), 0, 0, 2.0, 1, 0.125);
        auto c3 = page.AddColumn(QStringLiteral("C"), 0, 0, 1.0, 1, 0);
        QCOMPARE(c1->X, qint64(36));
        QCOMPARE(c1->Y, qint64(72));
        QCOMPARE(c1->Width, qint64(108));
        QCOMPARE(c1->Height, qint64(234));
        // A pad of 0.125 in converts to 9 units.
        QCOMPARE(c2->Pad, qint64(9));
        // Columns are numbered from 1, so slot 0 stays empty and three columns make four entries.
        QCOMPARE(page.Column.size(), size_t(4));
        QCOMPARE(page.Column[1], c1);
        QVERIFY(!page.ColumnExists(0) && page.ColumnExists(3) && !page.ColumnExists(4));
        // Column lefts are computed from the left margin and the widths of earlier columns, not
        // from each column's own X: column 1 starts at 72 though its X is 36, and column 3 at 72 +
        // 108 + 144.
        QCOMPARE(page.ColumnLeft(1), qint64(72));
        QCOMPARE(page.ColumnLeft(3), qint64(72 + 108 + 144));
        // An index that far past the columns returns 0 and records a Page-ColumnLeft label.
        QCOMPARE(page.ColumnLeft(9), qint64(0)); // beyond the last column plus one: reported
        QCOMPARE(seams.labels, QStringList{"Page-ColumnLeft"});
        c2->TextAlign = 2;
        // Alignment 2 puts the text's end at the column's right edge less its pad and 2 more: 72 +
        // 108 + 144 − 9 − width − 2, truncated.
        page.DrawColumn(2, QStringLiteral("r"));
        c3->TextAlign = 3;
        // Any alignment value other than the known ones places the text at x 0.
        page.DrawColumn(3, QStringLiteral("zero"));
        // A column number with no column draws nothing and, unlike ColumnLeft, reports nothing.
        page.DrawColumn(7, QStringLiteral("none"));
        // The recorded rule must be vertical at x 180, the right edge of column 1 (72 + 108), and
        // carry a pen of 2.
        page.DrawColumnLine(1, 2);
        // Removing a column shifts later ones down a slot, so c3 becomes column 2 and its left
        // drops to 72 + 108.
        page.RemoveColumn(2);
        QCOMPARE(page.Column[2], c3);
        QCOMPARE(page.ColumnLeft(2), qint64(72 + 108));
        page.Finish();
        const auto& ops = job.sheets().back();
        // Positions were fixed when drawn, so column 2's 144 width still counts even though it was
        // removed before the sheet was sent.
        QCOMPARE(findText(ops, "r")->a.x(), double(qint64(72 + 108 + 144 - 9 - widthOf("r", kFont, 10) - 2)));
        QCOMPARE(findText(ops, "zero")->a.x(), 0.0);
        QVERIFY(!findText(ops, "none"));
        bool rule = false;
        for (const RecordedOp& op : ops)
            if (op.kind == RecordedOp::Line && op.a.x() == 180 && op.b.x() == 180 && op.state.Pen() == 2)
                rule = true;
        QVERIFY(rule);
        QCOMPARE(seams.labels, QStringList{"Page-ColumnLeft"}); // a missing column reported nothing
    }

    // Once the sheet is sent, DrawLeft and NextPage return quietly, while DrawCenter and NextLine,
    // which need the surface's measures, each report under their own label.
    void sentPageDrawsNothingAndReportsWhatNeedsTheSurface() {
        Seams seams;
        RecordedJob job(seams);
        Page& page = *job.page;
        page.Finish();
        page.DrawLeft(QStringLiteral("late"));
        page.NextPage();
        QVERIFY(seams.labels.isEmpty());
        page.DrawCenter(QStringLiteral("late"));
        page.NextLine(1);
        QCOMPARE(seams.labels, (QStringList{"Page-DrawCenter", "Page-NextLine"}));
        // The reported error type is read from the shared error-reporting properties after the two
        // reports.
        QCOMPARE(ErrorReportingProperties::ErrorReport_ErrorType(), QStringLiteral("NilObjectException"));
        page.Finish(); // a second finish sends nothing more
        // Only the sheet sent by the first Finish is recorded.
        QCOMPARE(job.sheets().size(), size_t(1));
    }

    // ---- Printed column ----------------------------------------------------------------------------
    void printedColumn() {
        Seams seams;
        RecordedJob job(seams);
        // A column at 1 in by 2 in, 300 units wide, 3 in tall, with a 10-unit pad, so its X is 72
        // and Y is 144.
        auto column = job.page->AddColumn(QStringLiteral("Title"), 1, 2, 300.0 / 72, 3, 10.0 / 72);
        column->TextFont = kFont;
        column->TextSize = 12;
        // The depth is zero until a title or text is drawn.
        QCOMPARE(column->CurrentDepth(), 0.0);
        column->DrawTitle();
        const qint64 th = qint64(ascent(kFont, 12) + 4);
        // Title depth adds up the title height (truncated ascent plus 4), the 3 down to the rule,
        // 1 for the rule and the 10 pad, e.g. an ascent of 11 gives 15 + 3 + 1 + 10 = 29.
        QCOMPARE(column->TitleDepth, th + 3 + 1 + 10);
        column->TextSize = 9;
        column->TextAlign = 1;
        column->DrawText(QStringLiteral("mid"));
        // The column's line height is the ascent plus 4, rounded, unlike the page's plus 3.
        const qint64 lh = std::lround(ascent(kFont, 9) + 4);
        // The first draw leaves the cursor one line height below the body top, where that line's
        // baseline went.
        QCOMPARE(column->CurrentLine, lh);
        column->NextLine(0.5);
        // Half a line is added with truncation, so lh / 2 in integer division.
        QCOMPARE(column->CurrentLine, lh + lh / 2);
        column->TextAlign = 2;
        column->DrawText(QStringLiteral("end"));
        // The depth in inches counts the title block and the body cursor together, divided by 72.
        QCOMPARE(column->CurrentDepth(), double(column->TitleDepth + column->CurrentLine) / 72);
        job.page->Finish();
        const auto& ops = job.sheets().back();
        // The title's baseline is the column's Y plus the title height, at its left edge with no
        // pad.
        QCOMPARE(findText(ops, "Title")->a, QPointF(72, 144 + th));
        bool rule = false;
        for (const RecordedOp& op : ops)
            if (op.kind == RecordedOp::Line && op.a == QPointF(72, 144 + th + 3) &&
                op.b == QPointF(372, 144 + th + 3))
                rule = true;
        QVERIFY(rule);
        const double bodyTop = 144 + column->TitleDepth;
        // The pad narrows the body to 280 starting at x 82, so centred text starts at 82 + 140 −
        // width/2, truncated.
        QCOMPARE(findText(ops, "mid")->a,
                 QPointF(qint64(82 + 140 - widthOf("mid", kFont, 9) / 2), bodyTop + lh));
        // Right alignment ends the text at 82 + 280 less 2.
        QCOMPARE(findText(ops, "end")->a.x(), double(qint64(82 + 280 - widthOf("end", kFont, 9) - 2)));
    }

    void printedColumnWithoutTitleOrSurface() {
        Seams seams;
        RecordedJob job(seams);
        auto column = job.page->AddColumn(QString(), 1, 1, 2, 2, 4.0 / 72);
        column->TextFont = kFont;
        column->DrawTitle();
        // With no title the depth is just the 4-unit pad, and the rule sits 3 below the column top
        // at y 75.
        QCOMPARE(column->TitleDepth, qint64(4));
        job.page->Finish();
        bool rule = false;
        for (const RecordedOp& op : job.sheets().back())
            if (op.kind == RecordedOp::Line && op.a.y() == 72 + 3) rule = true;
        QVERIFY(rule);

        // A column built with no page and no surface reports Clip and then DrawText when asked to
        // draw, and draws nothing.
        pColumn orphan(QStringLiteral("T"), ItemRect{10, 10, 100, 100}, 0, nullptr, nullptr);
        orphan.DrawText(QStringLiteral("x"));
        QCOMPARE(seams.labels, (QStringList{"pColumn-Clip", "pColumn-DrawText"}));
    }

    // ---- Text and picture items ------------------------------------------------------------------
    void textItem_data() {
        QTest::addColumn<qint64>("align");
        // Expected x per alignment: 0 draws from X, 1 centres on X, 2 ends at X, and any other
        // value draws at x 0.
        QTest::addColumn<int>("expected"); // -1 left, 0 centre, 1 right of X, 2 at 0
        QTest::newRow("left") << qint64(0) << -1;
        QTest::newRow("centre") << qint64(1) << 0;
        QTest::newRow("right") << qint64(2) << 1;
        QTest::newRow("other") << qint64(3) << 2;
    }
    void textItem() {
        QFETCH(qint64, align);
        QFETCH(int, expected);
        Seams seams;
        RecordedJob job(seams);
        job.page->LeftMargin = 2; // margins do not move items
        // Item positions are absolute inches from the sheet's corner: 0.5 in → 36, unaffected by
        // the 2 in left margin.
        auto text = job.page->AddText(QStringLiteral("Pump curve"), 0.5, 0.5);
        QCOMPARE(text->X, qint64(36));
        QCOMPARE(text->Y, qint64(36));
        text->TextFont = kFont;
        text->TextSize = 14;
        text->TextAlign = align;
        text->Xinches(1.5);
        QCOMPARE(text->X, qint64(108));
        // Inches convert to units by truncation: 0.999 × 72 = 71.93 becomes 71, and reading back
        // gives 71/72 in.
        text->Xinches(0.999);
        QCOMPARE(text->X, qint64(71));
        QCOMPARE(text->Xinches(), 71.0 / 72);
        const qint64 w = text->TextWidth();
        QCOMPARE(w, qint64(widthOf("Pump curve", kFont, 14)));
        QCOMPARE(text->TextWidthInches(), double(w) / 72);
        text->Draw();
        job.page->Finish();
        // For the centred row the start is 71 − w/2 truncated, e.g. a width of 69 gives 36.
        const double x = expected == -1  ? 71
                         : expected == 0 ? qint64(71 - w / 2.0)
                         : expected == 1 ? 71 - w
                                         : 0;
        QCOMPARE(findText(job.sheets().back(), "Pump curve")->a, QPointF(x, 36));
    }

    // The canvas draws in picture units five times finer than page units, with no raster behind
    // them, and replays its recorded vectors divided by 5 when drawn.
    void pictureAreaReplaysVectorsAtItsScale() {
        Seams seams;
        RecordedJob job(seams);
        // 5.33 in is 383.76 units, truncated to 383; the other sizes convert exactly (4 in → 288).
        auto canvas = job.page->AddCanvas(1, 2, 4, 5.33);
        QCOMPARE(canvas->Width, qint64(288));
        QCOMPARE(canvas->Height, qint64(383));
        QCOMPARE(canvas->g->Width(), 288 * 5); // picture units, no raster behind them
        QCOMPARE(canvas->g->Height(), 383 * 5);
        canvas->Pensize(2);
        // Pen widths scale by the same factor of 5, so a page pen of 2 is 10 picture units.
        QCOMPARE(canvas->g->PenWidth, 10);
        canvas->g->DrawLine(0, 0, 500, 250);
        canvas->g->TextFont = kFont;
        canvas->g->TextSize = 45;
        canvas->g->DrawString(QStringLiteral("axis"), 100, 100);
        std::unique_ptr<Graphics> inner = canvas->g->Clip(50, 50, 100, 100);
        inner->FillRect(0, 0, 500, 500); // cut to its clip
        // The canvas is placed where it stands at Draw time, so this move to x 36 takes all
        // recorded vectors with it.
        canvas->Xinches(0.5);            // moving before Draw moves the picture
        canvas->Draw();
        job.page->Finish();
        const auto& ops = job.sheets().back();
        // Exactly three operations are sent: the line, the text and the clipped fill.
        QCOMPARE(ops.size(), size_t(3));
        QCOMPARE(ops[0].a, QPointF(36, 144));
        // Picture coordinates are divided by 5 and offset by the canvas origin: (500, 250) → (100,
        // 50) → (136, 194).
        QCOMPARE(ops[0].b, QPointF(136, 194));
        QCOMPARE(ops[0].state.Pen(), 2);
        QCOMPARE(ops[1].a, QPointF(56, 164));
        // Type scales with the picture too: 45 picture units are 9 points.
        QCOMPARE(ops[1].state.TextSize, 9.0);
        // The inner clip at (50, 50, 100, 100) becomes (10, 10, 20, 20) offset to (46, 154); the
        // 500-square fill is cut to it.
        QCOMPARE(ops[2].clip, QRectF(46, 154, 20, 20));
        // Everything the canvas replays is clipped to its own 288 × 383 rectangle.
        QCOMPARE(ops[0].clip, QRectF(36, 144, 288, 383));
    }

    // A page designed on 8 x 10.5 in that draws within 7.75 x 10.5 in: the delivered printable
    // area or a larger one leaves it as it is; one at least 7.75 x 10.5 in keeps it at full size,
    // its surface reaching the design's 8 in so that what passes the area is not cut; a smaller
    // one lays it out on exactly 8 x 10.5 in and sends its sheet to be drawn scaled by one factor,
    // places, type and pens alike.
    void fitLayoutScalesOnlyASmallerArea_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QSizeF>("area"); // the printable area, points
        QTest::addColumn<double>("scale");
        // Builds a printer setup string of key=value pairs separated by semicolons, with one
        // margin on all four sides.
        const auto setup = [](const char* paper, const char* orientation, int margin) {
            return QStringLiteral("PageSize=%1;Orientation=%2;MarginLeft=%3;MarginTop=%3;MarginRight=%3;"
                                  "MarginBottom=%3")
                .arg(QLatin1String(paper), QLatin1String(orientation))
                .arg(margin);
        };
        QTest::newRow("Letter, no margins") << setup("Letter", "Portrait", 0) << QSizeF(612, 792) << 1.0;
        QTest::newRow("Letter, delivered margins")
            << setup("Letter", "Portrait", 18) << QSizeF(576, 756) << 1.0;
        QTest::newRow("A4, delivered margins") << setup("A4", "Portrait", 18) << QSizeF(559, 806) << 1.0;
        QTest::newRow("A4, 10 pt") << setup("A4", "Portrait", 10) << QSizeF(575, 822) << 1.0;
        QTest::newRow("Letter, 24 pt, short of the height")
            << setup("Letter", "Portrait", 24) << QSizeF(564, 744) << 564.0 / 576;
        QTest::newRow("Letter, 72 pt") << setup("Letter", "Portrait", 72) << QSizeF(468, 648) << 468.0 / 576;
        QTest::newRow("A4, 36 pt") << setup("A4", "Portrait", 36) << QSizeF(523, 770) << 523.0 / 576;
        QTest::newRow("A4 landscape, 72 pt, for an upright page")
            << setup("A4", "Landscape", 72) << QSizeF(698, 451) << 451.0 / 756;
    }
    void fitLayoutScalesOnlyASmallerArea() {
        QFETCH(QString, setup);
        QFETCH(QSizeF, area);
        QFETCH(double, scale);
        Seams seams;
        // The global printer is replaced for each row and reset at the end so no row sees
        // another's setup.
        Globals::myPrinter = Printer::Create(setup);
        const std::shared_ptr<Page> page = Globals::myPrinter->StartPrinting();
        QVERIFY(page);
        QCOMPARE(QSizeF(page->Width(), page->Height()), area);
        // Design of 8 × 10.5 in (576 × 756) drawing within 7.75 × 10.5 in (558 × 756), with
        // nothing reaching past the drawn width.
        page->FitLayout(8.0, 10.5, 7.75, 10.5, 0.0);
        // The tolerance absorbs rounding of the printable area to whole points.
        QVERIFY2(qAbs(page->LayoutScale() - scale) < 0.003, qPrintable(QString::number(page->LayoutScale())));
        // The page answers the area it is laid out in: the printable area itself, or exactly the
        // one asked for, which the scale fits inside the printable area. Unscaled, its surface
        // reaches at least the design.
        const QSizeF laidOut = scale == 1.0 ? area : QSizeF(576, 756);
        QCOMPARE(QSizeF(page->Width(), page->Height()), laidOut);
        // One unit of slack allows for the truncated area sizes in the rows.
        QVERIFY(laidOut.width() * scale <= area.width() + 1 && laidOut.height() * scale <= area.height() + 1);
        // The surface is at least the design's 576 × 756 even when the printable area is smaller
        // and left unscaled.
        const QSizeF surface = laidOut.expandedTo(QSizeF(576, 756));
        QCOMPARE(QSizeF(page->Surface()->Width(), page->Surface()->Height()), surface);
        auto text = page->AddText(QStringLiteral("Pump curve"), 0.5, 1.0);
        text->TextFont = kFont;
        text->TextSize = 10;
        text->Draw();
        // A number that passes a printable area narrower than the design is drawn whole.
        auto far = page->AddText(QStringLiteral("160"), 7.75, 1.5);
        far->TextFont = kFont;
        far->TextSize = 10;
        far->Draw();
        auto canvas = page->AddCanvas(1, 2, 4, 5);
        canvas->Pensize(2);
        canvas->g->DrawLine(0, 0, 500, 250);
        canvas->Draw();
        page->Finish();
        // The sheet as laid out, sent with the scale the device draws all of it at.
        const RecordingSheets::Record& record = *seams.dialogs().sheets;
        QCOMPARE(record.Scales.size(), record.Sheets.size());
        QCOMPARE(record.Scales.back(), page->LayoutScale());
        const auto& ops = record.Sheets.back();
        const RecordedOp* drawn = findText(ops, QStringLiteral("Pump curve"));
        QVERIFY(drawn);
        // Recorded operations stay in layout units, 0.5 in → 36 and 1 in → 72, and the type keeps
        // its 10 points; the scale travels with the sheet in Scales.
        QCOMPARE(drawn->a, QPointF(36, 72));
        QCOMPARE(drawn->state.TextSize, 10.0);
        const RecordedOp* number = findText(ops, QStringLiteral("160"));
        QVERIFY(number);
        // The number placed at 7.75 in runs past a narrower printable area, but its clip ends at
        // the surface's edge, so it is not cut.
        QCOMPARE(number->clip.right(), surface.width());
        const RecordedOp& line = ops.back();
        QCOMPARE(line.kind, RecordedOp::Line);
        QCOMPARE(line.a.x(), 72.0);
        // The canvas line ends at 144 + 250/5 = 194, again unscaled in the record.
        QCOMPARE(line.b.y(), 144.0 + 50);
        QCOMPARE(line.state.Pen(), 2);
        Globals::myPrinter.reset();
    }

    // A design that draws a little past its drawn width keeps full size on an area between the
    // drawn width and the design's only where the sheet's right edge holds that reach; otherwise
    // it is scaled as a smaller area is, so the reach lands on the paper.
    void fitLayoutKeepsFullSizeOnlyWhereTheSheetHoldsTheReach_data() {
        QTest::addColumn<QString>("setup");
        // Reach past the 558-unit drawn width, in points, converted to inches for FitLayout.
        QTest::addColumn<double>("reach"); // points past the drawn width
        // The paper's right edge measured from the printable area's left: A4's 595 less a 36 left
        // margin gives 559.
        QTest::addColumn<qint64>("paperRight");
        QTest::addColumn<double>("scale");
        const auto setup = [](const char* paper, int left, int right) {
            return QStringLiteral(
                       "PageSize=%1;Orientation=Portrait;MarginLeft=%2;MarginTop=18;MarginRight=%3;"
                       "MarginBottom=18")
                .arg(QLatin1String(paper))
                .arg(left)
                .arg(right);
        };
        QTest::newRow("A4, 36 pt left, 0 right, nothing past")
            << setup("A4", 36, 0) << 0.0 << qint64(559) << 1.0;
        QTest::newRow("A4, 36 pt left, 0 right, 12.5 pt past")
            << setup("A4", 36, 0) << 12.5 << qint64(559) << 559.0 / 576;
        QTest::newRow("A4, delivered margins, 12.5 pt past")
            << setup("A4", 18, 18) << 12.5 << qint64(577) << 1.0;
        QTest::newRow("Letter, 48 pt left, 0 right, 12.5 pt past")
            << setup("Letter", 48, 0) << 12.5 << qint64(564) << 564.0 / 576;
        QTest::newRow("Letter, 40 pt left, 0 right, 12.5 pt past")
            << setup("Letter", 40, 0) << 12.5 << qint64(572) << 1.0;
    }
    void fitLayoutKeepsFullSizeOnlyWhereTheSheetHoldsTheReach() {
        QFETCH(QString, setup);
        QFETCH(double, reach);
        QFETCH(qint64, paperRight);
        QFETCH(double, scale);
        Seams seams;
        Globals::myPrinter = Printer::Create(setup);
        QCOMPARE(Globals::myPrinter->PaperRight(), paperRight);
        const std::shared_ptr<Page> page = Globals::myPrinter->StartPrinting();
        QVERIFY(page);
        QVERIFY(page->Width() >= 558 && page->Width() < 576); // between the drawn width and the design's
        page->FitLayout(8.0, 10.5, 7.75, 10.5, reach / 72);
        QVERIFY2(qAbs(page->LayoutScale() - scale) < 0.003, qPrintable(QString::number(page->LayoutScale())));
        // What reaches past the drawn width, as the sheet goes out, ends on the paper.
        QVERIFY((558 + reach) * page->LayoutScale() <= double(paperRight));
        auto far = page->AddText(QStringLiteral("1000"), 7.75, 1.5);
        far->TextFont = kFont;
        far->TextSize = 9;
        far->Draw();
        page->Finish();
        const RecordingSheets::Record& record = *seams.dialogs().sheets;
        QCOMPARE(record.Scales.back(), page->LayoutScale());
        const RecordedOp* number = findText(record.Sheets.back(), QStringLiteral("1000"));
        QVERIFY(number);
        QCOMPARE(number->clip.right(), 576.0); // the surface reaches the design either way
        Globals::myPrinter.reset();
    }

    // ---- Bordered box ------------------------------------------------------------------------------
    void borderedBox_data() {
        QTest::addColumn<qint64>("align");
        QTest::addColumn<QString>("title");
        QTest::newRow("left") << qint64(0) << QStringLiteral("Minimum pump");
        QTest::newRow("right") << qint64(2) << QStringLiteral("Minimum pump");
        QTest::newRow("empty title") << qint64(0) << QString();
        QTest::newRow("other") << qint64(3) << QStringLiteral("T");
    }
    void borderedBox() {
        QFETCH(qint64, align);
        QFETCH(QString, title);
        Seams seams;
        RecordedJob job(seams);
        // The fourth argument gives the height and the fifth the width here, all in inches: 50, 60
        // at the corner, 300 × 200 with a 5 pad.
        auto box = job.page->AddBox(title, 50.0 / 72, 60.0 / 72, 200.0 / 72, 300.0 / 72, 5.0 / 72);
        QCOMPARE(box->Width, qint64(300));
        QCOMPARE(box->Height, qint64(200));
        QCOMPARE(box->Pad, qint64(5));
        box->TextFont = kFont;
        box->TextSize = 10;
        box->TextAlign = align;
        box->Draw();
        std::shared_ptr<Graphics> inside = box->Clip();
        QVERIFY(inside);
        inside->DrawLine(0, 0, 1000, 0);
        job.page->Finish();
        SurfaceState s;
        s.TextFont = kFont;
        s.TextSize = 10;
        const qint64 tw = qint64(QFontMetricsF(s.Font()).horizontalAdvance(title));
        // The edge drop uses the font's full height, not its ascent.
        const qint64 th = qint64(QFontMetricsF(s.Font()).height());
        // The title's offset from the box's left: 4 when left-aligned, width less title width less
        // pad when right-aligned, 0 for any other value.
        const qint64 left = align == 0 ? 4 : align == 2 ? 300 - tw - 5 : 0;
        std::vector<RecordedOp> lines;
        for (const RecordedOp& op : job.sheets().back())
            if (op.kind == RecordedOp::Line) lines.push_back(op);
        // Six lines: two top segments around the title, the right, bottom and left edges, and the
        // line drawn through the inner clip.
        QCOMPARE(lines.size(), size_t(6));
        // The top edge is broken 3 units before and after the title.
        QCOMPARE(lines[0].a, QPointF(50, 60 + th));
        QCOMPARE(lines[0].b, QPointF(50 + left - 3, 60 + th));
        QCOMPARE(lines[1].a, QPointF(50 + left + tw + 3, 60 + th));
        // Edges end at width or height less one, so the box covers x 50..349 and y 60..259.
        QCOMPARE(lines[1].b, QPointF(50 + 299, 60 + th));
        QCOMPARE(lines[2].b, QPointF(349, 60 + 199));
        QCOMPARE(lines[3].b, QPointF(50, 259));
        QCOMPARE(lines[4].b, QPointF(50, 60 + th));
        // The inner clip is the box less the pad on each side and less the title height at the
        // top: 290 wide and 200 − 10 − th tall.
        QCOMPARE(lines[5].clip, QRectF(55, 60 + th + 5, 290, 200 - 10 - th));
        // An empty title draws no text, yet the top edge still breaks with a 6-unit gap.
        if (!title.isEmpty()) QCOMPARE(findText(job.sheets().back(), title)->a, QPointF(50 + left, 60 + th));
    }

    // ---- Picture column ----------------------------------------------------------------------------
    void pictureColumnSubColumns() {
        Seams seams;
        RecordingSurface target(800, 800);
        // The picture column draws straight onto a recorded surface with no page, at 100, 100, 300
        // wide and 500 tall.
        gColumn column(ItemRect{100, 100, 300, 500}, &target.Surface());
        column.Pad = 5;
        column.Title = QStringLiteral("Calculations");
        column.TextFont = kFont;
        column.TextSize = 12;
        column.DrawTitle();
        const qint64 th = qint64(ascent(kFont, 12) + 4);
        // Same title arithmetic as the printed column: title height, 3, 1 and the 5 pad.
        QCOMPARE(column.TitleDepth, th + 3 + 1 + 5);
        column.TextSize = 9;
        column.ColumnWidth = 200;
        for (int sub = 0; sub < 3; ++sub) {
            // Each NextColumn moves the sub-column's left by the previous width and sets the new
            // width: 0/200, then 200/50, then 250/50.
            if (sub > 0) column.NextColumn(50);
            column.TextAlign = sub == 0 ? 0 : sub == 1 ? 2 : 1;
            for (int row = 0; row < 3; ++row) {
                column.DrawText(QStringLiteral("v%1%2").arg(sub).arg(row));
                column.NextLine(1.0);
            }
        }
        QCOMPARE(column.ColumnLeft, qint64(250));
        QCOMPARE(column.ColumnWidth, qint64(50));
        const qint64 lh = column.LineHeight();
        // Three drawn rows and three NextLine calls leave each sub-column's cursor four lines
        // down; MaxDepth keeps the deepest one.
        QCOMPARE(column.MaxDepth, column.TitleDepth + 4 * lh);
        const auto& ops = target.Recorder().Ops;
        const RecordedOp* rule = nullptr;
        for (const RecordedOp& op : ops)
            if (op.kind == RecordedOp::Line) rule = &op;
        QCOMPARE(rule->a, QPointF(100, 100 + th + 3));
        QCOMPARE(rule->b, QPointF(400, 100 + th + 3));
        const double bodyTop = 100 + column.TitleDepth;
        const RecordedOp* right = findText(ops, "v10");
        // Sub-column 1 (200..250 from the padded left of 105) right-aligns v10 at 105 + 250 −
        // width − 2, truncated, on the first baseline.
        QCOMPARE(right->a, QPointF(105 + qint64(200 + 50 - widthOf("v10", kFont, 9) - 2), bodyTop + lh));
        // Text is clipped to the padded body below the title: 290 wide and 500 − TitleDepth − 5
        // tall.
        QCOMPARE(right->clip, QRectF(105, bodyTop, 290, 500 - column.TitleDepth - 5));
        // The centred v21 in sub-column 2 starts at 105 + 250 + 25 − width/2, truncated.
        QCOMPARE(findText(ops, "v21")->a.x(), 105.0 + qint64(250 + 25 - widthOf("v21", kFont, 9) / 2));
        QVERIFY(seams.labels.isEmpty());
    }

    // A text wraps at the width it is given (clear of a column that overlaps this one, or into
    // an empty one beside it), in the printed column and the picture column alike; a picture
    // column's text wraps within its own sub-column.
    void columnsWrapAtTheWidthGiven() {
        Seams seams;
        RecordedJob job(seams);
        const QString text = QStringLiteral("Check valve, gate valve and union at the pump tank outlet");
        // A 115-unit printed column with no pad, set in 7 point so the sentence wraps.
        auto printed = job.page->AddColumn(QStringLiteral("T"), 1, 1, 115.0 / 72, 3, 0);
        printed->TextFont = kFont;
        printed->TextSize = 7;
        // At the column's own width the sentence takes 2 lines; a 60 width takes 4; 400, wider
        // than the column, fits it on 1.
        QCOMPARE(printed->BodyLines(text), qint64(2));
        QCOMPARE(printed->BodyLines(text, 60), qint64(4));
        QCOMPARE(printed->BodyLines(text, 400), qint64(1));
        printed->DrawText(text, 60);
        job.page->Finish();
        int lines = 0;
        for (const RecordedOp& op : job.sheets().back())
            if (op.kind == RecordedOp::Text && op.text != QLatin1String("T")) {
                ++lines;
                // Every wrapped line, apart from the title, must measure within the 60 given.
                QVERIFY2(widthOf(op.text, kFont, 7) <= 60, qPrintable(op.text));
            }
        QCOMPARE(lines, 4);

        RecordingSurface target(800, 800);
        gColumn picture(ItemRect{0, 0, 300, 500}, &target.Surface());
        picture.TextFont = kFont;
        picture.TextSize = 12;
        picture.DrawTitle();
        picture.ColumnWidth = 200;
        // Wrapping uses the current sub-column's 200 width, not the column's 300.
        picture.DrawText(text); // in its 200-pixel sub-column, not the column's 300
        picture.NextLine(1);
        picture.NextColumn(50);
        // The explicit width overrides the 50-wide sub-column: 2 lines at 50, 1 at 100.
        QCOMPARE(picture.BodyLines(QStringLiteral("Class 200 PE"), 50), qint64(2));
        QCOMPARE(picture.BodyLines(QStringLiteral("Class 200 PE"), 100), qint64(1));
        picture.DrawText(QStringLiteral("Class 200 PE"), 100);
        QStringList drawn;
        for (const RecordedOp& op : target.Recorder().Ops)
            if (op.kind == RecordedOp::Text) {
                drawn << op.text;
                // Lines at x 0 are the first sub-column's left-aligned lines, which must fit its
                // 200 width.
                if (op.a.x() == 0) QVERIFY2(widthOf(op.text, kFont, 12) <= 200, qPrintable(op.text));
            }
        QCOMPARE(drawn.size(), 3);
        // Joining the two wrapped lines with a space must give back the whole sentence, so
        // wrapping breaks only at spaces and drops nothing.
        QCOMPARE(drawn.mid(0, 2).join(QLatin1Char(' ')), text);
        QCOMPARE(drawn.last(), QStringLiteral("Class 200 PE"));
        QVERIFY(seams.labels.isEmpty());
    }

    void shortenedToLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("maxLines");
        // A cap of 0 means no limit, so the no-cap row gets all 4 lines at width 60 and no
        // ellipsis.
        QTest::addColumn<int>("lines"); // lines of the answer
        QTest::addColumn<bool>("shortened");
        const QString addon = QStringLiteral("Check valve, gate valve and union at the pump tank outlet");
        QTest::newRow("fits its lines") << addon << 120.0 << 2 << 2 << false;
        QTest::newRow("one line of two") << addon << 120.0 << 1 << 1 << true;
        QTest::newRow("two lines of four") << addon << 60.0 << 2 << 2 << true;
        QTest::newRow("a long word broken")
            << QStringLiteral("Polyethylene-pressure-pipe-class-200") << 40.0 << 2 << 2 << true;
        QTest::newRow("no cap") << addon << 60.0 << 0 << 4 << false;
    }
    void shortenedToLines() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, maxLines);
        QFETCH(int, lines);
        QFETCH(bool, shortened);
        RecordingSurface target(400, 400);
        Graphics& g = target.Surface();
        g.TextFont = kFont;
        g.TextSize = 7;
        // When text is cut the result ends with an ellipsis, U+2026, as the check below requires.
        const QString cut = ShortenedToLines(g, text, width, maxLines);
        // Drawn at the same width it takes the lines it was cut to, each within the width.
        const QStringList drawn = WrappedLines(g, cut, width, false);
        QCOMPARE(drawn.size(), lines);
        for (const QString& line : drawn)
            QVERIFY2(g.StringWidth(line) <= width, qPrintable(line));
        QCOMPARE(cut.endsWith(QChar(0x2026)), shortened);
        if (!shortened) QCOMPARE(cut, text);
        // What it keeps is the text's beginning.
        QString kept = drawn.join(QString()), whole = text;
        // The ellipsis and spaces are dropped before comparing because wrapping may break at a
        // space or inside a long word.
        kept.remove(QChar(0x2026)).remove(QLatin1Char(' '));
        whole.remove(QLatin1Char(' '));
        QVERIFY2(whole.startsWith(kept), qPrintable(kept));
    }

    void pictureColumnEdges() {
        Seams seams;
        RecordingSurface target(400, 400);
        gColumn early(ItemRect{0, 0, 100, 100}, &target.Surface());
        // Moving the cursor before anything is drawn leaves both the cursor and MaxDepth at zero.
        early.NextLine(1);
        QCOMPARE(early.CurrentLine, qint64(0));
        QCOMPARE(early.MaxDepth, qint64(0));
        // The recorded rule is the last operation, 3 below the column top, and with no title and
        // no pad the depth stays 0.
        early.DrawTitle(); // empty title: only the rule, at 3
        QCOMPARE(target.Recorder().Ops.back().a.y(), 3.0);
        QCOMPARE(early.TitleDepth, qint64(0));

        // Without a surface the constructor reports right away, yet ColumnWidth still takes the
        // rectangle's 100.
        gColumn orphan(ItemRect{0, 0, 100, 100}, nullptr);
        QCOMPARE(orphan.ColumnWidth, qint64(100));
        orphan.DrawText(QStringLiteral("x"));
        // Drawing on the orphan reports Clip before DrawText, after the constructor's report.
        QCOMPARE(seams.labels, (QStringList{"gColumn-Constructor", "gColumn-Clip", "gColumn-DrawText"}));
    }
};

// QTEST_MAIN supplies main and runs each private slot, feeding every row a matching _data slot
// adds.
QTEST_MAIN(TestPageLayout)
#include "test_page_layout.moc"
