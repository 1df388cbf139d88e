/*
 * Implements the dialog seam with QFileDialog. One holder keeps the dialogs in use, starting as
 * the Qt ones; CurrentFileDialogs reads it and InstallFileDialogs swaps it. QtFilterText builds
 * the filter text both dialogs show. Each dialog is kept in the screen area before it runs
 * modally, and answers the first selected path or empty text.
 */
#include "platform/file_dialogs.h"

#include "platform/window_fit.h"

#include <QFileDialog>

namespace kestrolane::platform {

namespace {

class QtFileDialogs : public FileDialogs {
public:
    QString OpenFile(QWidget* parent, const QList<FileFilter>& filters, const QString& folder) override {
        QFileDialog dialog(parent, QString(), folder, QtFilterText(filters));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        KeepDialogInArea(&dialog);
        // A cancel and an accept with nothing selected both answer empty text.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().first();
    }

    QString SaveFile(QWidget* parent, const FileFilter& type, const QString& folder,
                     const QString& defaultName) override {
        QFileDialog dialog(parent, QString(), folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QtFilterText({type}));
        // The first extension, without its leading dot, is added to a name typed without one; an
        // empty extension list adds no suffix.
        if (!type.extensions.isEmpty()) {
            QString suffix = type.extensions.first();
            if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
            dialog.setDefaultSuffix(suffix);
        }
        dialog.selectFile(defaultName);
        KeepDialogInArea(&dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().first();
    }
};

std::unique_ptr<FileDialogs>& current() {
    // Created on first use and kept for the life of the program.
    static std::unique_ptr<FileDialogs> dialogs = std::make_unique<QtFileDialogs>();
    return dialogs;
}

} // namespace

FileDialogs& CurrentFileDialogs() {
    return *current();
}

std::unique_ptr<FileDialogs> InstallFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
    std::unique_ptr<FileDialogs> previous = std::move(current());
    // A null argument installs fresh Qt dialogs, so the holder never stays empty.
    current() = dialogs ? std::move(dialogs) : std::make_unique<QtFileDialogs>();
    return previous;
}

QString QtFilterText(const QList<FileFilter>& filters) {
    QStringList entries;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        for (const QString& extension : filter.extensions)
            patterns << QLatin1Char('*') +
                            (extension.startsWith(QLatin1Char('.')) ? extension : "." + extension);
        entries << filter.caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // An empty filter list gives empty text.
    return entries.join(QStringLiteral(";;"));
}

} // namespace kestrolane::platform
