#pragma once
// The news page as the viewer is given it: a small document of our own, rebuilt from the server's
// page, never the server's markup itself.
//
// The page is read by libxml2's HTML parser (NewsHtmlReader: fed a few kilobytes at a time, so
// that its work is watched as it goes) and written again in a fixed vocabulary that Qt lays out in
// time linear in its size: headings, paragraphs, quotes (indented paragraphs), preformatted text
// (in a fixed-width font, its spaces and lines kept), horizontal rules, line breaks, bold, italic and
// underline, lists (at most kMaxListDepth levels; deeper items join the deepest list), links,
// pictures and simple tables (none inside another: a table met inside one gives its text to the
// cell it is in; at most kMaxColumns columns a row as Qt places the cells, a full row going on in a
// new one, spans clamped). Blocks never nest: a quote inside a quote is one quote, and the
// paragraphs and headings of a centred part (center) are each centred. Nothing else is written: no
// style sheets, style or class attributes, scripts, forms, frames or embedded objects (their
// content is dropped), and no attribute but a link's href, a picture's src, width and height, a
// cell's spans, a table's border and padding, each of a bounded value, and a centred block's align.
//
// Links go through the news link policy: one it would ignore is written as plain text. Links and
// pictures are written resolved against the page's address, as the viewer would resolve them;
// whether a picture is fetched stays the viewer's decision.
//
// A word longer than kMaxWordLength UTF-16 units is given a break opportunity (a zero-width space)
// where it would pass kMaxWordLength (before a surrogate pair that would straddle it, never inside
// one), so that Qt never lays out an unbreakable run.
//
// Bounds on what is written: kMaxCharacters characters of text, kMaxElements elements,
// kMaxPictures pictures and kMaxCells places in tables. Bounds on the parser's work: a tag may wait at
// most kMaxTagBytes bytes for its end and anything else kMaxWaitingBytes; at most kMaxParserEvents
// elements, end tags, text runs, comments and errors; elements nested at most kMaxParserDepth deep; and the
// attributes of each tag, squared, add up to at most kMaxAttributeWork (the parser compares each
// attribute with those before it). The page is cut where a bound is reached: what was written
// before stays, closed properly, and Cut() says why.
//
// Throws nothing; a page it cannot read gives an empty document.

#include <QString>
#include <QStringView>
#include <QUrl>

class QIODevice;

namespace kestrolane {

class NewsDocument {
public:
    // Characters of text written (spaces and break opportunities included).
    static constexpr int kMaxCharacters = 25000;
    // Elements written (every start tag: blocks, list items, cells, emphasis, links, pictures).
    static constexpr int kMaxElements = 2500;
    // Pictures written; the same as the pictures the viewer fetches for a page at most.
    static constexpr int kMaxPictures = 300;
    // Places in tables, over all tables: Qt lays a table out as a grid of its rows by its widest
    // row (spans included, and the places that spans of the rows above take in it), filling the
    // rest with empty cells. And the columns of one row. A row span is clamped where it would leave
    // a row below no place for a cell.
    static constexpr int kMaxCells = 300;
    static constexpr int kMaxColumns = 12;
    static constexpr int kMaxSpan = kMaxColumns;
    static constexpr int kMaxListDepth = 3;
    static constexpr int kMaxWordLength = 32;
    // A picture's width or height attribute, in pixels, is clamped to this.
    static constexpr int kMaxPictureSide = 2048;
    // A link's or a picture's address longer than this (as written) is dropped.
    static constexpr int kMaxAddressLength = 2048;

    // The parser's work.
    static constexpr int kChunkBytes = 4096;
    static constexpr int kMaxTagBytes = 8192;
    static constexpr int kMaxWaitingBytes = 256 * 1024;
    static constexpr int kMaxParserEvents = 30000;
    static constexpr int kMaxParserDepth = 128;
    static constexpr qint64 kMaxAttributeWork = 4000000;

    enum class Cut {
        None,          // read to its end
        Characters,    // kMaxCharacters
        Elements,      // kMaxElements
        Pictures,      // kMaxPictures
        Cells,         // kMaxCells
        TagLength,     // a tag longer than kMaxTagBytes
        Waiting,       // text, a comment or a script longer than kMaxWaitingBytes
        ParserEvents,  // kMaxParserEvents
        ParserDepth,   // kMaxParserDepth
        AttributeWork, // kMaxAttributeWork
    };

    // What was written. blocks: the most text blocks Qt makes of the document (one for each
    // paragraph, heading, list item and place in a table's grid, two around each table, one after
    // each list, and the first). cells: the cells written.
    struct Counts {
        int elements = 0;
        int characters = 0;
        int pictures = 0;
        int links = 0;
        int tables = 0;
        int cells = 0;
        int blocks = 1;
        int longestWord = 0;
        int deepestList = 0;
    };

    // page: the server's page as text; base: its address (links and pictures are resolved
    // against it); newsAddress: the news start page (the link policy's news area).
    static NewsDocument Rebuild(QStringView page, const QUrl& base, const QUrl& newsAddress);
    // The same for the page's bytes, read from body to its end a piece at a time: decoded as
    // NewsContent decodes a page served as contentType (the Content-Type header's value) and
    // rebuilt up to the first cut; what follows the cut is decoded only to be judged (IsText).
    // Neither the bytes nor the text are held whole.
    static NewsDocument Read(QIODevice& body, const QUrl& base, const QUrl& newsAddress,
                             const QString& contentType = {});

    // The rebuilt document, as HTML of the vocabulary above.
    const QString& Html() const { return html_; }
    const Counts& Written() const { return counts_; }
    Cut CutShort() const { return cut_; }
    // Some text (not only blanks) or a picture was written.
    bool HasContent() const { return counts_.pictures > 0 || visible_; }
    // The page's text holds no NUL character (binary data is no page, see NewsContent).
    bool IsText() const { return text_; }

private:
    friend class NewsDocumentWriter;
    QString html_;
    Counts counts_;
    Cut cut_ = Cut::None;
    bool visible_ = false;
    bool text_ = true;
};

} // namespace kestrolane
