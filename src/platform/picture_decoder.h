#pragma once
// Decodes outside pictures on a thread of its own, never on the thread that asks (the window's):
// however long a picture takes, the window keeps answering. Pictures are decoded one at a time, in
// the order given, against the budget of the current page (PictureBudget: a picture's declared
// size and its decoding work are read from its bytes first, and it is charged by what it decodes
// to). Each picture comes back through Decoded() on the asking thread, a null image when refused.
//
// NewPage() starts a page with a fresh budget and drops the pictures of the earlier one: one not
// yet decoded is never decoded, one decoded meanwhile is not handed back; both count as dropped.
//
// Destroying the decoder never waits: what waits is dropped, and the picture being decoded holds
// what it needs (its bytes, its budget, the decoder's shared state) by shared ownership, finishes
// on its own and hands nothing back. The one decoding thread serves every decoder of the process
// and belongs to the application object: the application's end waits for the picture being
// decoded (the work bound keeps that short), so no thread outlives it. Nothing here throws.

#include "platform/picture_budget.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QUrl>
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

    // Pictures being decoded now by any decoder of the process, also by one already destroyed.
    static int Busy();

    // Tests: with hold on, a decoded picture waits before it is handed back, until hold is turned
    // off or a new page is started.
    static void HoldForTests(bool hold);
    // Tests: with the gate shut, a picture about to be decoded waits before it is decoded until
    // the gate opens, whatever becomes of its page or its decoder meanwhile (a decode that lasts).
    static void ShutGateForTests(bool shut);

signals:
    // The picture of address (null when it was refused), decoded from bytes bytes.
    void Decoded(const QUrl& address, const QImage& picture, qint64 bytes);

private:
    struct Shared;

    void handBack(quint64 page, const QUrl& address, const QImage& picture, qint64 bytes);

    // Shared with the pictures on their way: it outlives the decoder as long as one is.
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<PictureBudget> budget_;
    const qint64 budgetBytes_;
    int waiting_ = 0;
    int dropped_ = 0;
};

} // namespace kestrolane::platform
