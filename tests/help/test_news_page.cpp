// The Start tab's news page, served by a real HTTP server on loopback (news_peer.py, python3's
// http.server in a temporary folder, on a free port, logging every request): loading, links in and
// out of the news area, the logo click, a server that is down, and hostile pages: resources on the
// local disk or another host, pages that are not HTML, a fetch over its byte budget or its
// time-out, redirects out of the news area, pages rebuilt within the bounds of our own document
// (markup Qt's parser reads otherwise than libxml2's, deep nesting, huge tables, style sheets,
// long words, floods of elements, attributes and entities), an ordinary page that keeps its text,
// links and pictures, pictures whose decoded size passes the page's budget, pictures slow to
// decode, and pictures that come back after their page was replaced.

#include "../common/png_bytes.h"
#include "../common/qt_built.h"
#include "../common/slow_pictures.h"
#include "help/core/news_address.h"
#include "help/core/news_content.h"
#include "help/core/news_document.h"
#include "help/help_pictures.h"
#include "help/news_page.h"
#include "help_fixture.h"
#include "model/runtime_exception.h"
#include "platform/html_view.h"
#include "platform/picture_decoder.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace kestrolane;
using namespace kestrolane::testing;

namespace {
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

// A PNG picture, 2 x 2 unless told, padded with bytes after its end to at least size bytes.
QByteArray picture(QSize dimensions = QSize(2, 2), qsizetype size = 0) {
    QByteArray bytes = testing::PngBytes(dimensions, Qt::red);
    if (bytes.size() < size) bytes.append(size - bytes.size(), 'x');
    return bytes;
}

// The picture the viewer's document holds for url (null when none).
QImage pictureOf(QTextBrowser& viewer, const QUrl& url) {
    const QVariant held = viewer.document()->resource(QTextDocument::ImageResource, url);
    if (held.userType() == QMetaType::QImage) return held.value<QImage>();
    if (held.userType() == QMetaType::QPixmap) return held.value<QPixmap>().toImage();
    if (held.userType() == QMetaType::QByteArray) return QImage::fromData(held.toByteArray());
    return {};
}

// Counts the opens of files inside a folder by any process (inotify), while it lives. A FIFO in
// the folder is kept from blocking its reader for ever: whenever someone has it open for reading,
// a writer opens it and closes it at once (the reader then reads nothing), and that open counts.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder, const QString& fifo) : fifo_(fifo.toStdString()) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
        releaser_ = std::thread([this] {
            while (!stop_) {
                const int end = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (end >= 0) ::close(end);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~OpenWatch() {
        stop_ = true;
        releaser_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool valid() const { return fd_ >= 0; }
    // The opens seen so far.
    int opens() {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_OPEN) ++opens_;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return opens_;
    }

private:
    int fd_ = -1;
    int opens_ = 0;
    std::string fifo_;
    std::atomic<bool> stop_{false};
    std::thread releaser_;
};
} // namespace

class TestNewsPage : public QObject {
    Q_OBJECT
    QTemporaryDir site;
    QTemporaryDir local; // files on this computer that no news page may read
    QTemporaryDir logs;
    QString requestLog;
    quint16 port = 0;
    QProcess server;
    Recorder recorder;

    bool startServer() {
        server.setProgram(QStringLiteral("/usr/bin/python3"));
        server.setArguments({QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/help/news_peer.py"),
                             QString::number(port), site.path(), requestLog});
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start();
        if (!server.waitForStarted(5000)) return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            if (probe.waitForConnected(100)) return true;
            QTest::qWait(50);
        }
        return false;
    }
    void stopServer() {
        if (server.state() == QProcess::NotRunning) return;
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished(5000);
        }
    }
    QTextBrowser& openNews() {
        wMain& w = openMainWindow();
        w.tabMain->setCurrentIndex(0);
        (void)QTest::qWaitForWindowExposed(&w);
        return *w.HTMLViewer1;
    }
    QString newsUrl(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
    QString news(const QString& name) const {
        return site.path() + QStringLiteral("/directlinks/KLNews/") + name;
    }
    // The paths the server was asked for, in order.
    QStringList requests() const {
        QFile file(requestLog);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    NewsPage& newsPage() const { return Deref(wMain::Existing()->findChild<NewsPage*>()); }
    // Replaces the news start page (and forgets how it was served).
    // Links count copies of the news folder's picture stem.png as stem0.png, stem1.png, ... and
    // answers the markup that shows them, each by tag with "%1" standing for its name.
    QByteArray linkedCopies(const QString& stem, int count, const QByteArray& tag) {
        QByteArray markup;
        for (int i = 0; i < count; ++i) {
            const QString name = stem + QString::number(i) + QStringLiteral(".png");
            QFile::link(news(stem + QStringLiteral(".png")), news(name));
            markup += QByteArray(tag).replace("%1", name.toUtf8());
        }
        return markup;
    }
    void writeStartPage(const QByteArray& html) {
        for (const char* side : {".location", ".type", ".trickle"})
            QFile::remove(news(QStringLiteral("index.html")) + QLatin1String(side));
        write(news(QStringLiteral("index.html")), html);
    }
    // The page has arrived and every request of its fetch has ended; arriving pictures are laid out.
    void settle(QTextBrowser& viewer, const QString& text) {
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(text), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().FetchesRunning(), 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().PicturesWaiting(), 0, 20000);
        QTest::qWait(2 * NewsPage::kRelayoutMilliseconds);
    }

    void writeSite() {
        write(site.path() + QStringLiteral("/directlinks/KLNews/index.html"),
              "<html><body><h1>Kestrolane News</h1><img src=\"logo.png\">"
              "<p><a href=\"2024/item.html\">More news</a> <a href=\"/shop.html\">Our shop</a> "
              "<a href=\"http://other.example/page.html\">Elsewhere</a> <a "
              "href=\"mailto:news@vemrix.example\">Mail</a> "
              "<a href=\"file:///etc/hostname\">Local</a></p></body></html>");
        write(site.path() + QStringLiteral("/directlinks/KLNews/2024/item.html"),
              "<html><body><h1>A news item</h1><p><a href=\"../index.html\">All news</a></p></body></html>");
        write(site.path() + QStringLiteral("/directlinks/KLNews/logo.png"), picture());
        write(site.path() + QStringLiteral("/shop.html"), "<p>Shop</p>");
    }

private slots:
    void initTestCase() {
        QVERIFY(site.isValid());
        QVERIFY(local.isValid());
        QVERIFY(logs.isValid());
        requestLog = logs.path() + QStringLiteral("/requests.log");
        writeSite();
        port = freePort();
        QVERIFY(port != 0);
        qputenv("KESTROLANE_NEWS_HOST", QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());
        QCOMPARE(News::Address(), QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/index.html"))));
        QVERIFY(startServer());
    }
    void cleanupTestCase() { stopServer(); }
    void init() {
        NewsPage::SetTimeoutForTests(0);
        writeStartPage({});
        writeSite();
        QFile::remove(requestLog);
        closeAllWindows();
        recorder.install();
        recorder.clear();
    }
    void cleanup() {
        platform::PictureDecoder::HoldForTests(false);
        closeAllWindows();
        NewsPage::SetTimeoutForTests(0);
    }

    void newsLoadsWithItsPicture() {
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Kestrolane News")), 10000);
        QVERIFY(!wMain::Existing()->URLLoadFlag);
        const QUrl logo(newsUrl(QStringLiteral("/directlinks/KLNews/logo.png")));
        QTRY_COMPARE_WITH_TIMEOUT(pictureOf(viewer, logo).size(), QSize(2, 2), 10000);
        QVERIFY(recorder.reports.isEmpty());
        QVERIFY(recorder.browsed.isEmpty());
    }

    void linksStayInTheNewsAreaOrGoToTheBrowser_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown");   // text on the page afterwards
        QTest::addColumn<QString>("browsed"); // the system browser's address, or empty
        QTest::newRow("news item") << "More news"
                                   << "A news item"
                                   << "";
        QTest::newRow("other page of the host") << "Our shop"
                                                << "Kestrolane News"
                                                << "/shop.html";
        QTest::newRow("another server") << "Elsewhere"
                                        << "Kestrolane News"
                                        << "http://other.example/page.html";
        QTest::newRow("mail") << "Mail"
                              << "Kestrolane News"
                              << "mailto:news@vemrix.example";
        QTest::newRow("local file ignored") << "Local"
                                            << "Kestrolane News"
                                            << "";
    }
    void linksStayInTheNewsAreaOrGoToTheBrowser() {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        QFETCH(QString, browsed);
        if (browsed.startsWith(QLatin1Char('/'))) browsed = newsUrl(browsed);
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Kestrolane News")), 10000);
        QVERIFY(clickLink(viewer, link));
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(shown), 10000);
        QTest::qWait(200); // nothing else arrives
        QVERIFY(viewer.toPlainText().contains(shown));
        QCOMPARE(recorder.browsed, browsed.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(browsed)});
        QVERIFY(recorder.reports.isEmpty());
    }

    void logoClickShowsTheStartPageAgain() {
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Kestrolane News")), 10000);
        QVERIFY(clickLink(viewer, QStringLiteral("More news")));
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("A news item")), 10000);
        wMain& w = *wMain::Existing();
        QTest::mouseClick(w.Canvas2, Qt::LeftButton, Qt::NoModifier, QPoint(70, 70));
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Kestrolane News")), 10000);
        QVERIFY(!w.URLLoadFlag);
        QVERIFY(!w.Canvas2_MouseDown(*w.Canvas2, 0, 0));
        QVERIFY(recorder.browsed.isEmpty());
    }

    void serverDownSaysNotAvailableAndTheLogoRetries() {
        stopServer();
        QTextBrowser& viewer = openNews();
        QTRY_COMPARE_WITH_TIMEOUT(viewer.toPlainText(), QStringLiteral("News is not available."), 10000);
        QVERIFY(recorder.reports.isEmpty());
        QVERIFY(recorder.messages.filter(QStringLiteral("News")).isEmpty());
        QVERIFY(startServer());
        QTest::mouseClick(wMain::Existing()->Canvas2, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Kestrolane News")), 10000);
    }

    void missingPageSaysNotAvailable() {
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Kestrolane News")), 10000);
        QFile::rename(site.path() + QStringLiteral("/directlinks/KLNews/2024/item.html"),
                      site.path() + QStringLiteral("/directlinks/KLNews/2024/moved.html"));
        QVERIFY(clickLink(viewer, QStringLiteral("More news")));
        QTRY_COMPARE_WITH_TIMEOUT(viewer.toPlainText(), QStringLiteral("News is not available."), 10000);
        QFile::rename(site.path() + QStringLiteral("/directlinks/KLNews/2024/moved.html"),
                      site.path() + QStringLiteral("/directlinks/KLNews/2024/item.html"));
    }

    // A page is decoded first and judged as text: in UTF-16 with a byte-order mark it is shown (no
    // other mark counts); a
    // charset declared in ASCII that cannot be read in ASCII is not the page's (read as UTF-8, as
    // browsers do); a NUL character in the decoded text is binary data. Without a mark the charset
    // of the Content-Type header comes before the page's own; a charset browsers do not know (UTF-7)
    // is passed over, wherever it is named, and what it would have made markup stays text.
    void pagesAreDecodedThenJudged_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("type");  // Content-Type sent, or empty for the usual text/html
        QTest::addColumn<QString>("shown"); // the viewer's text
        const QString text = QStringLiteral("Wide news\ncaf\u00e9 \u4e2d\U0001D400");
        const auto page = [](const QString& more) {
            return QStringLiteral("<html><body><h1>Wide news</h1><p>caf\u00e9 \u4e2d\U0001D400</p>") + more +
                   QStringLiteral("</body></html>");
        };
        const QString html = page({});
        const auto utf16 = [](const QString& page, bool bigEndian) {
            QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                                   QStringConverter::Flag::WriteBom);
            return QByteArray(encoder.encode(page));
        };
        QTest::newRow("UTF-16 with a mark") << utf16(html, false) << "" << text;
        QTest::newRow("UTF-16, big end first, with a mark") << utf16(html, true) << "" << text;
        QTest::newRow("UTF-16 with a mark, longer than a piece")
            << utf16(page(QStringLiteral("<p>%1</p>").arg(QString(QChar(0x4e2d)).repeated(5000))), false)
            << "" << text + QLatin1Char('\n') + QString(QChar(0x4e2d)).repeated(5000);
        for (const char* declared : {"utf-16", "UTF-16LE", "utf-16be", "utf-32"})
            QTest::newRow(qPrintable(QStringLiteral("UTF-8 declaring %1").arg(QLatin1String(declared))))
                << "<meta charset=\"" + QByteArray(declared) + "\">" + html.toUtf8() << "" << text;
        const QByteArray latin1 = "<h1>Wide news</h1><p>caf\xe9 \xfc</p>";
        const QString latin1Text = QStringLiteral("Wide news\ncaf\u00e9 \u00fc");
        QTest::newRow("Latin-1 declared in ASCII")
            << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">" + latin1 << ""
            << latin1Text;
        // Only the UTF-8 and UTF-16 marks count: FF FE is UTF-16LE's even where UTF-32LE's follows,
        // so such a page holds NUL characters, whatever the header says; 00 00 FE FF is no mark.
        const auto utf32 = [](const QString& page, bool bigEndian) {
            QStringEncoder encoder(bigEndian ? QStringConverter::Utf32BE : QStringConverter::Utf32LE,
                                   QStringConverter::Flag::WriteBom);
            return QByteArray(encoder.encode(page));
        };
        const QString pictured = page(QStringLiteral("<p><img src=\"u7.png\"></p>"));
        const QString notAvailable = QString::fromLatin1(NewsPage::kNotAvailable);
        QTest::newRow("UTF-32LE behind its mark") << utf32(pictured, false) << "" << notAvailable;
        QTest::newRow("UTF-32LE behind its mark, UTF-16LE in the header")
            << utf32(pictured, false) << "text/html; charset=utf-16le" << notAvailable;
        QTest::newRow("UTF-32BE behind its mark") << utf32(pictured, true) << "" << notAvailable;
        QTest::newRow("UTF-16 with a NUL character")
            << utf16(page(QChar(0) + QStringLiteral("<p>x</p>")), false) << ""
            << QString::fromLatin1(NewsPage::kNotAvailable);
        QTest::newRow("UTF-16LE, its charset in the header alone")
            << QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(html))
            << "text/html; charset=utf-16le" << text;
        QTest::newRow("Latin-1, its charset in the header alone")
            << latin1 << "text/html; charset=ISO-8859-1" << latin1Text;
        QTest::newRow("the header's charset over the page's")
            << "<meta charset=\"utf-8\">" + latin1 << "text/html; charset=latin1" << latin1Text;
        const QByteArray utf7 = "<h1>Wide news</h1><p>+ADw-img src=u7.png+AD4-</p>";
        const QString utf7Text = QStringLiteral("Wide news\n+ADw-img src=u7.png+AD4-");
        QTest::newRow("UTF-7 in the header") << utf7 << "text/html; charset=utf-7" << utf7Text;
        QTest::newRow("UTF-7 declared in the page") << "<meta charset=\"utf-7\">" + utf7 << "" << utf7Text;
        QTest::newRow("UTF-7 in the header, Latin-1 declared in the page")
            << "<meta charset=\"iso-8859-1\">" + latin1 + "<p>+ADw-img src=u7.png+AD4-</p>"
            << "text/html; charset=utf-7" << latin1Text + QStringLiteral("\n+ADw-img src=u7.png+AD4-");
    }
    void pagesAreDecodedThenJudged() {
        QFETCH(QByteArray, page);
        QFETCH(QString, type);
        QFETCH(QString, shown);
        writeStartPage(page);
        if (!type.isEmpty()) write(news(QStringLiteral("index.html.type")), type.toUtf8());
        write(news(QStringLiteral("u7.png")), ::picture()); // there, should anything take it for a picture
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(requests().contains(QStringLiteral("/directlinks/KLNews/index.html")),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().FetchesRunning(), 0, 20000);
        // (A long word holds break opportunities.)
        QTRY_COMPARE_WITH_TIMEOUT(viewer.toPlainText().remove(QChar(0x200b)), shown, 10000);
        QCOMPARE(newsPage().BytesAccepted(),
                 shown == QLatin1String(NewsPage::kNotAvailable) ? 0 : page.size());
        // Laid out and painted as the user sees it: no picture is asked for.
        viewer.viewport()->grab();
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().FetchesRunning(), 0, 20000);
        QCOMPARE(newsPage().PicturesRequested(), 0);
        QCOMPARE(requests(), QStringList{QStringLiteral("/directlinks/KLNews/index.html")});
        QVERIFY(recorder.reports.isEmpty());
    }

    // Rules, preformatted text, quotes and centred parts are drawn as such: a rule, a fixed-width
    // font, indented, centred.
    void ordinaryBlocksAreDrawnAsSuch() {
        writeStartPage("<html><body><h1>Kestrolane News</h1><p>plain</p><hr><pre>fixed  width\nlines</pre>"
                       "<blockquote><p>quoted</p></blockquote><center>centred</center></body></html>");
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("centred"));
        QTextDocument& document = *viewer.document();
        QAbstractTextDocumentLayout& layout = *document.documentLayout();
        const auto block = [&](const QString& text) {
            for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
                if (b.text().startsWith(text)) return b;
            return QTextBlock();
        };
        const QTextBlock plain = block(QStringLiteral("plain"));
        QVERIFY(plain.isValid());
        // The rule: a block of its own that draws a line across the width.
        int rules = 0;
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
            if (b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) ++rules;
        QCOMPARE(rules, 1);
        // Preformatted text: a fixed-width font, its lines kept.
        const QTextBlock fixed = block(QStringLiteral("fixed"));
        QVERIFY(fixed.isValid());
        // (as drawn: a narrow and a wide letter take the same width)
        const auto fixedWidth = [](const QTextBlock& b) {
            const QFontMetricsF metrics(b.begin().fragment().charFormat().font());
            return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('M'));
        };
        QVERIFY(fixedWidth(fixed));
        QVERIFY(!fixedWidth(plain));
        QVERIFY(fixed.text().contains(QChar::LineSeparator));
        // The quote is indented from where the plain paragraph starts.
        const QTextBlock quoted = block(QStringLiteral("quoted"));
        QVERIFY(quoted.isValid());
        QVERIFY(quoted.blockFormat().leftMargin() > 0);
        QVERIFY(layout.blockBoundingRect(quoted).left() + quoted.layout()->lineAt(0).x() >
                layout.blockBoundingRect(plain).left() + plain.layout()->lineAt(0).x() + 10);
        // The centred text's line starts well inside the width.
        const QTextBlock centred = block(QStringLiteral("centred"));
        QVERIFY(centred.isValid());
        QCOMPARE(centred.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextLine line = centred.layout()->lineAt(0);
        QVERIFY(line.naturalTextRect().left() > viewer.viewport()->width() / 4);
        QVERIFY(recorder.reports.isEmpty());
    }

    // Whatever a page names, nothing is read from this computer's disk or fetched from another host.
    void noResourceComesFromTheDiskOrAnotherHost_data() {
        QTest::addColumn<QString>("element");   // {local}: the local folder, {port}: the server's port
        QTest::addColumn<QString>("picture");   // the address whose picture is checked, or empty
        QTest::addColumn<QString>("elsewhere"); // a path of the server that must not be asked for
        const QString localPicture = QStringLiteral("file://{local}/local.png");
        QTest::newRow("endless device") << "<img src=\"file:///dev/zero\">"
                                        << "file:///dev/zero"
                                        << "";
        QTest::newRow("FIFO") << "<img src=\"file://{local}/fifo\">"
                              << "file://{local}/fifo"
                              << "";
        QTest::newRow("local picture") << "<img src=\"" + localPicture + "\">" << localPicture << "";
        QTest::newRow("local picture by its path") << "<img src=\"{local}/local.png\">"
                                                   << "http://127.0.0.1:{port}{local}/local.png"
                                                   << "";
        QTest::newRow("local picture by a climbing path")
            << "<img src=\"../../../../../../../../../../../..{local}/local.png\">"
            << "http://127.0.0.1:{port}{local}/local.png"
            << "";
        // A background is not written into the page the viewer is given: nothing asks for it.
        QTest::newRow("local background")
            << "<table background=\"" + localPicture + "\"><tr><td>x</td></tr></table>"
            << ""
            << "";
        QTest::newRow("local style sheet") << "<link rel=\"stylesheet\" href=\"file://{local}/style.css\">"
                                           << ""
                                           << "";
        QTest::newRow("another host's picture")
            << "<img src=\"http://localhost:{port}/directlinks/KLNews/elsewhere.png\">"
            << "http://localhost:{port}/directlinks/KLNews/elsewhere.png"
            << "/directlinks/KLNews/elsewhere.png";
    }
    void noResourceComesFromTheDiskOrAnotherHost() {
        QFETCH(QString, element);
        QFETCH(QString, picture);
        QFETCH(QString, elsewhere);
        const auto fill = [&](QString text) {
            return text.replace(QLatin1String("{local}"), local.path())
                .replace(QLatin1String("{port}"), QString::number(port));
        };
        write(local.path() + QStringLiteral("/local.png"), ::picture(QSize(7, 5)));
        write(local.path() + QStringLiteral("/style.css"), "body { color: red; }");
        const QString fifo = local.path() + QStringLiteral("/fifo");
        QVERIFY(QFileInfo::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        write(news(QStringLiteral("elsewhere.png")), ::picture(QSize(7, 5)));
        writeStartPage("<html><body><h1>Hostile news</h1>" + fill(element).toUtf8() + "</body></html>");

        OpenWatch watch(local.path(), fifo);
        QVERIFY(watch.valid());
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Hostile news"));
        viewer.viewport()->grab(); // painted as the user sees it

        QCOMPARE(watch.opens(), 0);
        if (!picture.isEmpty()) {
            const QImage shown = pictureOf(viewer, QUrl(fill(picture)));
            QVERIFY(shown.size() != QSize(7, 5));
            QCOMPARE(shown, platform::HtmlView::MissingPicture());
        }
        if (!elsewhere.isEmpty()) QVERIFY(!requests().contains(elsewhere));
        QCOMPARE(requests().first(), QStringLiteral("/directlinks/KLNews/index.html"));
        QVERIFY(recorder.reports.isEmpty());
    }

    // A start page that is not HTML, holds binary data or passes the byte budget is not laid out.
    void hostilePagesAreNotShown_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("type"); // Content-Type sent, or empty for the usual text/html
        QTest::addColumn<bool>("shown");
        const QByteArray start = "<html><body><h1>Hostile news</h1>";
        const QByteArray end = "</body></html>";
        QByteArray binary;
        for (int i = 0; i < 20000; ++i)
            binary.append(char(i % 256));
        QTest::newRow("binary declared HTML") << start + binary + end << "" << false;
        QTest::newRow("binary") << start + binary + end << "application/octet-stream" << false;
        QTest::newRow("plain text") << start + end << "text/plain" << false;
        QTest::newRow("no type") << start + end << "-" << false;
        QTest::newRow("over the byte budget")
            << start + QByteArray(NewsPage::kMaxBytes, 'x') + end << "" << false;
        // What real pages do is shown.
        QTest::newRow("nesting of a real page")
            << start + QByteArray("<div><span>").repeated(20) + "fine" + end << "" << true;
        QTest::newRow("paragraphs left open")
            << start + QByteArray("<p>item").repeated(2000) + end << "" << true;
        QTest::newRow("items left open")
            << start + "<ul>" + QByteArray("<li>item").repeated(2000) + "</ul>" + end << "" << true;
        QTest::newRow("a long page with pictures")
            << start +
                   QByteArray("<p><b>Item</b> text <a href=\"2024/item.html\">more</a></p>\n")
                       .repeated(2000) +
                   QByteArray("<img src=\"logo.png\">").repeated(100) + end
            << "" << true;
        QTest::newRow("elements closed at once and void")
            << start + QByteArray("<br><img src=\"logo.png\"><span/><hr/>").repeated(500) + end << "" << true;
        QTest::newRow("XHTML") << start + end << "application/xhtml+xml; charset=utf-8" << true;
    }
    void hostilePagesAreNotShown() {
        QFETCH(QByteArray, page);
        QFETCH(QString, type);
        QFETCH(bool, shown);
        writeStartPage(page);
        if (type == QLatin1String("-"))
            write(news(QStringLiteral("index.html.type")), "");
        else if (!type.isEmpty())
            write(news(QStringLiteral("index.html.type")), type.toUtf8());
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(requests().contains(QStringLiteral("/directlinks/KLNews/index.html")),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().FetchesRunning(), 0, 20000);
        if (shown) {
            QVERIFY(viewer.toPlainText().contains(QStringLiteral("Hostile news")));
            QCOMPARE(newsPage().Layouts() > 0, true);
        } else {
            QCOMPARE(viewer.toPlainText(), QStringLiteral("News is not available."));
            QCOMPARE(newsPage().Layouts(), 0);
            QCOMPARE(newsPage().BytesAccepted(), 0);
            // Nothing of the page was built, and none of its pictures asked for.
            QCOMPARE(viewer.document()->blockCount(), 1);
            QCOMPARE(newsPage().PicturesRequested(), 0);
            QCOMPARE(requests(), QStringList{QStringLiteral("/directlinks/KLNews/index.html")});
        }
        QVERIFY(recorder.reports.isEmpty());
    }

    // A page asks for at most NewsDocument::kMaxPictures pictures, and none that a style sheet names
    // (no style reaches the viewer).
    void pictureRequestsAreBounded() {
        write(news(QStringLiteral("small.png")), ::picture());
        const int pictures = NewsDocument::kMaxPictures + 100;
        QByteArray style = "<style>";
        QByteArray body;
        for (int i = 0; i < pictures; ++i) {
            const QByteArray n = QByteArray::number(i);
            QFile::link(news(QStringLiteral("small.png")), news(QStringLiteral("small%1.png").arg(i)));
            style += "p.c" + n + " { background-image: url(styled" + n + ".png) }\n";
            body += "<p class=\"c" + n + "\"><img src=\"small" + n + ".png\">item</p>";
        }
        writeStartPage("<html><head>" + style + "</style></head><body><h1>Styled news</h1>" + body +
                       "</body></html>");
        QTextBrowser& viewer = openNews();
        // The viewer lays a long page out as far as it is seen, asking for pictures as it goes: the
        // user reads to its end.
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Styled news")), 20000);
        viewer.setFocus();
        QTest::keyClick(&viewer, Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().PicturesRequested(), NewsDocument::kMaxPictures, 20000);
        settle(viewer, QStringLiteral("Styled news"));
        QCOMPARE(newsPage().PageWritten().pictures, NewsDocument::kMaxPictures);
        QCOMPARE(newsPage().PicturesRequested(), NewsDocument::kMaxPictures);
        QCOMPARE(requests().size(), 1 + NewsDocument::kMaxPictures);
        QVERIFY(requests().filter(QStringLiteral("styled")).isEmpty());
        QVERIFY(recorder.reports.isEmpty());
    }

    // Pictures are charged by the bytes they decode to: a few kilobytes of a large picture are
    // not decoded when what they stand for would pass the page's budget of decoded bytes, and
    // their data are not even inflated to read their work. Those refused by their header need
    // no decoding; those decoded are shown in the format the viewer draws.
    void picturesAreChargedByTheirDecodedSize_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("dimensions");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("kept");
        // Grey and quick to make: it is refused by its header alone.
        QTest::newRow("30 pictures of 4096 x 4096")
            << testing::PngInflateFloodBytes(QSize(4096, 4096), 0) << QSize(4096, 4096) << 30 << 0;
        QTest::newRow("20 pictures of 2048 x 2048")
            << ::picture(QSize(2048, 2048)) << QSize(2048, 2048) << 20 << 2;
        QTest::newRow("20 pictures of 1024 x 1024")
            << ::picture(QSize(1024, 1024)) << QSize(1024, 1024) << 20 << 8;
        QTest::newRow("20 pictures of 2048 x 1") << ::picture(QSize(2048, 1)) << QSize(2048, 1) << 20 << 20;
    }
    void picturesAreChargedByTheirDecodedSize() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, dimensions);
        QFETCH(int, pictures);
        QFETCH(int, kept);
        QVERIFY(bytes.size() * pictures + 4096 < NewsPage::kMaxBytes); // the byte budget is not what refuses
        write(news(QStringLiteral("large.png")), bytes);
        QByteArray page = "<html><body><h1>Hostile news</h1>";
        page +=
            linkedCopies(QStringLiteral("large"), pictures, "<img width=\"20\" height=\"20\" src=\"%1\">");
        writeStartPage(page + "</body></html>");
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Hostile news"));
        int shown = 0;
        for (int i = 0; i < pictures; ++i) {
            const QImage held =
                pictureOf(viewer, QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/large%1.png").arg(i))));
            if (held.size() != dimensions) continue;
            ++shown;
            QCOMPARE(held.format(), QImage::Format_RGB32);
        }
        QCOMPARE(newsPage().PicturesRequested(), pictures);
        QCOMPARE(shown, kept);
        QCOMPARE(newsPage().PicturesDecoded(), kept);
        QCOMPARE(newsPage().Decoder().Budget().DataInflated(), kept);
        QCOMPARE(newsPage().DecodedBytes(), qint64(kept) * dimensions.width() * dimensions.height() * 4);
        QVERIFY(newsPage().DecodedBytes() <= NewsPage::kMaxDecodedBytes);
        QCOMPARE(newsPage().BytesAccepted(), page.size() + 14 + qint64(kept) * bytes.size());
        QVERIFY(recorder.reports.isEmpty());
    }

    // The byte budget holds for the page with all its pictures: pictures that would pass it are
    // dropped, those within it are shown.
    void aPageWithItsPicturesKeepsToTheBudget_data() {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("pictureBytes");
        QTest::addColumn<int>("kept");
        QTest::newRow("300 pictures of 3 MB") << 300 << 3 * 1024 * 1024 << 1;
        QTest::newRow("6 pictures of 1 MB") << 6 << 1024 * 1024 << 3;
        QTest::newRow("10 pictures of 400 KB") << 10 << 400 * 1024 << 10;
    }
    void aPageWithItsPicturesKeepsToTheBudget() {
        QFETCH(int, pictures);
        QFETCH(int, pictureBytes);
        QFETCH(int, kept);
        const QByteArray bytes = ::picture(QSize(30, 20), pictureBytes);
        write(news(QStringLiteral("big.png")), bytes);
        QByteArray page = "<html><body><h1>Hostile news</h1>";
        page += linkedCopies(QStringLiteral("big"), pictures, "<img src=\"%1\">");
        writeStartPage(page + "</body></html>");
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Hostile news"));
        int shown = 0;
        for (int i = 0; i < pictures; ++i)
            if (pictureOf(viewer, QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/big%1.png").arg(i))))
                    .size() == QSize(30, 20))
                ++shown;
        QCOMPARE(shown, kept);
        QVERIFY(newsPage().BytesAccepted() <= NewsPage::kMaxBytes);
        QCOMPARE(newsPage().BytesAccepted(), page.size() + 14 + qint64(kept) * bytes.size());
    }

    // Pictures that arrive one after another are laid out together, not once each.
    void manyPicturesAreLaidOutTogether() {
        const int pictures = 120;
        write(news(QStringLiteral("small.png")), ::picture(QSize(40, 40)));
        QByteArray page = "<html><body><h1>Picture news</h1>";
        page += linkedCopies(QStringLiteral("small"), pictures, "<p><img src=\"%1\"></p>");
        writeStartPage(page + "</body></html>");
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Picture news"));
        for (int i = 0; i < pictures; ++i)
            QCOMPARE(
                pictureOf(viewer, QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/small%1.png").arg(i))))
                    .size(),
                QSize(40, 40));
        // Laid out with the pictures in place.
        QVERIFY(viewer.document()->documentLayout()->documentSize().height() >= pictures * 40);
        QCOMPARE(requests().size(), 1 + pictures);
        QVERIFY2(newsPage().Layouts() <= pictures / 6, qPrintable(QString::number(newsPage().Layouts())));
    }

    // A page of many pictures, all in sight, has them requested a few at a time, never all in the
    // turn after its layout: whenever a request ends, at most NewsPage::kPicturesAtOnce are
    // running. All are requested once each in the end; a link followed meanwhile leaves the rest
    // of them unrequested.
    void manyPicturesAreRequestedAFewAtATime_data() {
        QTest::addColumn<bool>("linkFollowed");
        QTest::newRow("the page kept") << false;
        QTest::newRow("a link followed meanwhile") << true;
    }
    void manyPicturesAreRequestedAFewAtATime() {
        QFETCH(bool, linkFollowed);
        const int pictures = NewsDocument::kMaxPictures;
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Kestrolane News"));
        QNetworkAccessManager& manager = Deref(newsPage().findChild<QNetworkAccessManager*>());
        int ended = 0;
        int mostRunning = 0;
        QObject watch;
        connect(&manager, &QNetworkAccessManager::finished, &watch, [&](QNetworkReply*) {
            ++ended;
            const auto replies = manager.findChildren<QNetworkReply*>();
            mostRunning = std::max(mostRunning, int(std::count_if(replies.begin(), replies.end(),
                                                                  [](auto* r) { return r->isRunning(); })));
        });
        write(news(QStringLiteral("small.png")), ::picture());
        writeStartPage("<html><body><h1>Picture news</h1><p><a href=\"2024/item.html\">More news</a></p><p>" +
                       linkedCopies(QStringLiteral("small"), pictures, "<img src=\"%1\">") +
                       "</p></body></html>");
        QFile::remove(requestLog);
        QTest::mouseClick(wMain::Existing()->Canvas2, Qt::LeftButton); // the start page again
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Picture news")), 20000);
        QStringList picturePaths;
        for (int i = 0; i < pictures; ++i)
            picturePaths << QStringLiteral("/directlinks/KLNews/small%1.png").arg(i);
        if (!linkFollowed) {
            settle(viewer, QStringLiteral("Picture news"));
            QCOMPARE(newsPage().PicturesRequested(), pictures);
            QStringList asked = requests(); // (the server answers several at once)
            QCOMPARE(asked.takeFirst(), QStringLiteral("/directlinks/KLNews/index.html"));
            asked.sort();
            picturePaths.sort();
            QCOMPARE(asked, picturePaths);
            for (int i = 0; i < pictures; i += 37)
                QCOMPARE(pictureOf(viewer, QUrl(newsUrl(picturePaths[i]))).size(), QSize(2, 2));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(ended >= 2, 20000); // the page and a picture
            const int endedBefore = ended;
            QVERIFY(clickLink(viewer, QStringLiteral("More news")));
            settle(viewer, QStringLiteral("A news item"));
            const int asked = int(requests().filter(QStringLiteral("/small")).size());
            QVERIFY2(asked <= endedBefore - 1 + NewsPage::kPicturesAtOnce,
                     qPrintable(QString::number(asked)));
        }
        QVERIFY2(mostRunning <= NewsPage::kPicturesAtOnce, qPrintable(QString::number(mostRunning)));
        QVERIFY(recorder.reports.isEmpty());
    }

    // The time-out bounds a whole fetch, however slowly the server answers; a redirect goes only
    // where a link would load (a page) or where a picture may come from (a picture).
    void slowAndRedirectedFetchesAreBounded_data() {
        QTest::addColumn<QString>("sidecar");    // file of the news area beside which the server is told
        QTest::addColumn<QString>("behaviour");  // ... this ({port}: the server's port)
        QTest::addColumn<QString>("text");       // the page shown
        QTest::addColumn<QString>("neverAsked"); // a path the server is never asked for, or empty
        QTest::addColumn<bool>("pictureShown");
        const QString notAvailable = QStringLiteral("News is not available.");
        QTest::newRow("page trickling") << "index.html.trickle"
                                        << "0.3" << notAvailable << "" << false;
        QTest::newRow("picture trickling") << "logo.png.trickle"
                                           << "0.3"
                                           << "Kestrolane News"
                                           << "" << false;
        QTest::newRow("page redirected to another host")
            << "index.html.location"
            << "http://localhost:{port}/directlinks/KLNews/2024/item.html" << notAvailable
            << "/directlinks/KLNews/2024/item.html" << false;
        QTest::newRow("page redirected out of the news area")
            << "index.html.location"
            << "/shop.html" << notAvailable << "/shop.html" << false;
        QTest::newRow("page redirected within the news area") << "index.html.location"
                                                              << "/directlinks/KLNews/2024/item.html"
                                                              << "A news item"
                                                              << "" << false;
        QTest::newRow("picture redirected to another host")
            << "logo.png.location"
            << "http://localhost:{port}/directlinks/KLNews/other.png"
            << "Kestrolane News"
            << "/directlinks/KLNews/other.png" << false;
        QTest::newRow("picture redirected on the news host") << "logo.png.location"
                                                             << "/other.png"
                                                             << "Kestrolane News"
                                                             << "" << true;
    }
    void slowAndRedirectedFetchesAreBounded() {
        QFETCH(QString, sidecar);
        QFETCH(QString, behaviour);
        QFETCH(QString, text);
        QFETCH(QString, neverAsked);
        QFETCH(bool, pictureShown);
        NewsPage::SetTimeoutForTests(2000);
        write(site.path() + QStringLiteral("/other.png"), ::picture());
        write(news(QStringLiteral("other.png")), ::picture());
        write(news(sidecar), behaviour.replace(QLatin1String("{port}"), QString::number(port)).toUtf8());
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(text), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().FetchesRunning(), 0, 20000);
        QVERIFY(viewer.toPlainText().contains(text));
        if (!neverAsked.isEmpty()) QVERIFY(!requests().contains(neverAsked));
        const QUrl logo(newsUrl(QStringLiteral("/directlinks/KLNews/logo.png")));
        if (text == QLatin1String("Kestrolane News")) {
            QTest::qWait(2 * NewsPage::kRelayoutMilliseconds);
            QCOMPARE(pictureOf(viewer, logo).size() == QSize(2, 2), pictureShown);
        }
        QVERIFY(recorder.reports.isEmpty());
    }

    // A link followed while the start page is still on its way drops that page's request: it no
    // longer downloads into the new page's budget.
    void aLinkFollowedMeanwhileDropsTheEarlierPage() {
        write(news(QStringLiteral("index.html.trickle")), "0.3");
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(requests().contains(QStringLiteral("/directlinks/KLNews/index.html")),
                                 20000);
        emit viewer.anchorClicked(QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/2024/item.html"))));
        settle(viewer, QStringLiteral("A news item"));
        for (const QNetworkReply* reply : newsPage().findChildren<QNetworkReply*>())
            QVERIFY2(!reply->isRunning(), qPrintable(reply->url().toString()));
        QVERIFY(!viewer.toPlainText().contains(QStringLiteral("Kestrolane News")));
        QVERIFY(recorder.reports.isEmpty());
    }

    // A picture slow to decode for its size (a JPEG of many scans, a GIF whose codes make millions
    // of pixels, a PNG whose texts inflate to gigabytes) is refused before it is decoded, or decoded within
    // the bound on the decoder's work; either way on the decoder's thread, never on the window's.
    void picturesSlowToDecodeAreBoundedByTheirWork_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("dimensions"); // of the picture shown; empty: refused
        QTest::addColumn<int>("scans");
        const QSize large(2048, 2048);
        QTest::newRow("progressive JPEG of 20,000 scans")
            << testing::ProgressiveJpegBytes(large, 19990) << QSize() << 20000;
        QTest::newRow("small JPEG of 20,000 scans")
            << testing::ProgressiveJpegBytes(QSize(16, 16), 19990) << QSize() << 20000;
        QTest::newRow("progressive JPEG within the work bound")
            << testing::ProgressiveJpegBytes(large, 30) << large << 40;
        QTest::newRow("GIF whose codes make millions of pixels")
            << testing::GifCodeFloodBytes(QSize(64, 64), 2000) << QSize() << 0;
        QTest::newRow("PNG whose texts inflate to 1.6 GB")
            << testing::PngInflateFloodBytes(QSize(8, 8), 0, 200, 8000000) << QSize() << 0;
    }
    void picturesSlowToDecodeAreBoundedByTheirWork() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, dimensions);
        QFETCH(int, scans);
        QVERIFY(!bytes.isEmpty() && bytes.size() < NewsPage::kMaxBytes / 2); // within the byte budget
        write(news(QStringLiteral("slow.pic")), bytes);
        writeStartPage("<html><body><h1>Hostile news</h1><img width=\"20\" height=\"20\" "
                       "src=\"slow.pic\"></body></html>");
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Hostile news"));
        const bool shown = !dimensions.isEmpty();
        const QImage picture =
            pictureOf(viewer, QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/slow.pic"))));
        if (shown)
            QCOMPARE(picture.size(), dimensions);
        else
            QCOMPARE(picture, platform::HtmlView::MissingPicture());
        NewsPage& page = newsPage();
        QCOMPARE(page.PicturesRequested(), 1);
        QCOMPARE(page.PicturesDecoded(), shown ? 1 : 0);
        QCOMPARE(page.PicturesRefusedForWork(), shown ? 0 : 1);
        QCOMPARE(page.PictureScans(), qint64(scans));
        QCOMPARE(page.DecodedBytes(), shown ? qint64(dimensions.width()) * dimensions.height() * 4 : 0);
        QCOMPARE(page.Decoder().Decodes(), 1);
        QCOMPARE(page.Decoder().DecodesOn(QThread::currentThread()), 0);
        QVERIFY(recorder.reports.isEmpty());
    }

    // A picture that comes back from the decoder after its page was replaced (a link followed
    // meanwhile) is dropped: it is not put into the new page, nor charged to its budget.
    void aLatePictureOfAReplacedPageIsDropped() {
        platform::PictureDecoder::HoldForTests(true); // decoded pictures wait before they come back
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Kestrolane News")), 10000);
        NewsPage& page = newsPage();
        QTRY_COMPARE_WITH_TIMEOUT(page.Decoder().Decodes(), 1, 10000); // the logo, decoded and held
        QCOMPARE(page.PicturesWaiting(), 1);
        QCOMPARE(page.PicturesDropped(), 0);
        QVERIFY(clickLink(viewer, QStringLiteral("More news")));
        settle(viewer, QStringLiteral("A news item"));
        QCOMPARE(page.PicturesDropped(), 1);
        QCOMPARE(page.PicturesWaiting(), 0);
        QCOMPARE(page.PicturesDecoded(), 0);
        QCOMPARE(page.DecodedBytes(), 0);
        const QUrl logo(newsUrl(QStringLiteral("/directlinks/KLNews/logo.png")));
        QCOMPARE(pictureOf(viewer, logo), platform::HtmlView::MissingPicture());
        QVERIFY(recorder.reports.isEmpty());
    }

    // A page that uses its whole budget of decoded bytes leaves Qt's limit on what a picture
    // reader allocates as it was, for the whole program: the help window's screenshots decode.
    void aPageAtItsPictureBudgetLeavesHelpPicturesDecodable() {
        const int limitBefore = QImageReader::allocationLimit();
        const QSize large(2048, 2048); // two take the whole budget
        write(news(QStringLiteral("large.png")), ::picture(large));
        QByteArray page = "<html><body><h1>Picture news</h1>";
        page += linkedCopies(QStringLiteral("large"), 3, "<img width=\"20\" height=\"20\" src=\"%1\">");
        writeStartPage(page + "</body></html>");
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Picture news"));
        QCOMPARE(newsPage().PicturesDecoded(), 2);
        QCOMPARE(newsPage().DecodedBytes(), NewsPage::kMaxDecodedBytes);
        QCOMPARE(QImageReader::allocationLimit(), limitBefore);
        // A screenshot larger than one of the page's pictures, as the help window loads it.
        const QString shot = local.path() + QStringLiteral("/shot_large.png");
        write(shot, ::picture(QSize(2600, 2000)));
        QCOMPARE(HelpPictures::Picture(QFileInfo(shot)).size(), QSize(2600, 2000));
    }

