// What a hostile news page costs the window: the check of a 4 MB page before it is laid out, and
// the layout of pages at the check's bounds (nesting, elements) in the news page's viewer
// (platform::HtmlView at the viewer's size), and the window's thread while the real news page takes
// a picture slow to decode. Runs headless.

#include "../tests/common/slow_pictures.h"
#include "app/wmain.h"
#include "help/core/news_content.h"
#include "help/news_page.h"
#include "platform/html_view.h"

#include "bench_window_main.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

using namespace kestrolane;

namespace {

QString repeated(const char* piece, int times) {
    return QString::fromLatin1(piece).repeated(times);
}

// The check of a page of the byte budget's size: one nested 200,000 deep, one flat.
void BM_CheckDeepPage(benchmark::State& state) {
    const QString page = repeated("<div>", 200000) + repeated("</div>", 200000);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewsContent::NestingDepth(page));
}
BENCHMARK(BM_CheckDeepPage)->Unit(benchmark::kMicrosecond);

void BM_CheckFlatPage(benchmark::State& state) {
    const QString page = repeated("<p><b>news</b> text <a href=\"x.html\">link</a></p>\n", 80000);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewsContent::NestingDepth(page));
}
BENCHMARK(BM_CheckFlatPage)->Unit(benchmark::kMillisecond);

// A page nested as deep as the check lets through, laid out in the viewer.
void BM_LayoutAtTheBound(benchmark::State& state, const char* open, const char* close) {
    const int depth = NewsContent::kMaxNesting;
    const QString page = repeated(open, depth) + QStringLiteral("news") + repeated(close, depth);
    platform::HtmlView view;
    view.resize(350, 595);
    for (auto _ : state) {
        view.setHtml(page);
        benchmark::DoNotOptimize(view.document()->size());
    }
}
BENCHMARK_CAPTURE(BM_LayoutAtTheBound, divs, "<div>", "</div>")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutAtTheBound, tables, "<table><tr><td>", "</td></tr></table>")
    ->Unit(benchmark::kMillisecond);

// Pages the check lets through at its other bounds, laid out in the viewer: as many elements as it
// takes (flat, and in cells of one table), and elements Qt nests without their end tags (items
// holding paragraphs) as deep as it takes.
void BM_LayoutOfAcceptedPage(benchmark::State& state, const char* head, const char* piece, int times) {
    const QString page = QString::fromLatin1(head) + repeated(piece, times);
    if (!NewsContent::WithinBounds(NewsContent::PageShape(page))) {
        state.SkipWithError("the page is not accepted");
        return;
    }
    platform::HtmlView view;
    view.resize(350, 595);
    for (auto _ : state) {
        view.setHtml(page);
        benchmark::DoNotOptimize(view.document()->size());
    }
}
BENCHMARK_CAPTURE(BM_LayoutOfAcceptedPage, spans, "", "<span>x</span>", NewsContent::kMaxElements)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutOfAcceptedPage, cells, "<table><tr>", "<td>x</td>", NewsContent::kMaxElements - 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayoutOfAcceptedPage, items, "", "<li><p>x", NewsContent::kMaxNesting / 2)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The news host of the slow-picture benchmark, on loopback: the port is chosen before the window
// is made (it fetches the news as it opens); the server starts on first use.
struct NewsSite {
    QTemporaryDir folder;
    quint16 port = 0;
    QProcess* server = nullptr;
};
NewsSite& newsSite() {
    static NewsSite site;
    return site;
}
} // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] {
        // A free port on loopback, asked of the system.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            newsSite().port = ntohs(address.sin_port);
        if (probe >= 0) ::close(probe);
        qputenv("KESTROLANE_NEWS_HOST", QByteArray("127.0.0.1:") + QByteArray::number(newsSite().port));
    });
}

namespace {

// The window's thread while the real news page (the main window's viewer, shown at its size) takes
// a picture slow to decode: a progressive JPEG of 2048 x 2048 whose refinement scan is repeated
// (argument: times; 19,990 make 20,000 scans, past the work bound; 30 make 40, within it). From
// the click on the logo until the picture is handled, a timer ticks every 5 ms on the window's
// thread: max_gap_ms is the longest time between two ticks (the window's longest pause), with the
// pictures decoded and refused for their work, and the scans counted.
void BM_SlowPictureThroughTheNewsPage(benchmark::State& state) {
    NewsSite& site = newsSite();
    const QString news = site.folder.path() + QStringLiteral("/directlinks/KLNews/");
    QDir().mkpath(news);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QByteArray picture = testing::ProgressiveJpegBytes(QSize(2048, 2048), int(state.range(0)));
    if (!write(news + QStringLiteral("index.html"),
               "<html><body><h1>Slow news</h1><p><img src=\"slow.jpg\"></p></body></html>") ||
        !write(news + QStringLiteral("slow.jpg"), picture)) {
        state.SkipWithError("the news site cannot be written");
        return;
    }
    if (!site.server) {
        site.server = new QProcess(qApp);
        site.server->start(QStringLiteral("/usr/bin/python3"),
                           {QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/help/news_peer.py"),
                            QString::number(site.port), site.folder.path(),
                            site.folder.path() + QStringLiteral("/requests.log")});
        site.server->waitForStarted(5000);
        bool up = false;
        for (int i = 0; i < 100 && !up; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, site.port);
            up = probe.waitForConnected(100);
            if (!up) QThread::msleep(50);
        }
        if (!up) {
            state.SkipWithError("the news server does not start");
            return;
        }
    }
    wMain& window = wMain::Instance();
    window.tabMain->setCurrentIndex(0);
    NewsPage& page = *window.findChild<NewsPage*>();
    QTextBrowser& viewer = *window.HTMLViewer1;
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 gap = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            gap = std::max(gap, now - last);
            last = now;
        });
        viewer.clear();
        clock.start();
        tick.start();
        // The user clicks the logo: the news page is fetched again.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.Canvas2, &press);
        while (clock.elapsed() < 120000 &&
               !(viewer.toPlainText().contains(QStringLiteral("Slow news")) && page.FetchesRunning() == 0 &&
                 page.PicturesWaiting() == 0 && page.PicturesDecoded() + page.PicturesRefusedForWork() == 1))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 now = clock.elapsed();
        gap = std::max(gap, now - last);
        longest = std::max(longest, double(gap));
    }
    state.counters["max_gap_ms"] = longest;
    state.counters["decoded"] = page.PicturesDecoded();
    state.counters["refused_for_work"] = page.PicturesRefusedForWork();
    state.counters["scans"] = double(page.PictureScans());
}
BENCHMARK(BM_SlowPictureThroughTheNewsPage)
    ->Arg(19990)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
