#include "platform/core/atomic_file.h"

#include "model/runtime_exception.h"

#include <QSaveFile>

namespace kestrolane::AtomicFile {

void Write(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is what loses the old file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw IOException(QStringLiteral("%1: %2").arg(path, file.errorString()), file.error());
    // Flushed here, not left to commit(): Qt 6.4's commit() does not notice a buffer that the
    // file system took only in part (disk full), and would move a cut file over the old one.
    if (file.write(content) != content.size() || !file.flush()) {
        const QString reason = file.errorString();
        const auto code = file.error();
        file.cancelWriting();
        throw IOException(QStringLiteral("%1: %2").arg(path, reason), code);
    }
    if (!file.commit())
        throw IOException(QStringLiteral("%1: %2").arg(path, file.errorString()), file.error());
}

} // namespace kestrolane::AtomicFile
