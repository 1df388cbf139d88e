#pragma once
// Decodes outside pictures on a thread of its own, never on the thread that asks (the window's):
// however long a picture takes, the window keeps answering. Pictures are decoded one at a time, in
// the order given, against the budget of the current page (PictureBudget: a picture's declared
// size and its decoding work are read from its bytes first, and it is charged by what it decodes
// to). Each picture comes back through Decoded() on the asking thread, a null image when refused.
//
// NewPage() starts a page with a fresh budget and drops the pictures of the earlier one: one not
// yet decoded is never decoded, one decoded meanwhile is not handed back; both count as dropped.
// Destroying the decoder drops what waits and waits for the picture being decoded (the work bound
// keeps that short). Nothing here throws.

#include "platform/picture_budget.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <memory>

class QThread;

namespace kestrolane::platform {

class PictureDecoder : public QObject {
    Q_OBJECT
public:
    explicit PictureDecoder(qint64 budgetBytes, QObject* parent = nullptr);
    ~PictureDecoder() override;

    // Drops the pictures given so far; those given next are charged to a fresh budget.
    void NewPage();
    // Queues bytes to be decoded as the picture at address, for the current page.
    void Decode(const QUrl& address, const QByteArray& bytes);

    // The current page's budget (decoded pictures, bytes charged, scans counted).
    const PictureBudget& Budget() const { return *budget_; }
    // Pictures of the current page given and not yet handed back.
    int Waiting() const { return waiting_; }
    // Pictures of replaced pages dropped, since the decoder was made.
    int Dropped() const { return dropped_; }
    // How many pictures were decoded (or refused after their header was read), on any thread and
    // on thread, since the decoder was made.
    int Decodes() const;
    int DecodesOn(const QThread* thread) const;

    // Tests: with hold on, a decoded picture waits before it is handed back, until hold is turned
    // off or a new page is started.
    static void HoldForTests(bool hold);

signals:
    // The picture of address (null when it was refused), decoded from bytes bytes.
    void Decoded(const QUrl& address, const QImage& picture, qint64 bytes);

private:
    void handBack(quint64 page, const QUrl& address, const QImage& picture, qint64 bytes);

    std::shared_ptr<PictureBudget> budget_;
    const qint64 budgetBytes_;
    std::atomic<quint64> page_{0};
    int waiting_ = 0;
    int dropped_ = 0;
    mutable QMutex threadsMutex_;
    QHash<const QThread*, int> decodesOn_;
    // Last: its threads end before the members above go.
    QThreadPool pool_;
};

} // namespace kestrolane::platform
