// What a news page costs the window: the page rebuilt as our own document (NewsDocument), given to
// the news page's viewer (platform::HtmlView, shown at the size the Start tab gives it), laid out to
// its end and its visible part painted. One row for each hostile page the rebuild was made for, and
// one for a page at every bound of the rebuilt document together; and the window's thread while the
// real news page takes a picture slow to decode. Runs headless (offscreen shows windows too).

#include "../tests/common/png_bytes.h"
#include "../tests/common/slow_pictures.h"
#include "app/wmain.h"
#include "help/core/news_document.h"
#include "help/news_page.h"
#include "platform/html_view.h"
#include "platform/picture_budget.h"
#include "platform/picture_decoder.h"

#include "bench_window_main.h"
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMouseEvent>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

using namespace kestrolane;

namespace {

const QUrl kAddress(QStringLiteral("http://news.example/directlinks/KLNews/index.html"));

QString repeated(const char* piece, int times) {
    return QString::fromLatin1(piece).repeated(times);
}

const QString kStart = QStringLiteral("<html><body><h1>Hostile news</h1>");

// The pages of the rows, by name.
QString hostilePage(const std::string& name) {
    if (name == "unended_quote") return kStart + "<b a='x'y'\">" + repeated("<div>x", 16000);
    if (name == "quotes") return kStart + repeated("<'s'>'", 200000);
    if (name == "nested_tables_24") return kStart + repeated("<table><tr><td>x</td><td>", 24) + "deep";
    if (name == "style_and_spans") {
        QString page = QStringLiteral("<html><head><style>");
        for (int i = 0; i < 150000; ++i)
            page += QStringLiteral(".c%1 { color: red }\n").arg(i);
        page += QStringLiteral("</style></head><body>");
        for (int i = 0; i < 9000; ++i)
            page += QStringLiteral("<span class=\"c%1\">x</span>").arg(i * 16);
        return page;
    }
    if (name == "wide_cells")
        return kStart + "<table>" + repeated("<tr><td colspan=\"1000000\">x</td></tr>", 300);
    if (name == "long_word") return kStart + "<p>" + repeated("w", 400 * 1024);
    if (name == "long_words")
        return kStart + repeated("<p>wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww</p>", 2000);
    if (name == "deep_inline") return kStart + repeated("<b><i><u><em><span>", 2000) + "deep";
    if (name == "entities")
        return kStart + repeated("<p>&amp;&#233;&nbsp;&lt; &amp;&#233;&nbsp;&lt;</p>", 20000);
    if (name == "many_attributes") {
        QString page = kStart;
        for (int t = 0; t < 300; ++t) {
            page += QStringLiteral("<span");
            for (int i = 0; i < 150; ++i)
                page += QStringLiteral(" a%1").arg(i);
            page += QStringLiteral(">x</span>");
        }
        return page;
    }
    if (name == "at_every_bound") {
        // A table of the most places, the most pictures, lists at their depth, then paragraphs of
        // emphasis, links and long words up to the bounds on elements and text.
        QString page = kStart + "<table border=\"1\">";
        for (int r = 0; r < NewsDocument::kMaxCells / NewsDocument::kMaxColumns; ++r)
            page += "<tr>" + repeated("<td>cell text</td>", NewsDocument::kMaxColumns) + "</tr>";
        page += QStringLiteral("</table>");
        for (int i = 0; i < NewsDocument::kMaxPictures; ++i)
            page += QStringLiteral("<img src=\"p%1.png\" width=\"40\" height=\"30\">").arg(i);
        page += repeated("<ul><li>one<ul><li>two<ol><li>three<li>four</ol></ul></ul>", 60);
        page += repeated("<p><b>News</b> of <i>the</i> month</p><p><a href=\"2024/item.html\">News</a> "
                         "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww</p>",
                         1000);
        return page;
    }
    return {};
}

const char* const kPages[] = {"unended_quote", "quotes",          "nested_tables_24", "style_and_spans",
                              "wide_cells",    "long_word",       "long_words",       "deep_inline",
                              "entities",      "many_attributes", "at_every_bound"};

void report(benchmark::State& state, const NewsDocument& page) {
    const NewsDocument::Counts& written = page.Written();
    state.counters["elements"] = written.elements;
    state.counters["characters"] = written.characters;
    state.counters["pictures"] = written.pictures;
    state.counters["cells"] = written.cells;
    state.counters["blocks"] = written.blocks;
    state.counters["cut"] = int(page.CutShort());
}

// The server's page read and written again: the part before Qt sees anything.
void BM_Rebuild(benchmark::State& state, const std::string& name) {
    const QString page = hostilePage(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewsDocument::Rebuild(page, kAddress, kAddress).Html().size());
    report(state, NewsDocument::Rebuild(page, kAddress, kAddress));
}

// The page rebuilt, set in the shown viewer, laid out to its end and painted where it is seen.
void BM_ShownViewer(benchmark::State& state, const std::string& name) {
    const QString page = hostilePage(name);
    platform::HtmlView view;
    view.resize(350, 595); // HTMLViewer1 on the Start tab
    view.show();
    QCoreApplication::processEvents();
    if (!view.isVisible()) {
        state.SkipWithError("the viewer is not shown");
        return;
    }
    for (auto _ : state) {
        const NewsDocument rebuilt = NewsDocument::Rebuild(page, kAddress, kAddress);
        view.clear();
        view.setHtml(rebuilt.Html());
        QTextDocument& document = *view.document();
        benchmark::DoNotOptimize(document.documentLayout()->blockBoundingRect(document.lastBlock()));
        benchmark::DoNotOptimize(view.viewport()->grab());
    }
    report(state, NewsDocument::Rebuild(page, kAddress, kAddress));
    state.counters["height"] = view.document()->size().height();
}

const bool registered = [] {
    for (const char* name : kPages) {
        benchmark::RegisterBenchmark((std::string("BM_Rebuild/") + name).c_str(), BM_Rebuild,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_ShownViewer/") + name).c_str(), BM_ShownViewer,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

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
// The news server on loopback, started on first use; false when it does not answer.
bool serveNews(NewsSite& site) {
    if (site.server) return true;
    site.server = new QProcess(qApp);
    site.server->start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/help/news_peer.py"),
                        QString::number(site.port), site.folder.path(),
                        site.folder.path() + QStringLiteral("/requests.log")});
    site.server->waitForStarted(5000);
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, site.port);
        if (probe.waitForConnected(100)) return true;
        QThread::msleep(50);
    }
    return false;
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

// Serves page as the news start page and picture as its slow.jpg from the news host on loopback
// (started on first use); false, with the benchmark told why, when it cannot.
bool serveNews(benchmark::State& state, const QByteArray& page, const QByteArray& picture) {
    NewsSite& site = newsSite();
    const QString news = site.folder.path() + QStringLiteral("/directlinks/KLNews/");
    QDir().mkpath(news);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (picture.isEmpty() || !write(news + QStringLiteral("index.html"), page) ||
        !write(news + QStringLiteral("slow.jpg"), picture)) {
        state.SkipWithError("the news site cannot be written");
        return false;
    }
    if (!serveNews(site)) {
        state.SkipWithError("the news server does not start");
        return false;
    }
    return true;
}

// The window's thread while the real news page (the main window's viewer, shown at its size) takes
// a picture slow to decode: a progressive JPEG of 2048 x 2048 whose refinement scan is repeated
// (argument: times; 19,990 make 20,000 scans, past the work bound; 30 make 40, within it). From
// the click on the logo until the picture is handled and, when it was decoded, the page laid out
// again with it and painted, a timer ticks every 5 ms on the window's thread: max_gap_ms is the
// longest time between two ticks (the window's longest pause), with the pictures decoded and
// refused for their work, and the scans counted.
void BM_SlowPictureThroughTheNewsPage(benchmark::State& state) {
    if (!serveNews(state, "<html><body><h1>Slow news</h1><p><img src=\"slow.jpg\"></p></body></html>",
                   testing::ProgressiveJpegBytes(QSize(2048, 2048), int(state.range(0)))))
        return;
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
        const int layouts = page.Layouts();
        clock.start();
        tick.start();
        // The user clicks the logo: the news page is fetched again.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.Canvas2, &press);
        // Shown, then laid out again once the picture is in (a refused one brings no new layout).
        while (clock.elapsed() < 120000 &&
               !(viewer.toPlainText().contains(QStringLiteral("Slow news")) && page.FetchesRunning() == 0 &&
                 page.PicturesWaiting() == 0 && page.PicturesDecoded() + page.PicturesRefusedForWork() == 1 &&
                 page.Layouts() >= layouts + 1 + page.PicturesDecoded()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The layout itself is done when the page is next painted.
        benchmark::DoNotOptimize(viewer.viewport()->grab());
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

namespace {

// A progressive grey JPEG of size, its last scan repeated repeats times more: of one component,
// its decoder's coefficients take a third of a colour one's.
QByteArray greyProgressiveJpeg(QSize size, int repeats) {
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(90);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    const qsizetype lastScan = writer.write(image) ? bytes.lastIndexOf("\xFF\xDA") : -1;
    if (lastScan < 0 || !bytes.endsWith("\xFF\xD9")) return {};
    const qsizetype end = bytes.size() - 2;
    return bytes.left(end) + bytes.mid(lastScan, end - lastScan).repeated(repeats) + bytes.mid(end);
}

// Closing the news page while it decodes the slowest picture the bounds allow: progressive JPEGs
// of 2048 x 2048 whose 40 scans bring the decoder's work to its bound, in colour (argument 0) or
// grey (1, whose coefficients take less of the budget). The main window holding the news page is
// opened, it fetches the news, and once its picture is being decoded the window is closed:
// close_ms is the time from the close until it has returned (the window and its news page gone;
// the iteration's time). end_wait_ms is the time the picture then still takes to decode, the most
// the program's end waits for it; decode_ms the picture's whole decode, timed alone beforehand
// (decoded: whether the bounds let it be decoded at all).
void BM_CloseDuringTheSlowestDecode(benchmark::State& state) {
    const QByteArray picture = state.range(0) == 0 ? testing::ProgressiveJpegBytes(QSize(2048, 2048), 30)
                                                   : greyProgressiveJpeg(QSize(2048, 2048), 34);
    if (!serveNews(state, "<html><body><h1>Slow news</h1><p><img src=\"slow.jpg\"></p></body></html>",
                   picture))
        return;
    QElapsedTimer alone;
    alone.start();
    platform::PictureBudget budget(NewsPage::kMaxDecodedBytes);
    state.counters["decoded"] = !budget.Decode(picture).isNull();
    state.counters["decode_ms"] = double(alone.nsecsElapsed()) / 1e6;
    state.counters["scans"] = double(budget.Scans());
    const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    double longestClose = 0;
    double longestEndWait = 0;
    for (auto _ : state) {
        delete wMain::Existing();
        wMain& window = wMain::Instance(); // it fetches the news as it opens
        window.tabMain->setCurrentIndex(0);
        QElapsedTimer waited;
        waited.start();
        while (platform::PictureDecoder::Busy() == 0 && waited.elapsed() < 60000) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        if (platform::PictureDecoder::Busy() == 0) {
            state.SkipWithError("the picture was never decoded");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double closed = double(clock.nsecsElapsed()) / 1e6;
        while (platform::PictureDecoder::Busy() > 0)
            QThread::msleep(1);
        state.SetIterationTime(closed / 1000);
        longestClose = std::max(longestClose, closed);
        longestEndWait = std::max(longestEndWait, double(clock.nsecsElapsed()) / 1e6 - closed);
    }
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    state.counters["close_ms"] = longestClose;
    state.counters["end_wait_ms"] = longestEndWait;
}
BENCHMARK(BM_CloseDuringTheSlowestDecode)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// What a picture wider than the news area costs the window: a shown viewer of the news size whose
// page holds one picture of the argument's width (a quarter as high) above a line of text, laid
// out and its visible part painted. The picture is laid out at the width of the text (340) and
// drawn scaled into it; the row of 340 is the same picture already at that width.
void BM_WidePictureLaidOutAndPainted(benchmark::State& state) {
    const int width = int(state.range(0));
    platform::HtmlView view;
    view.resize(350, 595); // HTMLViewer1 on the Start tab
    view.show();
    QCoreApplication::processEvents();
    view.setHtml(
        QStringLiteral("<p><img src=\"http://news.example/wide.png\"></p><p>The text beside it</p>"));
    QImage picture(width, width / 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 40, 40));
    QTextDocument& document = *view.document();
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://news.example/wide.png")),
                         picture);
    for (auto _ : state) {
        document.markContentsDirty(0, document.characterCount());
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        benchmark::DoNotOptimize(view.viewport()->grab());
    }
    state.counters["page_width"] = document.documentLayout()->documentSize().width();
}
BENCHMARK(BM_WidePictureLaidOutAndPainted)
    ->Arg(340)
    ->Arg(800)
    ->Arg(2048)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A page as the real news page takes it, through the main window's viewer at its own size: the
// user clicks the logo, the page is fetched from loopback, read, rebuilt, laid out and its pictures
// fetched, decoded and laid out. Pages (first argument): 0, a flat page of 4 MB (paragraphs of
// words, far past what is written); 1, a page at every bound (at_every_bound above, its 300
// pictures served); 2, a short page of 300 small pictures (BMPs of 16 x 16, all in sight, so that
// the first layout asks for every one). Second argument: 0, a first load (the viewer shows another
// page before); 1, a reload of the page shown. A timer ticks every 5 ms on the window's thread:
// max_gap_ms is the window's longest pause from the click until everything has arrived, shown_ms
// when the page was shown, last_picture_ms when its last picture was decoded, width the viewer's
// width.
// The path of a file of the news folder; written when bytes are given (false when it cannot be).
QString newsFile(const QString& name) {
    const QString news = newsSite().folder.path() + QStringLiteral("/directlinks/KLNews/");
    QDir().mkpath(news);
    return news + name;
}
bool writeNewsFile(const QString& name, const QByteArray& bytes) {
    QFile file(newsFile(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The longest pause of the window's thread while this lives: a timer on it ticks every 5 ms.
class PauseWatch {
public:
    PauseWatch() {
        clock_.start();
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            gap_ = std::max(gap_, clock_.elapsed() - last_);
            last_ = clock_.elapsed();
        });
        tick_.start(5);
    }
    qint64 Elapsed() const { return clock_.elapsed(); }
    qint64 Longest() const { return std::max(gap_, clock_.elapsed() - last_); }

private:
    QElapsedTimer clock_;
    QTimer tick_;
    qint64 last_ = 0;
    qint64 gap_ = 0;
};

void BM_PageThroughTheNewsPage(benchmark::State& state) {
    NewsSite& site = newsSite();
    QByteArray page;
    if (state.range(0) == 0) {
        const QByteArray paragraph = "<p>News of the month, in words short and long, for every reader.</p>\n";
        page = kStart.toUtf8();
        page += paragraph.repeated(int((NewsPage::kMaxBytes - 1024 - page.size()) / paragraph.size()));
    } else if (state.range(0) == 1) {
        page = hostilePage("at_every_bound").toUtf8();
        const QByteArray picture = testing::PngBytes(QSize(40, 30), Qt::darkBlue);
        for (int i = 0; i < NewsDocument::kMaxPictures; ++i)
            if (!writeNewsFile(QStringLiteral("p%1.png").arg(i), picture)) state.SkipWithError("no picture");
    } else {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray picture;
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        page = kStart.toUtf8() + "<p>";
        for (int i = 0; i < NewsDocument::kMaxPictures; ++i) {
            page += QStringLiteral("<img src=\"b%1.bmp\">").arg(i).toUtf8();
            if (picture.isEmpty() || !writeNewsFile(QStringLiteral("b%1.bmp").arg(i), picture))
                state.SkipWithError("no picture");
        }
        page += "</p>";
    }
    const QString index = newsFile(QStringLiteral("index.html"));
    if (!writeNewsFile(QStringLiteral("index.html"), page) || !serveNews(site)) {
        state.SkipWithError("the news site cannot be served");
        return;
    }
    wMain& window = wMain::Instance();
    window.tabMain->setCurrentIndex(0);
    NewsPage& newsPage = *window.findChild<NewsPage*>();
    QTextBrowser& viewer = *window.HTMLViewer1;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    const auto settled = [&] { return newsPage.FetchesRunning() == 0 && newsPage.PicturesWaiting() == 0; };
    const auto wait = [&](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && !done())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    const bool reload = state.range(1) == 1;
    double longest = 0;
    double shownAt = 0;
    double lastPictureAt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (reload) {
            if (newsPage.PageShown().isEmpty()) {
                QCoreApplication::sendEvent(window.Canvas2, &press);
                wait([&] { return !newsPage.PageShown().isEmpty() && settled(); });
            }
        } else {
            // Another page first: the start page is missing for a moment.
            QFile::rename(index, index + QStringLiteral(".away"));
            QCoreApplication::sendEvent(window.Canvas2, &press);
            wait([&] { return newsPage.PageShown().isEmpty() && settled(); });
            QFile::rename(index + QStringLiteral(".away"), index);
        }
        QElapsedTimer drain; // nothing left over
        drain.start();
        while (drain.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.ResumeTiming();
        qint64 shown = -1;
        qint64 lastPicture = 0;
        const int layoutsBefore = newsPage.Layouts();
        const PauseWatch pauses;
        QCoreApplication::sendEvent(window.Canvas2, &press);
        int decoded = newsPage.PicturesDecoded();
        while (pauses.Elapsed() < 60000 && !(shown >= 0 && settled() && pauses.Elapsed() > shown + 600)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (shown < 0 && newsPage.Layouts() > layoutsBefore &&
                viewer.toPlainText().startsWith(QStringLiteral("Hostile news")))
                shown = pauses.Elapsed();
            if (newsPage.PicturesDecoded() != decoded) {
                decoded = newsPage.PicturesDecoded();
                lastPicture = pauses.Elapsed();
            }
        }
        longest = std::max(longest, double(pauses.Longest()));
        shownAt = std::max(shownAt, double(shown));
        lastPictureAt = std::max(lastPictureAt, double(lastPicture));
    }
    state.counters["max_gap_ms"] = longest;
    state.counters["shown_ms"] = shownAt;
    state.counters["last_picture_ms"] = lastPictureAt;
    state.counters["width"] = viewer.viewport()->width();
    state.counters["pictures"] = newsPage.PicturesDecoded();
    state.counters["characters"] = newsPage.PageWritten().characters;
}
BENCHMARK(BM_PageThroughTheNewsPage)
    ->ArgNames({"page", "reload"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
