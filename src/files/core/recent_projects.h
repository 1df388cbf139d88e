#pragma once
// The recent-projects list and its file, without the start page list and the Open Recent
// submenu: the window layer rebuilds those from Recents() after every change.
//
// The list is newest first, without an upper bound; an entry's identity is its absolute path,
// compared exactly (letter case counts, as it does for the file system). The file is UTF-8 text,
// one element per line: the declaration, <KestrolaneRecents>, a version element (written, never
// read), per entry a <recent> element with <name>, <path> and <desc> children, and the closing
// root tag; values are escaped by Globals::XMLMakeNode and decoded once by the XML parser.
//
// Writing replaces the file atomically: a failed write leaves the old file whole. Loading drops
// the entries whose file no longer exists (the file keeps them until the next write); a file
// that is not well-formed XML is renamed beside itself ("<file>.damaged-<n>", the first free n)
// and the list starts empty; the next write makes a new file. A file that could not be read (or
// a damaged one that could not be put aside) is never rewritten until a later load reads it:
// the list the user had must not be replaced by the few entries of one run.
//
// Every entry is of bounded length: its name, path and description hold at most kMaxEntryText
// characters, when read and when added (a longer description is cut; a longer path names no
// file and is dropped).

#include "files/core/record_fields.h"
#include "model/records.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <vector>

namespace kestrolane {

class RecentProjects {
public:
    // The longest name, path or description an entry keeps, in characters: the description of
    // the two longest project names a project file gives (two names and " - ").
    static constexpr qsizetype kMaxEntryText = 2 * ProjectFile::kMaxFieldText + 3;

    // <application data>/com.vemrix/com.vemrix.kestrolane2.recent.plist
    static QString FilePath();
    // The whole file text for the entries.
    static QByteArray FileText(const std::vector<RecentTypePtr>& entries, const QString& version);
    // An entry's description: the project names, "ProjectName - ProjectName2".
    static QString Description(const QString& projectName, const QString& projectName2);

    // version: the program's short version, written into the file. parent: the window the
    // loading-error message is modal to.
    RecentProjects(QString filePath, QString version, QObject* parent = nullptr);

    // The list, newest first. Each change replaces it.
    const std::vector<RecentTypePtr>& Recents() const { return recents_; }

    enum class LoadOutcome {
        NoFile, // no file: no entries, nothing shown
        Read,   // the file's entries whose files exist (another root element gives none)
        NotXml, // not well-formed XML: no entries; the file was kept aside, not rewritten
        Failed, // could not be read: no entries, the loading-error message was shown
    };
    // Rebuilds the list from the file. A failure other than malformed XML shows
    // "An error occured in section Recents_LoadList:" with the error record's progress marker,
    // the failure's message, "OK" and the stop icon; the file is then left as it is.
    LoadOutcome Recents_LoadList();

    // Writes the list to the file, creating its folder when needed. Answers whether the file was
    // written; a failure is not shown. Writes nothing and answers false while the last load
    // could not read the file (LoadOutcome::Failed, or NotXml when it could not be put aside).
    bool Recents_WriteList() const;

    // Makes the file at path the newest entry (removing an entry of the same absolute path),
    // described by desc; writes and reloads, so a file that does not exist drops out again. An
    // empty path does nothing. When the file cannot be written the list keeps the change (less
    // the entries whose files are gone). An unexpected failure goes to the error report under
    // "Recents_AddToList" with the path as "NewPath".
    void Recents_AddToList(const QString& path, const QString& desc);

    // Removes the entry at index of Recents() (the row shown at that index), writes and reloads.
    // An index outside the list (-1: no row selected) changes nothing, reports nothing and
    // answers false.
    bool Recents_Delete(qint64 index);

    // Empties the list in memory only; the caller writes and reloads.
    void Recents_Clear() { recents_.clear(); }

private:
    // Renames the file at path to the first free "<path>.damaged-<n>"; answers the new name, or
    // the empty text when it could not be renamed.
    static QString KeepAside(const QString& path);
    void DropMissing();

    QString path_;
    QString version_;
    QObject* parent_;
    std::vector<RecentTypePtr> recents_;
    bool unreadable_ = false; // the last load could not read the file: it is not rewritten
};

} // namespace kestrolane
