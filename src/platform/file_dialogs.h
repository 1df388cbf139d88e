#pragma once
// The open and save dialogs of the project commands, behind a seam that tests replace.
//
// Each dialog is modal to its parent, starts in the folder the caller gives and answers the
// chosen file's path, or the empty text when the user cancelled. The default implementation
// uses QFileDialog; Install swaps in another one (a test's answerer) and hands back the one it
// replaced.

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace kestrolane::platform {

// One entry of a dialog's type filter: a caption and the extensions it shows (".vxi").
struct FileFilter {
    QString caption;
    QStringList extensions;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Asks for an existing file of one of the filters' types.
    virtual QString OpenFile(QWidget* parent, const QList<FileFilter>& filters, const QString& folder) = 0;
    // Asks for the file to write, proposing defaultName in folder; the file gets the type's
    // extension when the user types a name without one.
    virtual QString SaveFile(QWidget* parent, const FileFilter& type, const QString& folder,
                             const QString& defaultName) = 0;
};

// The dialogs in use: QFileDialog unless something else was installed.
FileDialogs& CurrentFileDialogs();
// Makes dialogs the ones in use (null: back to QFileDialog) and answers the previous ones.
std::unique_ptr<FileDialogs> InstallFileDialogs(std::unique_ptr<FileDialogs> dialogs);

// The Qt filter text of a list of filters: "Caption (*.vxi *.vxp);;Other (*.vxn)".
QString QtFilterText(const QList<FileFilter>& filters);

} // namespace kestrolane::platform
