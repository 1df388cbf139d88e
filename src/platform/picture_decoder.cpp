#include "platform/picture_decoder.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <atomic>
#include <utility>

namespace kestrolane::platform {

// What a picture on its way shares with its decoder. decoder is cleared, under mutex, as the
// decoder goes: a picture hands itself back only while it is set, under the same lock, so the
// call it queues is either dropped with the decoder or never queued.
struct PictureDecoder::Shared {
    QMutex mutex;
    PictureDecoder* decoder = nullptr;
    std::atomic<quint64> page{0};
    QHash<const QThread*, int> decodesOn;
};

namespace {
QMutex holdMutex;
QWaitCondition holdReleased;
bool holding = false;
bool gateShut = false;
std::atomic<int> busy{0};

// The thread every decoder decodes on, made on first use by the asking thread. It lives until the
// application object goes, which then waits for the picture being decoded: the work bound keeps
// that short, and no decoding thread runs on while the program ends.
QThreadPool* decodingThread = nullptr;

void endDecodingThread() {
    if (!decodingThread) return;
    PictureDecoder::ShutGateForTests(false);
    PictureDecoder::HoldForTests(false);
    delete std::exchange(decodingThread, nullptr); // waits for the picture being decoded
}

QThreadPool& decodingThreadOfTheProcess() {
    if (!decodingThread) {
        decodingThread = new QThreadPool;
        // One picture at a time: pictures arriving together do not take every core, and they are
        // charged in the order they came. The thread is kept for the program's life.
        decodingThread->setMaxThreadCount(1);
        decodingThread->setExpiryTimeout(-1);
        qAddPostRoutine(endDecodingThread);
    }
    return *decodingThread;
}

// Counts a picture in Busy() while it lives.
struct Decoding {
    Decoding() { ++busy; }
    ~Decoding() { --busy; }
};
} // namespace

void PictureDecoder::HoldForTests(bool hold) {
    QMutexLocker lock(&holdMutex);
    holding = hold;
    holdReleased.wakeAll();
}

void PictureDecoder::ShutGateForTests(bool shut) {
    QMutexLocker lock(&holdMutex);
    gateShut = shut;
    holdReleased.wakeAll();
}

int PictureDecoder::Busy() {
    return busy;
}

PictureDecoder::PictureDecoder(qint64 budgetBytes, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()),
      budget_(std::make_shared<PictureBudget>(budgetBytes)), budgetBytes_(budgetBytes) {
    shared_->decoder = this;
}

PictureDecoder::~PictureDecoder() {
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->decoder = nullptr;
    }
    // What waits is not decoded; what is decoded is not handed back. Nothing is waited for.
    NewPage();
}

void PictureDecoder::NewPage() {
    {
        QMutexLocker lock(&holdMutex);
        ++shared_->page;
        holdReleased.wakeAll();
    }
    budget_ = std::make_shared<PictureBudget>(budgetBytes_);
    waiting_ = 0;
}

int PictureDecoder::Decodes() const {
    QMutexLocker lock(&shared_->mutex);
    int decodes = 0;
    for (const int count : shared_->decodesOn)
        decodes += count;
    return decodes;
}

int PictureDecoder::DecodesOn(const QThread* thread) const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->decodesOn.value(thread);
}

void PictureDecoder::Decode(const QUrl& address, const QByteArray& bytes) {
    ++waiting_;
    const quint64 page = shared_->page;
    decodingThreadOfTheProcess().start([shared = shared_, page, budget = budget_, address, bytes] {
        QImage picture;
        // A picture of a page replaced (or a decoder gone) while it waited is not decoded at all.
        if (page == shared->page) {
            const Decoding decoding;
            {
                QMutexLocker lock(&holdMutex);
                while (gateShut)
                    holdReleased.wait(&holdMutex);
            }
            picture = budget->Decode(bytes);
            QMutexLocker lock(&shared->mutex);
            ++shared->decodesOn[QThread::currentThread()];
        }
        {
            QMutexLocker lock(&holdMutex);
            while (holding && page == shared->page)
                holdReleased.wait(&holdMutex);
        }
        QMutexLocker lock(&shared->mutex);
        if (PictureDecoder* decoder = shared->decoder)
            QMetaObject::invokeMethod(
                decoder,
                [decoder, page, address, picture, size = bytes.size()] {
                    decoder->handBack(page, address, picture, size);
                },
                Qt::QueuedConnection);
    });
}

void PictureDecoder::handBack(quint64 page, const QUrl& address, const QImage& picture, qint64 bytes) {
    if (page != shared_->page) {
        ++dropped_;
        return;
    }
    --waiting_;
    emit Decoded(address, picture, bytes);
}

} // namespace kestrolane::platform
