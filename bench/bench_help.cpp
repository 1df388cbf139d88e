// The help as the user meets it, on the real main window (offscreen).
// - Getting Started from the main window's Help menu: a new help window opens on the page and
//   paints the whole page (its four screenshots included), then closes again. Every iteration
//   is a new help window, as every opening after a close is.
// - A help entry chosen after a few openings with a help index of 5,000 entries: the lookup of
//   the entry's page in the list of every opening's entries (the window itself not opened).

#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "help/core/help_files.h"
#include "help/core/help_index.h"
#include "help/help_menus.h"
#include "help/whelp.h"
#include "model/error_reporting.h"
#include "model/globals.h"

#include "bench_window_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <cstdio>
#include <cstdlib>

using namespace kestrolane;

namespace {

QAction* entry(QWidget& window, const QString& name) {
    QMenuBar* bar = window.findChild<QMenuBar*>();
    QMenu* help = bar ? bar->findChild<QMenu*>(QStringLiteral("HelpMenu")) : nullptr;
    if (!help) return nullptr;
    for (QAction* a : help->findChildren<QAction*>(name))
        if (!a->menu()) return a;
    return nullptr;
}

void BM_OpenGettingStarted(benchmark::State& state) {
    HelpFiles::SetFolder(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/Kestrolane_Help"));
    wMain& w = wMain::Instance();
    QAction* start = entry(w, QStringLiteral("HMGettingStarted"));
    if (!start) {
        state.SkipWithError("no Getting Started entry");
        return;
    }
    for (auto _ : state) {
        start->trigger();
        wHelp* help = wHelp::Existing();
        QTextBrowser& viewer = *help->HTMLViewer1();
        // The whole page drawn, as scrolling through it draws it.
        QImage page(viewer.viewport()->width(), 600, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&page);
        viewer.document()->drawContents(&painter);
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
        state.PauseTiming();
        help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    HelpFiles::SetFolder(QString());
}
BENCHMARK(BM_OpenGettingStarted)->Unit(benchmark::kMillisecond);

// A help folder whose index holds 5,000 entries, read by four help windows' openings.
void BM_HelpEntryLookupLargeIndex(benchmark::State& state) {
    QTemporaryDir folder;
    {
        QFile index(folder.filePath(QStringLiteral("help.xml")));
        if (!index.open(QIODevice::WriteOnly)) std::exit(1);
        index.write("<help>\n");
        for (int i = 0; i < 5000; ++i)
            index.write(QStringLiteral("<HelpItem id=\"Entry%1\"><MenuText>Entry %1</MenuText>"
                                       "<HelpFileName>page%1.html</HelpFileName></HelpItem>\n")
                            .arg(i)
                            .toUtf8());
        index.write("</help>\n");
    }
    HelpFiles::SetFolder(folder.path());
    Globals::HelpMenuFiles.clear();
    for (int opening = 0; opening < 4; ++opening) {
        QMenuBar bar;
        bar.setObjectName(QStringLiteral("MB_Help"));
        auto* menu = bar.addMenu(QStringLiteral("Help"));
        menu->setObjectName(QStringLiteral("HelpMenu"));
        Globals::Setup_HelpMenu(bar);
    }
    qint64 i = 0;
    for (auto _ : state) {
        const QString file = Globals::HelpMenuFileFor(QStringLiteral("HMEntry%1").arg(i++ % 5000));
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["rows"] = static_cast<double>(Globals::HelpMenuFiles.size());
    Globals::HelpMenuFiles.clear();
    HelpFiles::SetFolder(QString());
}
BENCHMARK(BM_HelpEntryLookupLargeIndex)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] {
        HelpFiles::SetFolder(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/Kestrolane_Help"));
    });
}
