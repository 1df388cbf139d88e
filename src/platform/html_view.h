#pragma once
// An HTML view that reads nothing by itself.
//
// A plain QTextBrowser opens any local file (or search-path entry) that a page names as a picture
// or a style sheet, and when an answer is not a picture, Qt's picture handler reads the picture's
// own name as a local path: a page could make it read /dev/zero or block on a FIFO. Here every
// resource a page asks for goes to the installed rule, and only what the rule answers is used:
//   a picture is shown only when the rule answers one (a QImage, a QPixmap or bytes that decode,
//     within kMaxPicturePixels); anything else shows the missing-picture sign;
//   any other resource is the rule's text or bytes, else empty.
// Without a rule nothing is loaded. Search paths are never consulted.
//
// A picture wider than the text beside it (the view's width less the page's margins, a list's
// indent, a table column's share) is laid out at that width, its height scaled alike: a wide
// banner neither widens the page nor makes it scroll sideways. The picture itself is not copied
// or scaled; it is drawn into its place.

#include <QImage>
#include <QTextBrowser>
#include <QVariant>
#include <functional>

namespace kestrolane::platform {

class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    // type: a QTextDocument::ResourceType; address: as the page names it, resolved against the
    // page's address. An invalid QVariant refuses.
    using ResourceRule = std::function<QVariant(int type, const QUrl& address)>;

    // A picture larger than this (in pixels) is not decoded: a few kilobytes of a compressed
    // picture may otherwise claim gigabytes.
    static constexpr qint64 kMaxPicturePixels = 4096LL * 4096LL;

    explicit HtmlView(QWidget* parent = nullptr);

    void SetResourceRule(ResourceRule rule) { rule_ = std::move(rule); }

    // The sign shown in place of a picture that is refused, not there yet or not a picture.
    static QImage MissingPicture();
    // bytes as a picture, or a null image when they are not one (or a too large one).
    static QImage DecodePicture(const QByteArray& bytes);

protected:
    QVariant loadResource(int type, const QUrl& address) override;

private:
    void fitPictures();

    ResourceRule rule_;
    QObject* fittedPictures_ = nullptr;
};

} // namespace kestrolane::platform
