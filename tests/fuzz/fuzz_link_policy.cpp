// The viewers' link policies and the news page's check of a page: any address or page text is
// judged without harm, and what they let through holds what they promise.
//
// Input: the first byte picks what is fuzzed, the rest is read as UTF-8:
//   0: a news link; up to a first newline the news start page, else the built-in one
//   1: a help link, with the help folder in the scratch folder
//   2: a news page's text
//
// A news link that loads is on the news host (letter case aside) with a path inside the news
// folder, and the viewer's own round trip (the address as encoded text, parsed again, as the
// viewer hands it on) gives the same answer. A help link that loads is a file inside the help
// folder. The nesting depth of a page does not depend on the limit it was counted to. A page the
// check accepts is laid out by Qt's own text document, which must build no more than the check
// counted: its tables nest no deeper than the page's depth, and it has no more tables and
// pictures than elements, and no more blocks than an element and an end tag each make, or a line
// of preformatted text.

#include "fuzz_support.h"
#include "help/core/help_files.h"
#include "help/core/link_policy.h"
#include "help/core/news_content.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <algorithm>

using namespace kestrolane;

namespace {

QString folded(const QUrl& address) {
    const QString path = address.path(QUrl::FullyDecoded);
    return QDir::cleanPath(path.isEmpty() ? QStringLiteral("/") : path);
}

void NewsLink(const QString& text) {
    QUrl news(QStringLiteral("http://News.Example:8080/directlinks/KLNews/index.html"));
    QString link = text;
    if (const qsizetype newline = text.indexOf(QLatin1Char('\n')); newline >= 0) {
        news = QUrl(text.left(newline));
        link = text.mid(newline + 1);
    }
    const QUrl address(link);
    const LinkAction action = NewsLinkPolicy(address, news);
    const QString folder = NewsFolderPath(news);
    if (!news.path().startsWith(folder))
        fuzz::Fail("the news folder is not a prefix of the news path", text.toUtf8());
    if (action != LinkAction::Load) return;
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        fuzz::Fail("a news link of another scheme loads", text.toUtf8());
    if (address.host().isEmpty() || address.host().compare(news.host(), Qt::CaseInsensitive) != 0)
        fuzz::Fail("a news link of another host loads", text.toUtf8());
    if (!(folded(address) + QLatin1Char('/')).startsWith(folder, Qt::CaseInsensitive))
        fuzz::Fail("a news link outside the news folder loads", text.toUtf8(), folded(address).toUtf8());
    const QString handedOn = address.toString(QUrl::FullyEncoded);
    if (NewsLinkPolicy(QUrl(handedOn), news) != LinkAction::Load)
        fuzz::Fail("a news link that loads does not load as the viewer hands it on", text.toUtf8(),
                   handedOn.toUtf8());
}

void HelpLink(const QString& text) {
    const QString folder = fuzz::CleanFolder() + QStringLiteral("/help");
    QDir().mkpath(folder);
    HelpFiles::SetFolder(folder);
    const QUrl address(text);
    if (HelpLinkPolicy(address) != LinkAction::Load) return;
    if (!address.isLocalFile()) fuzz::Fail("a help link that is no file loads", text.toUtf8());
    const QString path = QDir::cleanPath(address.toLocalFile());
    const auto inside = [&](const QString& root) {
        return path == root || path.startsWith(root + QLatin1Char('/'));
    };
    if (!inside(folder) && !inside(QFileInfo(folder).canonicalFilePath()))
        fuzz::Fail("a help link outside the help folder loads", text.toUtf8(), path.toUtf8());
}

// How deep frames (tables) nest under frame, and how many there are.
void frames(const QTextFrame& frame, int depth, int& deepest, int& count) {
    deepest = std::max(deepest, depth);
    for (const QTextFrame* child : frame.childFrames()) {
        ++count;
        frames(*child, depth + 1, deepest, count);
    }
}

// What Qt builds of an accepted page stays within what the check counted.
void BuiltByQt(const QString& text, const NewsContent::Shape& shape) {
    QTextDocument document;
    document.setHtml(text);
    int deepest = 0;
    int count = 0;
    frames(*document.rootFrame(), 0, deepest, count);
    const QByteArray figures = "depth " + QByteArray::number(shape.depth) + ", elements " +
                               QByteArray::number(shape.elements) + "; built: frames nested " +
                               QByteArray::number(deepest) + ", frames " + QByteArray::number(count) +
                               ", blocks " + QByteArray::number(document.blockCount());
    if (deepest > shape.depth || count > shape.elements)
        fuzz::Fail("Qt nests or builds more tables than the check counted", text.toUtf8(), figures);
    const QString built = document.toRawText();
    const qsizetype pictures =
        built.count(QChar::ObjectReplacementCharacter) - text.count(QChar::ObjectReplacementCharacter);
    if (pictures > shape.elements)
        fuzz::Fail("Qt builds more pictures than the check counted elements", text.toUtf8(), figures);
    const qsizetype lines = text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r')) +
                            text.count(QChar::ParagraphSeparator) + text.count(QChar::LineSeparator);
    if (document.blockCount() > 2 * qsizetype(shape.elements) + 1 + lines)
        fuzz::Fail("Qt builds more blocks than the check counted elements", text.toUtf8(), figures);
}

void NewsPageText(const QString& text) {
    const int depth = NewsContent::NestingDepth(text, 1 << 30);
    if (depth < 0) fuzz::Fail("a negative nesting depth", text.toUtf8());
    for (const int limit : {0, 1, 4, NewsContent::kMaxNesting}) {
        const int counted = NewsContent::NestingDepth(text, limit);
        if (depth <= limit ? counted != depth : counted <= limit)
            fuzz::Fail("the nesting depth depends on the limit", text.toUtf8(),
                       QByteArray::number(depth) + " / " + QByteArray::number(counted));
    }
    const QByteArray body = text.toUtf8();
    const NewsContent::Shape shape = NewsContent::PageShape(text);
    if (shape.depth != std::min(depth, NewsContent::kMaxNesting + 1) && NewsContent::WithinBounds(shape))
        fuzz::Fail("the nesting depth depends on the element count", body);
    const bool acceptable = NewsContent::Acceptable(QStringLiteral("text/html; charset=utf-8"), body, text);
    if (acceptable != (!body.contains('\0') && NewsContent::WithinBounds(shape)))
        fuzz::Fail("a page is judged apart from its shape and bytes", body);
    if (NewsContent::Acceptable(QStringLiteral("application/octet-stream"), body, text))
        fuzz::Fail("a page that is not HTML is acceptable", body);
    if (acceptable) BuiltByQt(text, shape);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Pages are laid out by Qt's text document, which needs a GUI application (off screen).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QString text = QString::fromUtf8(fuzz::Bytes(data + 1, size - 1));
    switch (data[0] % 3) {
    case 0:
        NewsLink(text);
        break;
    case 1:
        HelpLink(text);
        break;
    default:
        NewsPageText(text);
        break;
    }
    return 0;
}
