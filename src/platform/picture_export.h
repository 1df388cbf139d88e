#pragma once
// The picture-export dialog: asks where and in which format to save a picture, and writes it.
//
// The dialog (a save dialog whose filters are the formats QImageWriter can write, PNG first and
// chosen by default) sits behind a seam that tests replace; the writing is always ours:
// - the format is the one of the file name's extension when that is a format we can write,
//   otherwise the filter's, whose extension is then added to the name;
// - the picture is encoded in memory first and the file is replaced atomically
//   (AtomicFile::Write), so a failed write leaves no half-written file and an old file whole;
// - a cancelled dialog writes nothing and says nothing; a failed encoding or write tells the
//   user, with the writer's or the system's reason, and answers Failed.
// - the dialog starts in the folder and offers the name the caller gives (the project's);
// - a file that is already there under the name finally written (its suffix settled) is replaced
//   only when the user says so; otherwise the dialog is shown again with the name the user chose.
// Nothing throws to the caller.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace kestrolane::platform {

// A file the user chose: its path as typed (no extension added yet) and the filter's format.
struct PictureFile {
    QString path;
    QByteArray format; // lower case, as QImageWriter names it ("png")
};

class PictureExportDialog {
public:
    virtual ~PictureExportDialog() = default;
    // Asks for the file; none when the user cancelled. formats: the writable formats, the
    // default first; the dialog starts in folder and offers name (without extension).
    virtual std::optional<PictureFile> Ask(QWidget* parent, const QList<QByteArray>& formats,
                                           const QString& folder, const QString& name) = 0;
};

// The dialog in use: a QFileDialog unless something else was installed.
PictureExportDialog& CurrentPictureExportDialog();
// Makes dialog the one in use (null: back to the QFileDialog) and answers the previous one.
std::unique_ptr<PictureExportDialog> InstallPictureExportDialog(std::unique_ptr<PictureExportDialog> dialog);

// The formats QImageWriter writes, "png" first (the default), each once.
QList<QByteArray> PictureFormats();
// The path and format a choice is written with (see above).
PictureFile ResolvePictureFile(const PictureFile& chosen, const QList<QByteArray>& formats);

enum class ExportResult { Saved, Cancelled, Failed };
// Asks through the dialog in use, starting in folder and offering name, and writes picture;
// messages are modal to parent.
ExportResult ExportPicture(const QImage& picture, QWidget* parent, const QString& folder,
                           const QString& name);

} // namespace kestrolane::platform
