#pragma once
// What the news page takes as a page before it is rebuilt (NewsDocument): the server declares it
// HTML (text/html or application/xhtml+xml) and it holds no NUL byte (binary data is no page).
// Anything else shows as news that is not available.

#include <QByteArray>
#include <QString>

namespace kestrolane::NewsContent {

// Pictures the viewer fetches for one page at most (and the most a rebuilt page holds).
inline constexpr int kMaxPictures = 300;

// The media type of a Content-Type header value (parameters and letter case aside) is HTML.
bool IsHtmlType(const QString& contentType);

// The page may be rebuilt: an HTML type and no NUL byte.
bool Acceptable(const QString& contentType, const QByteArray& body);

} // namespace kestrolane::NewsContent
