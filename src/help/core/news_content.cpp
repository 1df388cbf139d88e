#include "help/core/news_content.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>
#include <vector>

namespace kestrolane::NewsContent {

namespace {
// Elements that never hold content.
constexpr std::array<QLatin1StringView, 16> kVoid = {
    QLatin1StringView("area"),   QLatin1StringView("base"),  QLatin1StringView("basefont"),
    QLatin1StringView("br"),     QLatin1StringView("col"),   QLatin1StringView("embed"),
    QLatin1StringView("hr"),     QLatin1StringView("img"),   QLatin1StringView("input"),
    QLatin1StringView("link"),   QLatin1StringView("meta"),  QLatin1StringView("param"),
    QLatin1StringView("source"), QLatin1StringView("track"), QLatin1StringView("wbr"),
    QLatin1StringView("keygen")};
// Elements whose end tag a page may leave out: the next one of their kind closes them.
constexpr std::array<QLatin1StringView, 16> kOptionalEnd = {
    QLatin1StringView("p"),        QLatin1StringView("li"),     QLatin1StringView("dt"),
    QLatin1StringView("dd"),       QLatin1StringView("tr"),     QLatin1StringView("td"),
    QLatin1StringView("th"),       QLatin1StringView("option"), QLatin1StringView("optgroup"),
    QLatin1StringView("thead"),    QLatin1StringView("tbody"),  QLatin1StringView("tfoot"),
    QLatin1StringView("colgroup"), QLatin1StringView("rb"),     QLatin1StringView("rt"),
    QLatin1StringView("rp")};
// Elements whose content is text up to their end tag.
constexpr std::array<QLatin1StringView, 4> kRawText = {QLatin1StringView("script"),
                                                       QLatin1StringView("style"), QLatin1StringView("title"),
                                                       QLatin1StringView("textarea")};

template <std::size_t N> bool among(const std::array<QLatin1StringView, N>& names, const QString& name) {
    return std::any_of(names.begin(), names.end(), [&](QLatin1StringView n) { return n == name; });
}

bool nameCharacter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(':') ||
           c == QLatin1Char('-') || c == QLatin1Char('_');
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

int NestingDepth(QStringView html, int limit) {
    std::vector<QString> open;
    int deepest = 0;
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        if (html[i] != QLatin1Char('<')) {
            ++i;
            continue;
        }
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0) break;
            i = end + 3;
            continue;
        }
        if (i + 1 < n && (html[i + 1] == QLatin1Char('!') || html[i + 1] == QLatin1Char('?'))) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i + 2);
            if (end < 0) break;
            i = end + 1;
            continue;
        }
        const bool closing = i + 1 < n && html[i + 1] == QLatin1Char('/');
        qsizetype j = i + 1 + (closing ? 1 : 0);
        const qsizetype nameStart = j;
        while (j < n && nameCharacter(html[j]))
            ++j;
        if (j == nameStart) {
            ++i; // a '<' in the text
            continue;
        }
        const QString name = html.mid(nameStart, j - nameStart).toString().toLower();
        const qsizetype end = tagEnd(html, j);
        if (end < 0) break;
        const bool closedAtOnce = html[end - 1] == QLatin1Char('/');
        i = end + 1;
        if (closing) {
            const auto found = std::find(open.rbegin(), open.rend(), name);
            if (found != open.rend()) open.erase(std::prev(found.base()), open.end());
            continue;
        }
        if (closedAtOnce || among(kVoid, name) || among(kOptionalEnd, name)) continue;
        if (among(kRawText, name)) {
            const qsizetype close = html.indexOf(QString(QLatin1String("</") + name), i, Qt::CaseInsensitive);
            if (close < 0) break;
            i = close;
            continue;
        }
        open.push_back(name);
        deepest = std::max(deepest, int(open.size()));
        if (deepest > limit) return deepest;
    }
    return deepest;
}

bool Acceptable(const QString& contentType, const QByteArray& body, const QString& text) {
    return IsHtmlType(contentType) && !body.contains('\0') && NestingDepth(text) <= kMaxNesting;
}

} // namespace kestrolane::NewsContent
