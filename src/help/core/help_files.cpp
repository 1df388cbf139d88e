/*
 * Finds the help folder and turns page names into files inside it. Folder() answers the override
 * from SetFolder when one is set; otherwise the first existing candidate (beside the program, then
 * the installed share folder), else the one beside the program. FindPage refuses empty,
 * NUL-holding and absolute names, resolves the rest against Folder(), and uses InsideFolder to
 * compare real paths, so "../x" or a link leading out counts as NotFormed.
 */
#include "help/core/help_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kestrolane::HelpFiles {

namespace {
// A function-local static holds the override; empty text means none is set.
QString& folderOverride() {
    static QString path;
    return path;
}

// The path as it really is: symbolic links resolved where the file exists, "." and ".." folded
// everywhere.
QString realPath(const QString& path) {
    const QFileInfo info(path);
    // canonicalFilePath is empty for a file that does not exist, so the fallback folds "." and
    // ".." but resolves no links.
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
} // namespace

QString Folder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString beside = QDir(programFolder).filePath(QString::fromLatin1(kFolderName));
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/kestrolane/") +
                                              QString::fromLatin1(kFolderName));
    for (const QString& candidate : {beside, installed})
        if (QFileInfo(candidate).isDir()) return candidate;
    return beside;
}

void SetFolder(const QString& path) {
    folderOverride() = path;
}

QString IndexPath() {
    return QDir(Folder()).filePath(QString::fromLatin1(kIndexName));
}

bool InsideFolder(const QString& path) {
    const QString folder = realPath(Folder());
    const QString target = realPath(path);
    // The appended "/" keeps a sibling such as "Kestrolane_Help2/x" from passing as inside
    // "Kestrolane_Help", and keeps the folder itself from counting as inside.
    return target.startsWith(folder + QLatin1Char('/'));
}

PageLookup FindPage(const QString& name) {
    // No name is no page (it would otherwise name the folder itself).
    if (name.isEmpty()) return {PageLookup::Outcome::Missing, {}};
    if (name.contains(QChar(0)) || QDir::isAbsolutePath(name)) return {PageLookup::Outcome::NotFormed, {}};
    const QString path = QDir(Folder()).absoluteFilePath(name);
    if (!InsideFolder(path)) return {PageLookup::Outcome::NotFormed, {}};
    const QFileInfo info(path);
    // A folder inside the help folder passes the check above but is reported Missing here.
    if (!info.isFile()) return {PageLookup::Outcome::Missing, {}};
    return {PageLookup::Outcome::Found, info.absoluteFilePath()};
}

} // namespace kestrolane::HelpFiles
