// The printed chart report and pump-curve sheet on recorded sheets: the arrangement of each
// orientation, mode, valve and unit system (titles, value blocks and their stacking, chart,
// legend rows and swatches, pump descriptions, logo); the chart without pumps and with a pump
// the catalogue lacks; an unknown project type; a cancelled dialog; a print range that ends
// before the report; the screen chart put back after printing. One end-to-end print of each
// report to PDF, read with pdftotext -bbox, with a PNG of each page (pdftoppm) in the artifacts;
// the value blocks on the delivered Letter set-up under long class names and add-on labels, and
// there too many pumps' descriptions and a long name line; the pump-curve sheet's line of pumps
// and second name beside its logo; both reports on A4 at full size, and with margins wider than
// the delivered ones as the delivered page scaled by one factor; the chart's last x-axis number
// whole on the paper where a narrow right margin leaves no room for it past the printable area.
// Registered once more under full hinting (fonts_hintfull.conf), which the printed layout must
// not follow.

#include "../common/failing_calls.h"
#include "../pumpchart/chart_fixture.h"
#include "pumpchart/core/chart_scale.h"
#include "pumpchart/core/pump_selection.h"
#include "report/chart_report.h"
#include "report/core/report_blocks.h"
#include "report/core/report_texts.h"
#include "report/page.h"
#include "report/pump_curve_report.h"
#include "report_fixture.h"

#include <QDir>
#include <QMenu>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QTextEdit>

using namespace kestrolane;
using chartfixture::kSample;

namespace {

const QString kLetterLandscape = QStringLiteral(
    "PageSize=Letter;Orientation=Landscape;MarginLeft=0;MarginTop=0;MarginRight=0;MarginBottom=0");
// The delivered page set-up: Letter with 18-point margins.
QString deliveredSetup(bool landscape) {
    return QStringLiteral(
               "PageSize=Letter;Orientation=%1;MarginLeft=18;MarginTop=18;MarginRight=18;MarginBottom=18")
        .arg(landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
}
const QColor kBlue(0x00, 0x0D, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);

using Ops = std::vector<RecordedOp>;

const RecordedOp* textOp(const Ops& ops, const QString& text, double x = -1) {
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::Text && op.text == text && (x < 0 || qAbs(op.a.x() - x) < 0.5)) return &op;
    return nullptr;
}
int countText(const Ops& ops, const QString& text) {
    int n = 0;
    for (const RecordedOp& op : ops)
        n += op.kind == RecordedOp::Text && op.text == text;
    return n;
}
// The white fill that begins a canvas picture, by its box on the page.
bool hasWhiteBox(const Ops& ops, const QRectF& box) {
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::FillRect && op.state.ForeColor == QColor(Qt::white) &&
            qAbs(op.rect.x() - box.x()) < 0.5 && qAbs(op.rect.y() - box.y()) < 0.5 &&
            qAbs(op.rect.width() - box.width()) < 0.5 && qAbs(op.rect.height() - box.height()) < 0.5)
            return true;
    return false;
}
bool allFinite(const Ops& ops) {
    for (const RecordedOp& op : ops)
        for (double v : {op.a.x(), op.a.y(), op.b.x(), op.b.y(), op.rect.x(), op.rect.y(), op.rect.width(),
                         op.rect.height()})
            if (!std::isfinite(v)) return false;
    return true;
}

// A chart report whose page goes out before its body is drawn: a print range that ends first.
class RangeEndedChartReport : public GraphPrint {
public:
    using GraphPrint::GraphPrint;

protected:
    void DefineMargins() override {
        GraphPrint::DefineMargins();
        myPage->Print();
    }
};
class RangeEndedCurveReport : public CurvePrint {
public:
    using CurvePrint::CurvePrint;

protected:
    void DefineMargins() override {
        CurvePrint::DefineMargins();
        myPage->Print();
    }
};

struct Word {
    QString text;
    QRectF box;
};
QList<Word> pdfWords(const QString& pdf, int* pages) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    run.waitForFinished(60000);
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    *pages = static_cast<int>(html.count(QStringLiteral("<page ")));
    QList<Word> words;
    static const QRegularExpression tag(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}
