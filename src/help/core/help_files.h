#pragma once
// Where the help lives: the folder Kestrolane_Help beside the program (the executable's folder,
// then ../share/kestrolane for an installed program), its index help.xml and its page files.
//
// A page name from the index is a file name inside the help folder. PageLookup never answers a
// path outside the folder: an absolute name, or one that climbs out with "..", is refused
// (NotFormed), so an index or a link cannot make the help window show any other file.

#include <QString>

namespace kestrolane::HelpFiles {

inline constexpr const char* kFolderName = "Kestrolane_Help";
inline constexpr const char* kIndexName = "help.xml";

// The help folder: the first candidate that exists, else the one beside the program (which then
// does not exist). An override set by SetFolder wins.
QString Folder();
// Tests point the help at a folder of their own; an empty path goes back to the program's.
void SetFolder(const QString& path);

// The index file's path inside Folder() (it may not exist).
QString IndexPath();

struct PageLookup {
    enum class Outcome {
        Found,     // path names an existing file inside the folder
        Missing,   // empty name, no such file, or a folder
        NotFormed, // the name leaves the help folder or cannot name a file
    };
    Outcome outcome = Outcome::Missing;
    QString path; // the file's absolute path when Found
};
PageLookup FindPage(const QString& name);

// True when path (absolute) lies inside the help folder, after resolving "." and ".." and, for
// existing files, symbolic links.
bool InsideFolder(const QString& path);

} // namespace kestrolane::HelpFiles
