#include "help/core/news_document.h"

#include "help/core/link_policy.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <algorithm>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <vector>

namespace kestrolane {

namespace {

// What an element of the server's page becomes.
enum class Role {
    Transparent, // its content stays, the element does not (span, font, ...)
    Dropped,     // neither it nor its content (script, style, forms, frames, objects)
    Heading,
    Paragraph,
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

struct Name {
    const char* name;
    Role role;
};

// libxml2 gives element names in lower case.
constexpr Name kRoles[] = {
    {"script", Role::Dropped},
    {"style", Role::Dropped},
    {"head", Role::Dropped},
    {"title", Role::Dropped},
    {"template", Role::Dropped},
    {"noscript", Role::Dropped},
    {"iframe", Role::Dropped},
    {"frame", Role::Dropped},
    {"frameset", Role::Dropped},
    {"noframes", Role::Dropped},
    {"object", Role::Dropped},
    {"embed", Role::Dropped},
    {"applet", Role::Dropped},
    {"form", Role::Dropped},
    {"input", Role::Dropped},
    {"select", Role::Dropped},
    {"option", Role::Dropped},
    {"textarea", Role::Dropped},
    {"button", Role::Dropped},
    {"svg", Role::Dropped},
    {"math", Role::Dropped},
    {"canvas", Role::Dropped},
    {"video", Role::Dropped},
    {"audio", Role::Dropped},
    {"map", Role::Dropped},
    {"datalist", Role::Dropped},
    {"h1", Role::Heading},
    {"h2", Role::Heading},
    {"h3", Role::Heading},
    {"h4", Role::Heading},
    {"h5", Role::Heading},
    {"h6", Role::Heading},
    {"p", Role::Paragraph},
    {"blockquote", Role::Paragraph},
    {"address", Role::Paragraph},
    {"center", Role::Paragraph},
    {"dt", Role::Paragraph},
    {"dd", Role::Paragraph},
    {"caption", Role::Paragraph},
    {"figcaption", Role::Paragraph},
    {"summary", Role::Paragraph},
    {"pre", Role::Preformatted},
    {"listing", Role::Preformatted},
    {"xmp", Role::Preformatted},
    {"div", Role::Division},
    {"section", Role::Division},
    {"article", Role::Division},
    {"header", Role::Division},
    {"footer", Role::Division},
    {"main", Role::Division},
    {"nav", Role::Division},
    {"aside", Role::Division},
    {"figure", Role::Division},
    {"details", Role::Division},
    {"dl", Role::Division},
    {"fieldset", Role::Division},
    {"body", Role::Division},
    {"br", Role::Break},
    {"hr", Role::Rule},
    {"ul", Role::List},
    {"ol", Role::List},
    {"menu", Role::List},
    {"dir", Role::List},
    {"li", Role::Item},
    {"table", Role::Table},
    {"tr", Role::Row},
    {"td", Role::Cell},
    {"th", Role::Cell},
    {"a", Role::Link},
    {"b", Role::Bold},
    {"strong", Role::Bold},
    {"i", Role::Italic},
    {"em", Role::Italic},
    {"cite", Role::Italic},
    {"u", Role::Underline},
    {"ins", Role::Underline},
    {"img", Role::Picture},
    {"var", Role::Italic},
};

Role roleOf(const char* name) {
    for (const Name& entry : kRoles)
        if (qstrcmp(entry.name, name) == 0) return entry.role;
    return Role::Transparent;
}

// The value of attribute key of a start tag's attributes (name, value, ..., null), or null.
const char* attribute(const xmlChar** attributes, const char* key) {
    if (!attributes) return nullptr;
    for (const xmlChar** at = attributes; at[0]; at += 2)
        if (qstrcmp(reinterpret_cast<const char*>(at[0]), key) == 0)
            return at[1] ? reinterpret_cast<const char*>(at[1]) : "";
    return nullptr;
}

// A whole number attribute clamped to [low, high]; fallback when it is none.
int number(const char* text, int low, int high, int fallback) {
    if (!text) return fallback;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    if (*text < '0' || *text > '9') return fallback;
    qint64 value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min<qint64>(value * 10 + (*text - '0'), high);
    return int(std::clamp<qint64>(value, low, high));
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

void escapeInto(QString& out, QStringView text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1StringView("&amp;");
            break;
        case u'<':
            out += QLatin1StringView("&lt;");
            break;
        case u'>':
            out += QLatin1StringView("&gt;");
            break;
        case u'"':
            out += QLatin1StringView("&quot;");
            break;
        default:
            out += c;
        }
    }
}

} // namespace

// Writes the document from the parser's events. The output is kept well formed by a stack of the
// containers it has open; inline styles are written as runs (closed and opened again around
// blocks), so they never nest deeper than link, bold, italic, underline.
class NewsDocumentWriter {
public:
    NewsDocumentWriter(NewsDocument& document, const QUrl& base, const QUrl& newsAddress)
        : doc_(document), base_(base), news_(newsAddress) {}

