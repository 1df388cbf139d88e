#include "help/core/news_document.h"

#include "help/core/link_policy.h"
#include "help/core/news_content.h"
#include "help/core/news_elements.h"
#include "help/core/news_html_reader.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <algorithm>
#include <array>
#include <vector>

namespace kestrolane {

namespace {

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
class NewsDocumentWriter : public NewsHtmlReader::Events {
public:
    NewsDocumentWriter(NewsDocument& document, const QUrl& base, const QUrl& newsAddress)
        : doc_(document), base_(base), news_(newsAddress), reader_(*this) {}

    // Reads the next piece of the page; false once the document is cut.
    bool Read(QStringView text) { return reader_.Read(text); }
    // The page has ended: what is open is closed.
    void Finish();

    void Start(const char* name, const NewsAttributes& attributes) override;
    void End() override;
    void Text(QByteArrayView utf8) override;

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
        bool quote = false;
        bool centred = false;
        int bold = 0;
        int italic = 0;
        int underline = 0;
        bool link = false;
        QString linkBefore;
    };

    void text(QStringView text);
    // Stops the parser: the document ends here.
    void stop(NewsDocument::Cut why) { reader_.Stop(why); }
    bool stopped() const { return reader_.Stopped(); }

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
    // Opens a block of tag (p, hN or pre), as the quotes and centred parts it is in write it.
    bool openBlock(QLatin1StringView tag);
    // A horizontal rule: a block of its own between blocks, a line break elsewhere.
    void rule();
    void breakBlock();
    void startList(Open& open, bool ordered);
    void startItem(Open& open);
    void startTable(Open& open, const NewsAttributes& attributes);
    void startRow(Open& open);
    void startCell(Open& open, bool header, const NewsAttributes& attributes);
    void lineBreak();
    void picture(const NewsAttributes& attributes);
    void setLink(Open& open, const char* href);
    // The address a link is written with, or empty for one written as plain text.
    QString linkTarget(const QString& href) const;
    // address resolved against the page, escaped for an attribute; empty when it is none or too long.
    QString resolved(const char* address) const;
    QString resolved(const QString& address) const;

    NewsDocument& doc_;
    QUrl base_;
    QUrl news_;
    NewsHtmlReader reader_;

