/*
 * Finds resource files by bare name in an ordered list of folders and keeps what is loaded from
 * them. Each picture getter indexes a fixed table whose entries cache a shared QImage once it has
 * loaded. The printer set-up text is read once and kept behind a flag. A test folder override and
 * a reset bring the lookup and both caches back to their start.
 */
#include "app/project_pictures.h"

#include "model/runtime_exception.h"
#include "platform/core/resource_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kestrolane {

namespace {

QString& resourceFolderOverride() {
    static QString folder;
    return folder;
}

struct PictureStore {
    const char* fileName;
    std::shared_ptr<QImage> picture;
};

// KLSplash_2018 reads entry 0 through Print_TDH_Meters at entry 5, so reordering this table
// changes what each getter answers.
PictureStore gPictures[] = {
    {"KLSplash_2018.jpg", nullptr},  {"VemrixLogo_01.jpg", nullptr},  {"TDH_Mac_Feet.png", nullptr},
    {"TDH_Mac_Meters.png", nullptr}, {"Print_TDH_Feet.png", nullptr}, {"Print_TDH_Meters.png", nullptr},
};

std::shared_ptr<QImage> picture(PictureStore& store) {
    if (store.picture) return store.picture;
    auto loaded = std::make_shared<QImage>(ResourceFilePath(QString::fromLatin1(store.fileName)));
    // Only a picture that loaded is kept; for a missing or unreadable file the entry stays null,
    // null is returned, and the next call reads the file again.
    if (!loaded->isNull()) store.picture = loaded;
    return store.picture;
}

struct TextStore {
    bool called = false;
    QString text;
};
TextStore gSetupText;

} // namespace

QStringList ResourceFolders() {
    // An override replaces both default folders; it is not searched ahead of them.
    if (!resourceFolderOverride().isEmpty()) return {resourceFolderOverride()};
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Example: a program in /opt/k/bin searches /opt/k/bin, then /opt/k/share/kestrolane.
    return {programFolder, QDir::cleanPath(programFolder + QStringLiteral("/../share/kestrolane"))};
}

QString ResourceFilePath(const QString& fileName) {
    const QStringList folders = ResourceFolders();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path)) {
            qCInfo(lcResources).noquote() << "found" << fileName << "at" << path;
            return path;
        }
    }
    qCInfo(lcResources).noquote() << "missing" << fileName << "in" << folders.join(QStringLiteral(", "));
    // The list always has at least one folder, so value(0) is a real folder.
    return QDir(folders.value(0)).filePath(fileName);
}

void SetResourceFolder(const QString& folder) {
    resourceFolderOverride() = folder;
}

std::shared_ptr<QImage> KLSplash_2018() {
    return picture(gPictures[0]);
}
std::shared_ptr<QImage> VemrixLogo_01() {
    return picture(gPictures[1]);
}
std::shared_ptr<QImage> TDH_Mac_Feet() {
    return picture(gPictures[2]);
}
std::shared_ptr<QImage> TDH_Mac_Meters() {
    return picture(gPictures[3]);
}
std::shared_ptr<QImage> Print_TDH_Feet() {
    return picture(gPictures[4]);
}
std::shared_ptr<QImage> Print_TDH_Meters() {
    return picture(gPictures[5]);
}

std::shared_ptr<QImage> ProjectPictureByName(const QString& name) {
    for (PictureStore& store : gPictures)
        if (QFileInfo(QString::fromLatin1(store.fileName)).completeBaseName() == name) return picture(store);
    return nullptr;
}

QString WindowsPrinterSetupString() {
    if (gSetupText.called) return gSetupText.text;
    // Marked before the read: a failed first read is not repeated, later calls answer "".
    gSetupText.called = true;
    QFile file(ResourceFilePath(QStringLiteral("PrinterSetupString2.txt")));
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString()));
    gSetupText.text = QString::fromUtf8(file.readAll());
    return gSetupText.text;
}

void ResetProjectPictures() {
    for (PictureStore& store : gPictures)
        store.picture.reset();
    // Pictures callers still hold stay valid; the next getter call loads a new object, and the
    // cleared flag lets the text be read again.
    gSetupText = TextStore{};
}

} // namespace kestrolane
