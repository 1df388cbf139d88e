#pragma once
// The folder the project's open and save dialogs start in: the current project's folder, else
// the last folder a project was opened from or saved to in this run, else the user's documents
// folder (the home folder when there is none). Never the working directory, which is wherever
// the program happened to be started.

#include <QString>

namespace kestrolane::DialogFolder {

// The start folder. projectPath is the current project's file; an empty text or one without a
// folder (the untitled project) has none.
QString Start(const QString& projectPath);
// Notes the folder of a file the user chose, opened or saved. An empty path changes nothing.
void Remember(const QString& filePath);
// Forgets the last folder (a new run).
void Reset();

} // namespace kestrolane::DialogFolder
