// Printing end to end: the set-up text, Page Setup and the print dialog through their seam, the
// report template's run, and a real job to a PDF file read back with pdftotext.

#include "../common/message_recorder.h"
#include "app/shared_printer.h"
#include "platform/core/system_calls.h"
#include "report/core/printer_setup_text.h"
#include "report/report_template.h"
#include "report_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace kestrolane;
using namespace kestrolane::test;

namespace {

// A report that logs its events and prints what it is told.
class LoggingReport : public ReportTemplate {
public:
    // Each event appends its name here in the order the run calls it; the run test compares the
    // whole list, and an empty list means no event ran at all.
    QStringList log;
    // How many body lines DrawBody draws, named Bodyline1 to BodylineN; at zero it draws none and
    // only sets the font and reads the first line.
    int bodyLines = 0;
    // When set, DrawBody throws after drawing and stepping past the third line, so the partial
    // sheet holds Bodyline1 to Bodyline3.
    bool failInBody = false;
    // Read at the start of DrawBody, after the margins and header are defined. The PDF test takes
    // the line height as this minus BodyTop, and the lines per sheet from it.
    qint64 firstLineSeen = 0;
    // Gives the report's page so tests can inspect it after Run; it stays null when the print
    // dialog was cancelled.
    std::shared_ptr<Page> page() const { return myPage; }

protected:
    // The PDF test expects 0.75 to place text 54 points in from the surface's left edge. The run
    // test expects the 0.5 top margin to count as 36 in BodyTop.
    void DefineMargins() override {
        log << "DefineMargins";
        myPage->LeftMargin = 0.75;
        myPage->TopMargin = 0.5;
    }
    // The 0.5 header height adds another 36 to BodyTop, and the PDF test looks for the left text
    // as the word on sheet 1.
    void DefineHeaders() override {
        log << "DefineHeaders";
        myPage->Header.FontName = QStringLiteral("Liberation Sans");
        myPage->Header.FontSize = 12;
        myPage->Header.Height = 0.5;
        myPage->Header.TextLeft = QStringLiteral("Kestrolane");
    }
    // The PDF test finds the page number as the separate word "2" on the second sheet, so
    // *PageNumber* is replaced per sheet.
    void DefineFooters() override {
        log << "DefineFooters";
        myPage->Footer.FontName = QStringLiteral("Liberation Sans");
        myPage->Footer.FontSize = 8;
        myPage->Footer.TextLeft = QStringLiteral("Sheet *PageNumber*");
    }
    // Adds exactly one column, which DrawTitle then reports.
    void DefineColumns() override {
        log << "DefineColumns";
        myPage->AddColumn(QStringLiteral("Values"), 1, 1, 2, 2, 0);
    }
    // The run test expects "columns=1" after the single AddColumn, so Column holds one entry more
    // than the columns added.
    void DrawTitle() override {
        log << QStringLiteral("DrawTitle columns=%1").arg(myPage->Column.size() - 1);
    }
    // The font is set before the first DrawLeft, and the first line is read before any NextLine
    // moves the position. Each line is drawn and then advanced, so the throw comes after the third
    // line is already on the sheet.
    void DrawBody() override {
        log << "DrawBody";
        myPage->FontName(QStringLiteral("Liberation Sans"));
        myPage->FontSize(10);
        firstLineSeen = myPage->BodyFirstLine();
        for (int n = 1; n <= bodyLines; ++n) {
            myPage->DrawLeft(QStringLiteral("Bodyline%1").arg(n));
            myPage->NextLine(1);
            if (failInBody && n == 3) throw OutOfBoundsException(QStringLiteral("body failed"));
        }
    }
};

// One word from pdftotext: its text, its box in points with y growing downward, and its 1-based
// sheet.
struct Word {
    QString text;
    QRectF box;
    int page = 0;
};

// The words of a PDF with their boxes in points, from pdftotext -bbox.
QList<Word> pdfWords(const QString& pdf, int* pages) {
    // Waits up to 60 seconds. If pdftotext is absent or fails, the output is empty, giving no
    // words and zero pages, so the callers' checks fail rather than pass.
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    run.waitForFinished(60000);
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    QList<Word> words;
    int page = 0;
    // Matches either a page opening, which bumps the sheet counter, or a whole word element,
    // capturing xMin, yMin, xMax, yMax and the text. A word seen before any page tag would get
    // page 0.
    static const QRegularExpression tag(QString::fromLatin1(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // The box runs from (xMin, yMin) to (xMax, yMax), so top() is yMin and bottom() is yMax.
        words.append({m.captured(5),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      page});
    }
    *pages = page;
    return words;
}

// Returns the first word on that sheet whose text matches exactly, or null if there is none. The
// pointer points into the list and is valid only while that list lives.
const Word* wordOf(const QList<Word>& words, const QString& text, int page) {
    for (const Word& w : words)
        if (w.text == text && w.page == page) return &w;
    return nullptr;
}

// One system call that fails with failingError, the others real; put back when it goes.
int failingError = 0;
// Swaps one system call for a stub that sets errno to failingError and returns -1, for the
// object's lifetime. The stubs are captureless lambdas, so the error comes through the global,
// which is read when the stub runs. An unknown name still installs a table that is entirely real.
class FailingCall {
public:
    explicit FailingCall(const QString& call) {
        // The table starts from the real calls, so only the named call fails and every other file
        // step behaves normally.
        SystemCalls::Table table = SystemCalls::Real();
        if (call == QLatin1String("open"))
            table.open = [](const char*, int, mode_t) -> int { return errno = failingError, -1; };
        else if (call == QLatin1String("write"))
            table.write = [](int, const void*, size_t) -> ssize_t { return errno = failingError, -1; };
        else if (call == QLatin1String("fsync"))
            table.fsync = [](int) -> int { return errno = failingError, -1; };
        else if (call == QLatin1String("rename"))
            table.rename = [](const char*, const char*) -> int { return errno = failingError, -1; };
        SystemCalls::SetForTests(table);
    }
    // Restores the real calls. Copying is deleted, so the reset happens exactly once per install.
    ~FailingCall() { SystemCalls::ResetForTests(); }
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;
};

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// the same.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    // The normalised text uses a fixed key order: PageSize, then PageWidth and PageHeight for
    // Custom, then Orientation and the four margins. A missing orientation becomes Portrait and
    // missing margins become 0. Keys match in any case, spaces are trimmed and unknown keys are
    // dropped.
    void setupText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised"); // empty: no set-up in the text
        QTest::newRow("delivered") << QStringLiteral("PageSize=Letter;Orientation=Portrait;MarginLeft=18;"
                                                     "MarginTop=18;MarginRight=18;MarginBottom=18")
                                   << QStringLiteral(
                                          "PageSize=Letter;Orientation=Portrait;MarginLeft=18;MarginTop=18;"
                                          "MarginRight=18;MarginBottom=18");
        QTest::newRow("any case and order, unknown keys")
            << QStringLiteral(" margintop = 36 ; ORIENTATION=landscape;Colour=blue;pagesize=A4")
            << QStringLiteral("PageSize=A4;Orientation=Landscape;MarginLeft=0;MarginTop=36;MarginRight=0;"
                              "MarginBottom=0");
        QTest::newRow("custom size") << QStringLiteral(
                                            "PageSize=Custom;PageWidth=500.5;PageHeight=700;MarginLeft=9")
                                     << QStringLiteral(
                                            "PageSize=Custom;PageWidth=500.5;PageHeight=700;Orientation="
                                            "Portrait;MarginLeft=9;MarginTop=0;MarginRight=0;MarginBottom=0");
        // A top of 40 plus a bottom of 40 makes 80, which exceeds the height of 50, so all four
        // margins are reset to 0.
        QTest::newRow("custom page lower than its margins")
            << QStringLiteral("PageSize=Custom;PageWidth=100;PageHeight=50;MarginTop=40;MarginBottom=40")
            << QStringLiteral("PageSize=Custom;PageWidth=100;PageHeight=50;Orientation=Portrait;MarginLeft=0;"
                              "MarginTop=0;MarginRight=0;MarginBottom=0");
        QTest::newRow("custom page narrower than its margins")
            << QStringLiteral("PageSize=Custom;PageWidth=100;PageHeight=500;MarginLeft=50;MarginRight=50")
            << QStringLiteral(
                   "PageSize=Custom;PageWidth=100;PageHeight=500;Orientation=Portrait;MarginLeft=0;"
                   "MarginTop=0;MarginRight=0;MarginBottom=0");
        // Turned, the 100 by 300 page is 100 high. A top of 60 plus a bottom of 60 makes 120,
        // which exceeds 100, so the margins are refused even though they would fit upright.
        QTest::newRow("margins that fit only upright, turned")
            << QStringLiteral(
                   "PageSize=Custom;PageWidth=100;PageHeight=300;Orientation=Landscape;MarginTop=60;"
                   "MarginBottom=60")
            << QStringLiteral(
                   "PageSize=Custom;PageWidth=100;PageHeight=300;Orientation=Landscape;MarginLeft=0;"
                   "MarginTop=0;MarginRight=0;MarginBottom=0");
        // A top of 24 plus a bottom of 25 makes 49, which is below the height of 50, so both
        // margins are kept.
        QTest::newRow("custom margins that fit")
            << QStringLiteral("PageSize=Custom;PageWidth=100;PageHeight=50;MarginTop=24;MarginBottom=25")
            << QStringLiteral("PageSize=Custom;PageWidth=100;PageHeight=50;Orientation=Portrait;MarginLeft=0;"
                              "MarginTop=24;MarginRight=0;MarginBottom=25");
        // One negative margin makes the whole text yield no set-up, not just a dropped key.
        QTest::newRow("negative margin ignored") << QStringLiteral("MarginLeft=-5") << QString();
        QTest::newRow("no set-up") << QStringLiteral("driver blob") << QString();
    }
    // Checks that a set-up exists exactly when a normalised form is given. It also checks that the
    // normalised text parses back to itself, so Text is a fixed point of Parse.
    void setupText() {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        const auto setup = PrinterSetupText::Parse(text);
        QCOMPARE(setup.has_value(), !normalised.isEmpty());
        if (setup) {
            QCOMPARE(setup->Text(), normalised);
            QCOMPARE(PrinterSetupText::Parse(setup->Text())->Text(), normalised);
        }
    }