    void Parse(QStringView page);

private:
    enum class Box { Block, List, Item, Table, Row, Cell };
    // An element of the server's page still open, and what it changed.
    struct Open {
        std::size_t depth = 0; // containers open before it
        bool opened = false;   // it opened a container (closed again at its end)
        bool dropped = false;
        bool division = false;
        bool flattenedTable = false;
        bool preformatted = false;
        int bold = 0;
        int italic = 0;
        int underline = 0;
        bool link = false;
        QString linkBefore;
    };

    static void StartElement(void* self, const xmlChar* name, const xmlChar** attributes);
    static void EndElement(void* self, const xmlChar* name);
    static void Characters(void* self, const xmlChar* text, int length);
    static void Error(void* self, xmlErrorPtr error);
    static void Comment(void* self, const xmlChar* text);
    static void Instruction(void* self, const xmlChar* target, const xmlChar* data);

    void start(const char* name, const xmlChar** attributes);
    void end();
    void text(QStringView text);
    // Stops the parser: the document ends here.
    void stop(NewsDocument::Cut why);
    bool counted(); // one more parser event; false once over the bound

    // Writes a start tag (elements counted); false, and stops, past kMaxElements.
    bool writeTag(QLatin1StringView tag, const QString& attributes = {});
    void push(Box box, QLatin1StringView tag);
    // Writes the containers not yet written, then opens box (written at once); false, and
    // stops, past kMaxElements.
    bool openBox(Box box, QLatin1StringView tag, const QString& attributes = {});
    // A table or a list, written only once it has a cell or an item (Qt drops an empty one, and
    // what stood on either side of it then runs together).
    void deferBox(Box box, QLatin1StringView tag, const QString& attributes = {});
    bool materialize();
    void pop();
    void closeTo(std::size_t depth);
    void closeRuns();
    bool runsMatch() const;
    // Opens the runs in force where they differ from those open.
    void syncRuns();
    // Readies the innermost container for content (and closes runs that change); false where
    // content may not go (a table or a row outside its cells).
    bool readyForContent();
    bool inside(Box box) const;
    int listDepth() const;

    void startBlock(Open& open, QLatin1StringView tag);
    void breakBlock();
    void startList(Open& open, bool ordered);
    void startItem(Open& open);
    void startTable(Open& open, const xmlChar** attributes);
    void startRow(Open& open);
    void startCell(Open& open, bool header, const xmlChar** attributes);
    void lineBreak();
    void picture(const xmlChar** attributes);
    void setLink(Open& open, const char* href);
    // The address a link is written with, or empty for one written as plain text.
    QString linkTarget(const QString& href) const;
    // address resolved against the page, escaped for an attribute; empty when it is none or too long.
    QString resolved(const char* address) const;
    QString resolved(const QString& address) const;

    NewsDocument& doc_;
    QUrl base_;
    QUrl news_;
    xmlParserCtxtPtr parser_ = nullptr;
    bool stopped_ = false;
    int events_ = 0;
    qint64 attributeWork_ = 0;

