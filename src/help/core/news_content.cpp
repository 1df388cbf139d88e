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

// A tag name as Qt's parser reads it: up to a blank, '<', '>', '=' or "/>".
qsizetype wordEnd(QStringView html, qsizetype from) {
    qsizetype j = from;
    while (j < html.size()) {
        const QChar c = html[j];
        if (c.isSpace() || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) break;
        if (c == QLatin1Char('/') && j + 1 < html.size() && html[j + 1] == QLatin1Char('>')) break;
        ++j;
    }
    return j;
}

// The picture addresses a start tag's attributes name (tag: its text after the name): src of an
// img, any background, and a style that holds url(...).
void picturesOf(const QString& name, QStringView tag, QSet<QString>& addresses) {
    qsizetype k = 0;
    const qsizetype n = tag.size();
    while (k < n) {
        while (k < n && (tag[k].isSpace() || tag[k] == QLatin1Char('/')))
            ++k;
        const qsizetype nameStart = k;
        while (k < n && !tag[k].isSpace() && tag[k] != QLatin1Char('=') && tag[k] != QLatin1Char('/'))
            ++k;
        const QString attribute = tag.mid(nameStart, k - nameStart).toString().toLower();
        while (k < n && tag[k].isSpace())
            ++k;
        if (k >= n || tag[k] != QLatin1Char('=')) {
            if (k == nameStart) ++k;
            continue;
        }
        ++k;
        while (k < n && tag[k].isSpace())
            ++k;
        qsizetype valueStart = k;
        qsizetype valueEnd = k;
        if (k < n && (tag[k] == QLatin1Char('"') || tag[k] == QLatin1Char('\''))) {
            const QChar quote = tag[k];
            valueStart = k + 1;
            valueEnd = tag.indexOf(quote, valueStart);
            if (valueEnd < 0) valueEnd = n;
            k = valueEnd + 1;
        } else {
            while (k < n && !tag[k].isSpace())
                ++k;
            valueEnd = k;
        }
        const QStringView value = tag.mid(valueStart, valueEnd - valueStart);
        if ((attribute == QLatin1String("src") && is(name, "img")) ||
            attribute == QLatin1String("background") ||
            (attribute == QLatin1String("style") &&
             value.contains(QLatin1String("url("), Qt::CaseInsensitive)))
            addresses.insert(value.toString());
    }
}

// The position of the '>' that ends the tag starting at from (quoted values may hold '>'), or -1.
qsizetype tagEnd(QStringView html, qsizetype from) {
    QChar quote;
    for (qsizetype k = from; k < html.size(); ++k) {
        const QChar c = html[k];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return k;
        }
    }
    return -1;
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
            const qsizetype nameEnd = wordEnd(html, k + 1);
            const QString name = html.mid(k + 1, nameEnd - k - 1).toString().toLower();
            const qsizetype end = html.indexOf(QLatin1Char('>'), nameEnd);
            i = end < 0 ? n : end + 1;
            if (name.isEmpty()) continue;
            // Closes the innermost open element of that name and all it holds; none, nothing.
            const auto found = std::find(open.rbegin(), open.rend(), name);
            if (found != open.rend()) open.erase(std::prev(found.base()), open.end());
            continue;
        }

        // A start tag: an element, whatever its name.
        const qsizetype nameEnd = wordEnd(html, k);
        const QString name = html.mid(k, nameEnd - k).toString().toLower();
        const qsizetype end = tagEnd(html, nameEnd);
        ++shape.elements;
        picturesOf(name, html.mid(nameEnd, (end < 0 ? n : end) - nameEnd), pictures);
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

        const bool closedAtOnce = end > 0 && html[end - 1] == QLatin1Char('/');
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
