#include "platform/picture_export.h"

#include "model/message_hook.h"
#include "model/runtime_exception.h"
#include "platform/core/atomic_file.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>

namespace kestrolane::platform {

namespace {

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
        dialog.setNameFilters(filters);
        if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
        dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const qint64 index = filters.indexOf(dialog.selectedNameFilter());
        return PictureFile{dialog.selectedFiles().first(),
                           index >= 0 ? formats[index] : QByteArrayLiteral("png")};
    }
};

std::unique_ptr<PictureExportDialog>& current() {
    static std::unique_ptr<PictureExportDialog> dialog = std::make_unique<QtPictureExportDialog>();
    return dialog;
}

void tellFailure(const QString& reason, QWidget* parent) {
    Globals::DisplayMessage(QStringLiteral("The picture could not be saved."), reason, QStringLiteral("OK"),
                            QString(), QString(), 2, parent);
}

} // namespace

PictureExportDialog& CurrentPictureExportDialog() {
    return *current();
}

std::unique_ptr<PictureExportDialog> InstallPictureExportDialog(std::unique_ptr<PictureExportDialog> dialog) {
    std::unique_ptr<PictureExportDialog> previous = std::move(current());
    current() = dialog ? std::move(dialog) : std::make_unique<QtPictureExportDialog>();
    return previous;
}

QList<QByteArray> PictureFormats() {
    QList<QByteArray> formats{QByteArrayLiteral("png")};
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QByteArray lower = format.toLower();
        if (!formats.contains(lower)) formats << lower;
    }
    return formats;
}

PictureFile ResolvePictureFile(const PictureFile& chosen, const QList<QByteArray>& formats) {
    const QByteArray suffix = QFileInfo(chosen.path).suffix().toLower().toLatin1();
    if (!suffix.isEmpty() && formats.contains(suffix)) return {chosen.path, suffix};
    const QByteArray format = chosen.format.isEmpty() ? QByteArrayLiteral("png") : chosen.format.toLower();
    return {chosen.path + QLatin1Char('.') + QString::fromLatin1(format), format};
}

ExportResult ExportPicture(const QImage& picture, QWidget* parent, const QString& folder,
                           const QString& name) {
    const QList<QByteArray> formats = PictureFormats();
    const std::optional<PictureFile> chosen = CurrentPictureExportDialog().Ask(parent, formats, folder, name);
    if (!chosen || chosen->path.isEmpty()) return ExportResult::Cancelled;
    const PictureFile file = ResolvePictureFile(*chosen, formats);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, file.format);
    if (!writer.write(picture)) {
        tellFailure(writer.errorString(), parent);
        return ExportResult::Failed;
    }
    try {
        AtomicFile::Write(file.path, bytes);
    } catch (const IOException& error) {
        tellFailure(error.Message(), parent);
        return ExportResult::Failed;
    }
    return ExportResult::Saved;
}

} // namespace kestrolane::platform