    // Legal is 612 by 1008 points, turned to 1008 by 612. The width loses 36 + 36 and the height
    // loses 18 + 18, giving 936 by 576. An empty set-up text reports 72 dots per inch and no
    // offset.
    void printerSetupString() {
        Seams seams;
        auto printer = Printer::Create(QString());
        QCOMPARE(printer->SetupString(), QString()); // the platform's default, no set-up text
        QCOMPARE(printer->HorizontalResolution(), qint64(72));
        QCOMPARE(printer->LeftOffset(), qint64(0));
        printer->SetupString(QStringLiteral("PageSize=Legal;Orientation=Landscape;MarginLeft=36;MarginTop=18;"
                                            "MarginRight=36;MarginBottom=18"));
        QVERIFY(printer->Landscape());
        QCOMPARE(printer->PageWidth(), qint64(1008 - 72));
        QCOMPARE(printer->PageHeight(), qint64(612 - 36));
        QVERIFY(printer->SetupString().contains(QStringLiteral("PageSize=Legal")));
    }

    // The printable area of a set-up is never negative: margins that leave none on the paper are
    // refused and the page is printed without margins.
    void printableArea_data() {
        // Each row gives the set-up text and the expected printable width and height in points.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::newRow("letter, margins that fit")
            << QStringLiteral("PageSize=Letter;MarginLeft=36;MarginTop=18;MarginRight=36;MarginBottom=18")
            << qint64(612 - 72) << qint64(792 - 36);
        // A top of 400 plus a bottom of 400 makes 800, which exceeds 792, so the whole paper is
        // printable, with the side margins dropped too.
        QTest::newRow("letter lower than its margins")
            << QStringLiteral("PageSize=Letter;MarginLeft=36;MarginTop=400;MarginRight=36;MarginBottom=400")
            << qint64(612) << qint64(792);
        // A top of 396 plus a bottom of 396 makes exactly 792, which leaves zero height. That is
        // refused as well, so the limit is strict.
        QTest::newRow("margins exactly the height")
            << QStringLiteral("PageSize=Letter;MarginTop=396;MarginBottom=396") << qint64(612) << qint64(792);
        // Turned, A4 is 842 wide. A left of 500 plus a right of 400 makes 900, which exceeds 842,
        // so the paper is printed whole at 842 by 595.
        QTest::newRow("A4 turned, narrower than its margins")
            << QStringLiteral("PageSize=A4;Orientation=Landscape;MarginLeft=500;MarginRight=400")
            << qint64(842) << qint64(595);
        QTest::newRow("custom page lower than its margins")
            << QStringLiteral("PageSize=Custom;PageWidth=100;PageHeight=50;MarginTop=40;MarginBottom=40")
            << qint64(100) << qint64(50);
    }
    void printableArea() {
        QFETCH(QString, text);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        Seams seams;
        auto printer = Printer::Create(text);
        QCOMPARE(printer->PageWidth(), width);
        QCOMPARE(printer->PageHeight(), height);
    }