const Word* word(const QList<Word>& words, const QString& text) {
    for (const Word& w : words)
        if (w.text == text) return &w;
    return nullptr;
}
// The first word off the printable area, or of mine over another word of the page, described;
// empty when there is none.
QString wordFault(const QList<Word>& words, const QRectF& printable, const QList<Word>& mine) {
    for (const Word& w : words)
        if (!printable.contains(w.box)) return QStringLiteral("\"%1\" off the printable area").arg(w.text);
    for (const Word& m : mine)
        for (const Word& w : words) {
            const QRectF both = m.box.intersected(w.box);
            if (m.box != w.box && both.width() >= 0.5 && both.height() >= 0.5)
                return QStringLiteral("\"%1\" over \"%2\"").arg(m.text, w.text);
        }
    return QString();
}
// Words on a common baseline joined into lines, top to bottom.
struct Line {
    QString text;
    QRectF box;
};
QList<Line> linesOf(QList<Word> words) {
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return qAbs(a.box.bottom() - b.box.bottom()) > 0.5 ? a.box.bottom() < b.box.bottom()
                                                           : a.box.left() < b.box.left();
    });
    QList<Line> lines;
    for (const Word& w : words) {
        if (!lines.isEmpty() && qAbs(lines.last().box.bottom() - w.box.bottom()) <= 0.5) {
            lines.last().text += QLatin1Char(' ') + w.text;
            lines.last().box |= w.box;
        } else {
            lines.append({w.text, w.box});
        }
    }
    return lines;
}
// The logo among a recorded page's pictures: the one about as wide as it is high (the head-axis
// title is a tall strip).
const RecordedOp* logoOf(const Ops& ops) {
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::Picture && op.rect.width() > 20 &&
            qAbs(op.rect.width() - op.rect.height()) < 4)
            return &op;
    return nullptr;
}
// A page set-up of that paper and orientation with equal margins (points).
QString setupWithMargins(const QString& paper, bool landscape, int margin) {
    return QStringLiteral(
               "PageSize=%1;Orientation=%2;MarginLeft=%3;MarginTop=%3;MarginRight=%3;MarginBottom=%3")
        .arg(paper, landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"))
        .arg(margin);
}
// The first word of the value blocks not printed as often as the blocks hold it (texts in
// skipped, shortened on purpose, left out); empty when every one is.
QString missingBlockWord(const QList<Word>& words, const SystemType& s, bool pressurized, qint64 unit,
                         const QStringList& skipped = {}) {
    QMap<QString, int> printed, expected;
    for (const Word& w : words)
        ++printed[w.text];
    for (const ValueBlock& block :
         {ParametersBlock(s, pressurized, unit), CalculationsBlock(s, pressurized, unit),
          FrictionBlock(s, pressurized, unit), VolumeBlock(s, pressurized, unit),
          PumpSizeBlock(s, pressurized, unit)})
        for (const QStringList& texts : {QStringList{block.Title}, block.Labels, block.Values, block.Units})
            for (const QString& text : texts)
                if (!skipped.contains(text))
                    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        ++expected[part];
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (printed.value(it.key()) < it.value())
            return QStringLiteral("\"%1\" printed %2 of %3 times")
                .arg(it.key())
                .arg(printed.value(it.key()))
                .arg(it.value());
    return QString();
}
// The shared printer's printable area and its sheet, in points on the sheet.
QRectF printableArea() {
    return Globals::myPrinter->PlatformPrinter().pageLayout().paintRect(QPageLayout::Point);
}
QRectF sheetArea() {
    return Globals::myPrinter->PlatformPrinter().pageLayout().fullRect(QPageLayout::Point);
}
bool isNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[0-9.,]+$"));
    return number.match(text).hasMatch();
}
// The first word off the printable area, described; empty when there is none. The reports keep
// within 7.75 in across (the narrower of Letter's and A4's printable widths), all but the chart's
// last x-axis number, centred on the chart's right edge: one number may pass the printable area's
// right by at most 9 points, still on the sheet.
QString wordOffTheArea(const QList<Word>& words, const QRectF& printable, const QRectF& sheet) {
    int numbersPast = 0;
    for (const Word& w : words) {
        if (printable.contains(w.box)) continue;
        const QRectF widened = printable.adjusted(0, 0, 9, 0);
        if (isNumber(w.text) && ++numbersPast == 1 && widened.contains(w.box) && sheet.contains(w.box))
            continue;
        return QStringLiteral("\"%1\" off the printable area (%2, %3 to %4, %5)")
            .arg(w.text)
            .arg(w.box.left())
            .arg(w.box.top())
            .arg(w.box.right())
            .arg(w.box.bottom());
    }
    return QString();
}
// The first word printed at a height other than the same word's on the reference page,
// described; empty when there is none. Texts printed as often on both pages are compared,
// occurrence by occurrence from the shortest; compared counts the words.
QString heightFault(const QList<Word>& words, const QList<Word>& reference, int* compared) {
    QMap<QString, QList<double>> heights, referenceHeights;
    for (const Word& w : words)
        heights[w.text] << w.box.height();
    for (const Word& w : reference)
        referenceHeights[w.text] << w.box.height();
    *compared = 0;
    for (auto it = referenceHeights.begin(); it != referenceHeights.end(); ++it) {
        QList<double> mine = heights.value(it.key());
        if (mine.size() != it->size()) continue;
        std::sort(mine.begin(), mine.end());
        std::sort(it->begin(), it->end());
        for (qsizetype i = 0; i < mine.size(); ++i, ++*compared)
            if (qAbs(mine[i] - it->at(i)) > 0.05)
                return QStringLiteral("\"%1\" %2 pt high, %3 on the reference page")
                    .arg(it.key())
                    .arg(mine[i])
                    .arg(it->at(i));
    }
    return QString();
}
// Where the reference page's box goes on a page that is the reference scaled by one factor from
// its origin from, placed at to.
QRectF scaledBox(const QRectF& box, QPointF from, QPointF to, double scale) {
    return QRectF(to + (box.topLeft() - from) * scale, box.size() * scale);
}
double edgeDistance(const QRectF& a, const QRectF& b) {
    return qMax(qMax(qAbs(a.left() - b.left()), qAbs(a.right() - b.right())),
                qMax(qAbs(a.top() - b.top()), qAbs(a.bottom() - b.bottom())));
}
// Each word of the reference page paired with the word of the same text nearest to where the
// scale puts it (none: a null box).
QList<QPair<QRectF, QRectF>> pairedWords(const QList<Word>& words, const QList<Word>& reference, QPointF from,
                                         QPointF to, double scale) {
    QList<QPair<QRectF, QRectF>> pairs;
    for (const Word& r : reference) {
        const QRectF expected = scaledBox(r.box, from, to, scale);
        QRectF nearest;
        for (const Word& w : words)
            if (w.text == r.text &&
                (nearest.isNull() || edgeDistance(w.box, expected) < edgeDistance(nearest, expected)))
                nearest = w.box;
        pairs.append({r.box, nearest});
    }
    return pairs;
}
// The factor that best maps the reference boxes onto their pairs (least squares over all four
// edges).
double fittedScale(const QList<QPair<QRectF, QRectF>>& pairs, QPointF from, QPointF to) {
    double across = 0, along = 0;
    for (const auto& [r, w] : pairs) {
        if (w.isNull()) continue;
        for (const auto& [d, e] : {std::pair{r.left() - from.x(), w.left() - to.x()},
                                   std::pair{r.right() - from.x(), w.right() - to.x()},
                                   std::pair{r.top() - from.y(), w.top() - to.y()},
                                   std::pair{r.bottom() - from.y(), w.bottom() - to.y()}}) {
            across += d * e;
            along += d * d;
        }
    }
    return along > 0 ? across / along : 0;
}
void keepPagePicture(const QString& pdf, const QString& name) {
    const QString dir = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::currentPath());
    QProcess run;
    run.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
               QStringLiteral("-singlefile"), pdf, dir + QLatin1Char('/') + name});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY(QFile::exists(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace

class TestChartReport : public QObject {
    Q_OBJECT
    testing::MessageRecorder messages_;
    std::unique_ptr<test::Seams> seams_;
    std::unique_ptr<wMain> window_;
    std::unique_ptr<QTemporaryDir> dir_;

    void setOrientation(bool landscape) {
        Globals::myPrinter = Printer::Create(landscape ? kLetterLandscape : test::kLetterNoMargins);
    }
    Ops printChart() {
        GraphPrint report(*window_);
        report.Run(true, nullptr);
        const auto& sheets = seams_->dialogs().sheets;
        if (!sheets || sheets->Sheets.size() != 1) return {};
        return sheets->Sheets[0];
    }
    Ops printCurves() {
        CurvePrint report(*window_);
        report.Run(true, nullptr);
        const auto& sheets = seams_->dialogs().sheets;
        if (!sheets || sheets->Sheets.size() != 1) return {};
        return sheets->Sheets[0];
    }
    // Sends the next print job to a PDF file of that name in the test's folder, through the real
    // job (not the recorder); answers its path.
    QString printToPdf(const QString& name) {
        const QString pdf = dir_->filePath(name);
        QPrinter& device = Globals::myPrinter->PlatformPrinter();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(pdf);
        seams_->dialogs().recordJobs = false;
        return pdf;
    }
    // Prints one of the reports through its File menu item to a PDF of that name on the shared
    // printer; answers the words of its one page (none when it printed another count of pages).
    QList<Word> printedWords(bool chartReport, const QString& name) {
        const QString pdf = printToPdf(name);
        (chartReport ? window_->FilePrint() : window_->FilePrintPumpCurve())->trigger();
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        keepPagePicture(pdf, QFileInfo(name).completeBaseName());
        return pages == 1 ? words : QList<Word>();
    }
    // The words of a report printed with the delivered set-up (Letter, 18 pt margins), as oriented;
    // the shared printer is left with that set-up.
    QList<Word> deliveredWords(bool chartReport, bool landscape) {
        Globals::myPrinter = Printer::Create(deliveredSetup(landscape));
        return printedWords(chartReport,
                            QStringLiteral("letter_18_%1_%2.pdf")
                                .arg(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"),
                                     chartReport ? QStringLiteral("chart") : QStringLiteral("curves")));
    }
    // One row for each of the two print reports.
    static void addReportRows() {
        QTest::addColumn<bool>("chartReport");
        QTest::newRow("chart report") << true;
        QTest::newRow("pump-curve report") << false;
    }
    // Loads the charted sample in a mode, with or without its valve, in a unit system.
    void loadCase(bool pressurized, bool valve, bool metric) {
        chartfixture::loadDesign(*window_);
        SystemType& s = *Globals::SysVal;
        s.OrificeSizeStr = QStringLiteral("1/8");
        s.ValveModel = valve ? QStringLiteral("7204") : QStringLiteral("none");
        s.DesignFlow = 40;
        s.DischargeLift = 12;
        s.AddonLbl = QStringLiteral("Filter, tank and riser");
        s.ProjectName = QStringLiteral("Smith");
        s.ProjectName2 = QStringLiteral("Lot 12");
        window_->PressurizedFlag = pressurized;
        Globals::MetricFlag = metric ? 1 : 0;
        window_->CurveList = QStringLiteral("MH-07,LH-10");
    }

private slots:
    void init() {
        chartfixture::resetState();
        dir_ = std::make_unique<QTemporaryDir>();
        seams_ = std::make_unique<test::Seams>();
        messages_ = testing::MessageRecorder{};
        messages_.installMessages();
        QVERIFY(File_LoadPumpData(kSample) == PumpCatalogueLoad::Loaded);
        window_ = std::make_unique<wMain>();
        setOrientation(false);
    }
    void cleanup() {
        window_.reset();
        seams_.reset();
    }

    void arrangement_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("pressurized");
        QTest::addColumn<bool>("valve");
        QTest::addColumn<bool>("metric");
        QTest::newRow("portrait, pressurized, valve, US") << false << true << true << false;
        QTest::newRow("portrait, pressurized, no valve, metric") << false << true << false << true;
        QTest::newRow("portrait, non-pressurized, US") << false << false << true << false;
        QTest::newRow("landscape, pressurized, valve, US") << true << true << true << false;
        QTest::newRow("landscape, pressurized, no valve, US") << true << true << false << false;
        QTest::newRow("landscape, non-pressurized, valve, metric") << true << false << true << true;
    }
    void arrangement() {
        QFETCH(bool, landscape);
        QFETCH(bool, pressurized);
        QFETCH(bool, valve);
        QFETCH(bool, metric);
        setOrientation(landscape);
        loadCase(pressurized, valve, metric);
        const Ops ops = printChart();
        QVERIFY(!ops.empty());
        QCOMPARE(seams_->labels, QStringList());
        QVERIFY(allFinite(ops));

        // Title, suffix on its baseline right after it, project-name line 0.2 in lower.
        const double top = landscape ? 14 : 36;
        const RecordedOp* title = textOp(ops, ReportTitle(pressurized), 36);
        QVERIFY(title);
        QCOMPARE(title->a.y(), top);
        const RecordedOp* suffix = textOp(ops, QStringLiteral(" - Single Family Residence Project"));
        QVERIFY(suffix);
        QCOMPARE(suffix->a.y(), top);
        QVERIFY(suffix->a.x() > 36 + 200);
        QVERIFY(textOp(ops, QStringLiteral("Smith / Lot 12"), 36));

        // The five blocks: labels at x 36, values at 149, units at 177, row by row; each block
        // starts below the last row of the one above.
        const SystemType& s = *Globals::SysVal;
        const qint64 unit = metric ? 1 : 0;
        const ValueBlock blocks[] = {ParametersBlock(s, pressurized, unit),
                                     CalculationsBlock(s, pressurized, unit),
                                     FrictionBlock(s, pressurized, unit), VolumeBlock(s, pressurized, unit),
                                     PumpSizeBlock(s, pressurized, unit)};
        const qint64 rows[][5] = {{21, 7, 8, 6, 2}, {18, 6, 7, 4, 2}, {12, 2, 6, 2, 2}, {9, 1, 5, 1, 2}};
        const int rowCase = (pressurized ? 0 : 2) + (valve ? 0 : 1);
        double previousLast = 0;
        const bool besideVolumes = landscape && pressurized && valve;
        for (int b = 0; b < 5; ++b) {
            QCOMPARE(blocks[b].Rows(), rows[rowCase][b]);
            const double x = b == 4 && besideVolumes ? 252 : 36;
            const RecordedOp* heading = textOp(ops, blocks[b].Title, x);
            QVERIFY2(heading, qPrintable(blocks[b].Title));
            if (b < 4 || !besideVolumes) {
                QVERIFY(heading->a.y() > previousLast + 8); // no overprint
                QVERIFY(heading->a.y() < previousLast + 30 || b == 0);
            } else {
                QCOMPARE(heading->a.y(), textOp(ops, QStringLiteral("Pipe Volumes"), 36)->a.y());
            }
            double baseline = heading->a.y();
            for (qint64 r = 0; r < blocks[b].Rows(); ++r) {
                const RecordedOp* label = nullptr;
                for (const RecordedOp& op : ops)
                    if (op.kind == RecordedOp::Text && op.text == blocks[b].Labels[r] &&
                        qAbs(op.a.x() - x) < 0.5 && op.a.y() > baseline) {
                        label = &op;
                        break;
                    }
                QVERIFY2(label, qPrintable(blocks[b].Labels[r]));
                baseline = label->a.y();
                const RecordedOp* value = nullptr;
                for (const RecordedOp& op : ops)
                    if (op.kind == RecordedOp::Text && op.text == blocks[b].Values[r] &&
                        op.a.y() == baseline && qAbs(op.a.x() - (x + 113)) < 1.5)
                        value = &op;
                QVERIFY2(value, qPrintable(blocks[b].Labels[r] + " = " + blocks[b].Values[r]));
                if (!blocks[b].Units[r].isEmpty()) {
                    bool found = false;
                    for (const RecordedOp& op : ops)
                        found = found || (op.kind == RecordedOp::Text && op.text == blocks[b].Units[r] &&
                                          op.a.y() == baseline && qAbs(op.a.x() - (x + 141)) < 1.5);
                    QVERIFY2(found, qPrintable(blocks[b].Labels[r] + " unit " + blocks[b].Units[r]));
                }
            }
            if (b < 4) previousLast = baseline;
        }
        // The add-on label is one row, commas and all.
        QCOMPARE(countText(ops, QStringLiteral("Filter, tank and riser")), 2);
        QVERIFY(textOp(ops, metric ? QStringLiteral("L/s") : QStringLiteral("gpm")));

        // Chart, legend and logo boxes (device units of 72 per inch).
        const QRectF chart = landscape ? QRectF(270, 64, 288, 383) : QRectF(270, 90, 288, 383);
        QVERIFY(hasWhiteBox(ops, chart));
        QVERIFY(textOp(ops, metric ? QStringLiteral("Net Discharge (L/s)")
                                   : QStringLiteral("Net Discharge (gpm)")));
        const double f = landscape ? 270 + 288 + 14.4 : 0; // the right-hand column, 0.2 in right of the chart
        const QRectF legend =
            landscape ? QRectF(int(f), int(64 / 72.0 * 72 + 57.6), 108, 108) : QRectF(446, 540, 108, 108);
        QVERIFY(hasWhiteBox(ops, legend));
        bool logo = false;
        const QRectF logoBox = landscape ? QRectF(int(f + 72), 0, 79, 80) : QRectF(36, 648, 79, 80);
        for (const RecordedOp& op : ops)
            logo = logo || (op.kind == RecordedOp::Picture && qAbs(op.rect.x() - logoBox.x()) < 0.5 &&
                            qAbs(op.rect.y() - logoBox.y()) < 0.5 && qAbs(op.rect.width() - 79) < 0.5);
        QVERIFY(logo);

        // Legend: five labels, swatches at units 87..95 (lines) and circles from 87.2, rows 10..90.
        const QStringList labels{
            "System Curve:", "Pump Curve:", "Pump Optimal Range:", "Operating Point:", "Design Point:"};
        const QColor colours[] = {kBlue, QColor(0xA1, 0xA1, 0xA1), Qt::black, QColor(0x00, 0xFF, 0x41), kRed};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(textOp(ops, labels[i]));
            const double y = legend.y() + 10 + 20 * i;
            bool swatch = false;
            for (const RecordedOp& op : ops) {
                if (op.state.ForeColor != colours[i]) continue;
                if (i < 3 && op.kind == RecordedOp::Line)
                    swatch =
                        swatch || (qAbs(op.a.x() - (legend.x() + 87)) < 0.01 &&
                                   qAbs(op.b.x() - (legend.x() + 95)) < 0.01 && qAbs(op.a.y() - y) < 0.01);
                if (i >= 3 && op.kind == RecordedOp::Oval)
                    swatch =
                        swatch || (qAbs(op.rect.x() - (legend.x() + 87.2)) < 0.01 &&
                                   qAbs(op.rect.y() - (y - 5)) < 0.01 && qAbs(op.rect.width() - 10) < 0.01);
            }
            QVERIFY2(swatch, qPrintable(labels[i]));
        }
        // The pump descriptions under their heading.
        QVERIFY(textOp(ops, QStringLiteral("PumpData")));
        QVERIFY(!FindPumpCurve(QStringLiteral("MH-07"))->Curve->Description.isEmpty());
        for (const QString& line :
             DescriptionLines(FindPumpCurve(QStringLiteral("MH-07"))->Curve->Description))
            QVERIFY2(textOp(ops, line), qPrintable(line));
    }

    void chartWithoutPumpsUsesFallbackAxes() {
        loadCase(true, true, false);
        window_->CurveList.clear();
        const Ops ops = printChart();
        QCOMPARE(seams_->labels, QStringList());
        QVERIFY(allFinite(ops));
        // The system curve is drawn and the axes are numbered from 0.
        int blue = 0;
        for (const RecordedOp& op : ops)
            blue += op.kind == RecordedOp::Line && op.state.ForeColor == kBlue;
        QVERIFY(blue > 20);
        QVERIFY(textOp(ops, QStringLiteral("0")));
        QVERIFY(textOp(ops, QStringLiteral("PumpData")));
    }

    void aPumpTheCatalogueLacksIsSkipped() {
        loadCase(true, true, false);
        window_->CurveList = QStringLiteral("NO-SUCH-PUMP,MH-07");
        const Ops ops = printChart();
        QCOMPARE(seams_->labels, QStringList());
        QCOMPARE(messages_.asked.size(), 0);
        QVERIFY(allFinite(ops));
        for (const QString& line :
             DescriptionLines(FindPumpCurve(QStringLiteral("MH-07"))->Curve->Description))
            QVERIFY(textOp(ops, line));
    }

    void anUnknownProjectTypeHasNoSuffix() {
        loadCase(true, true, false);
        Globals::SysVal->ProjectType = 7;
        const Ops ops = printChart();
        QCOMPARE(countText(ops, ReportTitle(true)), 1);
        QVERIFY(!textOp(ops, QStringLiteral(" - Single Family Residence Project")));
        Globals::SysVal->ProjectType = 2;
        QVERIFY(textOp(printChart(), QStringLiteral(" - Commerical Project")));
    }

    void withoutAPageEachPieceReportsItself() {
        loadCase(true, true, false);
        GraphPrint report(*window_); // not running: no page
        QCOMPARE(report.DrawParameters(0.5, 1.0, 3.25, 1.6, 0.4, 0.4), 0.0);
        report.DrawLegend(6.2, 7.5, 1.5, 1.5);
        report.DrawTitles(0.5, 0.5, 7.5);
        QCOMPARE(seams_->labels, (QStringList{"GraphPrint-DrawParameters", "GraphPrint-DrawLegend",
                                              "GraphPrint-DrawTitles"}));
        QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, qint64(0));
    }

    void cancelledDialogPrintsNothing() {
        loadCase(true, true, false);
        seams_->dialogs().acceptPrint = false;
        window_->_FilePrint_Action();
        window_->_FilePrintPumpCurve_Action();
        QCOMPARE(seams_->dialogs().printCalls, 2);
        QVERIFY(!seams_->dialogs().sheets);
        QCOMPARE(seams_->labels, QStringList());
        QVERIFY(messages_.asked.isEmpty());
    }

    void aRangeThatEndsFirstEndsQuietly() {
        loadCase(true, true, false);
        seams_->dialogs().lastPage = 1;
        {
            RangeEndedChartReport report(*window_);
            report.Run(true, nullptr);
        }
        {
            RangeEndedCurveReport report(*window_);
            report.Run(true, nullptr);
        }
        QCOMPARE(seams_->labels, QStringList());
        QVERIFY(messages_.asked.isEmpty());
    }

    void theScreenChartIsPutBack() {
        loadCase(true, true, false);
        chartfixture::drawScreenChart(*window_);
        const auto labels = [&] { return chartfixture::axisLabelPlaces(*window_); };
        const QStringList before = labels();
        const QString description = window_->efPumpDesc->toPlainText();
        window_->_FilePrint_Action();
        window_->_FilePrintPumpCurve_Action();
        QCOMPARE(seams_->labels, QStringList());
        QCOMPARE(labels(), before);
        QCOMPARE(window_->efPumpDesc->toPlainText(), description);
    }

    // Printing to a file that cannot be written: the message stands over the window's own chart,
    // not one left with the page's axis numbers and every pump description twice.
    void printFailureShowsOverTheScreenChart_data() { addReportRows(); }
    void printFailureShowsOverTheScreenChart() {
        QFETCH(bool, chartReport);
        loadCase(true, true, false);
        chartfixture::drawScreenChart(*window_);
        const auto labels = [&] { return chartfixture::axisLabelPlaces(*window_); };
        const QStringList before = labels();
        const QString description = window_->efPumpDesc->toPlainText();
        QVERIFY(!description.isEmpty());
        const QString pdf = printToPdf(QStringLiteral("report.pdf"));
        QStringList labelsWhileShown;
        QString descriptionWhileShown;
        messages_.whileOpen = [&] {
            labelsWhileShown = labels();
            descriptionWhileShown = window_->efPumpDesc->toPlainText();
        };
        {
            const testing::FailingCalls refused(testing::FailingCalls::Step::Rename, EACCES);
            // File > Print Chart or Print Pump Curve, as the open menu enables them.
            emit window_->FileMenu()->menu()->aboutToShow();
            QAction* item = chartReport ? window_->FilePrint() : window_->FilePrintPumpCurve();
            QVERIFY(item->isEnabled());
            item->trigger();
        }
        QCOMPARE(messages_.messages(), QStringList{QStringLiteral("The report could not be printed.")});
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(labelsWhileShown, before);
        QCOMPARE(descriptionWhileShown, description);
        QCOMPARE(labels(), before);
        QCOMPARE(window_->efPumpDesc->toPlainText(), description);
        QCOMPARE(seams_->labels, QStringList());
    }

    void pumpCurveSheet_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("pumps");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("names");
        QTest::newRow("portrait, one") << false << "MH-07"
                                       << "Pump Curve"
                                       << "for MH-07 / Lot 12";
        QTest::newRow("landscape, two") << true << "MH-07,LH-10"
                                        << "Pump Curves"
                                        << "for MH-07, and LH-10 / Lot 12";
        QTest::newRow("portrait, five") << false << "MH-07,LH-10,LH-05,MH-05,HV-07"
                                        << "Pump Curves"
                                        << "for MH-07, LH-10, LH-05, MH-05, and others / Lot 12";
    }
    void pumpCurveSheet() {
        QFETCH(bool, landscape);
        QFETCH(QString, pumps);
        QFETCH(QString, title);
        QFETCH(QString, names);
        setOrientation(landscape);
        loadCase(true, true, false);
        window_->CurveList = pumps;
        const Ops ops = printCurves();
        QCOMPARE(seams_->labels, QStringList());
        const RecordedOp* heading = textOp(ops, title, 36);
        QVERIFY(heading);
        QCOMPARE(heading->a.y(), landscape ? 28.0 : 36.0);
        QVERIFY(textOp(ops, names, 36));
        QVERIFY(!textOp(ops, QStringLiteral("Smith / Lot 12")));
        QVERIFY(hasWhiteBox(ops, landscape ? QRectF(144, 93, 324, 427) : QRectF(72, 90, 360, 475)));
        // Pump curves without the system curve and the design point.
        for (const RecordedOp& op : ops) {
            QVERIFY(!(op.kind == RecordedOp::Line && op.state.ForeColor == kBlue));
            QVERIFY(op.state.ForeColor != kRed);
        }
        bool logo = false;
        for (const RecordedOp& op : ops)
            logo = logo || (op.kind == RecordedOp::Picture &&
                            op.rect.topLeft() == (landscape ? QPointF(576, 14) : QPointF(468, 21)));
        QVERIFY(logo);
    }

    void longValuesPushTheNextRowDown_data() {
        QTest::addColumn<QString>("pipeClass");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("2 characters") << "PE" << false;
        QTest::newRow("8 characters") << "PE SDR11" << false;
        QTest::newRow("12 characters") << "Class 200 PE" << false;
        QTest::newRow("12 characters, landscape") << "Class 200 PE" << true;
    }
    void longValuesPushTheNextRowDown() {
        QFETCH(QString, pipeClass);
        QFETCH(bool, landscape);
        setOrientation(landscape);
        loadCase(true, true, false);
        SystemType& s = *Globals::SysVal;
        s.TransPCPreV = s.TransPCPostV = s.ManifoldPC = s.LateralPC = pipeClass;
        const QString pdf = printToPdf(QStringLiteral("classes.pdf"));
        window_->_FilePrint_Action();
        QCOMPARE(seams_->labels, QStringList());
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, 1);
        // The value blocks: left of the chart, below the titles.
        QList<Word> blocks;
        for (const Word& w : words)
            if (w.box.left() < (landscape ? 265 : 245) && w.box.top() > (landscape ? 40 : 60)) blocks << w;
        // Every word of the class is printed, once for each of the four classes.
        for (const QString& part : pipeClass.split(QLatin1Char(' '))) {
            int n = 0;
            for (const Word& w : blocks)
                n += w.text == part;
            QVERIFY2(n >= 4, qPrintable(part));
        }
        QVERIFY(word(blocks, QStringLiteral("Transport")) && word(blocks, QStringLiteral("Residual")));
        // No word prints over another: a wrapped value pushes the next row down in every column.
        for (qsizetype i = 0; i < blocks.size(); ++i)
            for (qsizetype j = i + 1; j < blocks.size(); ++j) {
                const QRectF both = blocks[i].box.intersected(blocks[j].box);
                QVERIFY2(
                    both.width() < 0.5 || both.height() < 0.5,
                    qPrintable(QStringLiteral("\"%1\" over \"%2\"").arg(blocks[i].text, blocks[j].text)));
            }
        if (pipeClass.size() == 12)
            keepPagePicture(pdf, landscape ? QStringLiteral("long_class_landscape")
                                           : QStringLiteral("long_class_portrait"));

        // Nor does a picture cover a row: no text begins inside the logo (or any picture).
        seams_->dialogs().recordJobs = true;
        const Ops ops = printChart();
        QVERIFY(!ops.empty());
        int pictures = 0;
        for (const RecordedOp& picture : ops) {
            if (picture.kind != RecordedOp::Picture) continue;
            ++pictures;
            for (const RecordedOp& text : ops) {
                if (text.kind != RecordedOp::Text) continue;
                const double ascent = text.state.TextSize > 0 ? text.state.TextSize : 12;
                const QRectF reach = picture.rect.adjusted(0, 0, 0, ascent);
                QVERIFY2(!reach.contains(text.a),
                         qPrintable(QStringLiteral("\"%1\" under a picture").arg(text.text)));
            }
        }
        QVERIFY(pictures > 0);
    }

    // The delivered Letter set-up (18-point margins) leaves the blocks little room, least in
    // landscape: long class names and add-on labels must neither push rows off the page nor
    // print a label over its value. Realistic names keep the designed type in portrait.
    void everyRowFitsTheDeliveredPage_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("pipeClass");
        QTest::addColumn<int>("pipes"); // how many of the four pipe runs carry the class
        QTest::addColumn<QString>("addon");
        QTest::addColumn<bool>("designedType"); // the rows keep their 7-point type
        QTest::addColumn<bool>("shortened");    // names too long for any legible type
        const QString user = QStringLiteral("PE 4710 DR 17 user class");                  // 24 characters
        const QString forty = QStringLiteral("High-density polyethylene DR 11, 200 psi"); // 40
        const QString addon = QStringLiteral("Check valve, gate valve and union at the pump tank outlet");
        const QString longer =
            QStringLiteral("Check valve, gate valve and union fittings at the tank outlet");
        const QString tank = QStringLiteral("Filter, tank and riser");
        const QString endless =
            QStringLiteral("Screened pump vault with check valve, gate valve, union, flow meter and "
                           "alarm float at the outlet of the two-compartment pump tank");
        for (const bool landscape : {false, true}) {
            const char* o = landscape ? "landscape" : "portrait";
            QTest::addRow("%s, built-in classes", o) << landscape << QString() << 0 << tank << true << false;
            QTest::addRow("%s, Class 200 PE on two pipes", o)
                << landscape << QStringLiteral("Class 200 PE") << 2 << tank << true << false;
            QTest::addRow("%s, Class 200 PE on four pipes", o)
                << landscape << QStringLiteral("Class 200 PE") << 4 << tank << true << false;
            QTest::addRow("%s, user class on three pipes, long add-on label", o)
                << landscape << user << 3 << addon << !landscape << false;
            QTest::addRow("%s, 40-character class name", o)
                << landscape << forty << 4 << tank << false << false;
            QTest::addRow("%s, names past the smallest type", o)
                << landscape << endless << 4 << endless + QLatin1Char(' ') + endless << false << true;
        }
        QTest::newRow("portrait, 24-character classes, 61-character add-on label")
            << false << user << 4 << longer << true << false;
    }
    void everyRowFitsTheDeliveredPage() {
        QFETCH(bool, landscape);
        QFETCH(QString, pipeClass);
        QFETCH(int, pipes);
        QFETCH(QString, addon);
        QFETCH(bool, designedType);
        QFETCH(bool, shortened);
        Globals::myPrinter = Printer::Create(deliveredSetup(landscape));
        loadCase(true, true, true);
        SystemType& s = *Globals::SysVal;
        QString* runs[] = {&s.TransPCPreV, &s.TransPCPostV, &s.ManifoldPC, &s.LateralPC};
        for (int i = 0; i < pipes; ++i)
            *runs[i] = pipeClass;
        s.AddonLbl = addon;
        s.Addon = 0.5f;

        // Printed through the menu to a PDF.
        const QString pdf = printToPdf(QStringLiteral("delivered.pdf"));
        window_->FilePrint()->trigger();
        QCOMPARE(seams_->labels, QStringList());
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, 1);
        const QByteArray tag = QTest::currentDataTag();
        if (tag.contains("four pipes") || tag.contains("40-character") || tag.contains("24-character") ||
            tag.contains("past the smallest"))
            keepPagePicture(pdf,
                            QStringLiteral("delivered_%1_%2")
                                .arg(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                                .arg(pipeClass.size() + addon.size()));

        // Every word inside the printable area; no word over another.
        const QSizeF paper = landscape ? QSizeF(792, 612) : QSizeF(612, 792);
        const QRectF printable(18, 18, paper.width() - 36, paper.height() - 36);
        for (const Word& w : words)
            QVERIFY2(printable.contains(w.box),
                     qPrintable(QStringLiteral("\"%1\" off the printable area").arg(w.text)));
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const QRectF both = words[i].box.intersected(words[j].box);
                QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                         qPrintable(QStringLiteral("\"%1\" over \"%2\"").arg(words[i].text, words[j].text)));
            }

        // Every title, label, value and unit of every block is printed, word by word (a name
        // too long for any legible type is shortened, with an ellipsis, rather than a row lost).
        const QString missing =
            missingBlockWord(words, s, true, 1, shortened ? QStringList{addon, pipeClass} : QStringList());
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        bool ellipsis = false;
        for (const Word& w : words)
            ellipsis = ellipsis || w.text.contains(QChar(0x2026));
        QCOMPARE(ellipsis, shortened);

        // The same page recorded: the logo in its place inside the page, over no text; the rows'
        // type as designed where the names are realistic.
        seams_->dialogs().recordJobs = true;
        const Ops ops = printChart();
        QVERIFY(!ops.empty());
        const QSizeF surface = paper - QSizeF(36, 36);
        const RecordedOp* logo = nullptr;
        for (const RecordedOp& op : ops)
            if (op.kind == RecordedOp::Picture && qAbs(op.rect.width() - 79) < 0.5) logo = &op;
        QVERIFY(logo);
        QVERIFY(QRectF(QPointF(0, 0), surface).contains(logo->rect));
        QCOMPARE(logo->rect.topLeft(), landscape ? QPointF(644, 0) : QPointF(36, 648));
        for (const RecordedOp& text : ops) {
            if (text.kind != RecordedOp::Text) continue;
            QVERIFY2(!logo->rect.adjusted(0, 0, 0, text.state.TextSize).contains(text.a),
                     qPrintable(QStringLiteral("\"%1\" under the logo").arg(text.text)));
        }
        int rows = 0;
        for (const RecordedOp& op : ops) {
            if (op.kind != RecordedOp::Text || op.state.Bold) continue;
            const double x = op.a.x();
            const bool block = qAbs(x - 36) < 0.5 || qAbs(x - 149) < 0.5 || qAbs(x - 177) < 0.5;
            if (!block || op.a.y() < 60) continue;
            ++rows;
            if (designedType) QCOMPARE(op.state.TextSize, 7.0);
            QVERIFY(op.state.TextSize >= 6.0);
        }
        QVERIFY(rows > 40);
    }

    // However many pumps are selected, their descriptions stay inside the printable area of the
    // delivered page: whole descriptions in the selection's order, as many as the column holds,
    // then a line that counts the rest.
    void manyPumpDescriptionsStayOnThePage_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("pumps");
        for (const bool landscape : {false, true})
            for (const int pumps : {10, 13})
                QTest::addRow("%s, %d pumps", landscape ? "landscape" : "portrait", pumps)
                    << landscape << pumps;
    }
    void manyPumpDescriptionsStayOnThePage() {
        QFETCH(bool, landscape);
        QFETCH(int, pumps);
        Globals::myPrinter = Printer::Create(deliveredSetup(landscape));
        loadCase(true, true, false);
        const QStringList catalogue{"LH-05", "LH-07", "LH-10", "LH-15", "MH-05", "MH-07", "MH-10",
                                    "MH-15", "MH-20", "HV-07", "HV-10", "HV-15", "HV-20"};
        const QStringList selected = catalogue.mid(0, pumps);
        window_->CurveList = selected.join(QLatin1Char(','));

        const QString pdf = printToPdf(QStringLiteral("pumps.pdf"));
        window_->FilePrint()->trigger();
        QCOMPARE(seams_->labels, QStringList());
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, 1);
        if (pumps == 13)
            keepPagePicture(pdf, landscape ? QStringLiteral("pumps_13_landscape")
                                           : QStringLiteral("pumps_13_portrait"));
        const QSizeF paper = landscape ? QSizeF(792, 612) : QSizeF(612, 792);
        const QRectF printable(18, 18, paper.width() - 36, paper.height() - 36);

        // The column under its heading, 2.2 in wide.
        const Word* heading = word(words, QStringLiteral("PumpData"));
        QVERIFY(heading);
        QList<Word> column;
        for (const Word& w : words)
            if (w.box.top() > heading->box.bottom() && w.box.left() > heading->box.left() - 1 &&
                w.box.right() < heading->box.left() + 2.2 * 72)
                column << w;
        const QString fault = wordFault(words, printable, column);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QList<Line> lines = linesOf(column);
        QVERIFY(lines.size() > 2);

        // The first pumps' descriptions, each line as written, then the count of the rest.
        QStringList printed;
        for (const Line& line : lines)
            printed << line.text;
        static const QRegularExpression counted(QStringLiteral("^(\\d+) more pumps? not listed$"));
        const QRegularExpressionMatch rest = counted.match(printed.last());
        const qsizetype shown = selected.size() - (rest.hasMatch() ? rest.captured(1).toInt() : 0);
        QStringList expected;
        for (qsizetype i = 0; i < shown; ++i)
            expected << DescriptionLines(FindPumpCurve(selected[i])->Curve->Description);
        if (shown < selected.size()) expected << LeftOutPumpsLine(selected.size() - shown);
        QCOMPARE(printed, expected);
        QVERIFY(shown >= 5);
        // Left out only for want of room: one more description (two lines and a blank) would have
        // passed the printable bottom.
        if (shown < selected.size()) {
            const double step = lines[1].box.bottom() - lines[0].box.bottom();
            QVERIFY(step > 6);
            QVERIFY2(lines.last().box.bottom() + 3 * step > printable.bottom(),
                     qPrintable(QStringLiteral("%1 of %2 shown").arg(shown).arg(selected.size())));
        }
    }

    // A long project name and second name stay inside the printable area and clear of the logo:
    // wrapped to a second line, or each name shortened to a line of its own.
    void aLongNameLineStaysOnThePage_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<bool>("shortened");
        // 140 characters with the " / " between them.
        const QString name =
            QStringLiteral("Riverside Meadows Cluster Development Phase Two Community Drainfield Upgrade");
        const QString name2 = QStringLiteral("Parcel 4471-BC Northeast Quarter Section 12 Township 19 North");
        const QString endless =
            QStringLiteral("Extended ") + name + QLatin1Char(' ') + name + QLatin1Char(' ') + name;
        for (const bool landscape : {false, true}) {
            const char* o = landscape ? "landscape" : "portrait";
            QTest::addRow("%s, 140 characters", o) << landscape << name << name2 << false;
            QTest::addRow("%s, names past two lines", o)
                << landscape << endless << endless + QStringLiteral(" Lot") << true;
        }
    }
    void aLongNameLineStaysOnThePage() {
        QFETCH(bool, landscape);
        QFETCH(QString, name);
        QFETCH(QString, name2);
        QFETCH(bool, shortened);
        if (!shortened) QCOMPARE(ProjectNameLine(name, name2).size(), 140);
        Globals::myPrinter = Printer::Create(deliveredSetup(landscape));
        loadCase(true, true, false);
        Globals::SysVal->ProjectName = name;
        Globals::SysVal->ProjectName2 = name2;

        const QString pdf = printToPdf(QStringLiteral("name.pdf"));
        window_->FilePrint()->trigger();
        QCOMPARE(seams_->labels, QStringList());
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, 1);
        keepPagePicture(pdf, QStringLiteral("%1_name_%2")
                                 .arg(shortened ? QStringLiteral("shortened") : QStringLiteral("long"))
                                 .arg(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")));
        const QSizeF paper = landscape ? QSizeF(792, 612) : QSizeF(612, 792);
        const QRectF printable(18, 18, paper.width() - 36, paper.height() - 36);

        // The names' lines: below the title, above the first block's heading.
        const Word* title = word(words, QStringLiteral("Selection"));
        const Word* parameters = word(words, QStringLiteral("Parameters"));
        QVERIFY(title && parameters);
        QList<Word> nameWords;
        for (const Word& w : words)
            if (w.box.top() > title->box.bottom() && w.box.bottom() < parameters->box.top()) nameWords << w;
        const QString fault = wordFault(words, printable, nameWords);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QList<Line> lines = linesOf(nameWords);
        QCOMPARE(lines.size(), 2);
        const QString printed = lines[0].text + QLatin1Char(' ') + lines[1].text;
        if (shortened) {
            // Each name on its own line, its start kept and its end cut with an ellipsis.
            QVERIFY2(lines[0].text.startsWith(QStringLiteral("Extended Riverside")),
                     qPrintable(lines[0].text));
            QVERIFY2(lines[0].text.endsWith(QString(QChar(0x2026)) + QStringLiteral(" /")),
                     qPrintable(lines[0].text));
            QVERIFY2(lines[1].text.startsWith(QStringLiteral("Extended Riverside")),
                     qPrintable(lines[1].text));
            QVERIFY2(lines[1].text.endsWith(QChar(0x2026)), qPrintable(lines[1].text));
        } else {
            QCOMPARE(printed, ProjectNameLine(name, name2));
        }

        // Clear of the logo (recorded: the job's surface starts at the 18-point margin).
        seams_->dialogs().recordJobs = true;
        const Ops ops = printChart();
        const RecordedOp* logo = nullptr;
        for (const RecordedOp& op : ops)
            if (op.kind == RecordedOp::Picture && qAbs(op.rect.width() - 79) < 0.5) logo = &op;
        QVERIFY(logo);
        const QRectF logoOnPaper = logo->rect.translated(18, 18);
        if (landscape)
            for (const Line& line : lines)
                QVERIFY2(line.box.right() < logoOnPaper.left(), qPrintable(line.text));
        for (const Word& w : words)
            QVERIFY2(!w.box.intersects(logoOnPaper), qPrintable(w.text));
    }

    // The pump-curve sheet's line of pumps and second name stays inside the printable area of the
    // delivered page and clear of the logo: wrapped to a second line, or each part shortened.
    void pumpCurveNamesLineStaysClearOfTheLogo_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("pumps");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("shortened");
        const QString lot57 = QStringLiteral("Lot 12 Pine Road, Lower Harbour Township, Westmere County");
        const QString road59 = QStringLiteral("Parcel 4471-BC, Northeast Quarter Section 12, County Road 7");
        const QString long140 =
            QStringLiteral("Riverside Meadows Cluster Development Phase Two Community Drainfield Upgrade, "
                           "Parcel 4471-BC Northeast Quarter Section 12, Township 19 North");
        for (const bool landscape : {false, true}) {
            const char* o = landscape ? "landscape" : "portrait";
            // Wrapped to two lines in portrait, beside the logo; one line in landscape.
            QTest::addRow("%s, 4 pumps, 57 characters", o)
                << landscape << 4 << lot57 << (landscape ? 1 : 2) << false;
            QTest::addRow("%s, 8 pumps, 59 characters", o)
                << landscape << 8 << road59 << (landscape ? 1 : 2) << false;
            QTest::addRow("%s, 4 pumps, 140 characters", o) << landscape << 4 << long140 << 2 << !landscape;
            QTest::addRow("%s, 8 pumps, 140 characters", o) << landscape << 8 << long140 << 2 << !landscape;
        }
    }
    void pumpCurveNamesLineStaysClearOfTheLogo() {
        QFETCH(bool, landscape);
        QFETCH(int, pumps);
        QFETCH(QString, name2);
        QFETCH(int, lines);
        QFETCH(bool, shortened);
        QVERIFY(name2.size() == 57 || name2.size() == 59 || name2.size() == 140);
        Globals::myPrinter = Printer::Create(deliveredSetup(landscape));
        loadCase(true, true, false);
        const QStringList catalogue{"LH-05", "LH-07", "LH-10", "LH-15", "MH-05", "MH-07", "MH-10", "MH-15"};
        window_->CurveList = catalogue.mid(0, pumps).join(QLatin1Char(','));
        Globals::SysVal->ProjectName2 = name2;

        const QString pdf = printToPdf(QStringLiteral("curves.pdf"));
        window_->FilePrintPumpCurve()->trigger();
        QCOMPARE(seams_->labels, QStringList());
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, 1);
        if (name2.size() == 140 && pumps == 8)
            keepPagePicture(pdf, QStringLiteral("curves_name_%1").arg(landscape ? "landscape" : "portrait"));
        const QSizeF paper = landscape ? QSizeF(792, 612) : QSizeF(612, 792);
        const QRectF printable(18, 18, paper.width() - 36, paper.height() - 36);

        // The line's words: below the title, above the chart.
        const Word* title = word(words, QStringLiteral("Curves"));
        QVERIFY(title);
        const double chartTop = 18 + (landscape ? 93 : 90);
        QList<Word> lineWords;
        for (const Word& w : words)
            if (w.box.top() > title->box.bottom() && w.box.bottom() < chartTop) lineWords << w;
        const QString fault = wordFault(words, printable, lineWords);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QList<Line> printed = linesOf(lineWords);
        QCOMPARE(printed.size(), lines);
        QStringList texts;
        for (const Line& line : printed)
            texts << line.text;
        if (shortened) {
            // The pumps on the first line and the second name on the next, each cut with an
            // ellipsis where it must be.
            QVERIFY2(texts[0].startsWith(QStringLiteral("for LH-05,")), qPrintable(texts[0]));
            QVERIFY2(texts[0].endsWith(QStringLiteral(" /")), qPrintable(texts[0]));
            QVERIFY2(texts[1].startsWith(name2.left(20)), qPrintable(texts[1]));
            QVERIFY2(texts[1].endsWith(QChar(0x2026)), qPrintable(texts[1]));
        } else {
            QCOMPARE(texts.join(QLatin1Char(' ')), PumpCurveNamesLine(window_->CurveList, name2));
        }

        // Clear of the logo (recorded: the job's surface starts at the 18-point margin).
        seams_->dialogs().recordJobs = true;
        const Ops ops = printCurves();
        const RecordedOp* logo = logoOf(ops);
        QVERIFY(logo);
        QCOMPARE(logo->rect.topLeft(), landscape ? QPointF(576, 14) : QPointF(468, 21));
        const QRectF logoOnPaper = logo->rect.translated(18, 18);
        for (const Line& line : printed)
            QVERIFY2(line.box.right() < logoOnPaper.left(), qPrintable(line.text));
        for (const Word& w : words)
            QVERIFY2(!w.box.intersects(logoOnPaper), qPrintable(w.text));
    }

    // A4 with the delivered 18-point margins, either way round, and with 10-point ones, and the
    // print system's own default page, on which a run's first print goes out: the page prints at
    // full size, each word as tall as on the delivered Letter page, inside the printable area.
    void a4PrintsAtFullSize_data() {
        QTest::addColumn<QString>("setup"); // empty: the print system's default page
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("chartReport");
        for (const bool chartReport : {true, false}) {
            const char* report = chartReport ? "chart report" : "pump-curve sheet";
            for (const int margin : {18, 10})
                for (const bool landscape : {false, true})
                    QTest::addRow("A4 %s, %d pt, %s", landscape ? "landscape" : "portrait", margin, report)
                        << setupWithMargins(QStringLiteral("A4"), landscape, margin) << landscape
                        << chartReport;
            QTest::addRow("print system's default page, %s", report) << QString() << false << chartReport;
        }
    }
    void a4PrintsAtFullSize() {
        QFETCH(QString, setup);
        QFETCH(bool, landscape);
        QFETCH(bool, chartReport);
        loadCase(true, true, false);
        Globals::SysVal->ProjectName = QStringLiteral("Smith residence, Lot 12 Pine Road");
        const QList<Word> delivered = deliveredWords(chartReport, landscape);
        QVERIFY(!delivered.isEmpty());

        Globals::myPrinter = Printer::Create(setup);
        QCOMPARE(Globals::myPrinter->Landscape(), landscape);
        const QString name = QStringLiteral("full_%1_%2_%3_%4.pdf")
                                 .arg(setup.isEmpty() ? QStringLiteral("default") : QStringLiteral("A4"))
                                 .arg(qRound(printableArea().left()))
                                 .arg(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"),
                                      chartReport ? QStringLiteral("chart") : QStringLiteral("curves"));
        const QList<Word> words = printedWords(chartReport, name);
        QCOMPARE(seams_->labels, QStringList());
        QVERIFY(!words.isEmpty());
        const QString off = wordOffTheArea(words, printableArea(), sheetArea());
        QVERIFY2(off.isEmpty(), qPrintable(off));
        int compared = 0;
        const QString fault = heightFault(words, delivered, &compared);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(words.size(), delivered.size());
        QCOMPARE(compared, int(delivered.size()));
        if (chartReport) {
            const QString missing = missingBlockWord(words, *Globals::SysVal, true, 0);
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
        }

        // Recorded: a word that passes the printable area is drawn whole into the margin, not
        // cut at the area's edge (the job's surface starts at the area's corner).
        const QRectF printable = printableArea();
        seams_->dialogs().recordJobs = true;
        const Ops ops = chartReport ? printChart() : printCurves();
        QVERIFY(!ops.empty());
        QCOMPARE(seams_->dialogs().sheets->Scales, std::vector<double>{1.0});
        for (const Word& w : words) {
            if (printable.contains(w.box)) continue;
            const RecordedOp* op = textOp(ops, w.text, w.box.left() - printable.left());
            QVERIFY2(op, qPrintable(w.text));
            QVERIFY2(op->clip.right() >= w.box.right() - printable.left() &&
                         op->clip.bottom() >= w.box.bottom() - printable.top(),
                     qPrintable(QStringLiteral("\"%1\" cut at %2").arg(w.text).arg(op->clip.right())));
        }
    }

    // Margins wider than the delivered ones: the page is the delivered one scaled down by one
    // factor to fit the printable area chosen, so every word stays on the paper and inside that
    // area, the logo too, every row of the value blocks is printed, and each word stands where
    // the factor puts the delivered page's, as large as it makes it.
    void widerMarginsKeepThePageInside_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("chartReport");
        for (const QString& paper : {QStringLiteral("A4"), QStringLiteral("Letter")})
            for (const bool landscape : {false, true})
                for (const int margin : {72, 60})
                    for (const bool chartReport : {true, false})
                        QTest::addRow("%s %s, %d pt, %s", qPrintable(paper),
                                      landscape ? "landscape" : "portrait", margin,
                                      chartReport ? "chart report" : "pump-curve sheet")
                            << paper << landscape << margin << chartReport;
        QTest::newRow("A4 portrait, 36 pt, chart report") << "A4" << false << 36 << true;
    }
    void widerMarginsKeepThePageInside() {
        QFETCH(QString, paper);
        QFETCH(bool, landscape);
        QFETCH(int, margin);
        QFETCH(bool, chartReport);
        loadCase(true, true, false);
        Globals::SysVal->ProjectName = QStringLiteral("Smith residence, Lot 12 Pine Road");
        const QList<Word> delivered = deliveredWords(chartReport, landscape);
        QVERIFY(!delivered.isEmpty());
        Globals::myPrinter = Printer::Create(setupWithMargins(paper, landscape, margin));
        const QString pdf = printToPdf(QStringLiteral("margins.pdf"));
        (chartReport ? window_->FilePrint() : window_->FilePrintPumpCurve())->trigger();
        QCOMPARE(seams_->labels, QStringList());
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, 1);
        keepPagePicture(pdf,
                        QStringLiteral("margins_%1_%2_%3_%4")
                            .arg(paper, landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                            .arg(margin)
                            .arg(chartReport ? QStringLiteral("chart") : QStringLiteral("curves")));

        QSizeF sheet = paper == QLatin1String("A4") ? QSizeF(595.28, 841.89) : QSizeF(612, 792);
        if (landscape) sheet.transpose();
        const QRectF printable(margin, margin, sheet.width() - 2 * margin, sheet.height() - 2 * margin);
        const QString fault = wordFault(words, printable, words);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(words.size() > (chartReport ? 200 : 20));
        if (chartReport) {
            const QString missing = missingBlockWord(words, *Globals::SysVal, true, 0);
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
        }

        // The one factor that fits the delivered page's printable area (8 x 10.5 in as oriented)
        // into this one, from its top-left corner.
        QSizeF designed(576, 756);
        if (landscape) designed.transpose();
        const double scale =
            qMin(printable.width() / designed.width(), printable.height() / designed.height());
        QVERIFY(scale < 1);
        // Each word of the delivered page where that factor puts it, every edge within a fraction
        // of a point (right-aligned words stay aligned), as tall as the factor makes it.
        const QPointF from(18, 18), to = printable.topLeft();
        const QList<QPair<QRectF, QRectF>> pairs = pairedWords(words, delivered, from, to, scale);
        const double fitted = fittedScale(pairs, from, to);
        QVERIFY2(qAbs(fitted - scale) < 0.002,
                 qPrintable(QStringLiteral("%1 for %2").arg(fitted).arg(scale)));
        QCOMPARE(words.size(), delivered.size());
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            const QRectF expected = scaledBox(pairs[i].first, from, to, fitted);
            QVERIFY2(!pairs[i].second.isNull() && edgeDistance(pairs[i].second, expected) < 0.25,
                     qPrintable(QStringLiteral("\"%1\" at %2, %3 to %4, %5; expected %6, %7 to %8, %9")
                                    .arg(delivered[i].text)
                                    .arg(pairs[i].second.left())
                                    .arg(pairs[i].second.top())
                                    .arg(pairs[i].second.right())
                                    .arg(pairs[i].second.bottom())
                                    .arg(expected.left())
                                    .arg(expected.top())
                                    .arg(expected.right())
                                    .arg(expected.bottom())));
        }

        // Recorded: the delivered page's layout, the logo in its designed place, sent to be
        // drawn scaled by that factor, which keeps the logo inside.
        seams_->dialogs().recordJobs = true;
        const Ops ops = chartReport ? printChart() : printCurves();
        QVERIFY(!ops.empty());
        const std::vector<double>& scales = seams_->dialogs().sheets->Scales;
        QCOMPARE(scales.size(), size_t(1));
        QVERIFY2(qAbs(scales[0] - scale) < 0.002, qPrintable(QString::number(scales[0])));
        const RecordedOp* logo = logoOf(ops);
        QVERIFY(logo);
        const QRectF designedLogo = chartReport
                                        ? (landscape ? QRectF(644, 0, 79, 80) : QRectF(36, 648, 79, 80))
                                        : (landscape ? QRectF(576, 14, 118, 120) : QRectF(468, 21, 79, 80));
        QVERIFY2(qAbs(logo->rect.left() - designedLogo.left()) < 1 &&
                     qAbs(logo->rect.top() - designedLogo.top()) < 1 &&
                     qAbs(logo->rect.width() - designedLogo.width()) < 1,
                 qPrintable(QStringLiteral("logo at %1, %2, %3 wide")
                                .arg(logo->rect.left())
                                .arg(logo->rect.top())
                                .arg(logo->rect.width())));
        const QRectF logoOnSheet(logo->rect.topLeft() * scales[0], logo->rect.size() * scales[0]);
        QVERIFY(QRectF(QPointF(0, 0), printable.size()).contains(logoOnSheet));
    }

    // A printable area between 7.75 and 8 in across with a right margin too narrow for the chart
    // report's last x-axis number, which passes the area: that report is the delivered page
    // scaled down as below 7.75 in, and every word, the number whole, stays on the paper inside
    // the area. Where the paper leaves room, and for the pump-curve sheet (its chart ends well
    // inside) and a turned page (nothing passes the area), the page keeps its full size.
    void lastAxisNumberStaysOnThePaper_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("chartReport");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("A4 portrait, 36 pt left, 0 right, chart report")
            << "A4" << false << 36 << 0 << true << true;
        QTest::newRow("Letter portrait, 48 pt left, 0 right, chart report")
            << "Letter" << false << 48 << 0 << true << true;
        QTest::newRow("A4 portrait, 24 pt left, 12 right, chart report")
            << "A4" << false << 24 << 12 << true << false;
        QTest::newRow("A4 portrait, 36 pt left, 0 right, pump-curve sheet")
            << "A4" << false << 36 << 0 << false << false;
        QTest::newRow("Letter portrait, 48 pt left, 0 right, pump-curve sheet")
            << "Letter" << false << 48 << 0 << false << false;
        QTest::newRow("A4 landscape, 36 pt left, 0 right, chart report")
            << "A4" << true << 36 << 0 << true << false;
    }
    void lastAxisNumberStaysOnThePaper() {
        QFETCH(QString, paper);
        QFETCH(bool, landscape);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(bool, chartReport);
        QFETCH(bool, scaled);
        loadCase(true, true, false);
        Globals::SysVal->ProjectName = QStringLiteral("Smith residence, Lot 12 Pine Road");
        const QList<Word> delivered = deliveredWords(chartReport, landscape);
        QVERIFY(!delivered.isEmpty());
        Globals::myPrinter = Printer::Create(
            QStringLiteral(
                "PageSize=%1;Orientation=%2;MarginLeft=%3;MarginTop=18;MarginRight=%4;MarginBottom=18")
                .arg(paper, landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"))
                .arg(left)
                .arg(right));
        const QRectF printable = printableArea(), sheet = sheetArea();
        QCOMPARE(printable.left(), double(left));
        QVERIFY(qAbs(sheet.right() - printable.right() - right) < 0.01);
        // The area is in the band: narrower than the design, at least its drawn width.
        const double across = landscape ? printable.height() : printable.width();
        QVERIFY2(across >= 558 && across < 576, qPrintable(QString::number(across)));
        const QList<Word> words = printedWords(
            chartReport, QStringLiteral("axis_%1_%2_%3_%4_%5.pdf")
                             .arg(paper, landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                             .arg(left)
                             .arg(right)
                             .arg(chartReport ? QStringLiteral("chart") : QStringLiteral("curves")));
        QCOMPARE(seams_->labels, QStringList());
        QVERIFY(!words.isEmpty());
        QCOMPARE(words.size(), delivered.size());
        if (chartReport) {
            const QString missing = missingBlockWord(words, *Globals::SysVal, true, 0);
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
        }

        // The last x-axis number, whole, on the paper, right of the chart's middle.
        const ChartScale axes =
            Chart_ChooseScale(window_->CurveList, window_->SystemCurve, Globals::MetricFlag);
        QVERIFY(axes.MajorXinc > 0);
        const QString last = AxisNumberText(axes.Xsize / axes.MajorXinc * axes.MajorXinc);
        const Word* number = nullptr;
        for (const Word& w : words)
            if (w.text == last && (!number || w.box.right() > number->box.right())) number = &w;
        QVERIFY2(number, qPrintable(QStringLiteral("no \"%1\"").arg(last)));
        QVERIFY2(sheet.contains(number->box), qPrintable(QStringLiteral("\"%1\" reaches %2 of %3")
                                                             .arg(last)
                                                             .arg(number->box.right())
                                                             .arg(sheet.right())));
        QVERIFY(number->box.left() > printable.left() + printable.width() / 4);

        seams_->dialogs().recordJobs = true;
        const Ops ops = chartReport ? printChart() : printCurves();
        QVERIFY(!ops.empty());
        const std::vector<double>& scales = seams_->dialogs().sheets->Scales;
        QCOMPARE(scales.size(), size_t(1));
        if (!scaled) {
            // Full size: every word inside the area but that number, drawn into the margin.
            QCOMPARE(scales[0], 1.0);
            const QString off = wordOffTheArea(words, printable, sheet);
            QVERIFY2(off.isEmpty(), qPrintable(off));
            return;
        }
        // Scaled as an area below the band is: every word inside the area, each where the one
        // factor that fits the delivered page into it puts the delivered page's.
        const double scale = qMin(printable.width() / 576, printable.height() / 756);
        QVERIFY2(qAbs(scales[0] - scale) < 0.002, qPrintable(QString::number(scales[0])));
        const QString fault = wordFault(words, printable, words);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QPointF from(18, 18), to = printable.topLeft();
        const double fitted = fittedScale(pairedWords(words, delivered, from, to, scale), from, to);
        QVERIFY2(qAbs(fitted - scale) < 0.002,
                 qPrintable(QStringLiteral("%1 for %2").arg(fitted).arg(scale)));
    }

    void printsToPdf_data() { addReportRows(); }
    void printsToPdf() {
        QFETCH(bool, chartReport);
        loadCase(true, true, false);
        const QString pdf = printToPdf(QStringLiteral("report.pdf"));
        if (chartReport)
            window_->_FilePrint_Action();
        else
            window_->_FilePrintPumpCurve_Action();
        QCOMPARE(seams_->labels, QStringList());
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, 1);
        const Word* first = word(words, chartReport ? QStringLiteral("Selection") : QStringLiteral("Curves"));
        QVERIFY(first);
        QVERIFY(qAbs(first->box.bottom() - 36) < 4); // the title's baseline 0.5 in down
        if (chartReport) {
            const Word* parameters = word(words, QStringLiteral("Parameters"));
            QVERIFY(parameters);
            QVERIFY(qAbs(parameters->box.left() - 36) < 1.5);
            QVERIFY(qAbs(parameters->box.top() - 72) < 4); // the first block at 1.0 in
            const Word* tdh = word(words, BlockResultText(Globals::SysVal->TDH, 1));
            QVERIFY(tdh);
            QVERIFY(qAbs(tdh->box.left() - 149) < 2);
            const Word* design = word(words, QStringLiteral("Design"));
            QVERIFY(design);
            for (const QString& label :
                 {QStringLiteral("Curve:"), QStringLiteral("Range:"), QStringLiteral("Point:")}) {
                const Word* w = word(words, label);
                QVERIFY(w);
                QVERIFY(w->box.left() > 446 && w->box.right() < 446 + 88); // inside the legend's label column
                QVERIFY(w->box.top() > 520 && w->box.bottom() < 648);
            }
        } else {
            QVERIFY(word(words, QStringLiteral("MH-07,")));
        }
        keepPagePicture(pdf,
                        chartReport ? QStringLiteral("chart_report") : QStringLiteral("pump_curve_report"));
    }
};

QTEST_MAIN(TestChartReport)
#include "test_chart_report.moc"
