#include "help/news_page.h"

#include "help/core/link_policy.h"
#include "help/core/news_address.h"
#include "model/error_reporting.h"
#include "model/runtime_exception.h"
#include "platform/system_browser.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>

namespace kestrolane {

namespace {
QNetworkRequest request(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(NewsPage::kTimeoutMilliseconds);
    // A redirect may not take the viewer to another server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

// Aborts a reply that grows beyond the limit, so that a huge answer is not held in memory.
void limitSize(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > NewsPage::kMaxBytes) reply->abort();
    });
}

bool succeeded(QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply.error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

bool sameServer(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
}
} // namespace

NewsPage::NewsPage(MainWindowHost& host, QObject* owner)
    : QObject(owner), host_(host), address_(News::Address()), network_(new QNetworkAccessManager(this)) {}

NewsPage::~NewsPage() {
    if (host_.HTMLViewer1) host_.HTMLViewer1->document()->setResourceProvider({});
}

void NewsPage::Connect() {
    QTextBrowser& viewer = Deref(host_.HTMLViewer1);
    viewer.setOpenLinks(false);
    viewer.setOpenExternalLinks(false);
    connect(&viewer, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (host_.HTMLViewer1) navigate(*host_.HTMLViewer1, shown_.resolved(link));
    });
    viewer.document()->setResourceProvider([this](const QUrl& url) { return resource(url); });
    Deref(host_.Canvas2).installEventFilter(this);
    HTMLViewer1_Open(viewer);
}

void NewsPage::HTMLViewer1_Open(QTextBrowser& viewer) {
    ErrorReportingProperties::Guard(QStringLiteral("HTMLViewer1-Open"), [&] {
        host_.URLLoadFlag = true;
        navigate(viewer, address_);
        host_.URLLoadFlag = false;
    });
}

bool NewsPage::Canvas2_MouseDown(Canvas&, int, int) {
    return ErrorReportingProperties::GuardOr(false, QStringLiteral("Canvas2_MouseDown"), [&] {
        host_.URLLoadFlag = true;
        navigate(Deref(host_.HTMLViewer1), address_);
        host_.URLLoadFlag = false;
        return false;
    });
}

bool NewsPage::HTMLViewer1_CancelLoad(QTextBrowser&, const QString& address) {
    return ErrorReportingProperties::GuardOr(false, QStringLiteral(" HTMLViewer1_CancelLoad"), [&] {
        if (host_.URLLoadFlag) return false;
        const QUrl url(address);
        switch (NewsLinkPolicy(url, address_)) {
        case LinkAction::Load:
            return false;
        case LinkAction::Browser:
            platform::OpenInSystemBrowser(url);
            return true;
        case LinkAction::Ignore:
            return true;
        }
        return true;
    });
}

bool NewsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == host_.Canvas2) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Canvas2_MouseDown(*host_.Canvas2, at.x(), at.y());
    }
    return QObject::eventFilter(watched, event);
}

void NewsPage::navigate(QTextBrowser& viewer, const QUrl& address) {
    if (HTMLViewer1_CancelLoad(viewer, address.toString(QUrl::FullyEncoded))) return;
    // Only the web is fetched here, whatever the answer above.
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return;
    // The answer of an earlier request is no longer wanted.
    if (QNetworkReply* earlier = pageReply_) {
        pageReply_ = nullptr;
        earlier->abort();
    }
    QNetworkReply* reply = network_->get(request(address));
    pageReply_ = reply;
    limitSize(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { pageArrived(reply); });
}

void NewsPage::pageArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != pageReply_) return; // replaced by a newer request
    pageReply_ = nullptr;
    if (!succeeded(*reply)) {
        html_.clear();
        shown_.clear();
        if (host_.HTMLViewer1) host_.HTMLViewer1->setPlainText(QString::fromLatin1(kNotAvailable));
        return;
    }
    const QByteArray body = reply->readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    const QString html = decoder.isValid() ? decoder.decode(body) : QString::fromUtf8(body);
    show(html, reply->url());
}

void NewsPage::show(const QString& html, const QUrl& base) {
    QTextBrowser* viewer = host_.HTMLViewer1;
    if (!viewer) return;
    const bool samePage = base == shown_;
    const int scroll = viewer->verticalScrollBar()->value();
    html_ = html;
    shown_ = base;
    // Emptied first: the old page would otherwise ask for its pictures against the new base.
    viewer->clear();
    viewer->document()->setBaseUrl(base);
    viewer->setHtml(html);
    if (samePage) viewer->verticalScrollBar()->setValue(scroll);
}

QVariant NewsPage::resource(const QUrl& url) {
    if (auto found = pictures_.constFind(url); found != pictures_.constEnd()) return *found;
    // Pictures come from the news host alone; anything else shows as a missing picture.
    if (sameServer(url, address_) && !picturesAsked_.contains(url)) {
        picturesAsked_.insert(url);
        QNetworkReply* reply = network_->get(request(url));
        limitSize(reply);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] { pictureArrived(reply, url); });
    }
    return QByteArray();
}

void NewsPage::pictureArrived(QNetworkReply* reply, const QUrl& url) {
    reply->deleteLater();
    if (!succeeded(*reply)) return;
    pictures_.insert(url, reply->readAll());
    // Shown again, so that the viewer asks for the picture once more and finds it.
    if (!shown_.isEmpty()) show(html_, shown_);
}

} // namespace kestrolane
