#pragma once
// The news page on the Start tab: the maker's news in the viewer HTMLViewer1, loaded when the
// main window opens and again at each click on the logo Canvas2. The main window forwards its
// HTMLViewer1_Open, HTMLViewer1_CancelLoad and Canvas2_MouseDown here.
//
// Pages are fetched asynchronously (QNetworkAccessManager): nothing waits on the network, and a
// newer request replaces one still running. Without an answer (no network, server down, an error
// status) the viewer shows one line: "News is not available." Pictures of a page come from the
// news host only, through the viewer's resource loading: each is fetched once, and the page is
// shown again when it arrives. Links go through HTMLViewer1_CancelLoad (NewsLinkPolicy): pages in
// the news area load in the viewer, other web and mail addresses go to the system browser.
//
// Handlers catch their failures and report them under their labels ("HTMLViewer1-Open",
// " HTMLViewer1_CancelLoad", "Canvas2_MouseDown").

#include "mainwindow/main_window_host.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

namespace kestrolane {

class Canvas;

class NewsPage : public QObject {
public:
    static constexpr const char* kNotAvailable = "News is not available.";
    // Larger answers are not shown (a page, a picture).
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kTimeoutMilliseconds = 15000;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The viewer asks to go to address: asked of HTMLViewer1_CancelLoad first, then fetched.
    void navigate(QTextBrowser& viewer, const QUrl& address);
    void pageArrived(QNetworkReply* reply);
    void pictureArrived(QNetworkReply* reply, const QUrl& url);
    void show(const QString& html, const QUrl& base);
    QVariant resource(const QUrl& url);

    MainWindowHost& host_;
    QUrl address_;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> pageReply_;
    QUrl shown_;
    QString html_;
    QHash<QUrl, QByteArray> pictures_;
    QSet<QUrl> picturesAsked_;
};

} // namespace kestrolane
