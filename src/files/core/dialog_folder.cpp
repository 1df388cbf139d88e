/*
 * Keeps one remembered folder for the whole run and picks the dialogs' start folder by trying each
 * candidate in turn, checking on every call that it still exists.
 */
#include "files/core/dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kestrolane::DialogFolder {

namespace {

// A function-local static, so the folder is created on first use and shared by Start, Remember and
// Reset.
QString& lastFolder() {
    static QString folder;
    return folder;
}

// The folder of an absolute file path when that folder exists; empty otherwise.
QString existingFolderOf(const QString& filePath) {
    if (filePath.isEmpty()) return QString();
    const QFileInfo file(filePath);
    if (!file.isAbsolute()) return QString();
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() ? folder.absoluteFilePath() : QString();
}

} // namespace

QString Start(const QString& projectPath) {
    if (const QString folder = existingFolderOf(projectPath); !folder.isEmpty()) return folder;
    // A remembered folder that was removed since it was noted falls through to the documents
    // folder.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void Remember(const QString& filePath) {
    if (filePath.isEmpty()) return;
    // Nothing is checked here; a path that is not a directory later is skipped by Start.
    lastFolder() = QFileInfo(filePath).absolutePath();
}

void Reset() {
    lastFolder().clear();
}

} // namespace kestrolane::DialogFolder
