#include "help/news_page.h"

#include "help/core/link_policy.h"
#include "help/core/news_address.h"
#include "help/core/news_content.h"
#include "help/core/news_document.h"
#include "model/error_reporting.h"
#include "model/runtime_exception.h"
#include "platform/html_view.h"
#include "platform/system_browser.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace kestrolane {

namespace {
int timeoutForTests = 0;

bool succeeded(QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply.error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

bool sameServer(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
}

// A page goes where a link may load in the viewer; a picture stays on the news server.
bool pageMayGo(const QUrl& url, const QUrl& newsAddress) {
    return NewsLinkPolicy(url, newsAddress) == LinkAction::Load;
}
bool pictureMayCome(const QUrl& url, const QUrl& newsAddress) {
    return sameServer(url, newsAddress);
}
} // namespace

int NewsPage::Timeout() {
    return timeoutForTests > 0 ? timeoutForTests : kTimeoutMilliseconds;
}

void NewsPage::SetTimeoutForTests(int milliseconds) {
    timeoutForTests = std::max(0, milliseconds);
}

NewsPage::NewsPage(MainWindowHost& host, QObject* owner)
    : QObject(owner), host_(host), address_(News::Address()), network_(new QNetworkAccessManager(this)),
      deadline_(new QTimer(this)), relayout_(new QTimer(this)),
      decoder_(new platform::PictureDecoder(kMaxDecodedBytes, this)) {
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] { endFetch(); });
    relayout_->setSingleShot(true);
    relayout_->setInterval(kRelayoutMilliseconds);
    connect(relayout_, &QTimer::timeout, this, [this] { relayout(); });
    connect(decoder_, &platform::PictureDecoder::Decoded, this, &NewsPage::pictureDecoded);
}

NewsPage::~NewsPage() {
    if (host_.HTMLViewer1) host_.HTMLViewer1->SetResourceRule({});
}

int NewsPage::FetchesRunning() const {
    return (pageReply_ ? 1 : 0) + int(picturesToStart_.size()) + picturesRunning();
}

int NewsPage::picturesRunning() const {
    return int(std::count_if(pictureReplies_.begin(), pictureReplies_.end(),
                             [](const auto& r) { return !r.isNull(); }));
}

void NewsPage::Connect() {
    platform::HtmlView& viewer = Deref(host_.HTMLViewer1);
    viewer.setOpenLinks(false);
    viewer.setOpenExternalLinks(false);
    connect(&viewer, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (host_.HTMLViewer1) navigate(*host_.HTMLViewer1, shown_.resolved(link));
    });
    viewer.SetResourceRule([this](int type, const QUrl& url) { return resource(type, url); });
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
    // The answer of an earlier request is no longer wanted, nor are its pictures: it is dropped
    // without being taken for a page that is not available.
    if (QNetworkReply* earlier = std::exchange(pageReply_, nullptr)) earlier->abort();
    endFetch();
    picturesAsked_.clear();
    claimed_ = 0;
    accepted_ = 0;
    waitingBytes_ = 0;
    decoder_->NewPage();
    QNetworkReply* reply = get(address, pageMayGo);
    pageReply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { pageArrived(reply); });
    deadline_->start(Timeout());
}

QNetworkReply* NewsPage::get(const QUrl& url, bool (*allowed)(const QUrl& url, const QUrl& newsAddress)) {
    QNetworkRequest request(url);
    request.setTransferTimeout(Timeout());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::redirected, reply, [this, reply, allowed](const QUrl& to) {
        if (allowed(to, address_))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    // Every byte counts against the fetch's budget, a declared size at once: a reply that would
    // pass it is dropped (its claim given back) before it is held in memory.
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [this, reply, claim = qint64(0)](qint64 received, qint64 total) mutable {
                const qint64 wanted = std::max(received, total);
                claimed_ += wanted - claim;
                claim = wanted;
                if (claimed_ > kMaxBytes) {
                    claimed_ -= claim;
                    claim = 0;
                    reply->abort();
                }
            });
    return reply;
}

void NewsPage::endFetch() {
    deadline_->stop();
    picturesToStart_.clear();
    for (const QPointer<QNetworkReply>& picture : std::exchange(pictureReplies_, {}))
        if (picture) picture->abort();
    // A page still on its way is then not available.
    if (QNetworkReply* page = pageReply_) page->abort();
}

