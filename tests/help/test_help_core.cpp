// The help index reader, the help folder's page lookup and the two viewers' link policies, on
// small indexes written into a temporary folder.

#include "help/core/help_files.h"
#include "help/core/help_index.h"
#include "help/core/link_policy.h"
#include "help/core/news_content.h"
#include "model/error_reporting.h"
#include "model/globals.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrolane;
namespace ERP = kestrolane::ErrorReportingProperties;

namespace {
// Records the menus as text: "name|text" per entry, "[name|text" ... "]" around a group.
class Recording : public HelpMenuTarget {
public:
    // Keeps a reference to the caller's list, not a copy, so the list must outlive this target and
    // every sub-target that AddGroup makes from it.
    explicit Recording(QStringList& out) : out_(out) {}
    // An entry named "HM1" with the text "Getting Started" becomes the line "HM1|Getting Started";
    // an empty text still gives the separator, as in "HM|".
    void AddEntry(const QString& name, const QString& text) override {
        out_ << name + QLatin1Char('|') + text;
    }
    // The returned sub-target appends to the same list, so a group's entries land right after its
    // "[" line, and nesting shows only through the "[" and "]" markers, e.g. "[HMg|Fields",
    // "HMa|A", ..., "]".
    std::unique_ptr<HelpMenuTarget> AddGroup(const QString& name, const QString& text) override {
        out_ << QLatin1Char('[') + name + QLatin1Char('|') + text;
        return std::make_unique<Recording>(out_);
    }
    // The expectations place this marker after the group's last entry, also for a group with no
    // entries ("[HM|", "]").
    void EndGroup() override { out_ << QStringLiteral("]"); }

private:
    // Shared by every Recording made through AddGroup, so all lines of one read end up in a single
    // list in reading order.
    QStringList& out_;
};

// Creates any missing parent folders first, so names like "sub/inner.html" can be written; a
// failed open fails the test but returns only from this helper, and the caller goes on.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes, and so flushes, when it leaves scope at the end of this helper, before any
    // test reads the file.
    file.write(text);
}
} // namespace

// All tests share one QTemporaryDir for the whole case; init empties and recreates the help folder
// inside it before each test function.
class TestHelpCore : public QObject {
    Q_OBJECT
    QTemporaryDir temp;
    // The help folder inside the temporary directory; set by init and handed to
    // HelpFiles::SetFolder.
    QString folder;
    // One "module/spot" line per error report shown, filled by the hook init installs; most tests
    // require it to stay empty, and the failure test checks its exact content.
    QStringList reports;

    // Runs the index reader into a fresh Recording and returns its lines; when asked, it copies
    // out the last marker the reader set, which the tests show is 2 when the folder has no
    // help.xml and 3 after reading one.
    QStringList read(qint64* spotOut = nullptr) {
        QStringList out;
        Recording target(out);
        qint64 spot = 0;
        // Besides calling the target, the reader appends a row per item to Globals::HelpMenuFiles,
        // which the index test reads back.
        Globals::Setup_HelpMenuRead(target, spot);
        if (spotOut) *spotOut = spot;
        return out;
    }

private slots:
    // Runs before every test function, so each one starts with an empty help folder, an empty row
    // table and no recorded reports.
    void init() {
        QVERIFY(temp.isValid());
        folder = temp.path() + QStringLiteral("/Kestrolane_Help");
        // Removing the folder drops index and page files an earlier test wrote; otherwise
        // missingFolderOrFileAddsNothing would find an old help.xml.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        HelpFiles::SetFolder(folder);
        // The reader appends rows rather than replacing the table, and index compares the whole
        // table, so rows left by an earlier test would break it.
        Globals::HelpMenuFiles.clear();
        ERP::ResetForTests();
        reports.clear();
        // The hook records the module and spot of each report instead of showing it, e.g.
        // "Global-HelpMenuCreate/2".
        ERP::SetShowHook([this] {
            reports << ERP::ErrorReport_Module + QLatin1Char('/') + QString::number(ERP::ErrorReport_Spot);
        });
    }
    // Clears the folder setting at the end of the case, since the temporary directory it points
    // into is removed with the test object.
    void cleanupTestCase() { HelpFiles::SetFolder(QString()); }

    // Each row gives an index, the menu lines the Recording should hold, and the table rows as
    // "name=file"; names are "HM" followed by the id attribute.
    void index_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QStringList>("rows"); // "name=file"

