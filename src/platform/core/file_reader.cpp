/*
 * Reads a whole file through the system-call layer into one byte array. The size fstat reports is
 * checked before any read, and the byte count again after each chunk, so a file that grows
 * meanwhile still stops just past kMaxFileBytes. Every failure throws IOException, and Descriptor
 * closes the file on each way out.
 */
#include "platform/core/file_reader.h"

#include "model/runtime_exception.h"
#include "platform/core/system_calls.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace kestrolane::FileReader {

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason, int error) {
    throw IOException(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason), error);
}

[[noreturn]] void failSystem(const QString& path, int error) {
    fail(path, QString::fromLocal8Bit(std::strerror(error)), error);
}

[[noreturn]] void failTooLarge(const QString& path) {
    fail(path,
         QStringLiteral("The file is larger than %1 MB; it is not read.").arg(kMaxFileBytes / (1024 * 1024)),
         EFBIG);
}

// Closes the descriptor however the reading ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // Made only after open succeeded, so close always gets a real descriptor; its result is
    // ignored.
    ~Descriptor() { SystemCalls::Calls().close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

QByteArray ReadAll(const QString& path) {
    const auto& calls = SystemCalls::Calls();
    const QByteArray name = QFile::encodeName(path);
    const int fd = calls.open(name.constData(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) failSystem(path, errno);
    const Descriptor file(fd);

    struct stat info {};
    if (calls.fstat(fd, &info) != 0) failSystem(path, errno);
    // A pipe or device gives no usable size: nothing is reserved, and the loop's bound alone
    // limits it.
    qint64 expected = 0;
    if (S_ISREG(info.st_mode)) {
        if (info.st_size > kMaxFileBytes) failTooLarge(path);
        expected = info.st_size;
    }

    QByteArray bytes;
    bytes.reserve(expected + 1);
    char chunk[64 * 1024];
    for (;;) {
        // One byte more than the bound may come in, to notice a file that grew past it.
        const qint64 room = kMaxFileBytes + 1 - bytes.size();
        // Asks for at most 64 KiB, less near the bound: with 10 bytes below kMaxFileBytes held,
        // room is 11.
        const ssize_t n = calls.read(fd, chunk, static_cast<size_t>(std::min<qint64>(room, sizeof chunk)));
        if (n < 0) {
            // An interrupted read is retried, not reported.
            if (errno == EINTR) continue;
            failSystem(path, errno);
        }
        if (n == 0) break;
        bytes.append(chunk, n);
        if (bytes.size() > kMaxFileBytes) failTooLarge(path);
    }
    return bytes;
}

} // namespace kestrolane::FileReader
