#pragma once
// What the news page accepts as a page before the viewer lays it out. A page is shown only when
// the server declares it HTML (text/html or application/xhtml+xml), it holds no NUL byte (binary
// data laid out as text stalls the window for seconds), and what Qt's HTML parser builds of it
// stays small: at most kMaxElements elements, kMaxPictures pictures asked for, and elements nested
// no deeper than kMaxNesting (the layout's style matching grows with the square of the depth:
// thousands of nested elements block the window for minutes, and tens of thousands of flat ones
// or thousands of pictures for seconds). Anything else shows as news that is not available.
//
// The page is judged as Qt's parser reads it, not as a browser would: every '<' not followed by
// '!' or '/' starts an element, the text of script, style and title is read as elements too, and
// an element nests in the one before it unless Qt's own rules close it (see Shape). Where those
// rules are not certain the count errs deeper, never shallower.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kestrolane::NewsContent {

// Far deeper than any real page nests; deep enough hostile pages stall the layout.
inline constexpr int kMaxNesting = 128;
// Far more elements than a real news page has (a long one has a few thousand).
inline constexpr int kMaxElements = 10000;
// Pictures a page may ask for: elements img and elements with a background.
inline constexpr int kMaxPictures = 300;

// What Qt builds of a page: its elements (every start tag, and the table and row Qt adds around a
// cell that has none), the pictures it asks for, and how deep its elements nest.
struct Shape {
    int elements = 0;
    int pictures = 0;
    int depth = 0;
};

// The media type of a Content-Type header value (parameters and letter case aside) is HTML.
bool IsHtmlType(const QString& contentType);

// The shape of html as Qt's parser builds it. An element nests in the innermost one still open,
// except that: img, br, hr and meta and elements closed at once ("<x/>") hold nothing; an end tag
// closes its element and all it holds; a p or li directly in one of its own kind closes that one;
// a p closes the inline elements up to an open p and that p; a cell goes to the nearest open row
// (inside a table and row of its own when there is none), a row to the nearest open table or table
// section, a section or caption to the nearest table, dd to dt or dl, dt to dl. Comments and
// declarations ("<!...>") are no elements. Counting stops once depth passes depthLimit or elements
// pass elementLimit (the answer is then above that limit).
Shape PageShape(QStringView html, int depthLimit = kMaxNesting, int elementLimit = kMaxElements);

// How deep the elements of html nest (PageShape's depth), counted up to limit.
int NestingDepth(QStringView html, int limit = kMaxNesting);

// The shape is within kMaxElements, kMaxPictures and kMaxNesting.
bool WithinBounds(const Shape& shape);

// The page may be shown: an HTML type, no NUL byte, a shape within the bounds.
bool Acceptable(const QString& contentType, const QByteArray& body, const QString& text);

} // namespace kestrolane::NewsContent
