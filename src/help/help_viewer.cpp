/*
 * Image resources are resolved against the page's source, and local files are taken from the kept
 * help pictures.
 */
#include "help/help_viewer.h"

#include "help/help_pictures.h"

#include <QFileInfo>
#include <QTextDocument>

namespace kestrolane {

QVariant HelpViewer::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource) {
        const QUrl url = source().resolved(name);
        if (url.isLocalFile()) {
            const QFileInfo file(url.toLocalFile());
            // A non-file or undecodable picture falls through to QTextBrowser's own loading.
            if (file.isFile())
                if (const QPixmap picture = HelpPictures::Picture(file); !picture.isNull()) return picture;
        }
    }
    return QTextBrowser::loadResource(type, name);
}

} // namespace kestrolane