    // The default source supplies the text the dialog shows while the printer has no set-up of its
    // own. The onSetup hook stands in for the dialog: it records the text the printer holds and
    // turns the page. acceptSetup decides whether that choice is kept. The source is cleared at
    // the end so later tests see no default.
    void pageSetupThroughTheSeam() {
        Seams seams;
        Printer::SetDefaultSetupSource(
            [] { return QStringLiteral("PageSize=A4;MarginLeft=20;MarginTop=20"); });
        auto printer = Printer::Create(QString());
        QString seen;
        seams.dialogs().onSetup = [&](QPrinter& p) {
            seen = printer->SetupString();
            p.setPageOrientation(QPageLayout::Landscape);
        };
        // Cancelled on a fresh printer: the dialog showed the default text; nothing remains of it.
        seams.dialogs().acceptSetup = false;
        printer->PageSetup(nullptr);
        QVERIFY(
            seen.startsWith(QStringLiteral("PageSize=A4;Orientation=Portrait;MarginLeft=20;MarginTop=20")));
        QCOMPARE(printer->SetupString(), QString());
        QVERIFY(!printer->Landscape());
        // Accepted: the set-up keeps what the dialog chose.
        seams.dialogs().acceptSetup = true;
        printer->PageSetup(nullptr);
        const QString accepted = printer->SetupString();
        QVERIFY(accepted.contains(QStringLiteral("Orientation=Landscape")));
        QVERIFY(printer->Landscape());
        // A set-up with "margin" in any case is shown as it is; cancel puts it back exactly.
        printer->SetupString(QStringLiteral("pagesize=Letter;marginleft=10"));
        const QString before = printer->SetupString();
        seams.dialogs().acceptSetup = false;
        printer->PageSetup(nullptr);
        QCOMPARE(seen, before);
        QCOMPARE(printer->SetupString(), before);
        Printer::SetDefaultSetupSource({});
    }