    std::vector<Open> source_;
    int dropping_ = 0; // elements open inside a dropped one
    int flattenedTables_ = 0;
    int preformatted_ = 0;
    int bold_ = 0;
    int italic_ = 0;
    int underline_ = 0;
    QString link_; // the link in force, as the page gives it, or empty
    // The last link resolved: links are resolved only when text is written in them.
    QString resolvedFrom_;
    QString resolvedLink_;

    struct Container {
        Box box;
        QLatin1StringView tag;
        int columns = 0;     // a row's columns so far
        bool written = true; // a table or list is written with its first cell or item
        QString attributes;
    };
    std::vector<Container> boxes_;
    // The table open: its rows written, its widest row (columns) and the row below its lowest span.
    struct Grid {
        int rows = 0;
        int columns = 0;
        int rowEnd = 0;
    } table_;
    int gridsDone_ = 0; // places of the tables closed
    static int grid(int rows, int columns, int rowEnd);
    // The inline runs open in the output, outermost first: a link, b, i, u.
    QString runLink_;
    bool runLinkWritten_ = false; // an ignored link is no <a>
    bool runBold_ = false;
    bool runItalic_ = false;
    bool runUnderline_ = false;
    bool runsOpen_ = false;
    bool hasContent_ = false; // the innermost container holds something
    bool pendingSpace_ = false;
    bool pendingBreak_ = false;
    int word_ = 0; // characters of the word being written
};

void NewsDocumentWriter::Parse(QStringView page) {
    const QByteArray bytes = page.toUtf8();
    xmlInitParser();
    htmlSAXHandler handler{};
    handler.startElement = &StartElement;
    handler.endElement = &EndElement;
    handler.characters = &Characters;
    handler.cdataBlock = &Characters;
    handler.serror = &Error;
    // Comments and instructions are dropped, but they are work of the parser too.
    handler.comment = &Comment;
    handler.processingInstruction = &Instruction;
    handler.initialized = XML_SAX2_MAGIC;
    parser_ = htmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (!parser_) return;
    // The text is already decoded: a charset the page names is not applied again.
    htmlCtxtUseOptions(parser_, HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                    HTML_PARSE_COMPACT | HTML_PARSE_IGNORE_ENC);
    for (qsizetype at = 0; at < bytes.size() && !stopped_; at += NewsDocument::kChunkBytes) {
        const int size = int(std::min<qsizetype>(NewsDocument::kChunkBytes, bytes.size() - at));
        htmlParseChunk(parser_, bytes.constData() + at, size, 0);
        if (stopped_) break;
        // libxml2 2.9's push parser resumes its search for a tag's end where the last chunk ended,
        // but outside of the quotes it was inside then, and never finds it: searched anew.
        if (parser_->instate == XML_PARSER_START_TAG) parser_->checkIndex = 0;
        // What the parser holds back waits for the end of a token: a tag's attributes are
        // compared with each other once it is whole, so a tag is kept short.
        const qsizetype waiting = parser_->input ? parser_->input->end - parser_->input->cur : 0;
        if (parser_->instate == XML_PARSER_START_TAG && waiting > NewsDocument::kMaxTagBytes)
            stop(NewsDocument::Cut::TagLength);
        else if (waiting > NewsDocument::kMaxWaitingBytes)
            stop(NewsDocument::Cut::Waiting);
    }
    if (!stopped_) htmlParseChunk(parser_, nullptr, 0, 1);
    htmlFreeParserCtxt(parser_);
    parser_ = nullptr;
    closeRuns();
    closeTo(0);
}

void NewsDocumentWriter::StartElement(void* self, const xmlChar* name, const xmlChar** attributes) {
    static_cast<NewsDocumentWriter*>(self)->start(reinterpret_cast<const char*>(name), attributes);
}
void NewsDocumentWriter::EndElement(void* self, const xmlChar*) {
    static_cast<NewsDocumentWriter*>(self)->end();
}
void NewsDocumentWriter::Characters(void* self, const xmlChar* text, int length) {
    auto* writer = static_cast<NewsDocumentWriter*>(self);
    if (!writer->counted() || writer->dropping_ > 0) return;
    writer->text(QString::fromUtf8(reinterpret_cast<const char*>(text), length));
}
void NewsDocumentWriter::Error(void* self, xmlErrorPtr) {
    // A parser error costs work too (an unmatched end tag is looked for among the open elements).
    static_cast<NewsDocumentWriter*>(self)->counted();
}

void NewsDocumentWriter::Comment(void* self, const xmlChar*) {
    static_cast<NewsDocumentWriter*>(self)->counted();
}
void NewsDocumentWriter::Instruction(void* self, const xmlChar*, const xmlChar*) {
    static_cast<NewsDocumentWriter*>(self)->counted();
}

bool NewsDocumentWriter::counted() {
    if (stopped_) return false;
    if (++events_ > NewsDocument::kMaxParserEvents) {
        stop(NewsDocument::Cut::ParserEvents);
        return false;
    }
    return true;
}

void NewsDocumentWriter::stop(NewsDocument::Cut why) {
    if (stopped_) return;
    stopped_ = true;
    doc_.cut_ = why;
    if (parser_) xmlStopParser(parser_);
}

void NewsDocumentWriter::start(const char* name, const xmlChar** attributes) {
    if (!counted()) return;
    qint64 count = 0;
    for (const xmlChar** at = attributes; at && at[0]; at += 2)
        ++count;
    attributeWork_ += count * count;
    if (attributeWork_ > NewsDocument::kMaxAttributeWork) return stop(NewsDocument::Cut::AttributeWork);
    if (int(source_.size()) >= NewsDocument::kMaxParserDepth) return stop(NewsDocument::Cut::ParserDepth);

    Open open;
    open.depth = boxes_.size();
    const Role role = dropping_ > 0 ? Role::Dropped : roleOf(name);
    switch (role) {
    case Role::Transparent:
        break;
    case Role::Dropped:
        open.dropped = true;
        ++dropping_;
        break;
    case Role::Heading:
        startBlock(open, QLatin1StringView(name));
        break;
    case Role::Paragraph:
        startBlock(open, QLatin1StringView("p"));
        break;
    case Role::Preformatted:
        startBlock(open, QLatin1StringView("p"));
        open.preformatted = true;
        ++preformatted_;
        break;
    case Role::Division:
        open.division = true;
        breakBlock();
        break;
    case Role::Break:
        lineBreak();
        break;
    case Role::Rule:
        breakBlock();
        break;
    case Role::List:
        startList(open, qstrcmp(name, "ol") == 0);
        break;
    case Role::Item:
        startItem(open);
        break;
    case Role::Table:
        startTable(open, attributes);
        break;
    case Role::Row:
        startRow(open);
        break;
    case Role::Cell:
        startCell(open, qstrcmp(name, "th") == 0, attributes);
        break;
    case Role::Link:
        setLink(open, attribute(attributes, "href"));
        break;
    case Role::Bold:
        open.bold = 1;
        ++bold_;
        break;
    case Role::Italic:
        open.italic = 1;
        ++italic_;
        break;
    case Role::Underline:
        open.underline = 1;
        ++underline_;
        break;
    case Role::Picture:
        picture(attributes);
        break;
    }
    source_.push_back(std::move(open));
}

void NewsDocumentWriter::end() {
    if (!counted() || source_.empty()) return;
    Open open = std::move(source_.back());
    source_.pop_back();
    if (open.dropped) {
        --dropping_;
        return;
    }
    bold_ -= open.bold;
    italic_ -= open.italic;
    underline_ -= open.underline;
    if (open.link) link_ = open.linkBefore;
    if (open.flattenedTable) --flattenedTables_;
    if (open.preformatted) --preformatted_;
    if (open.opened && boxes_.size() > open.depth) {
        closeRuns();
        pendingBreak_ = false;
        closeTo(open.depth);
        hasContent_ = true;
    }
    if (open.division) breakBlock();
}

bool NewsDocumentWriter::writeTag(QLatin1StringView tag, const QString& attributes) {
    if (stopped_) return false;
    if (doc_.counts_.elements >= NewsDocument::kMaxElements) {
        stop(NewsDocument::Cut::Elements);
        return false;
    }
    ++doc_.counts_.elements;
    doc_.html_ += QLatin1Char('<') + tag + attributes + QLatin1Char('>');
    return true;
}

bool NewsDocumentWriter::openBox(Box box, QLatin1StringView tag, const QString& attributes) {
    if (!materialize() || !writeTag(tag, attributes)) return false;
    push(box, tag);
    return true;
}

void NewsDocumentWriter::deferBox(Box box, QLatin1StringView tag, const QString& attributes) {
    boxes_.push_back({box, tag, 0, false, attributes});
    if (box == Box::Table) table_ = {};
}

bool NewsDocumentWriter::materialize() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        Container& box = boxes_[i];
        if (box.written) continue;
        if (!writeTag(box.tag, box.attributes)) return false;
        box.written = true;
        hasContent_ = false;
        pendingSpace_ = false;
        pendingBreak_ = false;
        word_ = 0;
        if (box.box == Box::Table) ++doc_.counts_.tables;
        if (box.box == Box::List)
            doc_.counts_.deepestList =
                std::max(doc_.counts_.deepestList,
                         int(std::count_if(boxes_.begin(), boxes_.begin() + i + 1,
                                           [](const Container& c) { return c.box == Box::List; })));
    }
    return true;
}

