// The news page rebuilt as a document of our own: what each kind of element becomes, and that
// every bound holds and cuts the page where it is reached, with what was written well formed.

#include "../common/qt_built.h"
#include "help/core/news_document.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <vector>

using namespace kestrolane;
using namespace kestrolane::testing;

// Registering Cut as a metatype lets it be the type of a QTest column and be read back with QFETCH
// in bounds(); without it addColumn<NewsDocument::Cut> does not compile.
Q_DECLARE_METATYPE(kestrolane::NewsDocument::Cut)

namespace {

const QUrl kBase(QStringLiteral("http://news.example/directlinks/KLNews/index.html"));

// The same URL goes to both URL parameters, so every row of every test is rebuilt against one
// fixed base.
NewsDocument rebuilt(const QString& page) {
    return NewsDocument::Rebuild(page, kBase, kBase);
}

// The start and end tags of html match, and only the fixed vocabulary is written. Answers an
// explanation of the first fault, or empty.
QString vocabularyFault(const QString& html) {
    // Group 1 holds the slash of an end tag, group 2 the name, and group 3 the raw attribute text
    // up to the next '>'.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-z0-9]+)([^>]*)>"));
    // Only the elements the rebuilt document may contain; any other name written, even if it nests
    // well, is a fault.
    static const QStringList known = {
        QStringLiteral("p"),  QStringLiteral("h1"),  QStringLiteral("h2"),        QStringLiteral("h3"),
        QStringLiteral("h4"), QStringLiteral("h5"),  QStringLiteral("h6"),        QStringLiteral("ul"),
        QStringLiteral("ol"), QStringLiteral("li"),  QStringLiteral("table"),     QStringLiteral("tr"),
        QStringLiteral("td"), QStringLiteral("th"),  QStringLiteral("a"),         QStringLiteral("b"),
        QStringLiteral("i"),  QStringLiteral("u"),   QStringLiteral("img"),       QStringLiteral("br"),
        QStringLiteral("hr"), QStringLiteral("pre"), QStringLiteral("blockquote")};
    // Each attribute must be one space, an allowed name, '=' and a double-quoted value without
    // quotes or angle brackets, so an unquoted border=1 fails; zero attributes match, so a bare
    // <p> passes.
    static const QRegularExpression attributes(QStringLiteral(
        "^( (href|src|width|height|colspan|rowspan|border|cellpadding|cellspacing|align)=\"[^\"<>]*\")*$"));
    // The stack of start tags still open, innermost last.
    std::vector<QString> open;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        const QString name = m.captured(2);
        if (!known.contains(name)) return QStringLiteral("unknown element ") + name;
        if (!attributes.match(m.captured(3)).hasMatch()) return QStringLiteral("attributes ") + m.captured(3);
        // img, br and hr never take an end tag, so they are not put on the stack.
        if (name == QLatin1String("img") || name == QLatin1String("br") || name == QLatin1String("hr"))
            continue;
        if (m.captured(1).isEmpty()) {
            open.push_back(name);
        } else {
            // Nesting must be exact: in "<b><i></b></i>" the top of the stack is i when </b>
            // arrives, so the first fault is "unmatched </b>".
            if (open.empty() || open.back() != name) return QStringLiteral("unmatched </") + name + '>';
            open.pop_back();
        }
    }
    // Only the innermost of the elements left open is named.
    if (!open.empty()) return QStringLiteral("left open: ") + open.back();
    // Escaped text never holds a raw bracket, so any '<' or '>' outside a tag breaks the balance:
    // "<p>1 > 0</p>" has two '<' and three '>'.
    if (html.count(QLatin1Char('<')) != html.count(QLatin1Char('>'))) return QStringLiteral("a stray < or >");
    return {};
}

QString repeated(const char* piece, int times) {
    return QString::fromLatin1(piece).repeated(times);
}

// A text document as the news viewer has it: it answers every picture (with the missing picture's
// sign at least), never nothing.
class ViewerDocument : public QTextDocument {
protected:
    // Every image resource answers a 16x16 transparent image, so each picture takes room in the
    // layout without files or network; any other resource answers an empty QByteArray.
    QVariant loadResource(int type, const QUrl&) override {
        if (type != QTextDocument::ImageResource) return QByteArray();
        QImage sign(16, 16, QImage::Format_ARGB32);
        sign.fill(Qt::transparent);
        return sign;
    }
};

