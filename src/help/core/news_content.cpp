#include "help/core/news_content.h"

#include <QLatin1StringView>
#include <QSet>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace kestrolane::NewsContent {

namespace {
// Elements Qt's parser never lets hold anything.
constexpr std::array<QLatin1StringView, 4> kEmpty = {QLatin1StringView("img"), QLatin1StringView("br"),
                                                     QLatin1StringView("hr"), QLatin1StringView("meta")};
// Elements Qt lays out inline, which a new paragraph closes on its way to an open one. Only names
// known to be inline: any other name stops the search, which can only make the count deeper.
constexpr std::array<QLatin1StringView, 21> kInline = {
    QLatin1StringView("a"),      QLatin1StringView("b"),     QLatin1StringView("big"),
    QLatin1StringView("cite"),   QLatin1StringView("code"),  QLatin1StringView("dfn"),
    QLatin1StringView("em"),     QLatin1StringView("font"),  QLatin1StringView("i"),
    QLatin1StringView("kbd"),    QLatin1StringView("nobr"),  QLatin1StringView("s"),
    QLatin1StringView("samp"),   QLatin1StringView("small"), QLatin1StringView("span"),
    QLatin1StringView("strong"), QLatin1StringView("sub"),   QLatin1StringView("sup"),
    QLatin1StringView("tt"),     QLatin1StringView("u"),     QLatin1StringView("var")};

template <std::size_t N> bool among(const std::array<QLatin1StringView, N>& names, const QString& name) {
    return std::any_of(names.begin(), names.end(), [&](QLatin1StringView n) { return n == name; });
}

bool is(const QString& name, const char* other) {
    return name == QLatin1StringView(other);
}

// Qt moves an element whose parent may not hold it up to one that may.
bool allowedIn(const QString& name, const QString& parent) {
    if (is(name, "dd")) return is(parent, "dt") || is(parent, "dl");
    if (is(name, "dt")) return is(parent, "dl");
    if (is(name, "tr"))
        return is(parent, "table") || is(parent, "thead") || is(parent, "tbody") || is(parent, "tfoot");
    if (is(name, "td") || is(name, "th")) return is(parent, "tr");
    if (is(name, "thead") || is(name, "tbody") || is(name, "tfoot") || is(name, "caption"))
        return is(parent, "table");
    if (is(name, "body")) return !is(parent, "head");
    return true;
}

// A word of a tag as Qt's parser reads it from from: a name or a value, quoted or up to a blank,
// '<', '>', '=' or "/>". Answers where the word ends; its text (quotes taken off) goes to word.
qsizetype readWord(QStringView html, qsizetype from, QString* word = nullptr) {
    const qsizetype n = html.size();
    qsizetype pos = from;
    qsizetype start = from;
    qsizetype stop = from;
    if (pos < n && html[pos] == QLatin1Char('"')) {
        start = ++pos;
        while (pos < n && html[pos] != QLatin1Char('"'))
            ++pos;
        stop = pos;
        if (pos < n) ++pos;
    } else if (pos < n && html[pos] == QLatin1Char('\'')) {
        // Qt ends a single-quoted word only at a quote that is not followed, after one more
        // character, by another quote, and not at the last two characters.
        start = ++pos;
        stop = n;
        while (pos < n) {
            const QChar c = html[pos++];
            if (c == QLatin1Char('\'') && n > pos + 1 && html[pos + 1] != QLatin1Char('\'')) {
                stop = pos - 1;
                break;
            }
        }
    } else {
        while (pos < n) {
            const QChar c = html[pos];
            if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace() ||
                (c == QLatin1Char('/') && pos + 1 < n && html[pos + 1] == QLatin1Char('>')))
                break;
            ++pos;
        }
        stop = pos;
    }
    if (word) *word = html.mid(start, stop - start).toString();
    return pos;
}

qsizetype skipBlanks(QStringView html, qsizetype pos) {
    while (pos < html.size() && html[pos].isSpace())
        ++pos;
    return pos;
}