void NewsDocumentWriter::push(Box box, QLatin1StringView tag) {
    boxes_.push_back({box, tag, 0, true, {}});
    hasContent_ = false;
    pendingSpace_ = false;
    pendingBreak_ = false;
    word_ = 0;
    if (box == Box::Block || box == Box::Item) ++doc_.counts_.blocks;
}

void NewsDocumentWriter::pop() {
    closeRuns();
    if (!boxes_.back().written) {
        // Nothing of it was written; what follows still goes on a line of its own.
        boxes_.pop_back();
        pendingBreak_ = true;
        return;
    }
    if (boxes_.back().box == Box::Table) {
        // A block for each place of its grid, and one before and after it.
        const int places = grid(table_.rows, table_.columns, table_.rowEnd);
        gridsDone_ += places;
        doc_.counts_.blocks += places + 2;
    }
    // What follows a list in the same item or cell is a block of its own.
    if (boxes_.back().box == Box::List) ++doc_.counts_.blocks;
    doc_.html_ += QLatin1String("</") + boxes_.back().tag + QLatin1Char('>');
    boxes_.pop_back();
    pendingSpace_ = false;
    word_ = 0;
}

void NewsDocumentWriter::closeTo(std::size_t depth) {
    while (boxes_.size() > depth)
        pop();
}