void NewsPage::pageArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != pageReply_) return; // replaced by a newer request
    pageReply_ = nullptr;
    written_ = {};
    if (!succeeded(*reply)) return notAvailable();
    // A reply may finish before its progress is seen: the budget is checked again here.
    const qint64 size = reply->bytesAvailable();
    if (accepted_ + size > kMaxBytes) return notAvailable();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (!NewsContent::IsHtmlType(type)) return notAvailable();
    // The viewer is given a document of our own, never the server's markup. The page is read from
    // the reply a piece at a time, so that its cost follows what is written, not what was sent.
    const NewsDocument page = NewsDocument::Read(*reply, reply->url(), address_, type);
    if (!page.IsText()) return notAvailable();
    written_ = page.Written();
    if (!page.HasContent()) return notAvailable();
    accepted_ += size;
    show(page.Html(), reply->url());
}

void NewsPage::notAvailable() {
    shown_.clear();
    if (host_.HTMLViewer1) host_.HTMLViewer1->setPlainText(QString::fromLatin1(kNotAvailable));
}

void NewsPage::show(const QString& html, const QUrl& base) {
    QTextBrowser* viewer = host_.HTMLViewer1;
    if (!viewer) return;
    const bool samePage = base == shown_;
    const int scroll = viewer->verticalScrollBar()->value();
    shown_ = base;
    // Emptied first: the old page would otherwise ask for its pictures against the new base.
    viewer->clear();
    viewer->document()->setBaseUrl(base);
    viewer->setHtml(html);
    ++layouts_;
    if (samePage) viewer->verticalScrollBar()->setValue(scroll);
}

void NewsPage::relayout() {
    QTextBrowser* viewer = host_.HTMLViewer1;
    if (!viewer || shown_.isEmpty()) return;
    QTextDocument& document = *viewer->document();
    document.markContentsDirty(0, document.characterCount());
    ++layouts_;
}

QVariant NewsPage::resource(int type, const QUrl& url) {
    // Pictures come from the news host alone, while the fetch lasts and its budget holds; anything
    // else shows as a missing picture. A picture that arrived is a resource of the document.
    if (type != QTextDocument::ImageResource || !pictureMayCome(url, address_)) return {};
    if (!picturesAsked_.contains(url) && picturesAsked_.size() < NewsDocument::kMaxPictures &&
        deadline_->isActive() && claimed_ < kMaxBytes) {
        picturesAsked_.insert(url);
        // Asked for while the page is laid out: the requests start once the layout is done.
        picturesToStart_.append(url);
        if (picturesToStart_.size() == 1)
            QMetaObject::invokeMethod(this, &NewsPage::startPictures, Qt::QueuedConnection);
    }
    return {};
}

void NewsPage::startPictures() {
    // A fetch that ended or was replaced meanwhile left nothing to start.
    while (!picturesToStart_.isEmpty() && picturesRunning() < kPicturesAtOnce) {
        if (!deadline_->isActive() || claimed_ >= kMaxBytes) {
            picturesToStart_.clear();
            return;
        }
        const QUrl url = picturesToStart_.takeFirst();
        QNetworkReply* reply = get(url, pictureMayCome);
        pictureReplies_.append(reply);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] { pictureArrived(reply, url); });
    }
}

void NewsPage::pictureArrived(QNetworkReply* reply, const QUrl& url) {
    reply->deleteLater();
    pictureReplies_.removeAll(reply);
    // The next picture waiting starts in a turn of its own, not inside this reply's signal.
    if (!picturesToStart_.isEmpty())
        QMetaObject::invokeMethod(this, &NewsPage::startPictures, Qt::QueuedConnection);
    if (!succeeded(*reply) || shown_.isEmpty() || !host_.HTMLViewer1) return;
    const QByteArray bytes = reply->readAll();
    if (accepted_ + waitingBytes_ + bytes.size() > kMaxBytes) return;
    // Decoded away from the window's thread: a picture may take long to decode.
    waitingBytes_ += bytes.size();
    decoder_->Decode(url, bytes);
}

void NewsPage::pictureDecoded(const QUrl& url, const QImage& picture, qint64 bytes) {
    waitingBytes_ -= bytes;
    if (picture.isNull() || shown_.isEmpty() || !host_.HTMLViewer1) return;
    accepted_ += bytes;
    host_.HTMLViewer1->document()->addResource(QTextDocument::ImageResource, url, picture);
    // Laid out again once for all the pictures that arrive meanwhile.
    if (!relayout_->isActive()) relayout_->start();
}

} // namespace kestrolane
