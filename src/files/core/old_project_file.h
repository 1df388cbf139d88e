#pragma once
// The project files of the earlier line-based format, read only.
//
// The first line is a kind marker: "Kestrolane" (whole line, letter case ignored) for a
// pressurized project, anything else for a non-pressurized one. Every further line is a key,
// the separator "||°||" and a value; the value ends at a second separator or at the line end.
// A file counts as this format only when its first line holds no separator and a later line is
// a "VersionNum" entry with the separator; the project reader refuses anything else.
//
// Encoding: each line is UTF-8 where its bytes are UTF-8 and Latin-1 where they are not (files
// written on older systems); lines may end in CR LF, LF or CR. Text values are taken unchanged
// (no entity decoding, no trimming).

#include "files/core/project_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrolane::OldProjectFile {

// "||°||": bar, bar, degree sign, bar, bar.
const QString& Separator();

// The file's lines, decoded; a leading UTF-8 byte-order mark is dropped.
QStringList Lines(const QByteArray& bytes);

struct Entry {
    QString key;   // the text before the first separator; the whole line without one
    QString value; // between the first and the second separator; empty without a separator
};
Entry SplitEntry(const QString& line);

bool IsOldFormat(const QStringList& lines);

// Reads the lines of an old file into a clean project: the result sets the project names
// (empty when the file has none) and the fields of its kind's key table that the file holds,
// the last line of a key winning; the pump selection is empty, the unit flag is left to the
// preferences, the coefficient is preferenceCoeff and the project type (which the format lacks)
// is preferenceProjectType. Throws UnsupportedFormatException for lines without the old
// format's structure.
ProjectFile::ReadResult File_ReadOld(const QStringList& lines, float preferenceCoeff,
                                     qint64 preferenceProjectType);

} // namespace kestrolane::OldProjectFile