void NewsDocumentWriter::closeRuns() {
    if (!runsOpen_) return;
    if (runUnderline_) doc_.html_ += QLatin1String("</u>");
    if (runItalic_) doc_.html_ += QLatin1String("</i>");
    if (runBold_) doc_.html_ += QLatin1String("</b>");
    if (runLinkWritten_) doc_.html_ += QLatin1String("</a>");
    runsOpen_ = false;
    runLink_.clear();
    runLinkWritten_ = false;
    runBold_ = runItalic_ = runUnderline_ = false;
}

bool NewsDocumentWriter::runsMatch() const {
    return runsOpen_ && runLink_ == link_ && runBold_ == (bold_ > 0) && runItalic_ == (italic_ > 0) &&
           runUnderline_ == (underline_ > 0);
}

void NewsDocumentWriter::syncRuns() {
    const bool bold = bold_ > 0;
    const bool italic = italic_ > 0;
    const bool underline = underline_ > 0;
    if (runsMatch()) return;
    closeRuns();
    runsOpen_ = true;
    runLink_ = link_;
    if (!link_.isEmpty()) {
        if (resolvedFrom_ != link_) {
            resolvedFrom_ = link_;
            resolvedLink_ = linkTarget(link_);
        }
        if (!resolvedLink_.isEmpty()) {
            if (!writeTag(QLatin1StringView("a"),
                          QLatin1String(" href=\"") + resolvedLink_ + QLatin1Char('"')))
                return;
            runLinkWritten_ = true;
            ++doc_.counts_.links;
        }
    }
    if (bold && writeTag(QLatin1StringView("b"))) runBold_ = true;
    if (italic && writeTag(QLatin1StringView("i"))) runItalic_ = true;
    if (underline && writeTag(QLatin1StringView("u"))) runUnderline_ = true;
}