// The document is laid out before it is counted, so what Qt builds while placing tables, cells and
// lines is what gets checked.
QtBuilt builtByQt(const QString& html) {
    ViewerDocument document;
    document.setHtml(html);
    document.setTextWidth(350); // the news viewer's width
    (void)document.size();
    return CountQtBuilt(document);
}

} // namespace

// Three data-driven tests: each _data slot fills rows, and its slot of the same name runs once per
// row with the values fetched.
class TestNewsDocument : public QObject {
    Q_OBJECT
private slots:
    // What each element of a page becomes (written as our own document).
    void vocabulary_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("written");
        // The directory of kBase, which relative links and pictures resolve into.
        const QString at = QStringLiteral("http://news.example/directlinks/KLNews/");
        // Head, title and style vanish; em is written as i; unclosed items are closed; the picture
        // is wrapped in a paragraph; and the table gains cellpadding 1 and cellspacing 2 beside
        // its border.
        QTest::newRow("an ordinary page")
            << "<html><head><title>T</title><style>p { color: red }</style></head><body>"
               "<h1>News</h1><p>First <b>bold</b> and <em>it</em>.</p><ul><li>one<li>two</ul>"
               "<p><a href=\"2024/item.html\">More</a></p><img src=\"logo.png\" width=\"20\" height=\"10\">"
               "<table border=\"1\"><tr><th>a</th><td>b</td></tr></table></body></html>"
            << "<h1>News</h1><p>First <b>bold</b> and <i>it</i>.</p><ul><li>one</li><li>two</li></ul><p><a href=\"" +
                   at + "2024/item.html\">More</a></p><p><img src=\"" + at +
                   "logo.png\" width=\"20\" height=\"10\"></p><table border=\"1\" cellpadding=\"1\" "
                   "cellspacing=\"2\"><tr><th>a</th><td>b</td></tr></table>";
        // The script's "x<y", the form's controls and text, the style and the iframe's text are
        // all gone; only a, b, e and g survive.
        QTest::newRow("scripts, styles and forms are dropped with their content")
            << "<p>a<script>x<y</script>b<form><input value=c>c<select><option>d</select></form>e"
               "<style>.q { }</style><iframe>f</iframe>g</p>"
            << "<p>ab</p><p>eg</p>"; // a form ends the paragraph it is in
        // span and font lose their attributes and their tags, but the text inside them stays.
        QTest::newRow("style, class and other attributes are dropped")
            << "<p style=\"color: red\" class=\"x\" onclick=\"y()\"><span style=\"font-size: 90px\">big</span>"
               "<font size=\"7\">ger</font></p>"
            << "<p>bigger</p>";
        // javascript: and file: links and a name-only anchor keep just their text; the mailto link
        // stays as written, with nothing resolved.
        QTest::newRow("a link the policy ignores is text")
            << "<p><a href=\"javascript:alert(1)\">x</a> <a href=\"file:///etc/passwd\">y</a> "
               "<a href=\"mailto:a@b.example\">m</a> <a name=\"n\">z</a></p>"
            << "<p>x y <a href=\"mailto:a@b.example\">m</a> z</p>";
        // A and B become two links to the same address; the bold run closes inside the first, and
        // the blank sits outside both.
        QTest::newRow("runs around a link end before the blank")
            << "<a href=\"x.html\"><b>A</b> B</a>"
            << "<p><a href=\"" + at + "x.html\"><b>A</b></a> <a href=\"" + at + "x.html\">B</a></p>";
        // Items of the fourth and fifth levels become further items of the third-level ordered
        // list.
        QTest::newRow("lists deeper than three levels join the deepest")
            << "<ul><li>1<ul><li>2<ol><li>3<ul><li>4<ul><li>5</ul></ul></ol></ul></ul>"
            << "<ul><li>1<ul><li>2<ol><li>3</li><li>4</li><li>5</li></ol></li></ul></li></ul>";
        // Each stray item gets a list of its own.
        QTest::newRow("an item outside a list") << "<li>a<li>b"
                                                << "<ul><li>a</li></ul><ul><li>b</li></ul>";
        QTest::newRow("a paragraph in a list item is a line") << "<ul><li><p>a</p><p>b</p></ul>"
                                                              << "<ul><li>a<br>b</li></ul>";
        // The inner table starts a new line in the outer cell, and its cells' texts are joined by
        // a blank: "a<br>b c".
        QTest::newRow("a table inside a table gives its text to the cell")
            << "<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table></td><td>d</td></tr></table>"
            << "<table border=\"0\" cellpadding=\"1\" cellspacing=\"2\"><tr><td>a<br>b c</td><td>d</td></tr></table>";
        // colspan 1000000 and the second row's rowspan 99 become 12; the first cell loses its row
        // span entirely so the row below has room; border 9 becomes 1 and cellpadding 100 becomes
        // 8.
        QTest::newRow("spans are clamped, a row span to leave room in the rows below")
            << "<table border=9 cellpadding=100><tr><td colspan=\"1000000\" rowspan=\"99\">x</td></tr>"
               "<tr><td rowspan=99>y</td></tr></table>"
            << "<table border=\"1\" cellpadding=\"8\" cellspacing=\"2\"><tr><td colspan=\"12\">x</td></tr>"
               "<tr><td rowspan=\"12\">y</td></tr></table>";
        // The row span of a holds the first column of the second row, so c's 11 columns fill
        // columns 2 to 12 and d, with no room left, starts a third row.
        QTest::newRow("a row is full where Qt places its cells right of the spans above")
            << "<table><tr><td rowspan=2>a<td colspan=11>b<tr><td colspan=11>c<td>d</table>"
            << "<table border=\"0\" cellpadding=\"1\" cellspacing=\"2\"><tr><td rowspan=\"2\">a</td>"
               "<td colspan=\"11\">b</td></tr><tr><td colspan=\"11\">c</td></tr><tr><td>d</td></tr></table>";
        // 11 columns for a and 1 for b make 12, so c starts a new row.
        QTest::newRow("a full row goes on in a new one")
            << "<table><tr><td colspan=11>a<td>b<td>c</table>"
            << "<table border=\"0\" cellpadding=\"1\" cellspacing=\"2\"><tr><td colspan=\"11\">a</td><td>b</td></tr>"
               "<tr><td>c</td></tr></table>";
        // Cells with no tr are gathered into a single row.
        QTest::newRow("cells outside a row share one")
            << "<table><td>a<td>b</table>"
            << "<table border=\"0\" cellpadding=\"1\" cellspacing=\"2\"><tr><td>a</td><td>b</td></tr></table>";
        // 70 letters become pieces of 32, 32 and 6 joined by U+200B zero-width spaces, where the
        // layout may break the line.
        QTest::newRow("a long word gets break opportunities")
            << "<p>" + repeated("a", 70) + " b</p>"
            << "<p>" + repeated("a", 32) + QChar(0x200b) + repeated("a", 32) + QChar(0x200b) +
                   repeated("a", 6) + " b</p>";
        // U+1D400 lies outside the BMP, so each copy is one character stored as two UTF-16 code
        // units.
        const QString astral = QStringLiteral("\U0001D400"); // two UTF-16 units
        // a plus 15 pairs is 31 units; a 16th pair would reach 33, past 32, so the break goes
        // before it, leaving 5 pairs (10 units) after it.
        QTest::newRow("a long word breaks before a surrogate pair, never inside")
            << "<p>a" + astral.repeated(20) + "</p>"
            << "<p>a" + astral.repeated(15) + QChar(0x200b) + astral.repeated(5) + "</p>";
        // width 99999 becomes 2048, the non-numeric height is dropped, and the pictures with an
        // empty or missing src are dropped whole.
        QTest::newRow("pictures resolved, their sizes clamped, empty ones dropped")
            << "<img src=\"../x.png\" width=\"99999\" height=\"abc\"><img src=\"\"><img>"
            << "<p><img src=\"http://news.example/directlinks/x.png\" width=\"2048\"></p>";
        // &nbsp; and &#233; are written as the characters U+00A0 and é; only <, >, & and " are
        // escaped again.
        QTest::newRow("entities decoded and written escaped")
            << QString::fromUtf8("<p>&lt;b&gt; &amp; &quot;q&quot; &nbsp;x&#233;</p>")
            << QString::fromUtf8("<p>&lt;b&gt; &amp; &quot;q&quot; \u00a0x\u00e9</p>");
        // Paragraph and line separators, the object replacement character and a zero-width space
        // in the page become plain blanks, so only the rebuilt document's own break opportunities
        // remain.
        QTest::newRow("separators and controls are blanks")
            << QStringLiteral("<p>a\u2029b\u2028c\ufffcd\u200be</p>") << "<p>a b c d e</p>";
        // Inside pre, newlines become br and spaces and tabs stay; outside it, runs of blanks
        // collapse to one.
        QTest::newRow("preformatted lines and spaces are kept")
            << "<pre>a\nb  c\td\n\n  e</pre><p>f  g</p>"
            << "<pre>a<br>b  c\td<br><br>  e</pre><p>f g</p>";
        // div becomes p; the rule ends the paragraph holding "b<br>c" and d starts a new one.
        QTest::newRow("divisions, breaks and rules") << "<div>a</div><div>b<br>c<hr>d</div>"
                                                     << "<p>a</p><p>b<br>c</p><hr><p>d</p>";
        // Each paragraph or loose text in a quote gets its own blockquote, a nested quote is
        // flattened, pre leaves the quote, and center becomes align="center" on each block.
        QTest::newRow("quotes and centred parts are kept, without nesting")
            << "<blockquote><p>q1</p><p>q2</p>r<blockquote>s</blockquote><pre>t</pre></blockquote>"
               "<center><h2>u</h2>v<blockquote>w</blockquote></center><p>x</p>"
            << "<blockquote>q1</blockquote><blockquote>q2</blockquote><blockquote>r</blockquote>"
               "<blockquote>s</blockquote><pre>t</pre><h2 align=\"center\">u</h2><p align=\"center\">v</p>"
               "<blockquote align=\"center\">w</blockquote><p>x</p>";
        // Inside an item or a cell a rule is a line break; at the top level two rules stay two.
        QTest::newRow("a rule in a list item or a cell is a line")
            << "<ul><li>a<hr>b</ul><table><tr><td>c<hr>d</table><hr><hr>"
            << "<ul><li>a<br>b</li></ul><table border=\"0\" cellpadding=\"1\" cellspacing=\"2\"><tr><td>c<br>d"
               "</td></tr></table><hr><hr>";
        // The empty table and list vanish, and the empty table inside the item only leaves the
        // line break between b and c.
        QTest::newRow("an empty table or list is not written")
            << "<p>a</p><table><tr></tr></table><ul></ul><ul><li>b<table></table>c</ul>"
            << "<p>a</p><ul><li>b<br>c</li></ul>";
        QTest::newRow("headings") << "<h2>a <i>b</i></h2><h6>c</h6>"
                                  << "<h2>a <i>b</i></h2><h6>c</h6>";
        // The page arrives as a QString already, so the named iso-8859-1 is not used to decode é a
        // second time.
        QTest::newRow("a charset the page names is not applied again")
            << QString::fromUtf8("<meta charset=\"iso-8859-1\"><p>caf\u00e9</p>")
            << QString::fromUtf8("<p>caf\u00e9</p>");
    }
    // Each row must give exactly the expected html, pass the vocabulary check and not be cut.
    void vocabulary() {
        QFETCH(QString, page);
        QFETCH(QString, written);
        const NewsDocument document = rebuilt(page);
        QCOMPARE(document.Html(), written);
        QCOMPARE(vocabularyFault(document.Html()), QString());
        QCOMPARE(document.CutShort(), NewsDocument::Cut::None);
    }

    // Each bound cuts the page where it is reached; what was written is well formed, within every
    // bound, and keeps the text before the cut.
    void bounds_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<NewsDocument::Cut>("cut");
        QTest::addColumn<QString>("ending"); // how the document ends, or empty for any ending
        // Every page is prefixed with a heading, so bounds() can check that text before the cut is
        // kept.
        const auto cut = [](const char* name, const QString& page, NewsDocument::Cut why,
                            const QString& ending = {}) {
            QTest::newRow(name) << QStringLiteral("<h1>Start</h1>") + page << why << ending;
        };
        // 20000 words of five characters, 100000 in all, in a paragraph never closed.
        cut("text", "<p>" + repeated("word ", 20000), NewsDocument::Cut::Characters);
        cut("elements", repeated("<p>x</p>", 5000), NewsDocument::Cut::Elements);
        cut("emphasis elements", repeated("<b>x</b><i>y</i>", 3000), NewsDocument::Cut::Elements);
        QString pictures;
        for (int i = 0; i < 400; ++i)
            pictures += QStringLiteral("<img src=\"p%1.png\">").arg(i);
        cut("pictures", pictures, NewsDocument::Cut::Pictures);
        // 100 rows of five cells, 500 cells in all.
        cut("cells", "<table>" + repeated("<tr><td>a<td>b<td>c<td>d<td>e", 100) + "</table>",
            NewsDocument::Cut::Cells);
        QString attributes;
        for (int i = 0; i < 3000; ++i)
            attributes += QStringLiteral(" a%1").arg(i);
        cut("a long tag", "<p" + attributes + ">x</p>", NewsDocument::Cut::TagLength);
        // The quoted value never closes, so the tag runs to the end of the page.
        cut("a tag left open", "<p title=\"" + repeated("x", 20000), NewsDocument::Cut::TagLength);
        QString manyAttributes;
        // 300 tags of 150 attributes each, 45000 attributes in all.
        for (int t = 0; t < 300; ++t) {
            manyAttributes += QStringLiteral("<span");
            for (int i = 0; i < 150; ++i)
                manyAttributes += QStringLiteral(" a%1").arg(i);
            manyAttributes += QStringLiteral(">x</span>");
        }
        cut("tags of many attributes", manyAttributes, NewsDocument::Cut::AttributeWork);
        cut("one word of 400 KB", "<p>" + repeated("a", 400000), NewsDocument::Cut::Waiting);
        cut("a style sheet of 3 MB", "<style>" + repeated(".c { color: red }\n", 170000),
            NewsDocument::Cut::Waiting);
        cut("a comment left open", "<!--" + repeated("x", 300000), NewsDocument::Cut::Waiting);
        // q is not in the vocabulary, so these elements are read by the parser but never written.
        cut("elements of no kind", repeated("<q></q>", 20000), NewsDocument::Cut::ParserEvents);
        cut("comments and instructions", repeated("<!-- x --><?x y?>", 40000),
            NewsDocument::Cut::ParserEvents);
        cut("end tags of nothing", "<p>x" + repeated("</z>", 40000), NewsDocument::Cut::ParserEvents);
        cut("deep elements", repeated("<div>", 5000) + "x", NewsDocument::Cut::ParserDepth);
        cut("deep inline elements", repeated("<b><i><u><em>", 1000) + "x", NewsDocument::Cut::ParserDepth);
        // 24 tables nested and never closed; no bound is expected to cut them, since inner tables
        // give their text to the cell.
        cut("nested tables", repeated("<table><tr><td>a</td><td>", 24), NewsDocument::Cut::None);
        // Cut inside a heading: its end tag is written after the parser is gone.
        cut("text in a heading", "<h2>" + repeated("word ", 20000), NewsDocument::Cut::Characters, "</h2>");
        cut("elements in a heading", "<h3>" + repeated("<b>x</b><i>y</i>", 3000), NewsDocument::Cut::Elements,
            "</h3>");
        cut("pictures in a heading", "<h4>" + pictures, NewsDocument::Cut::Pictures, "</h4>");
        cut("parser events in a heading", "<h5>x" + repeated("<q></q>", 20000),
            NewsDocument::Cut::ParserEvents, "</h5>");
        cut("a tag left open in a heading", "<h6>x<b title=\"" + repeated("x", 20000),
            NewsDocument::Cut::TagLength, "</h6>");
        // A heading left open is closed at the end of the page, with no cut.
        cut("a heading at the page's end", "<h1>x", NewsDocument::Cut::None, "</h1>");
    }
    // Qt's own document of a rebuilt page, laid out at the viewer's width, holds no more tables,
    // blocks or pictures than were counted, and no longer word: pages made to pass what is counted,
    // and every page among the seeds of the link policies' fuzzer.
    void qtBuildsNoMoreThanWasCounted_data() {
        QTest::addColumn<QString>("page");
        // Each row starts a cell spanning 12 rows, so the spans of all rows overlap.
        QTest::newRow("30 tables of 12 rows of overlapping row spans")
            << ("<table>" + repeated("<tr><td rowspan=12>x", 12) + "</table>").repeated(30);
        QTest::newRow("14 rows of cells 12 wide and 12 high")
            << "<table>" + repeated("<tr><td colspan=12 rowspan=12>x", 14) + "</table>";
        QTest::newRow("spans of every size, mixed")
            << "<table>" +
                   repeated("<tr><td rowspan=3>a<td colspan=5 rowspan=2>b<td rowspan=12>c<td colspan=4>d",
                            20) +
                   "</table>";
        // Each man, woman and girl sequence is six UTF-16 units with its joiners, and 40 of them
        // make one word with no blanks.
        QTest::newRow("emoji joined by ZWJ")
            << "<p>a" + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(40) + "</p>";
        // Each repeat is one letter and 32 code units of surrogate pairs, 33 units with no blank
        // anywhere.
        QTest::newRow("a letter and 16 astral characters, again and again")
            << "<p>" + ("a" + QStringLiteral("\U0001D400").repeated(16)).repeated(40) + "</p>";
        QTest::newRow("quotes, rules, preformatted and centred parts")
            << "<blockquote><p>q</p><hr><pre>a\nb</pre></blockquote><hr><center><h1>c</h1><hr>d</center>" +
                   repeated("<hr>", 50);
        // KESTROLANE_SOURCE_DIR is given at build time, so the seeds are read from the source tree
        // wherever the test runs.
        const QDir seeds(QStringLiteral(KESTROLANE_SOURCE_DIR "/tests/fuzz/corpus/link_policy"));
        for (const QString& name : seeds.entryList(QDir::Files, QDir::Name)) {
            QFile file(seeds.filePath(name));
            // A seed that cannot be opened gives no row and no failure.
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray input = file.readAll();
            // The first byte picks the harness's kind of input, and only when it leaves remainder
            // 2 (a first byte of 5, say) is the rest, past that byte, read as a UTF-8 page.
            if (!input.isEmpty() && quint8(input[0]) % 3 == 2) // the harness's selector of pages
                QTest::newRow(qPrintable(QStringLiteral("seed ") + name)) << QString::fromUtf8(input.mid(1));
        }
    }
    void qtBuildsNoMoreThanWasCounted() {
        QFETCH(QString, page);
        const NewsDocument document = rebuilt(page);
        const NewsDocument::Counts& written = document.Written();
        QCOMPARE(vocabularyFault(document.Html()), QString());
        // The rebuilt counts must cover all that Qt built from the html; an empty answer means
        // nothing built went past them.
        QCOMPARE(QtBuiltPastWritten(written, builtByQt(document.Html())), QString());
    }

    void bounds() {
        QFETCH(QString, page);
        QFETCH(NewsDocument::Cut, cut);
        QFETCH(QString, ending);
        const NewsDocument document = rebuilt(page);
        // (MALLOC_PERTURB_ is set for this test: an end tag read from freed memory shows here.)
        if (!ending.isEmpty())
            QVERIFY2(document.Html().endsWith(ending), qPrintable(document.Html().right(20)));
        const NewsDocument::Counts& written = document.Written();
        // The bound reached first must be the one the row names; a row of None must not be cut at
        // all.
        QCOMPARE(document.CutShort(), cut);
        QVERIFY(document.Html().startsWith(QLatin1String("<h1>Start</h1>")));
        QCOMPARE(vocabularyFault(document.Html()), QString());
        // Each count of what was written stays within its bound, whichever bound cut the page.
        QVERIFY(written.characters <= NewsDocument::kMaxCharacters);
        QVERIFY(written.elements <= NewsDocument::kMaxElements);
        QVERIFY(written.pictures <= NewsDocument::kMaxPictures);
        QVERIFY(written.cells <= NewsDocument::kMaxCells);
        QVERIFY(written.longestWord <= NewsDocument::kMaxWordLength);
        QVERIFY(written.deepestList <= NewsDocument::kMaxListDepth);
        // More than one table is allowed only in a page that was cut.
        QVERIFY(written.tables <= 1 || cut != NewsDocument::Cut::None);
        // Every element written is counted, and nothing else is written as one.
        QCOMPARE(written.elements, int(document.Html().count(QRegularExpression(QStringLiteral("<[a-z]")))));
        // Every written picture has a src, so "<img " with its blank matches each one.
        QCOMPARE(written.pictures, int(document.Html().count(QLatin1String("<img "))));
        // Every written table carries border, cellpadding and cellspacing, so "<table " matches
        // each one.
        QCOMPARE(written.tables, int(document.Html().count(QLatin1String("<table "))));
        // What the bound is about reached it.
        switch (cut) {
        case NewsDocument::Cut::Characters:
            // The text reached its bound to within fewer than six characters.
            QVERIFY(written.characters > NewsDocument::kMaxCharacters - 6);
            break;
        case NewsDocument::Cut::Elements:
            QCOMPARE(written.elements, NewsDocument::kMaxElements);
            break;
        case NewsDocument::Cut::Pictures:
            QCOMPARE(written.pictures, NewsDocument::kMaxPictures);
            break;
        case NewsDocument::Cut::Cells:
            QCOMPARE(written.cells, NewsDocument::kMaxCells);
            break;
        // The other cuts have no written count that must equal a limit.
        default:
            break;
        }
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs each private slot with
// every row of its data.
QTEST_MAIN(TestNewsDocument)
#include "test_news_document.moc"
