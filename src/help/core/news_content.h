#pragma once
// What the news page accepts as a page before the viewer lays it out. A page is shown only when
// the server declares it HTML (text/html or application/xhtml+xml), it holds no NUL byte (binary
// data laid out as text stalls the window for seconds) and its elements nest no deeper than
// kMaxNesting (the layout's cost grows steeply with the depth: thousands of nested elements block
// the window for minutes). Anything else shows as news that is not available.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kestrolane::NewsContent {

// Far deeper than any real page nests; deep enough hostile pages stall the layout.
inline constexpr int kMaxNesting = 128;

// The media type of a Content-Type header value (parameters and letter case aside) is HTML.
bool IsHtmlType(const QString& contentType);

// How deep the elements of html nest, counting each element that is opened and not yet closed;
// stops counting once the depth passes limit (the answer is then above limit). Void elements
// (img, br ...), elements closed at once ("<x/>"), elements whose end tag may be left out
// (p, li, td ...), comments and the text of script, style, title and textarea do not nest.
int NestingDepth(QStringView html, int limit = kMaxNesting);

// The page may be shown: an HTML type, no NUL byte, nesting within kMaxNesting.
bool Acceptable(const QString& contentType, const QByteArray& body, const QString& text);

} // namespace kestrolane::NewsContent