bool NewsDocumentWriter::inside(Box box) const {
    return std::any_of(boxes_.begin(), boxes_.end(), [box](const Container& c) { return c.box == box; });
}

int NewsDocumentWriter::listDepth() const {
    return int(
        std::count_if(boxes_.begin(), boxes_.end(), [](const Container& c) { return c.box == Box::List; }));
}

bool NewsDocumentWriter::readyForContent() {
    if (stopped_) return false;
    if (boxes_.empty()) {
        if (!openBox(Box::Block, QLatin1StringView("p"))) return false;
    } else if (boxes_.back().box == Box::List) {
        if (!openBox(Box::Item, QLatin1StringView("li"))) return false;
    } else if (boxes_.back().box == Box::Table || boxes_.back().box == Box::Row) {
        return false;
    }
    if (pendingBreak_ && hasContent_) {
        closeRuns();
        if (!writeTag(QLatin1StringView("br"))) return false;
        word_ = 0;
        pendingSpace_ = false;
    }
    pendingBreak_ = false;
    // Runs that change end before the blank that separates them from what follows.
    if (!runsMatch()) closeRuns();
    return !stopped_;
}

void NewsDocumentWriter::startBlock(Open& open, QLatin1StringView tag) {
    closeRuns();
    if (!boxes_.empty() && boxes_.back().box == Box::Block) pop();
    if (!boxes_.empty() && boxes_.back().box != Box::List) {
        // Inside a list item or a cell a paragraph is a line of its own, not a block.
        pendingBreak_ = true;
        open.division = true;
        return;
    }
    open.depth = boxes_.size();
    if (!openBox(Box::Block, tag)) return;
    open.opened = true;
}

void NewsDocumentWriter::breakBlock() {
    closeRuns();
    if (!boxes_.empty() && boxes_.back().box == Box::Block) {
        pop();
        hasContent_ = true;
    } else {
        pendingBreak_ = true;
    }
}

void NewsDocumentWriter::lineBreak() {
    if (!readyForContent()) return;
    closeRuns();
    if (writeTag(QLatin1StringView("br"))) hasContent_ = true;
    pendingSpace_ = false;
    word_ = 0;
}

void NewsDocumentWriter::startList(Open& open, bool ordered) {
    closeRuns();
    if (!boxes_.empty() && boxes_.back().box == Box::Block) pop();
    if (listDepth() >= NewsDocument::kMaxListDepth || inside(Box::Table) != inside(Box::Cell) ||
        (!boxes_.empty() && boxes_.back().box == Box::Row)) {
        pendingBreak_ = true;
        return;
    }
    const QLatin1StringView tag(ordered ? "ol" : "ul");
    open.depth = boxes_.size();
    deferBox(Box::List, tag);
    open.opened = true;
}

void NewsDocumentWriter::startItem(Open& open) {
    closeRuns();
    if (!boxes_.empty() && boxes_.back().box == Box::Block) pop();
    if (!boxes_.empty() && boxes_.back().box == Box::Item) pop();
    open.depth = boxes_.size();
    if (boxes_.empty() || boxes_.back().box != Box::List) {
        if (listDepth() >= NewsDocument::kMaxListDepth || !boxes_.empty()) {
            // An item outside any list, where a list may not start: a line of its own.
            pendingBreak_ = true;
            open.division = true;
            return;
        }
        deferBox(Box::List, QLatin1StringView("ul"));
    }
    if (!openBox(Box::Item, QLatin1StringView("li"))) return;
    open.opened = true;
}

