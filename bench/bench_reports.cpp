// The printed chart report with ten pumps to a PDF file and the chart-with-values export to a PNG
// file, each as the menu command does it (without its dialog): time per run, and the peak memory
// of the first print above the idle window.

#include "../tests/common/sample_design.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "platform/picture_export.h"
#include "pumpchart/core/pump_catalogue.h"
#include "report/chart_export.h"
#include "report/chart_report.h"
#include "report/printer.h"

#include "bench_hooks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace kestrolane;

namespace {

// Reads VmHWM from /proc/self/status, the process's peak resident memory in kB, or returns -1 when
// the file cannot be opened or has no such line; for "VmHWM:   52340 kB", mid(6) and trimmed leave
// "52340 kB", whose first word gives 52340.
long peakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Answers the export dialog with one path, as a user who types it would.
struct FixedPath : platform::PictureExportDialog {
    QString path;
    // Ignores the dialog's arguments and answers the path set before each export, with "png" as
    // the format.
    std::optional<platform::PictureFile> Ask(QWidget*, const QList<QByteArray>&, const QString&,
                                             const QString&) override {
        return platform::PictureFile{path, "png"};
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::FailOnMessages();
    SetResourceFolder(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources"));
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::PipeData->Constructor();
    Globals::SysVal = std::make_shared<SystemType>();
    wMain window;
    if (File_LoadPumpData(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/PumpData.xml")) !=
        PumpCatalogueLoad::Loaded)
        return 1;
    const CalcContext ctx = testing::LoadSampleDesign();
    window.PressurizedFlag = ctx.PressurizedFlag;
    window.CurrentCoeff = ctx.CurrentCoeff;
    window.ChartingOK = true;
    // Takes the first ten captions in catalogue order across all charts, or fewer when the
    // catalogue holds fewer, which is why the printed count uses selected.size().
    QStringList selected;
    for (const ChartDataTypePtr& c : Globals::PumpData)
        for (const PumpDataTypePtr& p : c->Curve)
            if (selected.size() < 10) selected << p->Caption;
    window.CurveList = selected.join(QLatin1Char(','));

    QTemporaryDir dir;
    Globals::myPrinter = Printer::Create(
        QStringLiteral("PageSize=Letter;MarginLeft=18;MarginTop=18;MarginRight=18;MarginBottom=18"));
    // The report goes to the printer's QPrinter; switching it to PDF makes each run write the file
    // named in the loop.
    QPrinter& device = Globals::myPrinter->PlatformPrinter();
    device.setOutputFormat(QPrinter::PdfFormat);

    const int runs = 20;
    // The peak never falls, so the difference after the loop is how far the prints raised it above
    // the idle window.
    const long idle = peakKb();
    QElapsedTimer timer;
    double first = 0;
    timer.start();
    for (int n = 0; n < runs; ++n) {
        device.setOutputFileName(dir.filePath(QStringLiteral("report%1.pdf").arg(n)));
        GraphPrint report(window);
        report.Run(false, nullptr);
        // The first run carries one-time costs; the per-print figure averages all twenty runs, the
        // first included.
        if (n == 0) first = timer.nsecsElapsed() / 1e6;
    }
    const double perReport = timer.nsecsElapsed() / 1e6 / runs;
    const long printPeak = peakKb();
    std::printf("chart report, %lld pumps, to PDF: %.1f ms per print (first %.1f ms; %d runs)\n",
                static_cast<long long>(selected.size()), perReport, first, runs);
    std::printf("chart report: peak %.1f MB above idle (%ld kB idle)\n", (printPeak - idle) / 1024.0, idle);

    auto dialog = std::make_unique<FixedPath>();
    // The reference is taken before ownership moves into the install call, so the loop can still
    // set each run's path.
    FixedPath& answer = *dialog;
    platform::InstallPictureExportDialog(std::move(dialog));
    ChartExport exporter(window, nullptr);
    timer.restart();
    for (int n = 0; n < runs; ++n) {
        answer.path = dir.filePath(QStringLiteral("values%1").arg(n));
        exporter.Export_ChartAndValues(0);
    }
    std::printf("chart with values, 1400 x 1000, to PNG: %.1f ms per export (%d runs)\n",
                timer.nsecsElapsed() / 1e6 / runs, runs);
    // The check expects the export to add the ".png" suffix to the path it was given.
    if (!QFile::exists(dir.filePath(QStringLiteral("values0.png")))) return 1;
    platform::InstallPictureExportDialog(nullptr);
    // Resetting here destroys the printer while the application object still exists, not with the
    // globals after main returns.
    Globals::myPrinter.reset();
    return 0;
}
