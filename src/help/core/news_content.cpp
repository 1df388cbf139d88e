#include "help/core/news_content.h"

namespace kestrolane::NewsContent {

bool IsHtmlType(const QString& contentType) {
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml");
}

bool Acceptable(const QString& contentType, const QByteArray& body) {
    return IsHtmlType(contentType) && !body.contains('\0');
}

} // namespace kestrolane::NewsContent
