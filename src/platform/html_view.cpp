#include "platform/html_view.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextTable>
#include <algorithm>
#include <limits>

namespace kestrolane::platform {

namespace {

// The innermost table of frame that holds position, if any.
const QTextTable* tableAt(const QTextFrame& frame, int position) {
    for (const QTextFrame* child : frame.childFrames())
        if (child->firstPosition() <= position && position <= child->lastPosition()) {
            if (const QTextTable* inner = tableAt(*child, position)) return inner;
            return qobject_cast<const QTextTable*>(child);
        }
    return nullptr;
}

// The widest a picture at position may be: the document's width less the margins and indents
// around its block; in a table, the table's own margins, borders and spacing come off first and
// the rest is shared evenly by its columns (a cell's pictures then never widen the table).
qreal widestPicture(QTextDocument& document, int position) {
    qreal width = document.textWidth();
    if (width <= 0) return std::numeric_limits<qreal>::infinity();
    const QTextFrameFormat page = document.rootFrame()->frameFormat();
    width -= page.leftMargin() + page.rightMargin() + 2 * (page.padding() + page.border());
    // No cursor here: placing one lays the line out, and this is asked during that layout.
    if (const QTextTable* table = tableAt(*document.rootFrame(), position)) {
        const QTextTableFormat format = table->format();
        const int columns = std::max(1, table->columns());
        width -= format.leftMargin() + format.rightMargin() + 2 * (format.border() + format.padding()) +
                 format.cellSpacing() * (columns + 1);
        const QTextTableCell cell = table->cellAt(position);
        width = width / columns * (cell.isValid() ? cell.columnSpan() : 1);
        // Each cell's padding and border.
        width -= 2 * (format.cellPadding() + format.border());
    }
    const QTextBlock block = document.findBlock(position);
    const QTextBlockFormat format = block.blockFormat();
    int indent = format.indent();
    if (const QTextList* list = block.textList()) indent += list->format().indent();
    width -= format.leftMargin() + format.rightMargin() + indent * document.indentWidth() +
             std::max<qreal>(0, format.textIndent());
    return std::max<qreal>(1, width);
}

// Lays out and draws the view's pictures as Qt's own handler does (a width or a height the page
// gives, else the picture's own, in proportion when only one is given), but no wider than
// widestPicture, in proportion. The picture is drawn scaled into its place: no copy is made.
class FittedPictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override {
        const QTextImageFormat picture = format.toImageFormat();
        const QImage image = imageOf(*document, picture);
        const bool hasWidth = picture.hasProperty(QTextFormat::ImageWidth);
        const bool hasHeight = picture.hasProperty(QTextFormat::ImageHeight);
        const QSizeF own = image.deviceIndependentSize();
        QSizeF size(qRound(picture.width()), qRound(picture.height()));
        if (!hasWidth)
            size.setWidth(hasHeight && own.height() > 0 ? qRound(size.height() * own.width() / own.height())
                                                        : own.width());
        if (!hasHeight)
            size.setHeight(hasWidth && own.width() > 0 ? qRound(size.width() * own.height() / own.width())
                                                       : own.height());
        if (const QPaintDevice* device = document->documentLayout()->paintDevice())
            size *= qreal(device->logicalDpiY()) / 96.0;
        const qreal widest = widestPicture(*document, position);
        if (size.width() > widest) size = QSizeF(widest, size.height() * widest / size.width());
        return size;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                    const QTextFormat& format) override {
        const QImage image = imageOf(*document, format.toImageFormat());
        if (image.isNull()) return;
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, rect.size() != image.deviceIndependentSize());
        painter->drawImage(rect, image);
        painter->restore();
    }

private:
    static QImage imageOf(QTextDocument& document, const QTextImageFormat& format) {
        // The view answers every picture it is asked for (a missing one with the sign).
        const QVariant held = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
        if (held.userType() == QMetaType::QImage) return held.value<QImage>();
        if (held.userType() == QMetaType::QPixmap) return held.value<QPixmap>().toImage();
        return HtmlView::MissingPicture();
    }
};

} // namespace

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
    setSearchPaths({});
    fittedPictures_ = new FittedPictures(this);
    fitPictures();
    connect(document(), &QTextDocument::documentLayoutChanged, this, &HtmlView::fitPictures);
}

void HtmlView::fitPictures() {
    document()->documentLayout()->registerHandler(QTextFormat::ImageObject, fittedPictures_);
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

#include "html_view.moc"
