// The news page's bytes as a news host sends them: any bytes under any Content-Type are decoded
// and rebuilt without harm, and what is shown holds only what the decoded text holds.
//
// Input: up to a first newline the Content-Type header's value (as the reply hands it on, read as
// UTF-8), then the page's bytes, raw; an input without a newline is a page served as text/html.
//
// The page is judged and rebuilt as the news page does it (NewsContent's decoder chosen by the
// mark, the header, the page's own declaration; NewsDocument::Read a piece at a time), and:
// - a page that starts with the UTF-8 or a UTF-16 byte-order mark is decoded by it (and no other
//   mark counts: FF FE 00 00 is UTF-16LE's);
// - it is acceptable exactly when its type is HTML and its text, decoded whole by the same
//   decoder, holds no NUL character; a rebuilt page says the same, and one taken as text holds
//   no NUL;
// - the rebuilt page is within every bound and counts every element and picture it writes;
// - no markup is made from text: the decoded text holds no '<' or '>' that was not a byte of that
//   value (a UTF-7 or other decoder that makes markup of letters would), the page writes no more
//   pictures than the text holds img tags, and the text decoded a piece at a time is the text of
//   the whole bytes;
// - Qt's document of the rebuilt page, laid out at the viewer's width, asks for no picture the
//   rebuilt page does not name.
// scripts/fuzz runs it with the news page's time-out of a few seconds.

#include "fuzz_gui.h"
#include "help/core/news_content.h"
#include "help/core/news_document.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QUrl>
#include <optional>

using namespace kestrolane;

namespace {

const QUrl kBase(QStringLiteral("http://news.example/directlinks/KLNews/index.html"));

// A text document as the news viewer has it, which notes every picture it is asked for and answers
// each (the viewer answers the missing picture's sign, never nothing).
class ViewerDocument : public QTextDocument {
public:
    QSet<QUrl> asked;

protected:
    QVariant loadResource(int type, const QUrl& url) override {
        if (type != QTextDocument::ImageResource) return QByteArray();
        asked.insert(url);
        static const QImage sign = [] {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            return image;
        }();
        return sign;
    }
};

// The pictures a rebuilt page names: its img elements' src, unescaped.
QSet<QUrl> named(const QString& html) {
    static const QRegularExpression source(QStringLiteral("<img src=\"([^\"]*)\""));
    QSet<QUrl> urls;
    for (auto match = source.globalMatch(html); match.hasNext();) {
        QString src = match.next().captured(1);
        src.replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        urls.insert(QUrl(src));
    }
    return urls;
}

void Page(const QString& type, const QByteArray& body, const QByteArray& input) {
    const QString text = QString(NewsContent::Decoder(body, type).decode(body));
    const bool nul = text.contains(QChar(u'\0'));
    if (NewsContent::Acceptable(type, body) != (NewsContent::IsHtmlType(type) && !nul))
        fuzz::Fail("a page is judged apart from its type and the NUL characters of its text", input);

    // Browsers know the UTF-8 and UTF-16 marks alone, and these decide over any declaration.
    const auto marked = body.startsWith("\xef\xbb\xbf") ? std::optional(QStringConverter::Utf8)
                        : body.startsWith("\xfe\xff")   ? std::optional(QStringConverter::Utf16BE)
                        : body.startsWith("\xff\xfe")   ? std::optional(QStringConverter::Utf16LE)
                                                        : std::nullopt;
    if (marked && text != QString(QStringDecoder(*marked).decode(body)))
        fuzz::Fail("a page behind a byte-order mark is not decoded by it", input, text.toUtf8());

    QBuffer device;
    device.setData(body);
    device.open(QIODevice::ReadOnly);
    const NewsDocument page = NewsDocument::Read(device, kBase, kBase, type);
    const QString& html = page.Html();
    if (page.IsText() == nul) fuzz::Fail("a rebuilt page is judged apart from its NUL characters", input);
    if (page.IsText() && html.contains(QChar(u'\0')))
        fuzz::Fail("a page taken as text writes a NUL character", input, html.toUtf8());

    const NewsDocument::Counts& written = page.Written();
    if (written.characters > NewsDocument::kMaxCharacters || written.elements > NewsDocument::kMaxElements ||
        written.pictures > NewsDocument::kMaxPictures || written.cells > NewsDocument::kMaxCells ||
        written.longestWord > NewsDocument::kMaxWordLength ||
        written.deepestList > NewsDocument::kMaxListDepth)
        fuzz::Fail("a rebuilt page passes a bound", input, html.toUtf8());
    static const QRegularExpression startTag(QStringLiteral("<[a-z]"));
    if (written.elements != html.count(startTag) || written.pictures != html.count(QLatin1String("<img ")))
        fuzz::Fail("a rebuilt page writes elements it does not count", input, html.toUtf8());

    // Markup is made of the bytes '<' and '>' in every encoding browsers know.
    if (text.count(QLatin1Char('<')) > body.count('<') || text.count(QLatin1Char('>')) > body.count('>'))
        fuzz::Fail("the decoded text holds a '<' or '>' its bytes do not", input, text.toUtf8());
    if (written.pictures > text.count(QLatin1String("<img"), Qt::CaseInsensitive))
        fuzz::Fail("a rebuilt page writes more pictures than its text holds", input, html.toUtf8());
    // Read a piece at a time, the text is the one its bytes decode to whole (but for the number of
    // replacement characters where a run of invalid sequences straddles two pieces; a high
    // surrogate left alone at the very end waits for a pair that never comes).
    QString pieces;
    {
        QBuffer again;
        again.setData(body);
        again.open(QIODevice::ReadOnly);
        NewsContent::Text reader(again, type);
        for (QStringView piece; reader.Next(piece);)
            pieces += piece;
    }
    QString whole = text;
    if (!whole.isEmpty() && whole.back().isHighSurrogate()) whole.chop(1);
    static const QRegularExpression replaced(QStringLiteral("\uFFFD+"));
    if (pieces.replace(replaced, QStringLiteral("\uFFFD")) !=
        whole.replace(replaced, QStringLiteral("\uFFFD")))
        fuzz::Fail("the text read a piece at a time is not the text of the whole bytes", input,
                   pieces.toUtf8() + "\n--- whole\n" + whole.toUtf8());

    if (!page.IsText()) return; // the news page shows no such page
    ViewerDocument document;
    document.setHtml(html);
    document.setTextWidth(350); // the news viewer's width
    (void)document.size();
    const QSet<QUrl> pictures = named(html);
    for (const QUrl& url : std::as_const(document.asked))
        if (!pictures.contains(url))
            fuzz::Fail("Qt asks for a picture the rebuilt page does not name", input, url.toEncoded());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Pages are laid out, or pictures decoded, with Qt's GUI classes.
    fuzz::StartGui(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype newline = input.indexOf('\n');
    if (newline < 0)
        Page(QStringLiteral("text/html"), input, input);
    else
        Page(QString::fromUtf8(input.first(newline)), input.sliced(newline + 1), input);
    return 0;
}