    // The delivered default file is copied beside the test executable, where the shared command
    // reads it. The command leaves Globals::myPrinter set, and the dialog was shown the file's
    // text in normalised form.
    void pageSetupCommandUsesTheSharedPrinter() {
        Seams seams;
        // The delivered default text lies beside the program.
        const QString beside =
            QCoreApplication::applicationDirPath() + QStringLiteral("/PrinterSetupString2.txt");
        QFile::remove(beside);
        QVERIFY(
            QFile::copy(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/PrinterSetupString2.txt"), beside));
        QString seen;
        seams.dialogs().onSetup = [&](QPrinter&) { seen = Globals::myPrinter->SetupString(); };
        PageSetupSharedPrinter();
        QVERIFY(Globals::myPrinter);
        QCOMPARE(seen, QStringLiteral(
                           "PageSize=Letter;Orientation=Portrait;MarginLeft=18;MarginTop=18;MarginRight=18;"
                           "MarginBottom=18"));
        QCOMPARE(Globals::myPrinter->SetupString(), seen);
        QFile::remove(beside);
        Printer::SetDefaultSetupSource({});
    }

    void cancelledPrintDialogOpensNothing() {
        Seams seams;
        QTemporaryDir dir;
        // With recordJobs off, a started job would write this PDF, so a missing file proves that
        // no job was opened.
        Globals::myPrinter = Printer::Create(kLetterNoMargins);
        const QString pdf = dir.filePath(QStringLiteral("cancelled.pdf"));
        Globals::myPrinter->PlatformPrinter().setOutputFileName(pdf);
        seams.dialogs().recordJobs = false;
        seams.dialogs().acceptPrint = false;
        {
            LoggingReport report;
            // Run with the print dialog shows it once. When it is refused, no event runs, no page
            // is made and no job starts.
            report.Run(true, nullptr);
            QCOMPARE(seams.dialogs().printCalls, 1);
            QVERIFY(report.log.isEmpty());
            QVERIFY(!report.page());
            QVERIFY(!Globals::myPrinter->isPrinting());
        }
        // This is checked after the report's scope ends, so destroying the report opens no job
        // either.
        QVERIFY(!QFile::exists(pdf)); // no job was opened, so no file
        QVERIFY(seams.labels.isEmpty());
    }

    // Run without the dialog creates the shared printer and leaves it for later commands. It calls
    // the events in a fixed order and ends the job, sending out exactly one recorded sheet.
    void runOrderMarginsAndSharedPrinter() {
        Seams seams;
        LoggingReport report;
        report.Run(false, nullptr);
        QVERIFY(Globals::myPrinter); // made by the run, kept for later
        QCOMPARE(report.log, (QStringList{"DefineMargins", "DefineHeaders", "DefineFooters", "DefineColumns",
                                          "DrawTitle columns=1", "DrawBody"}));
        QVERIFY(!Globals::myPrinter->isPrinting());
        QVERIFY(report.page() && !report.page()->HasSurface()); // the sheet went out
        QVERIFY(report.firstLineSeen > report.page()->BodyTop());
        // 36 for the 0.5 top margin, plus 36 for the 0.5 header height, plus 1, gives 73.
        QCOMPARE(report.page()->BodyTop(), qint64(36 + 36 + 1)); // the margins and header set in the events
        QCOMPARE(seams.dialogs().sheets->Sheets.size(), size_t(1));
        QVERIFY(seams.labels.isEmpty());
    }

    // A throw from DrawBody is caught by Run. Run records the "ReportTemplate-Run" label and spot
    // 2 but leaves the job open with no sheet out yet. The sheet record is held outside the scope
    // so it outlives the report.
    void failureInTheBody() {
        Seams seams;
        std::shared_ptr<RecordingSheets::Record> sheets;
        {
            LoggingReport report;
            report.bodyLines = 10;
            report.failInBody = true;
            report.Run(false, nullptr);
            QCOMPARE(seams.labels, QStringList{"ReportTemplate-Run"});
            QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, qint64(2));
            QVERIFY(Globals::myPrinter->isPrinting()); // the job was not ended
            sheets = seams.dialogs().sheets;
            QVERIFY(sheets->Sheets.empty());
        }
        // Released with the report: the lines drawn so far go out.
        QCOMPARE(sheets->Sheets.size(), size_t(1));
        QVERIFY(findText(sheets->Sheets[0], QStringLiteral("Bodyline3")));
    }

    // Each row names the call that fails, the errno it sets, and whether an earlier report.pdf
    // already exists.
    void printToFileThatCannotBeWritten_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("folder without write permission") << "open" << EACCES << false;
        QTest::newRow("folder without write permission, old file") << "open" << EACCES << true;
        QTest::newRow("full disk, old file") << "write" << ENOSPC << true;
        QTest::newRow("full disk") << "write" << ENOSPC << false;
        QTest::newRow("sync fails, old file") << "fsync" << EIO << true;
        QTest::newRow("replacing refused, old file") << "rename" << EACCES << true;
    }
    // Each failing step must produce a single message naming the native path and the system's text
    // for the errno. It must leave no error label and no stray files, and it must keep any earlier
    // file byte for byte. A later run with real calls must then replace the file.
    void printToFileThatCannotBeWritten() {
        QFETCH(QString, call);
        QFETCH(int, error);
        QFETCH(bool, oldFile);
        Seams seams;
        testing::MessageRecorder messages;
        messages.installMessages();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const QByteArray old("%PDF-1.4 an earlier report, kept whole\n");
        if (oldFile) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), qint64(old.size()));
        }
        Globals::myPrinter = Printer::Create(kLetterNoMargins);
        QPrinter& device = Globals::myPrinter->PlatformPrinter();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(pdf);
        seams.dialogs().recordJobs = false;
        {
            // Set before Run, because the stub reads it each time it is called.
            failingError = error;
            const FailingCall failing(call);
            // Declared after the FailingCall, so the report is destroyed first, while the call
            // still fails.
            LoggingReport report;
            report.bodyLines = 3;
            report.Run(false, nullptr);
        }
        // Said once, with the system's reason; no error report, nothing that ends the program.
        QVERIFY(seams.labels.isEmpty());
        // Exactly one message, so the failure is reported once even though both Run and the
        // report's release touch the job.
        QCOMPARE(messages.messages(), QStringList{QStringLiteral("The report could not be printed.")});
        QCOMPARE(messages.asked.first().explanation, QDir::toNativeSeparators(pdf) + QStringLiteral(": ") +
                                                         QString::fromLocal8Bit(std::strerror(error)));
        // The old file is as it was (or there is none), and nothing else is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 oldFile ? QStringList{QStringLiteral("report.pdf")} : QStringList());
        if (oldFile) QCOMPARE(fileBytes(pdf), old);

        // The program goes on: once the file can be written, the next print replaces it.
        messages.asked.clear();
        {
            // The FailingCall is gone here, so every call is real and this run writes a one-sheet
            // PDF over the same path.
            LoggingReport report;
            report.bodyLines = 3;
            report.Run(false, nullptr);
        }
        QVERIFY(messages.asked.isEmpty());
        QVERIFY(seams.labels.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("report.pdf")});
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, 1);
        QVERIFY(wordOf(words, QStringLiteral("Bodyline3"), 1));
    }

    // A real Letter PDF with 18-point margins, read back as word boxes. The surface is 576 by 756
    // points, and page positions add the 18-point offset to the report's units.
    void pdfJobReadBack() {
        Seams seams;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        Globals::myPrinter =
            Printer::Create(QStringLiteral("PageSize=Letter;Orientation=Portrait;MarginLeft=18;MarginTop=18;"
                                           "MarginRight=18;MarginBottom=18"));
        QPrinter& device = Globals::myPrinter->PlatformPrinter();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(pdf);
        seams.dialogs().recordJobs = false;
        LoggingReport report;
        report.bodyLines = 120;
        report.Run(false, nullptr);
        QVERIFY(seams.labels.isEmpty());
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        const Page& page = *report.page();
        // 120 lines of 13 units in a body of about 650: three sheets.
        const qint64 lineHeight = report.firstLineSeen - page.BodyTop();
        // Lines that fit on a sheet are the whole steps from the first line to the last, plus one.
        // The sheet count is 120 divided by that, rounded up. For example, 50 per sheet gives (120
        // + 49) / 50 = 3.
        const qint64 perSheet = (page.BodyLastLine() - report.firstLineSeen) / lineHeight + 1;
        QCOMPARE(pages, int((120 + perSheet - 1) / perSheet));
        // Positions in points: the surface starts at the set-up's margins (18, 18).
        const Word* header = wordOf(words, QStringLiteral("Kestrolane"), 1);
        QVERIFY(header);
        // 18 for the set-up margin plus 54 for the 0.75 left margin gives 72. The tolerance allows
        // for the glyph's side bearing.
        QVERIFY(qAbs(header->box.left() - (18 + 54)) < 1.5);
        QVERIFY(qAbs(header->box.top() - (18 + 36)) < 3); // its top touches the print area's top
        const Word* first = wordOf(words, QStringLiteral("Bodyline1"), 1);
        QVERIFY(first);
        QVERIFY(qAbs(first->box.left() - (18 + 54)) < 1.5);
        // The first line's position, shifted by 18, falls between the word's top and one unit
        // below its bottom edge, so that position marks the text's lower edge.
        QVERIFY(first->box.bottom() > 18 + report.firstLineSeen - 1 &&
                first->box.top() < 18 + report.firstLineSeen);
        const Word* second = wordOf(words, QStringLiteral("Bodyline2"), 1);
        // Successive lines sit lineHeight points apart, which confirms that one report unit is one
        // point here.
        QVERIFY(qAbs((second->box.top() - first->box.top()) - lineHeight) < 0.5);
        const Word* footer = wordOf(words, QStringLiteral("2"), 2);
        QVERIFY(footer); // "Sheet 2" on the second sheet
        // Its baseline is 3 above the print area's bottom: top margin 36 + (756 - 36 - 72) - 1 - 3.
        const double footerBaseline = 18 + 36 + 648 - 1 - 3;
        QVERIFY(footer->box.bottom() > footerBaseline - 1 && footer->box.top() < footerBaseline);
        // The first line beyond a full sheet must open the second sheet and must not appear on the
        // first.
        QVERIFY(wordOf(words, QStringLiteral("Bodyline%1").arg(perSheet + 1), 2));
        QVERIFY(!wordOf(words, QStringLiteral("Bodyline%1").arg(perSheet + 1), 1));
    }
};

// Builds the application object that applicationDirPath needs, then runs each private slot,
// feeding each test the rows from its _data slot.
QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
