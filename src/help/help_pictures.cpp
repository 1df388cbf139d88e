/*
 * Keeps decoded pixmaps under each file's absolute path for the whole run and reuses one while the
 * file's size and last-change time match. DecodedCount counts the reads done.
 */
#include "help/help_pictures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace kestrolane::HelpPictures {

namespace {

struct Kept {
    qint64 size = -1;
    QDateTime changed;
    QPixmap picture;
};

// The hash is built at the first call, and the clean-up routine is registered only once, emptying
// it when the Qt application ends.
QHash<QString, Kept>& kept() {
    static QHash<QString, Kept> pictures;
    // Pixmaps belong to the application: they go with it, not after it at the program's exit.
    static const bool dropAtQuit = [] {
        qAddPostRoutine([] { kept().clear(); });
        return true;
    }();
    Q_UNUSED(dropAtQuit);
    return pictures;
}

qint64 decoded = 0;

} // namespace

QPixmap Picture(const QFileInfo& file) {
    const QString path = file.absoluteFilePath();
    const qint64 size = file.size();
    const QDateTime changed = file.lastModified();
    auto found = kept().find(path);
    if (found != kept().end() && found->size == size && found->changed == changed) return found->picture;
    QImageReader reader(path);
    const QImage image = reader.read();
    // Counted even when the read fails.
    ++decoded;
    if (image.isNull()) {
        // A failed read also drops an older kept picture, so the next request reads the file
        // again.
        kept().remove(path);
        return QPixmap();
    }
    const QPixmap picture = QPixmap::fromImage(image);
    kept().insert(path, Kept{size, changed, picture});
    return picture;
}

qint64 DecodedCount() {
    return decoded;
}

} // namespace kestrolane::HelpPictures