private:
    // What the viewer's document holds of the page shown (tests/common/qt_built.h).
    using Built = QtBuilt;
    static Built built(QTextDocument& document) { return CountQtBuilt(document); }

private slots:
    // Hostile pages through the real news page: each gives a bounded page or "News is not
    // available.", counted in what was written and what Qt built of it.
    void hostilePagesAreRebuiltWithinBounds_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("shown");
        const QByteArray start = "<html><body><h1>Hostile news</h1>";
        const QByteArray end = "</body></html>";
        QTest::newRow("an unended quote before 16,000 divisions")
            << start + "<b a='x'y'\">" + QByteArray("<div>x").repeated(16000) + end << true;
        QTest::newRow("<'s'>' 200,000 times") << start + QByteArray("<'s'>'").repeated(200000) + end << true;
        for (const int tables : {20, 24})
            QTest::newRow(qPrintable(QStringLiteral("%1 nested tables of two cells").arg(tables)))
                << start + QByteArray("<table><tr><td>x</td><td>").repeated(tables) + "deep" +
                       QByteArray("</td></tr></table>").repeated(tables) + end
                << true;
        QByteArray rules;
        QByteArray spans;
        for (int i = 0; i < 150000; ++i)
            rules += ".c" + QByteArray::number(i) + " { color: red }\n";
        for (int i = 0; i < 9000; ++i)
            spans += "<span class=\"c" + QByteArray::number(i * 16) + "\">x</span>";
        QTest::newRow("a style of 150,000 class rules and 9,000 spans")
            << "<html><head><style>" + rules + "</style></head><body>" + spans + end << false;
        QTest::newRow("300 rows of a cell 1,000,000 columns wide")
            << start + "<table>" + QByteArray("<tr><td colspan=\"1000000\">x</td></tr>").repeated(300) +
                   "</table>" + end
            << true;
        QTest::newRow("one word of 400 KB")
            << start + "<p>" + QByteArray(400 * 1024, 'w') + "</p>" + end << true;
        QTest::newRow("one word of 30,000 characters in paragraphs")
            << start + QByteArray("<p>" + QByteArray(3000, 'w') + "</p>").repeated(10) + end << true;
        QTest::newRow("deep inline elements")
            << start + QByteArray("<b><i><u><em><span>").repeated(2000) + "deep" + end << true;
        QTest::newRow("5,000 nested divisions")
            << start + QByteArray("<div>").repeated(5000) + "deep" + QByteArray("</div>").repeated(5000) + end
            << true;
        QByteArray attributes;
        for (int t = 0; t < 300; ++t) {
            attributes += "<span";
            for (int i = 0; i < 150; ++i)
                attributes += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(t) + "\"";
            attributes += ">x</span>";
        }
        QTest::newRow("many attributes") << start + attributes + end << true;
        QByteArray oneTag = "<p";
        for (int i = 0; i < 100000; ++i)
            oneTag += " a" + QByteArray::number(i);
        QTest::newRow("one tag of 100,000 attributes") << start + oneTag + ">x</p>" + end << true;
        QTest::newRow("an entity flood in paragraphs")
            << start +
                   QByteArray("<p>" + QByteArray("&amp;&#233;&nbsp;&lt;").repeated(100) + "</p>")
                       .repeated(1500) +
                   end
            << true;
        QTest::newRow("an entity flood in one text")
            << start + "<p>" + QByteArray("&amp;&#233;&nbsp;&lt; ").repeated(50000) + end << true;
        QTest::newRow("a table of 100,000 cells")
            << start + "<table><tr>" + QByteArray("<td>x</td>").repeated(100000) + "</tr></table>" + end
            << true;
        QTest::newRow("50,000 closed elements")
            << start + QByteArray("<span>x</span>").repeated(50000) + end << true;
        QTest::newRow("items holding paragraphs without end tags")
            << start + "<ul>" + QByteArray("<li><p>item").repeated(2000) + "</ul>" + end << true;
        QTest::newRow("lists nested 1,000 deep")
            << start + QByteArray("<ul><li>x").repeated(1000) + end << true;
        // Found by the fuzzer: Qt makes a frame of each picture, which is no table.
        QTest::newRow("a picture and a table in a list item")
            << start + "<div><p>x<li>y<br/><img src=\"a.png\"><table><tr><td>z</td></tr></table></div>" + end
            << true;
        // Found by the fuzzer: Qt lays out a picture of a width alone without end when it has no
        // image for it; the viewer always has one (the missing picture's sign at least).
        QTest::newRow("a picture of a width alone after a list in a cell")
            << start +
                   "<table><tr><td><ul><li>a<ul><li>b</ul>z<img src=\"a.png\" width=\"20\">x</ul></table>" +
                   end
            << true;
        // Found by the fuzzer: Qt drops an empty table, and the words on either side run together.
        QTest::newRow("an empty table between two words")
            << start + "<ul><li>" + QByteArray(20, 'y') + "<table><tr></tr></table>" + QByteArray(20, 'x') +
                   "</ul>" + end
            << true;
        QTest::newRow("text after lists in a cell")
            << start + "<table><tr><td>w<ul><li>a</ul>x<ul><li>b</ul>y<ul><li>c</ul>z</td></tr></table>" + end
            << true;
        QByteArray pictures;
        for (int i = 0; i < 10000; ++i)
            pictures += "<img src=\"p" + QByteArray::number(i) + ".png\">";
        QTest::newRow("10,000 pictures") << start + pictures + end << true;
        QTest::newRow("scripts and forms only")
            << QByteArray("<html><head><script>document.write('x')</script></head><body><form><input "
                          "value=\"v\"><textarea>t</textarea></form></body></html>")
            << false;
    }
    void hostilePagesAreRebuiltWithinBounds() {
        QFETCH(QByteArray, page);
        QFETCH(bool, shown);
        QVERIFY(page.size() <= NewsPage::kMaxBytes);
        writeStartPage(page);
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(requests().contains(QStringLiteral("/directlinks/KLNews/index.html")),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().FetchesRunning(), 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(newsPage().PicturesWaiting(), 0, 20000);
        const NewsDocument::Counts& written = newsPage().PageWritten();
        QVERIFY(written.characters <= NewsDocument::kMaxCharacters);
        QVERIFY(written.elements <= NewsDocument::kMaxElements);
        QVERIFY(written.pictures <= NewsDocument::kMaxPictures);
        QVERIFY(written.cells <= NewsDocument::kMaxCells);
        QVERIFY(written.deepestList <= NewsDocument::kMaxListDepth);
        QVERIFY(newsPage().PicturesRequested() <= NewsDocument::kMaxPictures);
        if (!shown) {
            QCOMPARE(viewer.toPlainText(), QStringLiteral("News is not available."));
            QCOMPARE(newsPage().Layouts(), 0);
            QCOMPARE(newsPage().BytesAccepted(), 0);
            return;
        }
        QVERIFY(viewer.toPlainText().startsWith(QStringLiteral("Hostile news")));
        QCOMPARE(newsPage().Layouts() > 0, true);
        QCOMPARE(newsPage().BytesAccepted(), page.size());
        const Built qt = built(*viewer.document());
        const QString figures =
            QStringLiteral("written: %1 elements, %2 tables, %3 blocks, %4 pictures; built: "
                           "%5 tables nested %6, %7 blocks, %8 pictures, word %9")
                .arg(written.elements)
                .arg(written.tables)
                .arg(written.blocks)
                .arg(written.pictures)
                .arg(qt.tables)
                .arg(qt.nested)
                .arg(qt.blocks)
                .arg(qt.pictures)
                .arg(qt.longestWord);
        QVERIFY2(qt.tables <= written.tables && qt.nested <= 1, qPrintable(figures));
        QVERIFY2(qt.blocks <= written.blocks, qPrintable(figures));
        QVERIFY2(qt.pictures <= written.pictures, qPrintable(figures));
        QVERIFY2(qt.longestWord <= NewsDocument::kMaxWordLength, qPrintable(figures));
        QVERIFY(recorder.reports.isEmpty());
    }

    // An ordinary page keeps its text, headings, list, table, links and pictures: the viewer shows
    // what Qt would have made of the page itself.
    void anOrdinaryPageKeepsItsTextLinksAndPictures() {
        write(news(QStringLiteral("first.png")), ::picture(QSize(3, 4)));
        write(news(QStringLiteral("second.png")), ::picture(QSize(5, 6)));
        const QByteArray page =
            "<html><head><title>News</title><style>h1 { color: navy }</style></head><body>\n"
            "<h1>Kestrolane News</h1>\n<img src=\"logo.png\">\n"
            "<p>The <b>new</b> pump tables are <i>out</i>. <a href=\"2024/item.html\">More news</a></p>\n"
            "<h2>This month</h2>\n<ul>\n<li>Larger catalogue</li>\n<li>Metric units</li>\n<li>A new report</li>\n</ul>\n"
            "<table border=\"1\"><tr><th>Model</th><th>Head</th></tr><tr><td>P-10</td><td>12 m</td></tr></table>\n"
            "<p><img src=\"first.png\"> <img src=\"/directlinks/KLNews/second.png\" width=\"10\" height=\"12\"></p>\n"
            "<p>Write to <a href=\"mailto:news@vemrix.example\">us</a>.</p>\n</body></html>\n";
        writeStartPage(page);
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Kestrolane News"));

        // The same text as Qt makes of the page itself (a picture after a heading has a line of
        // its own here, where Qt would add it to the heading's).
        QTextDocument original;
        original.setHtml(QString::fromUtf8(page));
        QTextDocument& shown = *viewer.document();
        const auto words = [](QString text) {
            return text.remove(QChar::ObjectReplacementCharacter).simplified();
        };
        QCOMPARE(words(shown.toPlainText()), words(original.toPlainText()));
        QCOMPARE(shown.blockCount(), original.blockCount() + 1);
        const Built qt = built(shown);
        QCOMPARE(qt.tables, 1);
        QCOMPARE(qt.pictures, 3);
        const QTextTable* table = nullptr;
        for (QTextFrame* frame : shown.rootFrame()->childFrames())
            if (!table) table = qobject_cast<QTextTable*>(frame);
        QVERIFY(table);
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 2);
        QCOMPARE(table->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("P-10"));
        // Headings, the list and the emphasis as the page has them.
        QStringList headings;
        int items = 0;
        QStringList bold;
        QStringList links;
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() > 0)
                headings << QStringLiteral("%1 %2").arg(block.blockFormat().headingLevel()).arg(block.text());
            if (block.textList()) ++items;
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextCharFormat format = fragment.fragment().charFormat();
                if (format.fontWeight() >= QFont::Bold && block.blockFormat().headingLevel() == 0 &&
                    !format.isImageFormat() && !QTextCursor(block).currentTable())
                    bold << fragment.fragment().text();
                if (format.isAnchor()) links << format.anchorHref();
            }
        }
        QCOMPARE(headings,
                 (QStringList{QStringLiteral("1 Kestrolane News"), QStringLiteral("2 This month")}));
        QCOMPARE(items, 3);
        QCOMPARE(bold, QStringList{QStringLiteral("new")});
        QCOMPARE(links, (QStringList{newsUrl(QStringLiteral("/directlinks/KLNews/2024/item.html")),
                                     QStringLiteral("mailto:news@vemrix.example")}));
        // The pictures arrive from the news host, as the page names them, at their sizes.
        const QString at = QStringLiteral("/directlinks/KLNews/");
        QCOMPARE(pictureOf(viewer, QUrl(newsUrl(at + QStringLiteral("logo.png")))).size(), QSize(2, 2));
        QCOMPARE(pictureOf(viewer, QUrl(newsUrl(at + QStringLiteral("first.png")))).size(), QSize(3, 4));
        QCOMPARE(pictureOf(viewer, QUrl(newsUrl(at + QStringLiteral("second.png")))).size(), QSize(5, 6));
        QCOMPARE(newsPage().PicturesRequested(), 3);
        QCOMPARE(newsPage().PageWritten().pictures, 3);
        QCOMPARE(newsPage().PageWritten().tables, 1);
        // Its link still leads on.
        QVERIFY(clickLink(viewer, QStringLiteral("More news")));
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("A news item")), 10000);
        QVERIFY(recorder.reports.isEmpty());
    }

    // Closing the news page while it decodes a picture waits for nothing: the picture (held at the
    // decoder's gate: a decode that lasts) is still on its way when the close returns, then
    // decodes on and hands nothing back; nothing is reported, and the next page's pictures decode.
    void closingDuringADecodeWaitsForNothing_data() {
        QTest::addColumn<bool>("window"); // the main window closed, else the news page destroyed alone
        QTest::newRow("main window closed") << true;
        QTest::newRow("news page destroyed") << false;
    }
    void closingDuringADecodeWaitsForNothing() {
        QFETCH(bool, window);
        write(news(QStringLiteral("slow.jpg")), testing::ProgressiveJpegBytes(QSize(64, 48), 30));
        writeStartPage("<html><body><h1>Picture news</h1><img src=\"slow.jpg\"></body></html>");
        // A picture of an earlier test's page may still be decoding: closing does not wait for it.
        QTRY_COMPARE_WITH_TIMEOUT(platform::PictureDecoder::Busy(), 0, 20000);
        platform::PictureDecoder::ShutGateForTests(true);
        const auto openGate = qScopeGuard([] { platform::PictureDecoder::ShutGateForTests(false); });
        openNews();
        QTRY_COMPARE_WITH_TIMEOUT(platform::PictureDecoder::Busy(), 1, 20000);
        recorder.clear(); // what the window said as it opened (this test's folder has no catalogue)
        const QPointer<const platform::PictureDecoder> decoder(&newsPage().Decoder());
        if (window) {
            const QPointer<wMain> w(wMain::Existing());
            QVERIFY(w->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(w.isNull());
        } else {
            delete &newsPage();
        }
        QVERIFY(decoder.isNull());
        QCOMPARE(platform::PictureDecoder::Busy(), 1); // the close did not wait for it
        platform::PictureDecoder::ShutGateForTests(false);
        QTRY_COMPARE_WITH_TIMEOUT(platform::PictureDecoder::Busy(), 0, 20000);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(recorder.reports.isEmpty());
        QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.messages.join(QLatin1Char('|'))));
        closeAllWindows();
        QTextBrowser& next = openNews();
        settle(next, QStringLiteral("Picture news"));
        QCOMPARE(pictureOf(next, QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/slow.jpg")))).size(),
                 QSize(64, 48));
        QVERIFY(recorder.reports.isEmpty());
    }

    // Quitting while the news page decodes a picture ends the program: the real program in a child
    // process, its last window closed by the user while the picture waits for its decoding, which
    // then runs while the program ends. Once the application object has gone, nothing decodes.
    void quittingDuringADecodeEndsTheProgram() {
        write(news(QStringLiteral("slow.jpg")), testing::ProgressiveJpegBytes(QSize(64, 48), 30));
        writeStartPage("<html><body><h1>Picture news</h1><img src=\"slow.jpg\"></body></html>");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KESTROLANE_CHILD_RESOURCES"),
                           QStringLiteral(KESTROLANE_RESOURCES));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(KESTROLANE_NEWS_QUIT_CHILD), {});
        QVERIFY2(child.waitForFinished(60000), "the program did not end");
        const QString seen = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("decoding"), QStringLiteral("quit: 1 decoding"),
                              QStringLiteral("ended: 0 decoding")}));
        QVERIFY(requests().contains(QStringLiteral("/directlinks/KLNews/slow.jpg")));
    }

    // A picture wider than the news area is laid out at the width its text may take, its height in
    // proportion: the page does not scroll sideways and its text stays within the area. A narrow
    // one keeps its size. The picture is measured as drawn (red on the white page); the viewer
    // keeps it as decoded.
    void widePicturesFitTheNewsArea_data() {
        QTest::addColumn<QSize>("dimensions");  // of the picture served
        QTest::addColumn<QByteArray>("markup"); // "%1": the picture's name
        QTest::addColumn<int>("less"); // width short of the text's: -1 keeps its size, -2 not measured
        QTest::addColumn<QSize>("proportions"); // of the picture laid out
        const QSize banner(800, 200);
        QTest::newRow("banner of 800 x 200")
            << banner << QByteArray("<p><img src=\"%1\"></p>") << 0 << banner;
        QTest::newRow("banner on a page that scrolls")
            << banner << "<p><img src=\"%1\"></p>" + QByteArray("<p>Item of the news</p>").repeated(80) << 0
            << banner;
        QTest::newRow("banner with a size given")
            << QSize(400, 100) << QByteArray("<p><img src=\"%1\" width=\"900\" height=\"300\"></p>") << 0
            << QSize(900, 300);
        QTest::newRow("banner with a width given")
            << QSize(400, 100) << QByteArray("<p><img src=\"%1\" width=\"1200\"></p>") << 0
            << QSize(400, 100);
        QTest::newRow("banner in a list item")
            << banner << QByteArray("<ul><li><img src=\"%1\"></li></ul>") << 40 << banner;
        QTest::newRow("banners in a table row")
            << banner
            << QByteArray("<table><tr><td><img src=\"%1\"></td><td><img src=\"%1\"></td></tr></table>") << -2
            << banner;
        QTest::newRow("narrow picture")
            << QSize(120, 90) << QByteArray("<p><img src=\"%1\"></p>") << -1 << QSize(120, 90);
        QTest::newRow("tall picture")
            << QSize(60, 1500) << QByteArray("<p><img src=\"%1\"></p>") << -1 << QSize(60, 1500);
    }
    void widePicturesFitTheNewsArea() {
        QFETCH(QSize, dimensions);
        QFETCH(QByteArray, markup);
        QFETCH(int, less);
        QFETCH(QSize, proportions);
        write(news(QStringLiteral("wide.png")), ::picture(dimensions));
        writeStartPage("<html><body><h1>Picture news</h1>" + markup.replace("%1", "wide.png") +
                       "<p>The text beside it</p></body></html>");
        QTextBrowser& viewer = openNews();
        settle(viewer, QStringLiteral("Picture news"));
        QCOMPARE(pictureOf(viewer, QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/wide.png")))).size(),
                 dimensions);
        // No sideways scroll: the page's text, pictures and all, is no wider than the area.
        QCOMPARE(viewer.horizontalScrollBar()->maximum(), 0);
        const int area = viewer.viewport()->width();
        QVERIFY2(viewer.document()->documentLayout()->documentSize().width() <= area,
                 qPrintable(QString::number(viewer.document()->documentLayout()->documentSize().width())));
        // The picture as drawn.
        const QImage shown = viewer.viewport()->grab().toImage();
        QRect red;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                if (qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80) red |= QRect(x, y, 1, 1);
            }
        QVERIFY(!red.isEmpty());
        QVERIFY(red.right() < area);
        if (less == -2) return;
        const int text = area - 2 * int(viewer.document()->documentMargin());
        const int width = less == -1 ? proportions.width() : text - less;
        const int height = std::min(qRound(double(width) * proportions.height() / proportions.width()),
                                    shown.height() - red.top());
        const QString figures = QStringLiteral("drawn %1 x %2, expected %3 x %4")
                                    .arg(red.width())
                                    .arg(red.height())
                                    .arg(width)
                                    .arg(height);
        QVERIFY2(std::abs(red.width() - width) <= 1, qPrintable(figures));
        QVERIFY2(std::abs(red.height() - height) <= 1, qPrintable(figures));
        QVERIFY(recorder.reports.isEmpty());
    }
};

QTEST_MAIN(TestNewsPage)
#include "test_news_page.moc"