// Reads a start tag from just after its name as Qt's parser does: attributes (only after a blank),
// then anything up to the next '>'; a '/' there closes the element at once. Adds the picture
// addresses its attributes name (src of an img, any background, a style holding url(...)).
// Answers the position of the '>', or -1 when the tag runs to the end.
qsizetype readTag(QStringView html, qsizetype from, const QString& name, bool& closed,
                  QSet<QString>& pictures) {
    const qsizetype n = html.size();
    qsizetype pos = from;
    if (pos < n && html[pos].isSpace()) {
        for (;;) {
            pos = skipBlanks(html, pos);
            if (pos >= n || html[pos] == QLatin1Char('>') || html[pos] == QLatin1Char('/')) break;
            QString key;
            const qsizetype keyEnd = readWord(html, pos, &key);
            if (key.isEmpty()) break;
            pos = skipBlanks(html, keyEnd);
            if (pos >= n || html[pos] != QLatin1Char('=')) continue;
            QString value;
            pos = readWord(html, skipBlanks(html, pos + 1), &value);
            key = key.toLower();
            if ((key == QLatin1String("src") && is(name, "img")) || key == QLatin1String("background") ||
                (key == QLatin1String("style") && value.contains(QLatin1String("url("), Qt::CaseInsensitive)))
                pictures.insert(value);
        }
    }
    closed = false;
    while (pos < n && html[pos] != QLatin1Char('>')) {
        if (html[pos] == QLatin1Char('/')) closed = true;
        ++pos;
    }
    return pos < n ? pos : -1;
}
} // namespace

bool IsHtmlType(const QString& contentType) {
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml");
}

Shape PageShape(QStringView html, int depthLimit, int elementLimit) {
    Shape shape;
    // The open elements, outermost first: those the next element may nest in.
    std::vector<QString> open;
    QSet<QString> pictures;
    const auto passed = [&] {
        return shape.depth > depthLimit || shape.elements > elementLimit || shape.pictures > kMaxPictures;
    };
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        if (html[i] != QLatin1Char('<')) {
            ++i;
            continue;
        }
        qsizetype k = i + 1;
        while (k < n && html[k].isSpace())
            ++k;
        if (k < n && html[k] == QLatin1Char('!')) {
            const bool comment = html.mid(k, 3) == QLatin1String("!--");
            const qsizetype end =
                comment ? html.indexOf(QLatin1String("-->"), k + 3) : html.indexOf(QLatin1Char('>'), k + 1);
            if (end < 0) break;
            i = end + (comment ? 3 : 1);
            continue;
        }
        if (k < n && html[k] == QLatin1Char('/')) {
            QString name;
            const qsizetype nameEnd = readWord(html, k + 1, &name);
            name = name.toLower().trimmed();
            const qsizetype end = html.indexOf(QLatin1Char('>'), nameEnd);
            i = end < 0 ? n : end + 1;
            if (name.isEmpty()) continue;
            // Closes the innermost open element of that name and all it holds; none, nothing.
            const auto found = std::find(open.rbegin(), open.rend(), name);
            if (found != open.rend()) open.erase(std::prev(found.base()), open.end());
            continue;
        }

        // A start tag: an element, whatever its name.
        QString name;
        const qsizetype nameEnd = readWord(html, k, &name);
        name = name.toLower();
        bool closedAtOnce = false;
        const qsizetype end = readTag(html, nameEnd, name, closedAtOnce, pictures);
        ++shape.elements;
        shape.pictures = int(pictures.size());

        // Where Qt puts it: parent is the count of open elements it nests in.
        std::size_t parent = open.size();
        const auto anyOpen = [&](const char* other) {
            return std::any_of(open.begin(), open.end(), [&](const QString& e) { return is(e, other); });
        };
        if ((is(name, "td") || is(name, "th")) && !anyOpen("tr")) {
            open.push_back(QStringLiteral("table"));
            open.push_back(QStringLiteral("tr"));
            shape.elements += 2;
            parent = open.size();
        } else if (is(name, "tr") && !anyOpen("table")) {
            open.push_back(QStringLiteral("table"));
            shape.elements += 1;
            parent = open.size();
        }
        if (is(name, "p")) {
            std::size_t q = parent;
            while (q > 0 && among(kInline, open[q - 1]))
                --q;
            if (q > 0 && is(open[q - 1], "p")) parent = q;
        }
        if ((is(name, "p") || is(name, "li")) && parent > 0 && open[parent - 1] == name) --parent;
        while (parent > 0 && !allowedIn(name, open[parent - 1]))
            --parent;
        open.resize(parent);
        shape.depth = std::max(shape.depth, int(parent) + 1);

        if (!closedAtOnce && !among(kEmpty, name) && !name.isEmpty()) open.push_back(name);
        if (passed() || end < 0) break;
        i = end + 1;
    }
    return shape;
}

int NestingDepth(QStringView html, int limit) {
    return PageShape(html, limit, std::numeric_limits<int>::max()).depth;
}

bool WithinBounds(const Shape& shape) {
    return shape.elements <= kMaxElements && shape.pictures <= kMaxPictures && shape.depth <= kMaxNesting;
}

bool Acceptable(const QString& contentType, const QByteArray& body, const QString& text) {
    return IsHtmlType(contentType) && !body.contains('\0') && WithinBounds(PageShape(text));
}

} // namespace kestrolane::NewsContent