    std::vector<Open> source_;
    int dropping_ = 0; // elements open inside a dropped one
    int flattenedTables_ = 0;
    int preformatted_ = 0;
    int quoted_ = 0;
    int centred_ = 0;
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
        bool written = true; // a table or list is written with its first cell or item
        QString attributes;
    };
    std::vector<Container> boxes_;
    // The table open as Qt places its cells: a cell goes to the right of the places that cells
    // of the rows above span into, so a row may be wider than its own cells. Its rows written, its
    // widest row (columns), the row below its lowest span, where the open row's next cell goes
    // before those places are passed, and the cell each column last took (Qt passes a spanned
    // place by the columns of the cell that took it).
    struct Grid {
        struct Span {
            int row = 0;
            int rows = 0;
            int columns = 0;
        };
        int rows = 0;
        int columns = 0;
        int rowEnd = 0;
        int next = 0;
        std::array<Span, NewsDocument::kMaxColumns> taken{};
        // Where a cell of row that would go at column goes.
        int place(int row, int column) const;
        // Takes the places of a cell.
        void take(int row, int column, int rows, int columns);
        // The rows a cell at (row, column) may span: fewer than asked where a row below would be
        // left no place for a cell (Qt would place it past the last column).
        int rowsWithRoom(int row, int column, int rows, int columns) const;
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

void NewsDocumentWriter::Finish() {
    reader_.Finish();
    closeRuns();
    closeTo(0);
    doc_.cut_ = reader_.Cut();
}

void NewsDocumentWriter::Text(QByteArrayView utf8) {
    if (dropping_ == 0) text(QString::fromUtf8(utf8));
}

void NewsDocumentWriter::Start(const char* name, const NewsAttributes& attributes) {
    Open open;
    open.depth = boxes_.size();
    const NewsElement& element = NewsElementOf(name);
    const NewsRole role = dropping_ > 0 ? NewsRole::Dropped : element.role;
    switch (role) {
    case NewsRole::Transparent:
        break;
    case NewsRole::Dropped:
        open.dropped = true;
        ++dropping_;
        break;
    case NewsRole::Heading:
        startBlock(open, QLatin1StringView(element.name));
        break;
    case NewsRole::Paragraph:
        startBlock(open, QLatin1StringView("p"));
        break;
    case NewsRole::Quote:
        open.quote = true;
        ++quoted_;
        open.division = true;
        breakBlock();
        break;
    case NewsRole::Centred:
        open.centred = true;
        ++centred_;
        open.division = true;
        breakBlock();
        break;
    case NewsRole::Preformatted:
        startBlock(open, QLatin1StringView("pre"));
        open.preformatted = true;
        ++preformatted_;
        break;
    case NewsRole::Division:
        open.division = true;
        breakBlock();
        break;
    case NewsRole::Break:
        lineBreak();
        break;
    case NewsRole::Rule:
        rule();
        break;
    case NewsRole::List:
        startList(open, qstrcmp(name, "ol") == 0);
        break;
    case NewsRole::Item:
        startItem(open);
        break;
    case NewsRole::Table:
        startTable(open, attributes);
        break;
    case NewsRole::Row:
        startRow(open);
        break;
    case NewsRole::Cell:
        startCell(open, qstrcmp(name, "th") == 0, attributes);
        break;
    case NewsRole::Link:
        setLink(open, attributes.Value("href"));
        break;
    case NewsRole::Bold:
        open.bold = 1;
        ++bold_;
        break;
    case NewsRole::Italic:
        open.italic = 1;
        ++italic_;
        break;
    case NewsRole::Underline:
        open.underline = 1;
        ++underline_;
        break;
    case NewsRole::Picture:
        picture(attributes);
        break;
    }
    source_.push_back(std::move(open));
}

void NewsDocumentWriter::End() {
    if (source_.empty()) return;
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
    if (open.quote) --quoted_;
    if (open.centred) --centred_;
    if (open.opened && boxes_.size() > open.depth) {
        closeRuns();
        pendingBreak_ = false;
        closeTo(open.depth);
        hasContent_ = true;
    }
    if (open.division) breakBlock();
}

bool NewsDocumentWriter::writeTag(QLatin1StringView tag, const QString& attributes) {
    if (stopped()) return false;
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
    boxes_.push_back({box, tag, false, attributes});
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
    boxes_.push_back({box, tag, true, {}});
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
    if (stopped()) return false;
    if (boxes_.empty()) {
        if (!openBlock(QLatin1StringView("p"))) return false;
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
    return !stopped();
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
    if (!openBlock(tag)) return;
    open.opened = true;
}

bool NewsDocumentWriter::openBlock(QLatin1StringView tag) {
    if (quoted_ > 0 && tag == QLatin1StringView("p")) tag = QLatin1StringView("blockquote");
    return openBox(Box::Block, tag, centred_ > 0 ? QStringLiteral(" align=\"center\"") : QString());
}

void NewsDocumentWriter::rule() {
    closeRuns();
    if (!boxes_.empty() && boxes_.back().box == Box::Block) pop();
    if (!boxes_.empty()) {
        pendingBreak_ = true;
        return;
    }
    // Qt gives the rule a block of its own.
    if (writeTag(QLatin1StringView("hr"))) ++doc_.counts_.blocks;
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

void NewsDocumentWriter::startTable(Open& open, const NewsAttributes& attributes) {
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
    const int border = number(attributes.Value("border"), 0, 1, 0);
    const int padding = number(attributes.Value("cellpadding"), 0, 8, 1);
    const int spacing = number(attributes.Value("cellspacing"), 0, 8, 2);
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

int NewsDocumentWriter::Grid::place(int row, int column) const {
    while (column < NewsDocument::kMaxColumns) {
        const Span& span = taken[std::size_t(column)];
        if (span.row + span.rows <= row) break;
        column += span.columns;
    }
    return column;
}

void NewsDocumentWriter::Grid::take(int row, int column, int rows, int columns) {
    for (int i = column; i < column + columns; ++i)
        taken[std::size_t(i)] = {row, rows, columns};
}

int NewsDocumentWriter::Grid::rowsWithRoom(int row, int column, int rows, int columns) const {
    Grid trial = *this;
    trial.take(row, column, rows, columns);
    for (int below = 1; below < rows; ++below)
        if (trial.place(row + below, 0) >= NewsDocument::kMaxColumns) return below;
    return rows;
}

int NewsDocumentWriter::grid(int rows, int columns, int rowEnd) {
    return std::max(rows, rowEnd) * columns;
}

void NewsDocumentWriter::startCell(Open& open, bool header, const NewsAttributes& attributes) {
    closeRuns();
    if (flattenedTables_ > 0 || !inside(Box::Table)) {
        pendingSpace_ = true;
        return;
    }
    // The row it goes in: the open one, unless it is full (as Qt places the cell), else a new one.
    std::size_t row = boxes_.size();
    while (boxes_[row - 1].box != Box::Row && boxes_[row - 1].box != Box::Table)
        --row;
    bool newRow = boxes_[row - 1].box == Box::Table;
    int column = newRow ? 0 : table_.place(table_.rows - 1, table_.next);
    if (!newRow && column >= NewsDocument::kMaxColumns) {
        --row;
        newRow = true;
    }
    const int at = newRow ? table_.rows : table_.rows - 1;
    if (newRow) column = table_.place(at, 0);
    // Spans leave every row below a place (rowsWithRoom), so this holds; were it not to, the cell
    // would widen the grid past its bound.
    if (column >= NewsDocument::kMaxColumns) return stop(NewsDocument::Cut::Cells);
    const int columns = number(attributes.Value("colspan"), 1,
                               std::min(NewsDocument::kMaxColumns - column, NewsDocument::kMaxSpan), 1);
    const int rows = table_.rowsWithRoom(
        at, column, number(attributes.Value("rowspan"), 1, NewsDocument::kMaxSpan, 1), columns);
    // Qt lays the table out as a grid, filling each row to the widest with empty cells: the grid
    // is what is bounded.
    const int tableRows = table_.rows + (newRow ? 1 : 0);
    const int tableColumns = std::max(table_.columns, column + columns);
    const int rowEnd = std::max(table_.rowEnd, at + rows);
    if (gridsDone_ + grid(tableRows, tableColumns, rowEnd) > NewsDocument::kMaxCells)
        return stop(NewsDocument::Cut::Cells);
    closeTo(row);
    if (newRow) {
        if (!openBox(Box::Row, QLatin1StringView("tr"))) return;
    }
    table_.rows = tableRows;
    table_.columns = tableColumns;
    table_.rowEnd = rowEnd;
    table_.next = column + columns;
    table_.take(at, column, rows, columns);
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

void NewsDocumentWriter::picture(const NewsAttributes& attributes) {
    const QString source = resolved(attributes.Value("src"));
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
    const int width = number(attributes.Value("width"), 1, NewsDocument::kMaxPictureSide, 0);
    const int height = number(attributes.Value("height"), 1, NewsDocument::kMaxPictureSide, 0);
    if (width > 0) written += QStringLiteral(" width=\"%1\"").arg(width);
    if (height > 0) written += QStringLiteral(" height=\"%1\"").arg(height);
    if (!writeTag(QLatin1StringView("img"), written)) return;
    ++doc_.counts_.pictures;
    hasContent_ = true;
    word_ = 0;
}

void NewsDocumentWriter::text(QStringView text) {
    if (stopped()) return;
    QString& out = doc_.html_;
    NewsDocument::Counts& counts = doc_.counts_;
    bool ready = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c == u'\n' && preformatted_ > 0 && (ready || hasContent_)) {
            lineBreak();
            if (stopped()) return;
            ready = false; // the runs were closed around the break
            continue;
        }
        // Preformatted text keeps its spaces and tabs: its columns line up in the fixed-width font.
        const bool kept = preformatted_ > 0 && (c == u' ' || c == u'\t');
        if (isBlank(c) && !kept) {
            pendingSpace_ = true;
            continue;
        }
        // Characters with a meaning of their own in Qt's document (object, line and paragraph
        // separators) and controls are blanks here.
        if (!kept && (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 || c == 0xfffc ||
                      c == 0xfeff || c == 0x200b)) {
            pendingSpace_ = true;
            continue;
        }
        if (!ready && !readyForContent()) return;
        const bool space = pendingSpace_ && hasContent_;
        // A long word gets a break opportunity, never between the halves of a surrogate pair:
        // before a pair that would pass the bound.
        const int word = space ? 0 : word_;
        const bool breakBefore = !kept && !QChar::isLowSurrogate(c) &&
                                 word + (QChar::isHighSurrogate(c) ? 2 : 1) > NewsDocument::kMaxWordLength;
        const int needed = 1 + (space ? 1 : 0) + (breakBefore ? 1 : 0);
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
            if (stopped()) return;
            ready = true;
        }
        if (breakBefore) {
            out += QChar(0x200b);
            ++counts.characters;
            word_ = 0;
        }
        escapeInto(out, text.sliced(i, 1));
        ++counts.characters;
        hasContent_ = true;
        if (kept) {
            word_ = 0;
            continue;
        }
        ++word_;
        counts.longestWord = std::max(counts.longestWord, word_);
        hasContent_ = true;
        doc_.visible_ = true;
    }
}

NewsDocument NewsDocument::Rebuild(QStringView page, const QUrl& base, const QUrl& newsAddress) {
    NewsDocument document;
    document.text_ = !page.contains(QChar(u'\0'));
    NewsDocumentWriter writer(document, base, newsAddress);
    for (qsizetype at = 0, size = 0; at < page.size(); at += size) {
        size = std::min<qsizetype>(NewsDocument::kChunkBytes, page.size() - at);
        // A piece never ends between the halves of a surrogate pair.
        if (at + size < page.size() && page[at + size - 1].isHighSurrogate()) ++size;
        if (!writer.Read(page.sliced(at, size))) break;
    }
    writer.Finish();
    return document;
}

NewsDocument NewsDocument::Read(QIODevice& body, const QUrl& base, const QUrl& newsAddress,
                                const QString& contentType) {
    NewsDocument document;
    NewsContent::Text text(body, contentType);
    {
        NewsDocumentWriter writer(document, base, newsAddress);
        QStringView piece;
        while (text.IsText() && text.Next(piece) && writer.Read(piece)) {
        }
        writer.Finish();
    }
    text.Judge();
    document.text_ = text.IsText();
    return document;
}

} // namespace kestrolane