        // The root element's name is not checked, and an item's children may come in either order,
        // as the second item shows.
        QTest::newRow("flat entries, any root name")
            << QByteArray("<?xml version=\"1.0\"?><Anything>"
                          "<HelpItem id=\"1\"><MenuText>Getting Started</MenuText>"
                          "<HelpFileName>start.html</HelpFileName></HelpItem>"
                          "<HelpItem "
                          "id=\"2\"><HelpFileName>b.html</HelpFileName><MenuText>Second</MenuText></HelpItem>"
                          "</Anything>")
            << QStringList{"HM1|Getting Started", "HM2|Second"}
            << QStringList{"HM1=start.html", "HM2=b.html"};
        // Groups nest and get no table row; the item "inner" inside item "a" is neither shown nor
        // listed, so an item nested in another item is not read.
        QTest::newRow("groups nest; entries inside items are not walked")
            << QByteArray(
                   "<help><HelpMenu id=\"g\" name=\"Fields\">"
                   "<HelpItem id=\"a\"><MenuText>A</MenuText><HelpFileName>a.html</HelpFileName>"
                   "<HelpItem id=\"inner\"><MenuText>No</MenuText></HelpItem></HelpItem>"
                   "<HelpMenu id=\"h\" name=\"Deeper\"><HelpItem id=\"b\"><MenuText>B</MenuText>"
                   "<HelpFileName>b.html</HelpFileName></HelpItem></HelpMenu>"
                   "</HelpMenu><HelpItem "
                   "id=\"c\"><MenuText>C</MenuText><HelpFileName>c.html</HelpFileName></HelpItem></help>")
            << QStringList{"[HMg|Fields", "HMa|A", "[HMh|Deeper", "HMb|B", "]", "]", "HMc|C"}
            << QStringList{"HMa=a.html", "HMb=b.html", "HMc=c.html"};
        // Element names match in any letter case; an item without a HelpFileName still gets a row
        // with an empty file ("HM2="); the unknown element "Other" is skipped together with the
        // item inside it, and the comment and loose text add nothing.
        QTest::newRow("letter case of element names; others skipped with their content")
            << QByteArray(
                   "<help><HELPITEM "
                   "id=\"1\"><menutext>One</menutext><HELPFILENAME>1.html</HELPFILENAME></HELPITEM>"
                   "<helpmenu id=\"G\" name=\"Grp\"><hElPiTeM "
                   "id=\"2\"><MenuText>Two</MenuText></hElPiTeM></helpmenu>"
                   "<Other><HelpItem id=\"x\"><MenuText>Hidden</MenuText></HelpItem></Other><!-- note -->text"
                   "</help>")
            << QStringList{"HM1|One", "[HMG|Grp", "HM2|Two", "]"} << QStringList{"HM1=1.html", "HM2="};
        // A missing or empty id gives the bare name "HM", an empty or self-closed MenuText an
        // empty text, and an empty HelpMenu a group with no entries and no row.
        QTest::newRow("empty names and missing parts")
            << QByteArray("<help><HelpItem><MenuText/></HelpItem><HelpItem id=\"\"><MenuText></MenuText>"
                          "<HelpFileName></HelpFileName></HelpItem><HelpMenu/></help>")
            << QStringList{"HM|", "HM|", "[HM|", "]"} << QStringList{"HM=", "HM="};
        // Entities are decoded in attributes and texts, blanks at both ends of a text stay, and a
        // MenuText wrapped in the unknown element <x> is still found inside its item.
        QTest::newRow("entities decoded in texts and attributes; blanks kept")
            << QByteArray("<help><HelpMenu id=\"&amp;1\" name=\"Pumps &amp; Charts\">"
                          "<HelpItem id=\"t\"><x><MenuText> Tom &amp; Jerry &lt;2&gt; </MenuText></x>"
                          "<HelpFileName>a&amp;b.html</HelpFileName></HelpItem></HelpMenu></help>")
            << QStringList{"[HM&1|Pumps & Charts", "HMt| Tom & Jerry <2> ", "]"}
            << QStringList{"HMt=a&b.html"};
        // A CDATA section is read as text, and an attribute on MenuText does not stop it being
        // read.
        QTest::newRow("character data and an element with attributes")
            << QByteArray("<help><HelpItem id=\"c\"><MenuText lang=\"en\"><![CDATA[A & B]]></MenuText>"
                          "<HelpFileName>c.html</HelpFileName></HelpItem></help>")
            << QStringList{"HMc|A & B"} << QStringList{"HMc=c.html"};
    }
    // Writes the row's index as help.xml, reads it, and checks the menu lines, the final marker,
    // the row table and that no report was shown.
    void index() {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, menus);
        QFETCH(QStringList, rows);
        write(folder + QStringLiteral("/help.xml"), xml);
        // Starting at -1 makes the comparison prove that the reader set the marker itself.
        qint64 spot = -1;
        QCOMPARE(read(&spot), menus);
        QCOMPARE(spot, qint64(3));
        QStringList got;
        // Each row holds the name at index 0 and the file at index 1, turned here into the
        // "name=file" form of the data rows.
        for (const auto& row : Globals::HelpMenuFiles)
            got << row[0] + QLatin1Char('=') + row[1];
        QCOMPARE(got, rows);
        QVERIFY(reports.isEmpty());
    }

    // An index nested far deeper than any menu used to exhaust the stack. Groups
    // beyond the deepest nesting are passed over with their content; the rest of the index stays.
    void deepNestingIsCut() {
        // 200000 levels lies far beyond Globals::kHelpMenuMaxDepth; the expectations are built
        // from that constant, not from a fixed count.
        const int levels = 200000;
        QByteArray xml = "<help>";
        for (int i = 0; i < levels; ++i)
            xml += "<HelpMenu id=\"" + QByteArray::number(i) + "\" name=\"g\">";
        // This innermost item has no HelpFileName; items without a file still get a row (see
        // "HM2=" above), so its absence from the table shows it was passed over.
        xml += "<HelpItem id=\"deep\"><MenuText>Deep</MenuText></HelpItem>";
        for (int i = 0; i < levels; ++i)
            xml += "</HelpMenu>";
        // An item after all the groups close checks that reading goes on at the top level once the
        // deep part is skipped.
        xml +=
            "<HelpItem id=\"after\"><MenuText>After</MenuText><HelpFileName>a.html</HelpFileName></HelpItem>";
        xml += "</help>";
        write(folder + QStringLiteral("/help.xml"), xml);
        const QStringList menus = read();
        QStringList expected;
        // Only the outermost kHelpMenuMaxDepth groups appear, numbered from 0 like the ids written
        // above, each closed in turn; a limit of 3 would give "[HM0|g", "[HM1|g", "[HM2|g", "]",
        // "]", "]", "HMafter|After".
        for (int i = 0; i < Globals::kHelpMenuMaxDepth; ++i)
            expected << QStringLiteral("[HM%1|g").arg(i);
        for (int i = 0; i < Globals::kHelpMenuMaxDepth; ++i)
            expected << QStringLiteral("]");
        expected << QStringLiteral("HMafter|After");
        QCOMPARE(menus, expected);
        // One row, for "after": the deep item added none.
        QCOMPARE(Globals::HelpMenuFiles.size(), size_t(1));
        QVERIFY(reports.isEmpty());
    }

    // With the folder present but no help.xml, the reader stops at marker 2 and neither calls the
    // target nor shows a report.
    void missingFolderOrFileAddsNothing() {
        // No index file in the folder.
        qint64 spot = -1;
        QVERIFY(read(&spot).isEmpty());
        QCOMPARE(spot, qint64(2));
        // No folder at all.
        HelpFiles::SetFolder(temp.path() + QStringLiteral("/nowhere"));
        QVERIFY(read().isEmpty());
        QVERIFY(Globals::HelpMenuFiles.empty());
        QVERIFY(reports.isEmpty());
    }

    // An item left open makes the document ill-formed: Setup_HelpMenuRead throws XmlException with
    // the marker at 3, and the target receives nothing, not even the item whose start tag came
    // before the error.
    void malformedIndexThrowsAtMarker3() {
        write(folder + QStringLiteral("/help.xml"), "<help><HelpItem id=\"1\"></help>");
        QStringList out;
        Recording target(out);
        qint64 spot = 0;
        QVERIFY_THROWS_EXCEPTION(XmlException, Globals::Setup_HelpMenuRead(target, spot));
        QCOMPARE(spot, qint64(3));
        QVERIFY(out.isEmpty());
    }

    void failureInOneLevelSkipsTheRestOfIt() {
        // A target that fails on the entry "HMbad": the rest of its group is skipped, the walk
        // goes on one level up.
        class Failing : public Recording {
        public:
            using Recording::Recording;
            // Recording's list reference is private, so Failing keeps its own pointer to hand to
            // each sub-target; it must be set before reading, because AddGroup dereferences it.
            QStringList* list = nullptr;
            void AddEntry(const QString& name, const QString& text) override {
                // The text "no room" is what the report's error message holds afterwards.
                if (name == QLatin1String("HMbad")) throw std::runtime_error("no room");
                Recording::AddEntry(name, text);
            }
            std::unique_ptr<HelpMenuTarget> AddGroup(const QString& name, const QString& text) override {
                Recording::AddGroup(name, text);
                // Each group gets a Failing too, sharing the same list through the pointer, so the
                // failure can also strike entries inside groups.
                auto sub = std::make_unique<Failing>(*list);
                sub->list = list;
                return sub;
            }
        };
        // The items carry no MenuText, so their lines end in "|"; "bad" is the second item of
        // group g.
        write(folder + QStringLiteral("/help.xml"), "<help><HelpMenu id=\"g\" name=\"G\"><HelpItem "
                                                    "id=\"a\"/><HelpItem id=\"bad\"/><HelpItem id=\"c\"/>"
                                                    "</HelpMenu><HelpItem id=\"d\"/></help>");
        QStringList out;
        Failing target(out);
        target.list = &out;
        qint64 spot = 0;
        Globals::Setup_HelpMenuRead(target, spot);
        // Trace: "[HMg|G" and "HMa|" are recorded, "HMbad" throws, "HMc" is skipped, the group
        // still gets its "]", and the top-level "HMd|" follows; the one report comes at spot 2.
        QCOMPARE(out, (QStringList{"[HMg|G", "HMa|", "]", "HMd|"}));
        QCOMPARE(reports, QStringList{"Global-HelpMenuCreate/2"});
        QCOMPARE(ERP::ErrorReport_ErrMess(), QStringLiteral("no room"));
    }

    // The lookup through the table's index answers what a walk of every row answers (the last
    // row whose name equals without regard to letter case), after every kind of change of the
    // table: rows appended by several openings, the table emptied and refilled, assigned anew.
    void entryLookupAnswersAsTheWalk_data() {
        // Each step is "open N", "clear" or "assign"; the lookup is checked after every step.
        QTest::addColumn<QString>("changes"); // steps separated by ";"
        QTest::newRow("one opening") << "open 1";
        QTest::newRow("four openings") << "open 1;open 2;open 3;open 4";
        QTest::newRow("emptied between openings") << "open 1;open 2;clear;open 3";
        QTest::newRow("emptied at the end") << "open 1;clear";
        QTest::newRow("assigned after openings") << "open 1;assign";
        QTest::newRow("openings after an assignment") << "assign;open 2;open 3";
    }
    void entryLookupAnswersAsTheWalk() {
        QFETCH(QString, changes);
        // Names that differ in letter case only, also beyond the first plane (Deseret letters),
        // an empty name, and the sharp s (no simple case folding).
        const QStringList names{QStringLiteral("HMStart"),      QStringLiteral("hmstart"),
                                QStringLiteral("HM"),           QStringLiteral("HM\U00010400"),
                                QStringLiteral("hm\U00010428"), QStringLiteral("HMStra\u00dfe"),
                                QStringLiteral("HMSTRASSE"),    QString()};
        // The reference answer scans every row and keeps the file of the last row whose name
        // matches without regard to letter case; empty when none matches.
        const auto walk = [](const QString& name) {
            QString file;
            for (const auto& row : Globals::HelpMenuFiles)
                if (row[0].compare(name, Qt::CaseInsensitive) == 0) file = row[1];
            return file;
        };
        for (const QString& step : changes.split(u';')) {
            if (step == "clear") {
                Globals::HelpMenuFiles.clear();
            } else if (step == "assign") {
                // Replaces the whole table with two rows, under names[1] ("hmstart") and names[4].
                Globals::HelpMenuFiles = {{names[1], "assigned-1.html"}, {names[4], "assigned-4.html"}};
            } else {
                // mid(5) drops "open ", and the stride N % 2 + 1 is 2 for odd N and 1 for even N:
                // "open 1" appends names 0, 2, 4 and 6 as page-1-0.html, page-1-2.html,
                // page-1-4.html and page-1-6.html, while "open 2" appends all eight.
                const QString opening = step.mid(5);
                for (qsizetype i = 0; i < names.size(); i += opening.toInt() % 2 + 1)
                    Globals::HelpMenuFiles.push_back(
                        {names[i], QStringLiteral("page-%1-%2.html").arg(opening).arg(i)});
            }
            // Besides every stored name, this asks a mixed-case spelling of "HMStart", a name
            // never stored, and "HM" with the small Deseret letter, which differs only in case
            // from names[3] and names[4].
            QStringList asked = names;
            asked << QStringLiteral("hMsTaRt") << QStringLiteral("Nowhere") << QStringLiteral("HM\U00010428");
            for (const QString& name : asked)
                QVERIFY2(Globals::HelpMenuFileFor(name) == walk(name), qPrintable(step + ": " + name));
        }
        // Unless the table ends emptied, names[0] always has a row, because each opening appends
        // index 0 and an assignment adds "hmstart"; this stops lookup and walk from agreeing only
        // by both answering empty.
        if (!changes.endsWith("clear")) QVERIFY(!Globals::HelpMenuFileFor(names[0]).isEmpty());
    }

    // "HM1" and "hm1" both match the first query, and the later row's new.html wins; a name in no
    // row answers an empty QString.
    void lastMatchingRowWins() {
        Globals::HelpMenuFiles = {{"HM1", "old.html"}, {"HM2", "two.html"}, {"hm1", "new.html"}};
        QCOMPARE(Globals::HelpMenuFileFor(QStringLiteral("HM1")), QStringLiteral("new.html"));
        QCOMPARE(Globals::HelpMenuFileFor(QStringLiteral("Hm2")), QStringLiteral("two.html"));
        QCOMPARE(Globals::HelpMenuFileFor(QStringLiteral("HM3")), QString());
    }

    // Outcomes compare as ints of HelpFiles::PageLookup::Outcome: Found; Missing for a well-formed
    // name with no file behind it; NotFormed for a name that leads out of the folder or is
    // absolute.
    void pageLookup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("outcome");
        using O = HelpFiles::PageLookup::Outcome;
        QTest::newRow("page") << "page.html" << int(O::Found);
        QTest::newRow("page in a subfolder") << "sub/inner.html" << int(O::Found);
        // "sub/../page.html" folds to "page.html", which stays inside the folder and so is found.
        QTest::newRow("folded path inside") << "sub/../page.html" << int(O::Found);
        QTest::newRow("missing page") << "none.html" << int(O::Missing);
        QTest::newRow("empty name is no page") << "" << int(O::Missing);
        QTest::newRow("a folder is no page") << "sub" << int(O::Missing);
        // NotFormed even though pageLookup writes secret.html beside the folder: a file outside
        // the folder is not looked at.
        QTest::newRow("climbs out") << "../secret.html" << int(O::NotFormed);
        QTest::newRow("absolute path") << "/etc/hostname" << int(O::NotFormed);
    }
    // Writes the same pages before every row; a found page must be an existing file whose path
    // starts with the help folder.
    void pageLookup() {
        QFETCH(QString, name);
        QFETCH(int, outcome);
        write(folder + QStringLiteral("/page.html"), "<p>page</p>");
        write(folder + QStringLiteral("/sub/inner.html"), "<p>inner</p>");
        write(temp.path() + QStringLiteral("/secret.html"), "<p>not help</p>");
        const HelpFiles::PageLookup page = HelpFiles::FindPage(name);
        QCOMPARE(int(page.outcome), outcome);
        if (page.outcome == HelpFiles::PageLookup::Outcome::Found) {
            QVERIFY(QFileInfo(page.path).isFile());
            QVERIFY(page.path.startsWith(folder));
        }
    }

    void helpLinks_data() {
        QTest::addColumn<QString>("address"); // "@" stands for the help folder, "^" for its parent
        QTest::addColumn<int>("action");
        QTest::newRow("page in the folder") << "file://@/page.html" << int(LinkAction::Load);
        QTest::newRow("scheme in capitals") << "FILE://@/page.html" << int(LinkAction::Load);
        QTest::newRow("anchor on a page") << "file://@/page.html#fields" << int(LinkAction::Load);
        // Ignored although the file exists in the temporary directory; only files inside the help
        // folder load.
        QTest::newRow("file outside the folder") << "file://^/secret.html" << int(LinkAction::Ignore);
        QTest::newRow("climbing out with ..") << "file://@/../secret.html" << int(LinkAction::Ignore);
        QTest::newRow("web page") << "http://www.vemrix.example/" << int(LinkAction::Browser);
        QTest::newRow("secure web page") << "https://www.vemrix.example/a" << int(LinkAction::Browser);
        QTest::newRow("mail") << "mailto:help@vemrix.example" << int(LinkAction::Browser);
        // The scheme decides, not text further on in the address.
        QTest::newRow("web page carrying file:// in its query")
            << "http://x.example/?u=file://@/page.html" << int(LinkAction::Browser);
        QTest::newRow("drive path") << "C:\\help\\page.html" << int(LinkAction::Ignore);
        QTest::newRow("other scheme") << "ftp://x.example/page.html" << int(LinkAction::Ignore);
        QTest::newRow("script") << "javascript:alert(1)" << int(LinkAction::Ignore);
        // A file URL with a host is ignored even though its path names a page.
        QTest::newRow("remote file host")
            << "file://server.example/share/page.html" << int(LinkAction::Ignore);
    }
    void helpLinks() {
        QFETCH(QString, address);
        QFETCH(int, action);
        // The markers are replaced after fetching, because the folder path is known only at run
        // time.
        address.replace(QLatin1Char('@'), folder).replace(QLatin1Char('^'), temp.path());
        QCOMPARE(int(HelpLinkPolicy(QUrl(address))), action);
    }

    // IsHtmlType looks at the media type before any parameters, without regard to letter case;
    // "text/html" inside a parameter does not count.
    void newsPageTypes_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("html");
        QTest::newRow("HTML") << "text/html" << true;
        QTest::newRow("HTML with a character set") << "Text/HTML; charset=UTF-8" << true;
        QTest::newRow("XHTML") << "application/xhtml+xml" << true;
        QTest::newRow("none") << "" << false;
        QTest::newRow("plain text") << "text/plain" << false;
        QTest::newRow("binary") << "application/octet-stream" << false;
        QTest::newRow("picture") << "image/png" << false;
        QTest::newRow("HTML as a parameter") << "text/plain; x=text/html" << false;
    }
    // For an ordinary page Acceptable agrees with IsHtmlType, and a page holding a NUL byte is
    // refused under every type, HTML ones included.
    void newsPageTypes() {
        QFETCH(QString, type);
        QFETCH(bool, html);
        QCOMPARE(NewsContent::IsHtmlType(type), html);
        const QByteArray page = "<p>news</p>";
        QCOMPARE(NewsContent::Acceptable(type, page), html);
        // The explicit length 12 keeps the NUL byte and the "</p>" after it; built from the
        // literal alone, the array would end at the NUL.
        QVERIFY(!NewsContent::Acceptable(type, QByteArray("<p>news\0</p>", 12)));
    }

    // A page's charset: a byte-order mark, then the Content-Type header's charset, then what the
    // page declares, then UTF-8; only under a label browsers know, others passed over.
    void newsPageCharsets_data() {
        QTest::addColumn<QString>("type"); // the Content-Type header's value
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("text"); // the page decoded
        // The byte E9 is é in Latin-1 but invalid alone in UTF-8, so the expected text shows which
        // charset was chosen: é for Latin-1, U+FFFD for UTF-8.
        const QByteArray cafe = "<p>caf\xe9</p>";
        const QString cafeText = QStringLiteral("<p>caf\u00e9</p>");
        // Eight bytes, each character followed by a zero byte; read little end first they give
        // "<p>é".
        const QByteArray utf16le("<\0p\0>\0\xe9\0", 8);
        QTest::newRow("header UTF-16LE, no mark")
            << "text/html; charset=utf-16le" << utf16le << QStringLiteral("<p>\u00e9");
        // The label "UTF-16" without a mark is read little end first, and the quotes and capitals
        // around it are accepted.
        QTest::newRow("header UTF-16 (little end first), quoted, in capitals")
            << "text/html;charset=\"UTF-16\"" << utf16le << QStringLiteral("<p>\u00e9");
        QTest::newRow("header Latin-1") << "text/html; charset=ISO-8859-1" << cafe << cafeText;
        // The label latin1 is decoded as windows-1252, where 0x80 is U+20AC rather than a control
        // character.
        QTest::newRow("header Latin-1 read as windows-1252")
            << "text/html; charset=latin1" << QByteArray("<p>\x80</p>") << QStringLiteral("<p>\u20ac</p>");
        QTest::newRow("header over the page's declaration")
            << "text/html; charset=iso-8859-1"
            << "<meta charset=\"utf-8\">" + cafe << "<meta charset=\"utf-8\">" + cafeText;
        // The UTF-8 mark wins over the header's Latin-1 and is not part of the text.
        QTest::newRow("a mark over the header")
            << "text/html; charset=iso-8859-1" << QByteArray("\xef\xbb\xbf<p>\xc3\xa9</p>")
            << QStringLiteral("<p>\u00e9</p>");
        // Only the UTF-8 and UTF-16 marks: FF FE 00 00 is UTF-16LE's mark and a NUL, and 00 00 FE FF
        // no mark at all.
        const QByteArray utf32le("\xff\xfe\0\0<\0\0\0p\0\0\0", 12);
        const QString utf32leText = QString::fromUtf16(u"\0<\0p\0", 5);
        QTest::newRow("a UTF-32LE mark is UTF-16LE's") << "text/html" << utf32le << utf32leText;
        QTest::newRow("a UTF-32LE mark is UTF-16LE's, UTF-16LE in the header")
            << "text/html; charset=utf-16le" << utf32le << utf32leText;
        QTest::newRow("a UTF-32LE mark over the header's Latin-1")
            << "text/html; charset=iso-8859-1" << utf32le << utf32leText;
        // Without a mark these bytes go to the charset chosen otherwise: under Latin-1 each byte
        // is one character, while under UTF-8 the bytes FE and FF are invalid and become one
        // U+FFFD each.
        const QByteArray utf32be("\0\0\xfe\xff\0\0\0<", 8);
        QTest::newRow("no UTF-32BE mark: the header's Latin-1")
            << "text/html; charset=iso-8859-1" << utf32be
            << QString::fromUtf16(u"\0\0\u00fe\u00ff\0\0\0<", 8);
        QTest::newRow("no UTF-32BE mark: UTF-8")
            << "text/html" << utf32be << QString::fromUtf16(u"\0\0\ufffd\ufffd\0\0\0<", 8);
        // The header's UTF-7 is passed over and the page's ISO-8859-2 declaration is used, in
        // which E9 is also é; the text after the declaration stays as written.
        QTest::newRow("header UTF-7 passed over for the page's declaration")
            << "text/html; charset=utf-7"
            << "<meta charset=iso-8859-2>+ADw-" + cafe << "<meta charset=iso-8859-2>+ADw-" + cafeText;
        QTest::newRow("header UTF-7 passed over for UTF-8")
            << "text/html; charset=utf-7" << QByteArray("+ADw-img src=x+AD4-")
            << QStringLiteral("+ADw-img src=x+AD4-");
        // This label falls under the replacement encoding and is passed over like UTF-7; with no
        // declaration in the page, UTF-8 decodes C3 A9 to é.
        QTest::newRow("header of the replacement encoding passed over")
            << "text/html; charset=iso-2022-kr" << QByteArray("<p>\xc3\xa9</p>")
            << QStringLiteral("<p>\u00e9</p>");
        // A page declaring UTF-7 is read as UTF-8, so C3 A9 is é and the rest stays as written.
        QTest::newRow("page declaring UTF-7 read as UTF-8")
            << "text/html" << QByteArray("<meta charset=\"utf-7\">+ADw-p+AD4-\xc3\xa9")
            << QStringLiteral("<meta charset=\"utf-7\">+ADw-p+AD4-\u00e9");
        // The first declaration names a label that is passed over, so the second, latin1, decides.
        QTest::newRow("a declaration under an unknown label passed over for the next")
            << "text/html"
            << "<meta charset=utf-7><meta charset=latin1>" + cafe
            << "<meta charset=utf-7><meta charset=latin1>" + cafeText;
        // The http-equiv form counts with its attributes in either order and any letter case,
        // single-quoted, and with blanks and quotes around the charset value.
        QTest::newRow("http-equiv, its attributes in any order and case")
            << "text/html"
            << "<META CONTENT='text/html; Charset = \"ISO-8859-1\"' Http-Equiv=Content-Type>" + cafe
            << "<META CONTENT='text/html; Charset = \"ISO-8859-1\"' Http-Equiv=Content-Type>" + cafeText;
        // Without http-equiv the content attribute is ignored, so UTF-8 applies and E9 becomes
        // U+FFFD.
        QTest::newRow("a content without http-equiv declares nothing")
            << "text/html"
            << "<meta content=\"text/html; charset=iso-8859-1\">" + cafe
            << "<meta content=\"text/html; charset=iso-8859-1\">" + QStringLiteral("<p>caf\ufffd</p>");
        // Text inside a comment or an attribute value is no declaration, so UTF-8 applies.
        QTest::newRow("a declaration in a comment or an attribute counts not")
            << "text/html"
            << "<!-- <meta charset=latin1> --><a title=\"<meta charset=latin1>\">" + cafe
            << "<!-- <meta charset=latin1> --><a title=\"<meta charset=latin1>\">" +
                   QStringLiteral("<p>caf\ufffd</p>");
        // The declaration starts at byte 1020 and ends at byte 1041, so it does not lie wholly
        // within the first 1024 bytes and is ignored.
        QTest::newRow("a declaration past the first kilobyte counts not")
            << "text/html" << QByteArray(1020, ' ') + "<meta charset=latin1>" + cafe
            << QString(1020, QLatin1Char(' ')) + "<meta charset=latin1>" + QStringLiteral("<p>caf\ufffd</p>");
        // x-user-defined in a page declaration is read as windows-1252, where 0x80 is U+20AC.
        QTest::newRow("page declaring x-user-defined read as windows-1252")
            << "text/html" << QByteArray("<meta charset=x-user-defined>\x80")
            << QStringLiteral("<meta charset=x-user-defined>\u20ac");
        // The label sjis selects Shift_JIS, in which 82 A0 is U+3042.
        QTest::newRow("page declaring Shift_JIS") << "text/html" << QByteArray("<meta charset=sjis>\x82\xa0")
                                                  << QStringLiteral("<meta charset=sjis>\u3042");
    }
    // The decoder is chosen from the page's bytes and the type, then decodes the whole page in one
    // call.
    void newsPageCharsets() {
        QFETCH(QString, type);
        QFETCH(QByteArray, page);
        QFETCH(QString, text);
        QStringDecoder decoder = NewsContent::Decoder(page, type);
        QVERIFY(decoder.isValid());
        QCOMPARE(QString(decoder.decode(page)), text);
    }

    // A page read a piece at a time is the text its whole bytes decode to, wherever a piece ends:
    // within a UTF-8 sequence cut off by a piece's end, before or inside an invalid one.
    void newsPageTextInPieces_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("page");
        // kPieceBytes - 1 filler bytes put the next byte last in the first piece of kPieceBytes
        // bytes.
        const QByteArray filler(NewsContent::Text::kPieceBytes - 1, 'a');
        QTest::newRow("a lead byte ending a piece, then markup") << "text/html" << filler + "\xc3<p>x</p>";
        // One byte less of filler puts C4 and C9 in the last two places of the first piece.
        QTest::newRow("two lead bytes ending a piece")
            << "text/html" << filler.first(filler.size() - 1) + "\xc4\xc9<p>";
        QTest::newRow("a valid sequence across pieces") << "text/html" << filler + "\xc3\xa9<p>";
        // The four-byte sequence starts two bytes before the end of the first piece and ends two
        // bytes into the second.
        QTest::newRow("four bytes across pieces")
            << "text/html" << filler.first(filler.size() - 1) + "\xf0\x9d\x90\x80<";
        // E0 80 80 is invalid and starts two bytes before the piece's end, so the invalid sequence
        // crosses it.
        QTest::newRow("an invalid sequence across pieces")
            << "text/html" << filler.first(filler.size() - 1) + "\xe0\x80\x80<p>";
        // The incomplete E0 A0 sits at offsets kPieceBytes - 5 and kPieceBytes - 4, and the
        // four-byte sequence after it runs from the piece's last three bytes into the next piece.
        QTest::newRow("a cut-off sequence after an incomplete one")
            << "text/html" << filler.first(filler.size() - 4) + "\xe0\xa0\xf0\x9d\x90\x80<p>";
        // The extra "a" fills the first piece to kPieceBytes, so F0 alone is the second piece and
        // the page's last byte, never completed.
        QTest::newRow("a lead byte ending the page") << "text/html" << filler + "a\xf0";
        QTest::newRow("a lead byte ending a piece, under the header's UTF-8")
            << "text/html; charset=utf-8" << filler + "\xc3<p>x</p>";
    }
    // Reads the page from a QBuffer through Next, which sets the view to each decoded piece and
    // answers false at the end; the joined text must equal a one-call decode of the whole page.
    void newsPageTextInPieces() {
        QFETCH(QString, type);
        QFETCH(QByteArray, page);
        QBuffer device;
        device.setData(page);
        QVERIFY(device.open(QIODevice::ReadOnly));
        NewsContent::Text text(device, type);
        QString read;
        for (QStringView piece; text.Next(piece);)
            read += piece;
        const QString whole = NewsContent::Decoder(page, type).decode(page);
        // Comparing the last 12 characters first makes a failure print a short tail; the full
        // comparison then checks everything.
        QCOMPARE(read.right(12), whole.right(12)); // (where they differ, shown)
        QCOMPARE(read, whole);
    }

    // The first column is the news page's address, whose folder "directlinks/KLNews/" bounds what
    // loads in place; the second is the link followed.
    void newsLinks_data() {
        QTest::addColumn<QString>("news");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("action");
        const QString news = QStringLiteral("http://www.vemrix.example/directlinks/KLNews/index.html");
        const QString local = QStringLiteral("http://127.0.0.1:8123/directlinks/KLNews/index.html");
        QTest::newRow("the news page") << news << news << int(LinkAction::Load);
        // Scheme, host and path compare without regard to letter case, and any depth below the
        // news folder loads.
        QTest::newRow("below the news path, any case")
            << news << "HTTP://WWW.Vemrix.example/DirectLinks/klnews/2024/item.html" << int(LinkAction::Load);
        QTest::newRow("secure, same host")
            << news << "https://www.vemrix.example/directlinks/KLNews/a.html" << int(LinkAction::Load);
        QTest::newRow("other page of the host")
            << news << "http://www.vemrix.example/products.html" << int(LinkAction::Browser);
        // Plain and percent-encoded "..", both leading out of the news folder, go to the browser.
        QTest::newRow("climbing out of the news path")
            << news << "http://www.vemrix.example/directlinks/KLNews/../../shop.html"
            << int(LinkAction::Browser);
        QTest::newRow("encoded climb") << news << "http://www.vemrix.example/directlinks/KLNews/%2e%2e/x.html"
                                       << int(LinkAction::Browser);
        // Text resembling the news address in another server's query or path does not make the
        // link a news page.
        QTest::newRow("news text in another server's query")
            << news << "http://evil.example/?q=www.vemrix.example/directlinks/klnews/"
            << int(LinkAction::Browser);
        QTest::newRow("news text in another server's path")
            << news << "http://evil.example/www.vemrix.example/directlinks/klnews/"
            << int(LinkAction::Browser);
        // Only the exact host loads; a shorter alias, a host that merely starts with it, or the
        // host given as user info before "@" goes to the browser.
        QTest::newRow("host alias") << news << "http://vemrix.example/directlinks/KLNews/index.html"
                                    << int(LinkAction::Browser);
        QTest::newRow("host as a prefix of another")
            << news << "http://www.vemrix.example.evil.example/directlinks/KLNews/"
            << int(LinkAction::Browser);
        QTest::newRow("user info trick")
            << news << "http://www.vemrix.example@evil.example/directlinks/KLNews/"
            << int(LinkAction::Browser);
        QTest::newRow("mail") << news << "mailto:news@vemrix.example" << int(LinkAction::Browser);
        // A local file never loads from the news viewer, and another scheme is ignored even on the
        // news host and path.
        QTest::newRow("local file") << news << "file:///etc/hostname" << int(LinkAction::Ignore);
        QTest::newRow("other scheme")
            << news << "ftp://www.vemrix.example/directlinks/KLNews/" << int(LinkAction::Ignore);
        // With an explicit port in the news address, only links on that same port load.
        QTest::newRow("same port") << local << "http://127.0.0.1:8123/directlinks/klnews/b.html"
                                   << int(LinkAction::Load);
        QTest::newRow("other port") << local << "http://127.0.0.1:8124/directlinks/KLNews/b.html"
                                    << int(LinkAction::Browser);
    }
    // NewsLinkPolicy takes the link first and the news address second.
    void newsLinks() {
        QFETCH(QString, news);
        QFETCH(QString, address);
        QFETCH(int, action);
        QCOMPARE(int(NewsLinkPolicy(QUrl(address), QUrl(news))), action);
    }
};

QTEST_GUILESS_MAIN(TestHelpCore)
#include "test_help_core.moc"