void NewsDocumentWriter::startTable(Open& open, const xmlChar** attributes) {
    closeRuns();
    if (inside(Box::Table)) {
        // A table inside another: its text goes to the cell it is in.
        open.flattenedTable = true;
        ++flattenedTables_;
        pendingSpace_ = true;
        return;
    }
    if (!boxes_.empty() && boxes_.back().box == Box::Block) pop();
    if (!boxes_.empty() && boxes_.back().box == Box::List) {
        pendingBreak_ = true;
        return;
    }
    open.depth = boxes_.size();
    const int border = number(attribute(attributes, "border"), 0, 1, 0);
    const int padding = number(attribute(attributes, "cellpadding"), 0, 8, 1);
    const int spacing = number(attribute(attributes, "cellspacing"), 0, 8, 2);
    deferBox(Box::Table, QLatin1StringView("table"),
             QStringLiteral(" border=\"%1\" cellpadding=\"%2\" cellspacing=\"%3\"")
                 .arg(border)
                 .arg(padding)
                 .arg(spacing));
    open.opened = true;
}

void NewsDocumentWriter::startRow(Open&) {
    closeRuns();
    if (flattenedTables_ > 0 || !inside(Box::Table)) {
        pendingBreak_ = true;
        return;
    }
    // The row is written with its first cell: Qt fills a row of no cells with empty ones.
    while (boxes_.back().box != Box::Table)
        pop();
}

int NewsDocumentWriter::grid(int rows, int columns, int rowEnd) {
    return std::max(rows, rowEnd) * columns;
}

void NewsDocumentWriter::startCell(Open& open, bool header, const xmlChar** attributes) {
    closeRuns();
    if (flattenedTables_ > 0 || !inside(Box::Table)) {
        pendingSpace_ = true;
        return;
    }
    // The row it goes in: the open one, unless it is full, else a new one.
    std::size_t row = boxes_.size();
    while (boxes_[row - 1].box != Box::Row && boxes_[row - 1].box != Box::Table)
        --row;
    if (boxes_[row - 1].box == Box::Row && boxes_[row - 1].columns >= NewsDocument::kMaxColumns) --row;
    const bool newRow = boxes_[row - 1].box == Box::Table;
    const int used = newRow ? 0 : boxes_[row - 1].columns;
    const int columns = number(attribute(attributes, "colspan"), 1,
                               std::min(NewsDocument::kMaxColumns - used, NewsDocument::kMaxSpan), 1);
    const int rows = number(attribute(attributes, "rowspan"), 1, NewsDocument::kMaxSpan, 1);
    // Qt lays the table out as a grid, filling each row to the widest with empty cells: the grid
    // is what is bounded.
    const int tableRows = table_.rows + (newRow ? 1 : 0);
    const int tableColumns = std::max(table_.columns, used + columns);
    const int rowEnd = std::max(table_.rowEnd, tableRows - 1 + rows);
    if (gridsDone_ + grid(tableRows, tableColumns, rowEnd) > NewsDocument::kMaxCells)
        return stop(NewsDocument::Cut::Cells);
    closeTo(row);
    if (newRow) {
        if (!openBox(Box::Row, QLatin1StringView("tr"))) return;
    }
    table_ = {tableRows, tableColumns, rowEnd};
    boxes_.back().columns += columns;
    open.depth = boxes_.size();
    QString spans;
    if (columns > 1) spans += QStringLiteral(" colspan=\"%1\"").arg(columns);
    if (rows > 1) spans += QStringLiteral(" rowspan=\"%1\"").arg(rows);
    const QLatin1StringView tag(header ? "th" : "td");
    if (!openBox(Box::Cell, tag, spans)) return;
    ++doc_.counts_.cells;
    open.opened = true;
}

QString NewsDocumentWriter::resolved(const char* address) const {
    return address ? resolved(QString::fromUtf8(address)) : QString();
}

QString NewsDocumentWriter::resolved(const QString& address) const {
    const QString text = address.trimmed();
    if (text.isEmpty()) return {};
    const QUrl url = base_.resolved(QUrl(text));
    if (!url.isValid()) return {};
    const QString written = url.toString(QUrl::FullyEncoded);
    if (written.size() > NewsDocument::kMaxAddressLength) return {};
    QString escaped;
    escapeInto(escaped, written);
    return escaped;
}

