#pragma once
// Reading a whole file the program keeps (a project, the preferences, the recent list) into
// memory, with one upper bound on its size.
//
// None of these files is near the bound when the program wrote it; a larger file is not one of
// them, and reading it would take seconds and gigabytes before the parser refuses it. The size
// is checked on the open file before anything is read, and the reading stops at the bound even
// when the file grows meanwhile.

#include <QByteArray>
#include <QString>

namespace kestrolane::FileReader {

// The largest file read whole, in bytes (64 MB).
inline constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

// The file's bytes. Throws IOException "<path>: <reason>" with the system's reason (errno as the
// error number) when it cannot be opened or read, and with "the file is larger than 64 MB" when
// it exceeds kMaxFileBytes (EFBIG).
QByteArray ReadAll(const QString& path);

} // namespace kestrolane::FileReader
