#pragma once
// The news page on the Start tab: the maker's news in the viewer HTMLViewer1, loaded when the
// main window opens and again at each click on the logo Canvas2. The main window forwards its
// HTMLViewer1_Open, HTMLViewer1_CancelLoad and Canvas2_MouseDown here.
//
// Pages are fetched asynchronously (QNetworkAccessManager): nothing waits on the network, and a
// newer request replaces one still running with its pictures. Without an acceptable answer (no
// network, server down, an error status, a page that is not HTML, see NewsContent, or one with
// nothing to show once rebuilt) the viewer shows one line: "News is not available."
//
// The viewer is never given the server's markup: the page is parsed and written again as a small
// document of our own (NewsDocument), bounded in text, elements, tables and pictures, which the
// viewer lays out in time linear in its size. The page is read from the reply a piece at a time
// and rebuilt only up to where it is cut, so its cost follows what is written; the pictures the
// layout asks for are requested after it, not in the layout's turn, and at most kPicturesAtOnce
// at a time (the next as one ends): hundreds of requests started together would stall the window,
// and the network manager runs only a few connections to one host anyway.
//
// The viewer (platform::HtmlView) reads nothing by itself: every resource a page names comes
// through resource(), which fetches pictures from the news host alone; nothing is read from the
// local disk or another host. One fetch (a page with its pictures) is bounded as a whole: at most
// kMaxBytes received, at most Timeout() long; what passes a bound is dropped (the page is then not
// available; a picture shows as missing). A page asks for at most NewsDocument::kMaxPictures
// pictures, and they take at most kMaxDecodedBytes once decoded. Pictures are decoded on a thread
// of their own (platform::PictureDecoder), never on the window's: each picture's decoded size is
// read from its header and its decoding work from its structure before it is decoded, and a
// picture of a page replaced meanwhile is dropped.
// Arriving pictures are laid out together, at most once per kRelayoutMilliseconds. A redirect is
// followed only where a link would load in the viewer (a page) or where a picture may come from (a picture).
//
// Links go through HTMLViewer1_CancelLoad (NewsLinkPolicy): pages in the news area load in the
// viewer, other web and mail addresses go to the system browser.
//
// Handlers catch their failures and report them under their labels ("HTMLViewer1-Open",
// " HTMLViewer1_CancelLoad", "Canvas2_MouseDown").

#include "help/core/news_document.h"
#include "mainwindow/main_window_host.h"
#include "platform/picture_decoder.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;
class QTimer;

namespace kestrolane {

class Canvas;

class NewsPage : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kNotAvailable = "News is not available.";
    // A page with all its pictures: more bytes than this are not taken.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    // A page with all its pictures is given up after this long (Timeout()).
    static constexpr int kTimeoutMilliseconds = 15000;
    // Pictures that arrive are laid out together, at most once in this time.
    static constexpr int kRelayoutMilliseconds = 250;
    // Picture requests running at once: a few more than the network manager's connections to one
    // host, so that none of them waits for the next request.
    static constexpr int kPicturesAtOnce = 8;
    // A page's pictures as decoded may take this many bytes together: a picture that would pass it
    // is not decoded (it shows as missing).
    static constexpr qint64 kMaxDecodedBytes = 32 * 1024 * 1024;

    // The time-out of one fetch in milliseconds: kTimeoutMilliseconds unless tests set another
    // (0: back to kTimeoutMilliseconds).
    static int Timeout();
    static void SetTimeoutForTests(int milliseconds);

    NewsPage(MainWindowHost& host, QObject* owner);
    // Takes the resource loading back from the viewer, which outlives this object.
    ~NewsPage() override;

    // Hooks the logo's mouse press and the viewer's links; then the viewer "opens" (first load).
    void Connect();

    void HTMLViewer1_Open(QTextBrowser& viewer);
    // Answers true to cancel the navigation to address (the viewer keeps its page).
    bool HTMLViewer1_CancelLoad(QTextBrowser& viewer, const QString& address);
    bool Canvas2_MouseDown(Canvas& canvas, int x, int y);

    // The news start page this window loads.
    QUrl Address() const { return address_; }
    // The address of the page shown (empty until one has arrived).
    QUrl PageShown() const { return shown_; }
    // Bytes of the current fetch taken (the page and the pictures kept), and how often its page
    // was laid out (shown, then laid out again for arriving pictures).
    qint64 BytesAccepted() const { return accepted_; }
    int Layouts() const { return layouts_; }
    // What the page shown (or refused as empty) was rebuilt to (NewsDocument).
    const NewsDocument::Counts& PageWritten() const { return written_; }
    // Requests of the current fetch still running.
    int FetchesRunning() const;
    // Pictures the current page asked for (at most NewsDocument::kMaxPictures are fetched), the
    // pictures decoded and the decoded bytes they take, and those that arrived and wait to be
    // decoded (on the decoder's thread).
    int PicturesRequested() const { return int(picturesAsked_.size()); }
    int PicturesDecoded() const { return decoder_->Budget().Decoded(); }
    qint64 DecodedBytes() const { return decoder_->Budget().Charged(); }
    int PicturesWaiting() const { return decoder_->Waiting(); }
    // The decoding work of the current page's pictures: JPEG scans counted before decoding, and
    // pictures refused for their work. Pictures of replaced pages dropped, since the page was made.
    qint64 PictureScans() const { return decoder_->Budget().Scans(); }
    int PicturesRefusedForWork() const { return decoder_->Budget().RefusedForWork(); }
    int PicturesDropped() const { return decoder_->Dropped(); }
    // The decoder of the pictures (which thread decoded how many).
    const platform::PictureDecoder& Decoder() const { return *decoder_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The viewer asks to go to address: asked of HTMLViewer1_CancelLoad first, then fetched.
    void navigate(QTextBrowser& viewer, const QUrl& address);
    // Starts a request of the current fetch: within its byte budget and deadline, redirects held
    // to allowed.
    QNetworkReply* get(const QUrl& url, bool (*allowed)(const QUrl& url, const QUrl& newsAddress));
    // Drops whatever of the current fetch still runs.
    void endFetch();
    void pageArrived(QNetworkReply* reply);
    void pictureArrived(QNetworkReply* reply, const QUrl& url);
    // A picture of the current page is back from the decoder (null when refused).
    void pictureDecoded(const QUrl& url, const QImage& picture, qint64 bytes);
    void notAvailable();
    void show(const QString& html, const QUrl& base);
    void relayout();
    QVariant resource(int type, const QUrl& url);
    // Starts the requests of the pictures the layout asked for, up to kPicturesAtOnce running.
    void startPictures();
    int picturesRunning() const;

    MainWindowHost& host_;
    QUrl address_;
    QNetworkAccessManager* network_ = nullptr;
    QTimer* deadline_ = nullptr;
    QTimer* relayout_ = nullptr;
    platform::PictureDecoder* decoder_ = nullptr;
    QPointer<QNetworkReply> pageReply_;
    QList<QPointer<QNetworkReply>> pictureReplies_;
    QUrl shown_;
    QSet<QUrl> picturesAsked_;
    QList<QUrl> picturesToStart_;
    qint64 claimed_ = 0; // bytes of the current fetch received or announced, and not dropped
    qint64 accepted_ = 0;
    // Bytes of the pictures given to the decoder and not yet back.
    qint64 waitingBytes_ = 0;
    int layouts_ = 0;
    NewsDocument::Counts written_;
};

} // namespace kestrolane
