// Globals' XML text: escaping one value into an element and decoding it back. "&amp;" is decoded
// last so that an escaped entity text ("&amp;lt;") comes back as the text the user typed.

#include "model/xml_text.h"

namespace kestrolane::Globals {

namespace {
// XML 1.0 cannot carry these: one of them would make the whole file unreadable.
bool Unstorable(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || c.isSurrogate() || u == 0xFFFE ||
           u == 0xFFFF;
}
} // namespace

QString XMLStorable(const QString& value) {
    QString v;
    v.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            v += c;
            v += value.at(++i);
        } else if (!Unstorable(c)) {
            v += c;
        }
    }
    return v;
}

QString XMLMakeNode(const QString& value, const QString& name) {
    // One buffer for the whole element: files of many values are made of many such calls.
    QString v;
    v.reserve(2 * name.size() + value.size() + 5);
    v += u'<';
    v += name;
    v += u'>';
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            v += c;
            v += value.at(++i);
            continue;
        }
        if (Unstorable(c)) continue;
        switch (u) {
        case u'&':
            v += QLatin1String("&amp;");
            break;
        case u'>':
            v += QLatin1String("&gt;");
            break;
        case u'<':
            v += QLatin1String("&lt;");
            break;
        case u'\'':
            v += QLatin1String("&apos;");
            break;
        case u'"':
            v += QLatin1String("&quot;");
            break;
        // A literal CR would be read back as LF by an XML parser.
        case u'\r':
            v += QLatin1String("&#13;");
            break;
        default:
            v += c;
        }
    }
    v += QLatin1String("</");
    v += name;
    v += u'>';
    return v;
}

QString XMLClean(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    t.replace(QStringLiteral("&#13;"), QStringLiteral("\r"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

} // namespace kestrolane::Globals
