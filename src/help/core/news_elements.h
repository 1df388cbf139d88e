#pragma once
// What each element of a news page becomes in the rebuilt document (NewsDocument): the names the
// rebuild knows, and their roles. Every other element is transparent (its content stays).

namespace kestrolane {

// What an element of the server's page becomes.
enum class NewsRole {
    Transparent, // its content stays, the element does not (span, font, ...)
    Dropped,     // neither it nor its content (script, style, forms, frames, objects)
    Heading,
    Paragraph,
    Quote,   // its paragraphs indented (written as blockquote)
    Centred, // its paragraphs and headings centred
    Preformatted,
    Division, // ends the paragraph before and after it (div, section, ...)
    Break,
    Rule,
    List,
    Item,
    Table,
    Row,
    Cell,
    Link,
    Bold,
    Italic,
    Underline,
    Picture,
};

struct NewsElement {
    const char* name; // lower case, as libxml2 gives it; a literal, which outlives the parser's names
    NewsRole role;
};

// The element named name (lower case), or a transparent one.
const NewsElement& NewsElementOf(const char* name);

} // namespace kestrolane