void NewsDocumentWriter::setLink(Open& open, const char* href) {
    open.link = true;
    open.linkBefore = link_;
    link_ = href ? QString::fromUtf8(href).trimmed() : QString();
}

QString NewsDocumentWriter::linkTarget(const QString& href) const {
    const QString link = resolved(href);
    // A link the viewer would ignore is plain text.
    if (link.isEmpty() || NewsLinkPolicy(base_.resolved(QUrl(href)), news_) == LinkAction::Ignore) return {};
    return link;
}

void NewsDocumentWriter::picture(const xmlChar** attributes) {
    const QString source = resolved(attribute(attributes, "src"));
    if (source.isEmpty()) return;
    if (doc_.counts_.pictures >= NewsDocument::kMaxPictures) return stop(NewsDocument::Cut::Pictures);
    if (!readyForContent()) return;
    if (pendingSpace_ && hasContent_ && doc_.counts_.characters < NewsDocument::kMaxCharacters) {
        doc_.html_ += QLatin1Char(' ');
        ++doc_.counts_.characters;
        word_ = 0;
    }
    pendingSpace_ = false;
    syncRuns();
    QString written = QLatin1String(" src=\"") + source + QLatin1Char('"');
    const int width = number(attribute(attributes, "width"), 1, NewsDocument::kMaxPictureSide, 0);
    const int height = number(attribute(attributes, "height"), 1, NewsDocument::kMaxPictureSide, 0);
    if (width > 0) written += QStringLiteral(" width=\"%1\"").arg(width);
    if (height > 0) written += QStringLiteral(" height=\"%1\"").arg(height);
    if (!writeTag(QLatin1StringView("img"), written)) return;
    ++doc_.counts_.pictures;
    hasContent_ = true;
    word_ = 0;
}

void NewsDocumentWriter::text(QStringView text) {
    if (stopped_) return;
    QString& out = doc_.html_;
    NewsDocument::Counts& counts = doc_.counts_;
    bool ready = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c == u'\n' && preformatted_ > 0 && ready) {
            lineBreak();
            if (stopped_) return;
            ready = false; // the runs were closed around the break
            continue;
        }
        if (isBlank(c)) {
            pendingSpace_ = true;
            continue;
        }
        // Characters with a meaning of their own in Qt's document (object, line and paragraph
        // separators) and controls are blanks here.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 || c == 0xfffc || c == 0xfeff ||
            c == 0x200b) {
            pendingSpace_ = true;
            continue;
        }
        if (!ready && !readyForContent()) return;
        const bool space = pendingSpace_ && hasContent_;
        const int needed = 1 + (space ? 1 : 0) + (word_ >= NewsDocument::kMaxWordLength ? 1 : 0);
        if (counts.characters + needed > NewsDocument::kMaxCharacters)
            return stop(NewsDocument::Cut::Characters);
        if (space) {
            out += QLatin1Char(' ');
            ++counts.characters;
            word_ = 0;
        }
        pendingSpace_ = false;
        if (!ready) {
            syncRuns();
            if (stopped_) return;
            ready = true;
        }
        // A long word gets a break opportunity, never between the halves of a surrogate pair.
        if (word_ >= NewsDocument::kMaxWordLength && !QChar::isLowSurrogate(c)) {
            out += QChar(0x200b);
            ++counts.characters;
            word_ = 0;
        }
        escapeInto(out, text.sliced(i, 1));
        ++counts.characters;
        ++word_;
        counts.longestWord = std::max(counts.longestWord, word_);
        hasContent_ = true;
        doc_.visible_ = true;
    }
}

NewsDocument NewsDocument::Rebuild(QStringView page, const QUrl& base, const QUrl& newsAddress) {
    NewsDocument document;
    NewsDocumentWriter writer(document, base, newsAddress);
    writer.Parse(page);
    return document;
}

} // namespace kestrolane
