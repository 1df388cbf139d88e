// Globals' ParseKey: an element's value by plain text search. The value is answered raw (no
// entity decoded, no blank trimmed): callers that want the decoded value apply XMLClean once.

#include "model/tag_search.h"

#include "model/error_reporting.h"
#include "model/text_functions.h"

namespace kestrolane::Globals {

namespace Err = ErrorReportingProperties;

QString ParseKey(const QString& key, const QString& text, qint64 n) {
    return Err::GuardOr(QString(), "Global-ParseKey", [&] {
        const QString open = "<" + key + ">";
        const QString close = "</" + key + ">";
        qint64 searchStart = 1;
        qint64 openAt = 0, closeAt = 0;
        for (qint64 pass = 0; pass < n; ++pass) {
            openAt = Text::InStr(searchStart, text, open);
            if (openAt == 0) return QString();
            closeAt = Text::InStr(openAt, text, close);
            if (closeAt == 0) return QString(); // an element that is never closed holds nothing
            searchStart = closeAt;
        }
        if (n < 1) return QString();
        const qint64 valueStart = openAt + open.size();
        return Text::Mid(text, valueStart, closeAt - valueStart);
    });
}

} // namespace kestrolane::Globals
