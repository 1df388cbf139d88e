// The pump catalogue reader: the delivered sample catalogue, and small catalogues written to a
// temporary folder for each way a file can go wrong. Messages and error reports are caught by
// hooks that record them instead of opening windows.

#include "../common/message_recorder.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/core/xml_document.h"
#include "pumpchart/core/pump_catalogue.h"
#include "pumpchart/core/pump_selection.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace kestrolane;
namespace ERP = kestrolane::ErrorReportingProperties;

namespace {

// Path to the catalogue in the source tree, fixed when the test is built; sampleCatalogue,
// sampleVersion and readingAgainReplaces read this file in place instead of a written copy.
const QString kSample = QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/PumpData.xml");

// One chart's value elements; the numbers are those of a small US/metric scale.
QString chartHead(const QString& name, const QString& numCurves) {
    // The name is inserted as is into both the name attribute and the Name text, so callers pass
    // it already XML-escaped, as the namesWithQuotes rows do. The Chart element is left open:
    // callers append curves and "</Chart>" themselves, and the "unclosed chart" row relies on
    // that.
    QString t = QStringLiteral("<Chart name=\"%1\"><Name>%1</Name>").arg(name);
    // These values keep the rules sampleCatalogue checks: 1000 and 800 are multiples of the major
    // steps of 100, 70 and 250 are multiples of 10 and 50, and the limits 200 < 600 lie below the
    // X axis of 1000. numberFields replaces these exact substrings, so changing a value or its
    // spelling here breaks its edits.
    t +=
        "<Xaxis>1000</Xaxis><Yaxis>800</Yaxis><Xmajor>100</Xmajor><Ymajor>100</Ymajor><Xminor>20</Xminor>"
        "<Yminor>20</Yminor><MXaxis>70</MXaxis><MYaxis>250</MYaxis><MXmajor>10</MXmajor><MYmajor>50</MYmajor>"
        "<MXminor>5</MXminor><MYminor>10</MYminor><CurveLimitLow>200</CurveLimitLow>"
        "<CurveLimitHigh>600</CurveLimitHigh>";
    // A null numCurves leaves the element out entirely, which is the "absent" row of
    // numCurvesMismatch; an empty but non-null string would write an empty NumCurves element
    // instead.
    if (!numCurves.isNull()) t += "<NumCurves>" + numCurves + "</NumCurves>";
    return t;
}

// A null nameText means the Name text equals the name attribute; a different text gives the
// disagreeing case of namesThatDisagree. NumPoints always equals the number of points passed.
QString curve(const QString& name, const QStringList& points, const QString& nameText = QString()) {
    // The tag positions 400,500 fall inside the 1000 by 800 chart and 25.2,152.4 inside the 70 by
    // 250 one, and the description holds exactly one '|', as sampleCatalogue asks of the delivered
    // file.
    QString t = QStringLiteral("<Curve name=\"%1\"><Name>%2</Name><TagX>400</TagX><TagY>500</TagY>"
                               "<TagMX>25.2</TagMX><TagMY>152.4</TagMY><NumPoints>%3</NumPoints>"
                               "<Description>Line one|Line two</Description><Data>")
                    .arg(name, nameText.isNull() ? name : nameText)
                    .arg(points.size());
    // Points are written verbatim, so a test row can put a comment, a processing instruction or a
    // CDATA section inside one point (dataPoints).
    for (const QString& p : points)
        t += "<DataPoint>" + p + "</DataPoint>";
    return t + "</Data></Curve>";
}

// An empty charts string gives a file with an empty Charts element, which emptyCatalogue expects
// to load with no charts and no message.
QString catalogue(const QString& charts) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PumpDataFile><Version>Version 9.9</Version><Charts>" +
           charts + "</Charts></PumpDataFile>";
}

// Four points with rising flows and falling heads, from a shut-off head of 600 at zero flow to a
// flow of 900 at zero head; the default curve of most fixtures.
const QStringList kLine = {"0,600", "300,500", "600,300", "900,0"};

} // namespace

