#include "platform/picture_decoder.h"

#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

namespace kestrolane::platform {

namespace {
QMutex holdMutex;
QWaitCondition holdReleased;
bool holding = false;
} // namespace

void PictureDecoder::HoldForTests(bool hold) {
    QMutexLocker lock(&holdMutex);
    holding = hold;
    holdReleased.wakeAll();
}

PictureDecoder::PictureDecoder(qint64 budgetBytes, QObject* parent)
    : QObject(parent), budget_(std::make_shared<PictureBudget>(budgetBytes)), budgetBytes_(budgetBytes) {
    // One picture at a time: pictures arriving together do not take every core, and they are
    // charged in the order they came.
    pool_.setMaxThreadCount(1);
}

PictureDecoder::~PictureDecoder() {
    pool_.clear();
    NewPage();
    pool_.waitForDone();
}

void PictureDecoder::NewPage() {
    {
        QMutexLocker lock(&holdMutex);
        ++page_;
        holdReleased.wakeAll();
    }
    budget_ = std::make_shared<PictureBudget>(budgetBytes_);
    waiting_ = 0;
}

int PictureDecoder::Decodes() const {
    QMutexLocker lock(&threadsMutex_);
    int decodes = 0;
    for (const int count : decodesOn_)
        decodes += count;
    return decodes;
}

int PictureDecoder::DecodesOn(const QThread* thread) const {
    QMutexLocker lock(&threadsMutex_);
    return decodesOn_.value(thread);
}

void PictureDecoder::Decode(const QUrl& address, const QByteArray& bytes) {
    ++waiting_;
    const quint64 page = page_;
    pool_.start([this, page, budget = budget_, address, bytes] {
        QImage picture;
        // A picture of a page replaced while it waited is not decoded at all.
        if (page == page_) {
            picture = budget->Decode(bytes);
            QMutexLocker lock(&threadsMutex_);
            ++decodesOn_[QThread::currentThread()];
        }
        {
            QMutexLocker lock(&holdMutex);
            while (holding && page == page_)
                holdReleased.wait(&holdMutex);
        }
        // The decoder outlives this task (its destructor waits for it); a call queued for it
        // after it has gone is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, page, address, picture, size = bytes.size()] { handBack(page, address, picture, size); },
            Qt::QueuedConnection);
    });
}

void PictureDecoder::handBack(quint64 page, const QUrl& address, const QImage& picture, qint64 bytes) {
    if (page != page_) {
        ++dropped_;
        return;
    }
    --waiting_;
    emit Decoded(address, picture, bytes);
}

} // namespace kestrolane::platform
