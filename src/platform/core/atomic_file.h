#pragma once
// Whole-file replacement for the files the program writes (projects, the recent list, the
// preferences).
//
// Guarantee: the new content is written to a new file beside the target, forced to the disk
// (fsync), closed and only then moved over the target in one step (rename), after which the
// folder is forced to the disk too. A failure at any step before the move leaves the old file
// whole (byte for byte, or no file when there was none) and removes the new one; a failure
// after it leaves the new file complete. Either way it is reported.
//
// A process killed between writing and moving leaves its new file beside the target
// ("<name>.<letters and digits>.tmp"). Nothing else can tell it is abandoned; the next
// successful save of the same file removes every such file (regular files only) beside it.
//
// Throws IOException "<path>: <the system's reason>" (strerror text, "No space left on device")
// with errno as the error number when the file cannot be created, written, synced, closed or
// moved into place. A symbolic link is followed: the file it names is replaced, the link stays.

#include <QByteArray>
#include <QString>

#include <functional>

namespace kestrolane::AtomicFile {

void Write(const QString& path, const QByteArray& content);

// Makes folder and any missing parent. Throws IOException "<folder>: <reason>" when a part
// cannot be made or is not a folder.
void MakeFolder(const QString& folder);

// Moves the file at path aside, to the first of nameAside(1) ... nameAside(tries) that nothing
// (not even a dangling link) holds yet; an existing file is never replaced. Answers the name it
// moved to, or an empty text when it could not be moved.
QString MoveAside(const QString& path, int tries, const std::function<QString(int)>& nameAside);

} // namespace kestrolane::AtomicFile
