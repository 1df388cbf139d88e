#pragma once
// The preferences file "com.vemrix.kestrolane2.plist": its place, its text and its reading.
// One reader and one writer serve the main window and the Preferences window; where the two
// windows write differently, PrefsWriteOptions says how.
//
// Writing replaces the file atomically: a failed write leaves the old file whole. Every value
// is escaped, so no character a user types can make the file unreadable. Reading starts from
// the factory defaults and overwrites only what the file holds. A damaged file (not a
// preferences file) is moved aside (".damaged", then ".damaged.2", ...: no earlier copy is
// replaced) instead of being deleted; a file that cannot be read at all (permissions, an I/O
// error, larger than FileReader::kMaxFileBytes) is not damaged and is left as it is. Either way
// the records keep the factory texts.

#include "model/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace kestrolane::PrefsFile {

// <application data>/com.vemrix/com.vemrix.kestrolane2.plist
QString FilePath();
// The same name directly in the user's preferences folder, read when the first is missing.
QString FallbackPath();

struct PrefsWriteOptions {
    QString version;             // the running program's short version, "2.19"
    QString appPath;             // the program's folder; empty writes a single space
    bool osizeAsDecimal = false; // write the orifice size as the decimal value of its text
    QStringList coeffNames;      // the user-defined coefficients written as rows
    QStringList coeffValues;     // parallel to coeffNames
    bool leaveSameFile = false;  // a file that already holds exactly this text is not rewritten
};

// The whole file text, one line per tag, tab-indented, "\n" after every line.
// Throws OutOfBoundsException when a parallel list is shorter than its partner, and
// UnsupportedFormatException naming the key when an inside diameter, a coefficient value or the
// decimal orifice size is not a number the program can keep (StoredNumber): the file would not
// read back as it was written.
QByteArray FileText(const std::array<PrefTypePtr, 2>& prefs, const PrefsWriteOptions& options);

// Writes the file (creating its folder) through AtomicFile. Answers whether it succeeded;
// on failure error holds the reason and the old file is untouched. With leaveSameFile, a file
// that reads as exactly the text to write counts as written and is not touched.
bool Write(const QString& path, const std::array<PrefTypePtr, 2>& prefs, const PrefsWriteOptions& options,
           QString* error);

enum class ReadOutcome { Read, NoFile, Damaged, Unreadable };
struct ReadResult {
    ReadOutcome outcome = ReadOutcome::NoFile;
    QString path;    // the file that was read, found damaged or could not be read
    QString movedTo; // where a damaged file was put aside (empty when it could not be moved)
    QString error;   // why a file counted as damaged or could not be read ("<path>: <reason>")
};

// Reads the preferences into prefs from FilePath(), or FallbackPath() when the first is missing.
// No file: the factory defaults, lists untouched. A file: factory defaults overwritten by what
// the file holds; its pipe classes and coefficients replace the lists. A damaged file (not XML,
// another root, or an inside diameter or coefficient value beyond the Single range or not finite,
// named in error): put aside, factory defaults, lists as they were. A file that cannot be read:
// left where it is, factory defaults, lists as they were.
ReadResult Read(std::array<PrefTypePtr, 2>& prefs);
// The same for one given file (no fallback).
ReadResult ReadFile(const QString& path, std::array<PrefTypePtr, 2>& prefs);

// Moves a file that is not to be replaced to the first free name of "<file><suffix>",
// "<file><suffix>.2", ..., so that no copy kept earlier is replaced. Answers the new name, or
// empty when it could not be moved (it then stays where it was).
QString KeepAside(const QString& path, const QString& suffix);

// Whether the latest Read or ReadFile of this run found a file it could not read and left it
// alone. Start-up then skips its rewrite of the file, which would replace the user's file with
// the factory defaults.
bool LastReadLeftFileAlone();

} // namespace kestrolane::PrefsFile
