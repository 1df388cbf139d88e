/*
 * Exports a picture to a file the user picks. PictureFormats lists the writable formats with png
 * first. The dialog in use returns a path and a filter format; it is a QFileDialog wrapper unless
 * InstallPictureExportDialog swapped it. ResolvePictureFile settles the suffix, and ExportPicture
 * asks again until the resolved file is new, is a folder, or is confirmed for replacement. The
 * picture is encoded into memory before AtomicFile::Write runs, so a failed encoding touches no
 * file; both failures show the same message and return Failed.
 */
#include "platform/picture_export.h"

#include "model/message_hook.h"
#include "model/runtime_exception.h"
#include "platform/core/atomic_file.h"
#include "platform/window_fit.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>

namespace kestrolane::platform {

namespace {

// For example, "jpg" gives "JPG (*.jpg)"; Ask builds these in the order of formats, so a filter's
// position is also its format's position.
QString filterOf(const QByteArray& format) {
    return QStringLiteral("%1 (*.%2)")
        .arg(QString::fromLatin1(format.toUpper()), QString::fromLatin1(format));
}

class QtPictureExportDialog : public PictureExportDialog {
public:
    std::optional<PictureFile> Ask(QWidget* parent, const QList<QByteArray>& formats, const QString& folder,
                                   const QString& name) override {
        QStringList filters;
        for (const QByteArray& format : formats)
            filters << filterOf(format);
        QFileDialog dialog(parent, QStringLiteral("Export Picture"), folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The name is only final once its suffix is settled (ExportPicture), so the question about
        // replacing a file is asked there, once, and not here.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters(filters);
        if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
        dialog.selectFile(name);
        KeepDialogInArea(&dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        // The filter list parallels formats, so the index picks the format. If the selected filter
        // is not found (-1), the choice falls back to png.
        const qint64 index = filters.indexOf(dialog.selectedNameFilter());
        return PictureFile{dialog.selectedFiles().first(),
                           index >= 0 ? formats[index] : QByteArrayLiteral("png")};
    }
};

// The function-local static is created on first use. InstallPictureExportDialog replaces what it
// owns, so every caller always reaches the same slot.
std::unique_ptr<PictureExportDialog>& current() {
    static std::unique_ptr<PictureExportDialog> dialog = std::make_unique<QtPictureExportDialog>();
    return dialog;
}

void tellFailure(const QString& reason, QWidget* parent) {
    Globals::DisplayMessage(QStringLiteral("The picture could not be saved."), reason, QStringLiteral("OK"),
                            QString(), QString(), 2, parent);
}

// Asks before a file is replaced; true when the user chose to replace it. Return answers Cancel:
// replacing takes a deliberate choice.
bool replaceConfirmed(const QString& path, QWidget* parent) {
    const QFileInfo file(path);
    return Globals::DisplayMessage(
               QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(file.fileName()),
               QStringLiteral(
                   "A file of that name is already in \"%1\". Replacing it overwrites what it holds.")
                   .arg(QDir::toNativeSeparators(file.absolutePath())),
               QStringLiteral("Replace"), QStringLiteral("Cancel"), QString(), 1, parent,
               /*defaultButton=*/0) == 1;
}

} // namespace

PictureExportDialog& CurrentPictureExportDialog() {
    return *current();
}

std::unique_ptr<PictureExportDialog> InstallPictureExportDialog(std::unique_ptr<PictureExportDialog> dialog) {
    std::unique_ptr<PictureExportDialog> previous = std::move(current());
    // A null argument installs a fresh QFileDialog wrapper, so current() never holds null and
    // CurrentPictureExportDialog can dereference it unchecked.
    current() = dialog ? std::move(dialog) : std::make_unique<QtPictureExportDialog>();
    return previous;
}

QList<QByteArray> PictureFormats() {
    // Seeding png keeps it at index 0, the default filter. Writer formats are lower-cased and
    // deduplicated, so a format reported both as "PNG" and "png" appears once.
    QList<QByteArray> formats{QByteArrayLiteral("png")};
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QByteArray lower = format.toLower();
        if (!formats.contains(lower)) formats << lower;
    }
    return formats;
}

PictureFile ResolvePictureFile(const PictureFile& chosen, const QList<QByteArray>& formats) {
    // For example, "report.JPG" with "jpg" writable keeps its path and is written as jpg, whatever
    // the filter. "report" with the bmp filter becomes "report.bmp", and an unwritable
    // "report.xyz" under png becomes "report.xyz.png".
    const QByteArray suffix = QFileInfo(chosen.path).suffix().toLower().toLatin1();
    if (!suffix.isEmpty() && formats.contains(suffix)) return {chosen.path, suffix};
    const QByteArray format = chosen.format.isEmpty() ? QByteArrayLiteral("png") : chosen.format.toLower();
    return {chosen.path + QLatin1Char('.') + QString::fromLatin1(format), format};
}

ExportResult ExportPicture(const QImage& picture, QWidget* parent, const QString& folder,
                           const QString& name) {
    const QList<QByteArray> formats = PictureFormats();
    QString askFolder = folder;
    QString askName = name;
    PictureFile file;
    for (;;) {
        const std::optional<PictureFile> chosen =
            CurrentPictureExportDialog().Ask(parent, formats, askFolder, askName);
        // An empty path is treated the same as a cancelled dialog.
        if (!chosen || chosen->path.isEmpty()) return ExportResult::Cancelled;
        file = ResolvePictureFile(*chosen, formats);
        // A folder of that name is not replaced: the write below fails with the system's reason.
        const QFileInfo there(file.path);
        if (!there.exists() || there.isDir() || replaceConfirmed(file.path, parent)) break;
        // Not replaced: back to the dialog, where the user left it, as a save dialog does.
        const QFileInfo typed(chosen->path);
        // The typed path is offered again, not the resolved one, so a suffix added by
        // ResolvePictureFile is not shown back to the user.
        askFolder = typed.absolutePath();
        askName = typed.fileName();
    }

    // Encoding into a memory buffer first means the target file is only touched once the whole
    // picture has been produced.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, file.format);
    if (!writer.write(picture)) {
        tellFailure(writer.errorString(), parent);
        return ExportResult::Failed;
    }
    // AtomicFile::Write reports failure as an IOException, whose message is shown to the user as
    // the reason.
    try {
        AtomicFile::Write(file.path, bytes);
    } catch (const IOException& error) {
        tellFailure(error.Message(), parent);
        return ExportResult::Failed;
    }
    return ExportResult::Saved;
}

} // namespace kestrolane::platform
