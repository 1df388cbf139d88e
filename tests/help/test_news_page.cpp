// The Start tab's news page, served by a real HTTP server on loopback (python3's http.server in a
// temporary folder, on a free port): loading, links in and out of the news area, the logo click,
// and a server that is down.

#include "help/core/news_address.h"
#include "help_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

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

// A 2 x 2 PNG picture.
QByteArray picture() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class TestNewsPage : public QObject {
    Q_OBJECT
    QTemporaryDir site;
    quint16 port = 0;
    QProcess server;
    Recorder recorder;

    bool startServer() {
        server.setProgram(QStringLiteral("/usr/bin/python3"));
        server.setArguments(
            {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port), "--directory", site.path()});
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

private slots:
    void initTestCase() {
        QVERIFY(site.isValid());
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
        port = freePort();
        QVERIFY(port != 0);
        qputenv("KESTROLANE_NEWS_HOST", QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());
        QCOMPARE(News::Address(), QUrl(newsUrl(QStringLiteral("/directlinks/KLNews/index.html"))));
        QVERIFY(startServer());
    }
    void cleanupTestCase() { stopServer(); }
    void init() {
        closeAllWindows();
        recorder.install();
        recorder.clear();
    }
    void cleanup() { closeAllWindows(); }

    void newsLoadsWithItsPicture() {
        QTextBrowser& viewer = openNews();
        QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains(QStringLiteral("Kestrolane News")), 10000);
        QVERIFY(!wMain::Existing()->URLLoadFlag);
        const QUrl logo(newsUrl(QStringLiteral("/directlinks/KLNews/logo.png")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !viewer.document()->resource(QTextDocument::ImageResource, logo).toByteArray().isEmpty(), 10000);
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
};

QTEST_MAIN(TestNewsPage)
#include "test_news_page.moc"
