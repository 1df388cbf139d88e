// Printing: a two-page job of 200 body lines to a PDF file (time per job), and the peak memory
// of a page with a full-page picture area drawn full of chart-like lines (above idle).

#include "model/globals.h"
#include "platform/print_dialogs.h"
#include "report/page.h"
#include "report/page_items.h"
#include "report/printer.h"
#include "report/report_template.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

using namespace kestrolane;

namespace {

// Reads the process's peak resident size (the VmHWM line of /proc/self/status, in kB), e.g.
// "VmHWM:   52340 kB" gives 52340; -1 when the file cannot be opened or has no such line.
long peakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

class LinesReport : public ReportTemplate {
public:
    qint64 sheets = 0;

protected:
    // Small type and quarter-inch margins: 200 lines fill two sheets.
    void DefineMargins() override { myPage->TopMargin = myPage->BottomMargin = 0.25; }
    void DrawBody() override {
        myPage->FontName(QStringLiteral("Liberation Sans"));
        myPage->FontSize(4);
        for (int n = 1; n <= 200; ++n) {
            myPage->DrawLeft(QStringLiteral("Body line %1 of the report").arg(n));
            myPage->NextLine(1);
        }
        // The page number after the last body line is the count of sheets the job used, which main
        // prints.
        sheets = myPage->Number();
    }
};

class CanvasReport : public ReportTemplate {
protected:
    void DrawBody() override {
        // One canvas over the whole letter page: n % 3000 makes the 5,000 lines sweep the
        // 3000-wide area once and then over its first 2,000 positions again.
        auto canvas = myPage->AddCanvas(0, 0, 8.5, 11);
        canvas->Pensize(1);
        for (int n = 0; n < 5000; ++n)
            canvas->g->DrawLine(n % 3000, 0, 3000 - n % 3000, 3900);
        canvas->Draw();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Globals::myPrinter = Printer::Create(
        QStringLiteral("PageSize=Letter;MarginLeft=18;MarginTop=18;MarginRight=18;MarginBottom=18"));
    QPrinter& device = Globals::myPrinter->PlatformPrinter();
    device.setOutputFormat(QPrinter::PdfFormat);

    // The peak is a high-water mark that never falls, so idle is taken first and the canvas job
    // runs before the line jobs; otherwise their peak would hide its rise.
    const long idle = peakKb();
    device.setOutputFileName(dir.filePath(QStringLiteral("canvas.pdf")));
    {
        CanvasReport report;
        report.Run(false, nullptr);
    }
    std::printf("full-page picture area: peak %.1f MB above idle (%ld kB idle)\n", (peakKb() - idle) / 1024.0,
                idle);

    const int runs = 20;
    qint64 sheets = 0;
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < runs; ++n) {
        // Each run writes its own PDF, so no job overwrites a file still being written.
        device.setOutputFileName(dir.filePath(QStringLiteral("lines%1.pdf").arg(n)));
        LinesReport report;
        report.Run(false, nullptr);
        sheets = report.sheets;
    }
    std::printf("%lld-page job of 200 body lines to PDF: %.2f ms per job (%d runs)\n",
                static_cast<long long>(sheets), timer.nsecsElapsed() / 1e6 / runs, runs);
    // The printer is released here, while the application is still alive.
    Globals::myPrinter.reset();
    return 0;
}
