/*
 * Maps an element name given by the parser to what it becomes in the rebuilt document, using a
 * fixed table of names and roles searched in order. A name the table does not hold gets one shared
 * transparent entry, so its content stays and the element does not. Matching is exact and
 * case-sensitive, so it relies on the parser giving lower-case names. Each entry returned lives
 * for the whole program, so a caller may keep it after the parser frees its own name strings.
 */
#include "help/core/news_elements.h"

#include <QByteArray>

namespace kestrolane {

namespace {

// libxml2 gives element names in lower case. These names outlive the parser's own, which are
// never kept.
constexpr NewsElement kElements[] = {
    {"script", NewsRole::Dropped},
    {"style", NewsRole::Dropped},
    {"head", NewsRole::Dropped},
    {"title", NewsRole::Dropped},
    {"template", NewsRole::Dropped},
    {"noscript", NewsRole::Dropped},
    {"iframe", NewsRole::Dropped},
    {"frame", NewsRole::Dropped},
    {"frameset", NewsRole::Dropped},
    {"noframes", NewsRole::Dropped},
    {"object", NewsRole::Dropped},
    {"embed", NewsRole::Dropped},
    {"applet", NewsRole::Dropped},
    {"form", NewsRole::Dropped},
    {"input", NewsRole::Dropped},
    {"select", NewsRole::Dropped},
    {"option", NewsRole::Dropped},
    {"textarea", NewsRole::Dropped},
    {"button", NewsRole::Dropped},
    {"svg", NewsRole::Dropped},
    {"math", NewsRole::Dropped},
    {"canvas", NewsRole::Dropped},
    {"video", NewsRole::Dropped},
    {"audio", NewsRole::Dropped},
    {"map", NewsRole::Dropped},
    {"datalist", NewsRole::Dropped},
    {"h1", NewsRole::Heading},
    {"h2", NewsRole::Heading},
    {"h3", NewsRole::Heading},
    {"h4", NewsRole::Heading},
    {"h5", NewsRole::Heading},
    {"h6", NewsRole::Heading},
    {"p", NewsRole::Paragraph},
    {"blockquote", NewsRole::Quote},
    {"address", NewsRole::Paragraph},
    {"center", NewsRole::Centred},
    {"dt", NewsRole::Paragraph},
    {"dd", NewsRole::Paragraph},
    {"caption", NewsRole::Paragraph},
    {"figcaption", NewsRole::Paragraph},
    {"summary", NewsRole::Paragraph},
    {"pre", NewsRole::Preformatted},
    {"listing", NewsRole::Preformatted},
    {"xmp", NewsRole::Preformatted},
    {"div", NewsRole::Division},
    {"section", NewsRole::Division},
    {"article", NewsRole::Division},
    {"header", NewsRole::Division},
    {"footer", NewsRole::Division},
    {"main", NewsRole::Division},
    {"nav", NewsRole::Division},
    {"aside", NewsRole::Division},
    {"figure", NewsRole::Division},
    {"details", NewsRole::Division},
    {"dl", NewsRole::Division},
    {"fieldset", NewsRole::Division},
    {"body", NewsRole::Division},
    {"br", NewsRole::Break},
    {"hr", NewsRole::Rule},
    {"ul", NewsRole::List},
    {"ol", NewsRole::List},
    {"menu", NewsRole::List},
    {"dir", NewsRole::List},
    {"li", NewsRole::Item},
    {"table", NewsRole::Table},
    {"tr", NewsRole::Row},
    {"td", NewsRole::Cell},
    {"th", NewsRole::Cell},
    {"a", NewsRole::Link},
    {"b", NewsRole::Bold},
    {"strong", NewsRole::Bold},
    {"i", NewsRole::Italic},
    {"em", NewsRole::Italic},
    {"cite", NewsRole::Italic},
    {"u", NewsRole::Underline},
    {"ins", NewsRole::Underline},
    {"img", NewsRole::Picture},
    {"var", NewsRole::Italic},
};

} // namespace

// Compares the name with each entry in turn, about eighty of them, on every call, so the cost of a
// lookup grows with the table's length.
const NewsElement& NewsElementOf(const char* name) {
    // Static, so the reference returned below stays valid after the call. Its empty name is not
    // one the parser gives, so callers should go by its role, not its name.
    static constexpr NewsElement transparent = {"", NewsRole::Transparent};
    // The first entry that matches wins; "strong" and "b", for example, both give Bold.
    for (const NewsElement& entry : kElements)
        if (qstrcmp(entry.name, name) == 0) return entry;
    // For example "span" or "font": the text inside is kept, the tag itself is not written.
    return transparent;
}

} // namespace kestrolane
