#include "platform/core/atomic_file.h"

#include "model/runtime_exception.h"
#include "platform/core/system_calls.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace kestrolane::AtomicFile {

namespace {

[[noreturn]] void fail(const QString& path, int error) {
    throw IOException(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                   QString::fromLocal8Bit(std::strerror(error))),
                      error);
}

// A file name beside the target that no other writer uses: O_EXCL refuses a name that exists.
QByteArray tempName(const QByteArray& target) {
    return target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
}

// Whether name is one of tempName's names for the file fileName: "<fileName>.<base 36>.tmp",
// the middle part 1 to 13 digits and lower-case letters (a 64-bit number in base 36).
bool isTempOf(const QString& name, const QString& fileName) {
    const QLatin1StringView suffix(".tmp");
    if (name.size() <= fileName.size() || !name.startsWith(fileName) || name.at(fileName.size()) != u'.' ||
        !name.endsWith(suffix))
        return false;
    const qsizetype length = name.size() - fileName.size() - 1 - suffix.size();
    if (length < 1 || length > 13) return false;
    const QStringView middle = QStringView(name).mid(fileName.size() + 1, length);
    return std::all_of(middle.begin(), middle.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'); });
}

// Removes the temp files that saves of target killed before their rename left beside it. Called
// after a save succeeded, so it never touches the save's own file; what cannot be removed stays.
void removeLeftovers(const QString& targetPath) {
    const QFileInfo target(targetPath);
    const QString fileName = target.fileName();
    // One unsorted pass over the folder's names: saves go into folders of any size.
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        if (!isTempOf(entries.fileName(), fileName)) continue;
        const QByteArray path = QFile::encodeName(entries.filePath());
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
            SystemCalls::Calls().unlink(path.constData());
    }
}

// Writes every byte, going on after a short write and an interrupted call. Answers 0 or errno.
int writeAll(int fd, const QByteArray& content) {
    const auto& calls = SystemCalls::Calls();
    const char* data = content.constData();
    size_t left = static_cast<size_t>(content.size());
    while (left > 0) {
        const ssize_t n = calls.write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A regular file that takes nothing and names no error has no room left.
        if (n == 0) return ENOSPC;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// Forces the folder's entry for the renamed file to the disk. A folder that cannot be opened
// for reading (write and search permission only) cannot be synced; the rename stands. File
// systems that cannot sync a folder say EINVAL.
int syncFolder(const QByteArray& folder) {
    const auto& calls = SystemCalls::Calls();
    const int fd = calls.open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return 0;
    int error = 0;
    if (calls.fsync(fd) != 0 && errno != EINVAL) error = errno;
    calls.close(fd);
    return error;
}

} // namespace

void Write(const QString& path, const QByteArray& content) {
    // Replace the file a link (or a chain of links) names, not the link.
    QString targetPath = path;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        targetPath = info.canonicalFilePath();
        if (targetPath.isEmpty()) targetPath = info.symLinkTarget(); // a link to a file not made yet
    }
    const QByteArray target = QFile::encodeName(targetPath);
    const QByteArray folder = QFile::encodeName(QFileInfo(targetPath).absolutePath());

    const auto& calls = SystemCalls::Calls();
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = tempName(target);
        fd = calls.open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) fail(path, errno);

    // Everything before the rename: on failure the temp file goes, the target is untouched.
    int error = 0;
    struct stat old {};
    // An existing file keeps its permissions. Some file systems refuse fchmod; the save goes on.
    if (::stat(target.constData(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
    error = writeAll(fd, content);
    // QSaveFile's commit ignores a failing sync and close; here each one stops the save.
    if (error == 0 && calls.fsync(fd) != 0) error = errno;
    if (calls.close(fd) != 0 && error == 0) error = errno; // not retried: the descriptor is gone
    if (error == 0 && calls.rename(temp.constData(), target.constData()) != 0) error = errno;
    if (error != 0) {
        calls.unlink(temp.constData());
        fail(path, error);
    }
    if (const int folderError = syncFolder(folder)) fail(path, folderError);
    removeLeftovers(targetPath);
}

QString MoveAside(const QString& path, int tries, const std::function<QString(int)>& nameAside) {
    for (int n = 1; n <= tries; ++n) {
        const QString aside = nameAside(n);
        const QFileInfo info(aside);
        if (info.exists() || info.isSymLink()) continue;
        // QFile::rename never replaces an existing file.
        return QFile::rename(path, aside) ? aside : QString();
    }
    return QString();
}

void MakeFolder(const QString& folder) {
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString made;
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(made);
        if (::mkdir(name.constData(), 0777) == 0) continue;
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        fail(made, error == EEXIST ? ENOTDIR : error);
    }
}

} // namespace kestrolane::AtomicFile
