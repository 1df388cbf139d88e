#include "platform/html_view.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>

namespace kestrolane::platform {

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
    setSearchPaths({});
}

QImage HtmlView::MissingPicture() {
    // Qt's own sign, compiled into the program (not a file on the disk).
    static const QImage sign = [] {
        QImage image(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (image.isNull()) {
            image = QImage(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        return image;
    }();
    return sign;
}

QImage HtmlView::DecodePicture(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * qint64(size.height()) > kMaxPicturePixels) return {};
    QImage image = reader.read();
    if (!image.isNull() && qint64(image.width()) * qint64(image.height()) > kMaxPicturePixels) return {};
    return image;
}

// Never answers a null QVariant: QTextDocument would then open the address as a local file itself.
QVariant HtmlView::loadResource(int type, const QUrl& address) {
    const QVariant answer = rule_ ? rule_(type, address) : QVariant();
    if (type == QTextDocument::ImageResource) {
        QImage picture;
        if (answer.userType() == QMetaType::QImage)
            picture = answer.value<QImage>();
        else if (answer.userType() == QMetaType::QPixmap)
            picture = answer.value<QPixmap>().toImage();
        else if (answer.userType() == QMetaType::QByteArray)
            picture = DecodePicture(answer.toByteArray());
        return picture.isNull() ? MissingPicture() : picture;
    }
    if (answer.userType() == QMetaType::QString || answer.userType() == QMetaType::QByteArray) return answer;
    return QByteArray();
}

} // namespace kestrolane::platform
