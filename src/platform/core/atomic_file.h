#pragma once
// Whole-file replacement for the files the program writes (projects, the recent list).
//
// Guarantee: the new content is written beside the target and moved over it in one step, so a
// failed or interrupted write leaves the old file whole (or no file, when there was none).
// Throws IOException with the system's reason when the file cannot be created, written or
// moved into place.

#include <QByteArray>
#include <QString>

namespace kestrolane::AtomicFile {

void Write(const QString& path, const QByteArray& content);

} // namespace kestrolane::AtomicFile