// Each slot starts from reset globals and an empty temporary folder, writes one catalogue with
// write(), and checks the load result, the contents of Globals::PumpData and what the recorder
// caught.
class TestPumpCatalogue : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Catches the questions the reader would ask the user (asked) and the error reports (reports);
    // init replaces it and installs it again, so counts start at zero for every slot.
    testing::MessageRecorder recorder;

    // Always writes PumpData.xml in the temporary folder, truncating it, so each call replaces the
    // previous fixture. The QFile closes when this returns, so the data is flushed before the
    // caller's File_LoadPumpData opens the path. A write failure aborts the whole run through
    // qFatal.
    QString write(const QString& text) {
        const QString path = dir.filePath("PumpData.xml");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the fixture");
        f.write(text.toUtf8());
        return path;
    }

private slots:
    // The error-reporting and global state are reset before the recorder is installed. Emptying
    // and recreating the folder keeps its path but drops whatever a slot left there, such as the
    // folder named PumpData.xml that unreadableFile creates and that would make write() fail.
    void init() {
        ERP::ResetForTests();
        Globals::ResetState();
        recorder = testing::MessageRecorder{};
        recorder.install();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    // The delivered catalogue keeps every rule the reader relies on, and reads without a message.
    void sampleCatalogue() {
        QCOMPARE(File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        QVERIFY(recorder.asked.isEmpty());
        QCOMPARE(recorder.reports, 0);
        QVERIFY(Globals::PumpDataXML);
        const auto& charts = Globals::PumpData;
        // The delivered file holds seven charts, one of them the discontinued heading counted
        // below; this number must follow any change to the catalogue.
        QCOMPARE(charts.size(), std::size_t(7));

        // First chart, field by field as the file gives it.
        const ChartDataType& first = *charts[0];
        QCOMPARE(first.Menu, QStringLiteral("Halvard LH Series Low Head"));
        QCOMPARE(first.Xsize, 1600);
        QCOMPARE(first.Ysize, 500);
        QCOMPARE(first.MajorXinc, 200);
        QCOMPARE(first.MinorXinc, 50);
        QCOMPARE(first.MajorYinc, 50);
        QCOMPARE(first.MinorYinc, 10);
        QCOMPARE(first.MXsize, 110);
        QCOMPARE(first.MYsize, 160);
        QCOMPARE(first.MMajorXinc, 10);
        QCOMPARE(first.MMajorYinc, 20);
        QCOMPARE(first.MMinorXinc, 5);
        QCOMPARE(first.MMinorYinc, 5);
        QCOMPARE(first.CurveLimitLow, 400.0f);
        QCOMPARE(first.CurveLimitHigh, 1100.0f);
        // at() throws instead of reading past the end if the first chart came back without curves.
        const PumpDataType& lh05 = *first.Curve.at(0);
        QCOMPARE(lh05.Caption, QStringLiteral("LH-05"));
        QCOMPARE(lh05.Description,
                 QStringLiteral("LH-05 1/3 HP 115 V single phase|Cast iron volute with vortex impeller"));
        QCOMPARE(lh05.CapXloc, 475.0f);
        QCOMPARE(lh05.CapMXloc, 30.0f);
        QCOMPARE(lh05.Data.size(), std::size_t(7));
        QCOMPARE(lh05.Data.front()[0], 0.0f);
        QCOMPARE(lh05.Data.front()[1], 210.0f);
        QCOMPARE(lh05.Data.back()[0], 950.0f);
        QCOMPARE(lh05.Data.back()[1], 11.0f);

        // Every chart and curve: what the issue asks of our own catalogue.
        qsizetype series = 0, headings = 0;
        // The start value of the minimum lies above any shut-off head, so the first curve replaces
        // it.
        float lowestShutOff = 1e9f, highestShutOff = 0, largestFlow = 0;
        QSet<QString> captions;
        bool pumpAfterHeading = false;
        for (const ChartDataTypePtr& c : charts) {
            // A discontinued heading must carry no curves and skips every other chart check;
            // headings counts them for the check at the end.
            if (IsDiscontinuedChart(c->Menu)) {
                ++headings;
                QVERIFY(c->Curve.empty());
                continue;
            }
            // Records that a chart with pumps comes after a heading, so the heading is not the
            // last entry.
            if (headings > 0 && !c->Curve.empty()) pumpAfterHeading = true;
            // The next check rejects more than six curves, so series in effect counts every chart
            // with at least three.
            if (c->Curve.size() >= 3 && c->Curve.size() <= 6) ++series;
            QVERIFY2(!c->Curve.empty() && c->Curve.size() <= 6, qPrintable(c->Menu));
            // The count written in the file, the curves the reader built and the names found by
            // ChartPumpNames's query must all agree.
            QCOMPARE(c->NumCurves, qint64(c->Curve.size()));
            QCOMPARE(ChartPumpNames(c->Menu).size(), qsizetype(c->Curve.size()));
            for (qint64 v :
                 {c->Xsize, c->Ysize, c->MajorXinc, c->MajorYinc, c->MinorXinc, c->MinorYinc, c->MXsize,
                  c->MYsize, c->MMajorXinc, c->MMajorYinc, c->MMinorXinc, c->MMinorYinc})
                QVERIFY2(v > 0, qPrintable(c->Menu));
            // The zero check above returns before this line on any zero step, so the modulo never
            // divides by zero; for the first chart 1600 % 200 and 500 % 50 are both 0.
            QVERIFY(c->Xsize % c->MajorXinc == 0 && c->Ysize % c->MajorYinc == 0);
            QVERIFY(c->MXsize % c->MMajorXinc == 0 && c->MYsize % c->MMajorYinc == 0);
            // The metric axes hold what the US axes hold.
            QVERIFY(c->MXsize >= c->Xsize * 3.7854118 / 60);
            QVERIFY(c->MYsize >= c->Ysize * 0.3048);
            QVERIFY(0 < c->CurveLimitLow && c->CurveLimitLow < c->CurveLimitHigh &&
                    c->CurveLimitHigh < c->Xsize);
            for (const PumpDataTypePtr& p : c->Curve) {
                // Captions must be unique across the whole catalogue, not only within one chart,
                // since the selection list names pumps without their chart.
                QVERIFY2(!captions.contains(p->Caption), qPrintable(p->Caption));
                captions << p->Caption;
                // The selection is a comma-joined list of captions, so a comma would split one
                // name in two; apostrophes are kept out of the delivered file even though
                // namesWithQuotes shows the reader accepts them.
                QVERIFY(!p->Caption.contains(',') && !p->Caption.contains('\''));
                QCOMPARE(p->Description.count('|'), 1);
                QVERIFY2(p->Data.size() >= 6 && p->Data.size() <= 12, qPrintable(p->Caption));
                QCOMPARE(p->NumPoints, qint64(p->Data.size()));
                // The first point is at zero flow, so its head is the shut-off head gathered
                // below.
                QCOMPARE(p->Data.front()[0], 0.0f);
                for (std::size_t k = 1; k < p->Data.size(); ++k) {
                    QVERIFY2(p->Data[k][0] > p->Data[k - 1][0], qPrintable(p->Caption)); // flows rise
                    QVERIFY2(p->Data[k][1] < p->Data[k - 1][1], qPrintable(p->Caption)); // heads fall
                }
                // Flows rise and heads fall, so the last flow and the first head bound every point
                // of the curve.
                QVERIFY(p->Data.back()[0] <= c->Xsize && p->Data.front()[1] <= c->Ysize);
                // Caption boxes start inside the chart on both scales.
                QVERIFY(p->CapXloc > 0 && p->CapXloc < c->Xsize && p->CapYloc > 0 && p->CapYloc <= c->Ysize);
                QVERIFY(p->CapMXloc > 0 && p->CapMXloc < c->MXsize && p->CapMYloc > 0 &&
                        p->CapMYloc <= c->MYsize);
                lowestShutOff = std::min(lowestShutOff, p->Data.front()[1]);
                highestShutOff = std::max(highestShutOff, p->Data.front()[1]);
                largestFlow = std::max(largestFlow, p->Data.back()[0]);
            }
        }
        QVERIFY(series >= 5);
        QCOMPARE(headings, qsizetype(1));
        QVERIFY(pumpAfterHeading);
        // The bounds run over every curve of every chart, so a single out-of-range pump moves
        // them.
        QVERIFY(lowestShutOff <= 250 && lowestShutOff >= 180);     // about 20 ft
        QVERIFY(highestShutOff >= 2300 && highestShutOff <= 2600); // about 250 ft
        QVERIFY(largestFlow >= 1400 && largestFlow <= 1600);       // about 150 gpm
    }

    void sampleVersion() {
        QCOMPARE(PumpCatalogueVersionOfFile(kSample), QStringLiteral("Version 3.1"));
        // The text is not well-formed (VERSION closed by version), so the lookup matches tags
        // without regard to letter case and without needing a valid document; the first match wins
        // and "&amp;" is decoded to "&".
        QCOMPARE(PumpCatalogueVersion("<a><VERSION>v &amp; 2</version><Version>no</Version></a>"),
                 QStringLiteral("v & 2"));
        QCOMPARE(PumpCatalogueVersion("<a/>"), QString());
        // A file that does not exist yields an empty version.
        QCOMPARE(PumpCatalogueVersionOfFile(dir.filePath("none.xml")), QString());
    }

    void missingFile() {
        // A plain QObject stands in as the parent, to check that the message is shown over the
        // caller's window.
        QObject window;
        QCOMPARE(File_LoadPumpData(dir.filePath("PumpData.xml"), &window), PumpCatalogueLoad::Missing);
        QCOMPARE(recorder.asked.size(), 1);
        QCOMPARE(recorder.asked[0].parent, &window);
        QCOMPARE(recorder.asked[0].message,
                 QStringLiteral(
                     "Kestrolane cannot find the file \"PumpData.xml\". The \"PumpData.xml\" file must be in "
                     "the same directory as the Kestrolane program."));
        QCOMPARE(recorder.asked[0].actionCaption, QStringLiteral("OK"));
        QVERIFY(recorder.asked[0].cancelCaption.isEmpty() && recorder.asked[0].alternateCaption.isEmpty());
        QVERIFY(Globals::PumpData.empty());
        // A missing file leaves no document at all, unlike a badly formed one, where the empty
        // document stays.
        QVERIFY(!Globals::PumpDataXML);
        QCOMPARE(recorder.reports, 0);
    }

    void unreadableFile() {
        // A folder where the file should be: it exists but cannot be read as a file.
        QVERIFY(QDir().mkpath(dir.filePath("PumpData.xml")));
        QCOMPARE(File_LoadPumpData(dir.filePath("PumpData.xml")), PumpCatalogueLoad::Unreadable);
        QCOMPARE(recorder.asked.size(), 1);
        QCOMPARE(recorder.asked[0].message,
                 QStringLiteral("Kestrolane is having trouble reading the file \"PumpData.xml\"."));
        QVERIFY(Globals::PumpData.empty());
        QCOMPARE(recorder.reports, 0);
    }

    void notWellFormed_data() {
        QTest::addColumn<QString>("text");
        // The rows in turn: a Chart element never closed, no text at all, text with no element,
        // and a Curve closed where a Chart is open.
        QTest::newRow("unclosed chart") << catalogue(chartHead("A", "1") + curve("P1", kLine));
        QTest::newRow("empty file") << QString();
        QTest::newRow("text only") << QStringLiteral("PumpData");
        QTest::newRow("mismatched closing tag") << catalogue(chartHead("A", "0") + "</Curve>");
    }
    void notWellFormed() {
        QFETCH(QString, text);
        QCOMPARE(File_LoadPumpData(write(text)), PumpCatalogueLoad::NotWellFormed);
        QCOMPARE(recorder.asked.size(), 1);
        QCOMPARE(recorder.asked[0].message, QStringLiteral("Error reading PumpData file."));
        QCOMPARE(
            recorder.asked[0].explanation,
            QStringLiteral(
                "Your PumpData file may be corrupt or damaged.  You will need to replace the file with a "
                "new copy from the original program installer."));
        QCOMPARE(recorder.asked[0].actionCaption, QStringLiteral("OK"));
        QCOMPARE(recorder.asked[0].icon, 0);
        QVERIFY(Globals::PumpData.empty());
        QVERIFY(Globals::PumpDataXML); // the empty document stays
        QCOMPARE(recorder.reports, 0);
    }

    void emptyCatalogue() {
        // A catalogue with no charts loads cleanly: no charts, no message and no count complaint.
        QCOMPARE(File_LoadPumpData(write(catalogue(QString()))), PumpCatalogueLoad::Loaded);
        QVERIFY(Globals::PumpData.empty());
        QVERIFY(recorder.asked.isEmpty());
    }

    // NumCurves is never trusted past the curves present: the reader reads min(NumCurves, present),
    // goes on with the next charts, and tells the user once whatever the number of charts at fault.
    void numCurvesMismatch_data() {
        // expectedCurves is what the reader keeps from the two curves charts A and B actually
        // hold, that is min(NumCurves, 2), with anything below one giving none.
        QTest::addColumn<QString>("numCurves");
        QTest::addColumn<int>("expectedCurves");
        QTest::addColumn<bool>("mismatch");
        QTest::newRow("agrees") << "2" << 2 << false;
        QTest::newRow("larger") << "3" << 2 << true;
        QTest::newRow("far larger") << "1000000" << 2 << true;
        QTest::newRow("smaller") << "1" << 1 << true;
        QTest::newRow("zero") << "0" << 0 << true;
        QTest::newRow("negative") << "-4" << 0 << true;
        QTest::newRow("absent") << QString() << 0 << true;
        // "2.9" is read as 2, as numberFields reads 12.9 as 12, so it agrees with the two curves
        // present and raises no message.
        QTest::newRow("fraction") << "2.9" << 2 << false;
    }
    void numCurvesMismatch() {
        QFETCH(QString, numCurves);
        QFETCH(int, expectedCurves);
        QFETCH(bool, mismatch);
        // Charts A and B share the row's NumCurves while C always agrees with its one curve, so C
        // shows the reader goes on after a faulty chart and is not named in the single message.
        const QString text =
            catalogue(chartHead("A", numCurves) + curve("P1", kLine) + curve("P2", kLine) + "</Chart>" +
                      chartHead("B", numCurves) + curve("Q1", kLine) + curve("Q2", kLine) + "</Chart>" +
                      chartHead("C", "1") + curve("R1", kLine) + "</Chart>");
        const PumpCatalogueLoad result = File_LoadPumpData(write(text));
        QCOMPARE(result, mismatch ? PumpCatalogueLoad::CountMismatch : PumpCatalogueLoad::Loaded);
        QCOMPARE(recorder.reports, 0);
        QCOMPARE(Globals::PumpData.size(), std::size_t(3));
        QCOMPARE(int(Globals::PumpData[0]->Curve.size()), expectedCurves);
        QCOMPARE(int(Globals::PumpData[1]->Curve.size()), expectedCurves);
        QCOMPARE(Globals::PumpData[2]->Curve.size(), std::size_t(1));
        QCOMPARE(Globals::PumpData[2]->Curve[0]->Data.size(), std::size_t(4));
        // The curves kept are the first ones in document order: with "1" only P1 of chart A
        // remains.
        for (int n = 0; n < expectedCurves; ++n) {
            QCOMPARE(Globals::PumpData[0]->Curve[n]->Caption, QStringLiteral("P%1").arg(n + 1));
            QCOMPARE(Globals::PumpData[0]->Curve[n]->Data.size(), std::size_t(4));
        }
        // Two faulty charts still give one message, naming each of them in its explanation.
        QCOMPARE(recorder.asked.size(), mismatch ? 1 : 0);
        if (mismatch) {
            QCOMPARE(recorder.asked[0].message, QStringLiteral("Error reading PumpData file."));
            QVERIFY(recorder.asked[0].explanation.contains("\"A\""));
            QVERIFY(recorder.asked[0].explanation.contains("\"B\""));
            QVERIFY(!recorder.asked[0].explanation.contains("\"C\""));
        }
    }

    // Points are read as the leading numbers of their first two fields: never a failure.
    void dataPoints_data() {
        QTest::addColumn<QString>("point");
        QTest::addColumn<float>("flow");
        QTest::addColumn<float>("head");
        QTest::newRow("plain") << "125,350" << 125.0f << 350.0f;
        QTest::newRow("one number") << "125" << 125.0f << 0.0f;
        QTest::newRow("three fields") << "1,2,3" << 1.0f << 2.0f;
        QTest::newRow("no number") << "abc" << 0.0f << 0.0f;
        QTest::newRow("empty") << "" << 0.0f << 0.0f;
        QTest::newRow("blanks and units") << " 12.5 , 7ft" << 12.5f << 7.0f;
        // The comma separates fields, so a decimal comma splits the number: "12,5,7" reads 12 as
        // flow and 5 as head.
        QTest::newRow("decimal comma") << "12,5,7" << 12.0f << 5.0f;
        QTest::newRow("negative") << "-40,-2.5" << -40.0f << -2.5f;
        // 1e300 fits a double but not a float, so both fields become infinity rather than a
        // failure.
        QTest::newRow("beyond a single") << "1e999,1e300" << float(qInf()) << float(qInf());
        // A comment, a processing instruction or a CDATA section splits the text, not the value
        // (the first piece alone once read 317,18 for 317,182).
        QTest::newRow("comment inside") << "317,18<!-- checked -->2" << 317.0f << 182.0f;
        QTest::newRow("instruction inside") << "317,18<?xml version=\"1.0\"?>2" << 317.0f << 182.0f;
        QTest::newRow("CDATA piece") << "317,<![CDATA[18]]>2" << 317.0f << 182.0f;
    }
    void dataPoints() {
        QFETCH(QString, point);
        QFETCH(float, flow);
        QFETCH(float, head);
        // The point under test sits between two fixed points, so it is always Data[1], and Data[2]
        // shows the points after it are unaffected.
        const QString text =
            catalogue(chartHead("A", "1") + curve("P1", {"0,600", point, "900,0"}) + "</Chart>");
        QCOMPARE(File_LoadPumpData(write(text)), PumpCatalogueLoad::Loaded);
        QVERIFY(recorder.asked.isEmpty());
        QCOMPARE(recorder.reports, 0);
        const auto& data = Globals::PumpData.at(0)->Curve.at(0)->Data;
        QCOMPARE(data.size(), std::size_t(3));
        QCOMPARE(data[1][0], flow);
        QCOMPARE(data[1][1], head);
        QCOMPARE(data[2][0], 900.0f);
    }

    void numberFields() {
        QString text = catalogue(chartHead("A", "1") + curve("P1", kLine) + "</Chart>");
        // Xaxis becomes a fraction, and Yaxis is respelled in another case with a negative
        // fraction.
        text.replace("<Xaxis>1000</Xaxis>", "<Xaxis>12.9</Xaxis>")
            .replace("<Yaxis>800</Yaxis>", "<yAxis>-3.5</yAxis>");
        // Removing Xmajor tests a missing field, which reads as 0; TagX in exponent form tests a
        // float field.
        text.replace("<Xmajor>100</Xmajor>", "").replace("<TagX>400</TagX>", "<TagX>4e2</TagX>");
        QCOMPARE(File_LoadPumpData(write(text)), PumpCatalogueLoad::Loaded);
        const ChartDataType& c = *Globals::PumpData.at(0);
        // Integer fields keep the leading whole number, truncating toward zero: 12.9 gives 12 and
        // -3.5 gives -3, while the float field accepts 4e2 as 400.
        QCOMPARE(c.Xsize, 12);
        QCOMPARE(c.Ysize, -3); // tags match without regard to letter case
        QCOMPARE(c.MajorXinc, 0);
        QCOMPARE(c.Curve.at(0)->CapXloc, 400.0f);
        QCOMPARE(c.Curve.at(0)->NumPoints, 4);
        QCOMPARE(c.Curve.at(0)->Description, QStringLiteral("Line one|Line two"));
    }

    // Names reach the queries as variables: apostrophes, quotes and escaped characters are data.
    void namesWithQuotes_data() {
        QTest::addColumn<QString>("chartXml");
        QTest::addColumn<QString>("pumpXml");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("pump");
        // chartXml and pumpXml are the escaped forms written into the file; chart and pump are the
        // decoded names the reader must produce.
        QTest::newRow("apostrophes") << "O'Neil Chart"
                                     << "Dan's Pump"
                                     << "O'Neil Chart"
                                     << "Dan's Pump";
        QTest::newRow("both quotes") << "Q &quot;Big&quot; O'Neil"
                                     << "It's &quot;P&quot;"
                                     << "Q \"Big\" O'Neil"
                                     << "It's \"P\"";
        QTest::newRow("ampersand") << "A &amp; B"
                                   << "C &lt; D"
                                   << "A & B"
                                   << "C < D";
        // A name that would close a quoted literal and add a second path if pasted into a query;
        // passed as a variable it matches only itself, so ChartPumpNames must not pick up the
        // Second chart's curve Z.
        QTest::newRow("injection") << "x'] | //Curve[@name='"
                                   << "y"
                                   << "x'] | //Curve[@name='"
                                   << "y";
    }
    void namesWithQuotes() {
        QFETCH(QString, chartXml);
        QFETCH(QString, pumpXml);
        QFETCH(QString, chart);
        QFETCH(QString, pump);
        const QString text =
            catalogue(chartHead(chartXml, "2") + curve(pumpXml, kLine) + curve("Other", kLine) + "</Chart>" +
                      chartHead("Second", "1") + curve("Z", kLine) + "</Chart>");
        QCOMPARE(File_LoadPumpData(write(text)), PumpCatalogueLoad::Loaded);
        QVERIFY(recorder.asked.isEmpty());
        QCOMPARE(recorder.reports, 0);
        QCOMPARE(Globals::PumpData.size(), std::size_t(2));
        const ChartDataType& c = *Globals::PumpData[0];
        QCOMPARE(c.Menu, chart);
        QCOMPARE(c.Curve.size(), std::size_t(2));
        QCOMPARE(c.Curve[0]->Caption, pump);
        QCOMPARE(c.Curve[0]->Data.size(), std::size_t(4));
        QCOMPARE(ChartPumpNames(chart), QStringList({pump, "Other"}));
        // One of the two pumps selected gives the partial state; "other" in lower case still
        // matches "Other", so the full selection counts as all checked.
        QCOMPARE(Chart_PumpChartCheck(pump, chart), kIndeterminate);
        QCOMPARE(Chart_PumpChartCheck(pump + ",other", chart), kChecked);
        QCOMPARE(recorder.reports, 0);
    }

    // A curve whose name attribute differs from its Name text has no points; a chart whose
    // attribute differs from its Name finds no curves (and says its count disagrees).
    void namesThatDisagree() {
        // Curve P1 keeps its attribute but gets a different Name text, and chart B's Name text
        // becomes "b" while its attribute stays "B".
        const QString text =
            catalogue(chartHead("A", "2") + curve("P1", kLine, "P1 renamed") + curve("P2", kLine) +
                      "</Chart>" + QString(chartHead("B", "1")).replace("<Name>B</Name>", "<Name>b</Name>") +
                      curve("Q1", kLine) + "</Chart>");
        // Chart B declares one curve but the lookup by its Name text "b" finds none, which alone
        // gives the mismatch and the one message.
        QCOMPARE(File_LoadPumpData(write(text)), PumpCatalogueLoad::CountMismatch);
        QCOMPARE(recorder.reports, 0);
        const auto& charts = Globals::PumpData;
        QCOMPARE(charts[0]->Curve[0]->Caption, QStringLiteral("P1 renamed"));
        QVERIFY(charts[0]->Curve[0]->Data.empty());
        QCOMPARE(charts[0]->Curve[1]->Data.size(), std::size_t(4));
        QCOMPARE(charts[1]->Menu, QStringLiteral("b"));
        QVERIFY(charts[1]->Curve.empty());
        QCOMPARE(recorder.asked.size(), 1);
    }

    // Names meant to be unique that are not: a chart's curves are those of every chart of its
    // name, and a curve's points those of every curve of its name, in document order.
    void duplicateNames() {
        // Both "Twin" charts declare one curve; the lookup by name finds P1 and P2 for each, and
        // min(1, 2) keeps only P1. The two "S" curves each get the points of both, 2 + 4 = 6:
        // Data[1] is "20,0" and Data[2] is the "0,600" that starts kLine.
        const QString text =
            catalogue(chartHead("Twin", "1") + curve("P1", {"0,100", "10,90"}) + "</Chart>" +
                      chartHead("Twin", "1") + curve("P2", kLine) + "</Chart>" + chartHead("Solo", "2") +
                      curve("S", {"0,50", "20,0"}) + curve("S", kLine) + "</Chart>");
        QCOMPARE(File_LoadPumpData(write(text)), PumpCatalogueLoad::CountMismatch); // "Twin" lists two curves
        QCOMPARE(recorder.asked.size(), 1);
        const auto& charts = Globals::PumpData;
        QCOMPARE(charts.size(), std::size_t(3));
        QCOMPARE(charts[0]->Curve.size(), std::size_t(1));
        QCOMPARE(charts[1]->Curve.size(), std::size_t(1));
        QCOMPARE(charts[0]->Curve[0]->Caption, QStringLiteral("P1"));
        QCOMPARE(charts[1]->Curve[0]->Caption, QStringLiteral("P1"));
        QCOMPARE(ChartPumpNames("Twin"), QStringList({"P1", "P2"}));
        for (const PumpDataTypePtr& s : charts[2]->Curve) {
            QCOMPARE(s->Data.size(), std::size_t(6));
            QCOMPARE(s->Data[1][0], 20.0f);
            QCOMPARE(s->Data[2][1], 600.0f);
        }
    }

    // A second reading replaces the first: no chart is listed twice.
    void readingAgainReplaces() {
        // The second load replaces the charts and the document the queries run on, so a chart
        // found only in the sample is no longer found.
        QCOMPARE(File_LoadPumpData(kSample), PumpCatalogueLoad::Loaded);
        QCOMPARE(File_LoadPumpData(write(catalogue(chartHead("A", "1") + curve("P1", kLine) + "</Chart>"))),
                 PumpCatalogueLoad::Loaded);
        QCOMPARE(Globals::PumpData.size(), std::size_t(1));
        QCOMPARE(ChartPumpNames("Halvard LH Series Low Head"), QStringList());
    }
};

// No widgets are created: every message goes to the recorder, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestPumpCatalogue)
#include "test_pump_catalogue.moc"
