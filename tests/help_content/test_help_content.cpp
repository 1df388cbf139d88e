// The help shipped in resources/Kestrolane_Help: the index names only pages of the folder, every
// page is reachable from the index, and every link of every page stays inside the folder (web and
// mail addresses apart) and lands on a file that exists, and on an anchor that exists.

#include "platform/core/xml_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QtTest>

#include <map>

using namespace kestrolane;

namespace {

QString helpFolder() {
    return QDir(QStringLiteral(KESTROLANE_SOURCE_DIR)).filePath(QStringLiteral("resources/Kestrolane_Help"));
}

// One entry of the index.
struct IndexEntry {
    QString id;
    QString menuText;
    QString fileName;
};

// The index as the Help menu reads it: HelpItem entries and HelpMenu groups, element names
// compared without letter case, groups nested to any depth; everything else passed over.
void collectEntries(const pugi::xml_node& node, std::vector<IndexEntry>& entries, QStringList& groupNames) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const QString name = QString::fromUtf8(child.name());
        if (name.compare(QLatin1String("HelpItem"), Qt::CaseInsensitive) == 0) {
            entries.push_back({QString::fromUtf8(child.attribute("id").value()),
                               XmlDocument::ChildText(child, QStringLiteral("MenuText")),
                               XmlDocument::ChildText(child, QStringLiteral("HelpFileName"))});
        } else if (name.compare(QLatin1String("HelpMenu"), Qt::CaseInsensitive) == 0) {
            groupNames << QString::fromUtf8(child.attribute("name").value());
            collectEntries(child, entries, groupNames);
        }
    }
}

// A link of a page, classified.
enum class LinkKind {
    Anchor,   // "#name": a place in the same page
    External, // http, https or mailto: handed to the browser
    Local,    // a file of the help folder
    Outside,  // anything else: another scheme, an absolute path, a path leaving the folder
};

struct Link {
    LinkKind kind = LinkKind::Outside;
    QString file;     // Local: the file name relative to the folder
    QString fragment; // the anchor, if any
};

// Classifies a link target written in a page of the folder.
Link classifyLink(const QString& target, const QString& folder) {
    Link link;
    const QUrl url(target);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        link.kind = LinkKind::External;
        return link;
    }
    if (!scheme.isEmpty() || target.startsWith(u'/') || target.startsWith(u'\\') || target.contains(u'\\')) {
        link.kind = LinkKind::Outside;
        return link;
    }
    link.fragment = url.fragment();
    const QString path = url.path();
    if (path.isEmpty()) {
        link.kind = url.hasFragment() ? LinkKind::Anchor : LinkKind::Outside;
        return link;
    }
    const QString root = QDir(folder).canonicalPath();
    const QString resolved = QDir::cleanPath(QDir(root).filePath(path));
    if (!resolved.startsWith(root + u'/')) {
        link.kind = LinkKind::Outside;
        return link;
    }
    link.kind = LinkKind::Local;
    link.file = resolved.mid(root.size() + 1);
    return link;
}

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// The href and src targets of a page, in order, entities in them decoded.
QStringList linkTargets(const QString& html) {
    static const QRegularExpression attr(QStringLiteral("(?:href|src)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList targets;
    for (auto it = attr.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString target = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
        target.replace(QLatin1String("&amp;"), QLatin1String("&"));
        targets << target.trimmed();
    }
    return targets;
}

// The anchors a page defines: name attributes of <a> and id attributes of any element.
QSet<QString> anchorsOf(const QString& html) {
    static const QRegularExpression attr(QStringLiteral("\\b(?:name|id)\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<QString> anchors;
    for (auto it = attr.globalMatch(html); it.hasNext();)
        anchors.insert(it.next().captured(1));
    return anchors;
}

QStringList filesOfFolder() {
    return QDir(helpFolder()).entryList(QDir::Files, QDir::Name);
}

QStringList pagesOfFolder() {
    return QDir(helpFolder())
        .entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

} // namespace

class TestHelpContent : public QObject {
    Q_OBJECT

private:
    std::vector<IndexEntry> entries;
    QStringList menuNames;

private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo(helpFolder()).isDir(), qPrintable(helpFolder()));
        XmlDocument index;
        index.LoadFile(QDir(helpFolder()).filePath(QStringLiteral("help.xml"))); // throws if malformed
        const pugi::xml_node root = index.DocumentElement();
        QVERIFY(root);
        collectEntries(root, entries, menuNames);
        QVERIFY2(!entries.empty(), "help.xml lists no page");
    }

    // The checker itself: what it lets through and what it refuses.
    void classify_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fragment");
        const auto row = [](const char* tag, const char* target, LinkKind kind, const char* file,
                            const char* fragment) {
            QTest::newRow(tag) << QString::fromUtf8(target) << static_cast<int>(kind)
                               << QString::fromUtf8(file) << QString::fromUtf8(fragment);
        };
        row("page", "units.html", LinkKind::Local, "units.html", "");
        row("page with anchor", "warnings.html#w7", LinkKind::Local, "warnings.html", "w7");
        row("same-page anchor", "#w3", LinkKind::Anchor, "", "w3");
        row("dot segment inside", "./index.html", LinkKind::Local, "index.html", "");
        row("web page", "https://example.org/pumps", LinkKind::External, "", "");
        row("plain web page", "http://example.org/", LinkKind::External, "", "");
        row("mail", "mailto:someone@example.org", LinkKind::External, "", "");
        row("file scheme", "file:///etc/passwd", LinkKind::Outside, "", "");
        row("other scheme", "javascript:alert(1)", LinkKind::Outside, "", "");
        row("leaves the folder", "../PumpData.xml", LinkKind::Outside, "", "");
        row("absolute path", "/etc/hosts", LinkKind::Outside, "", "");
        row("drive path", "C:\\help\\index.html", LinkKind::Outside, "", "");
        row("empty", "", LinkKind::Outside, "", "");
    }
    void classify() {
        QFETCH(QString, target);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QString, fragment);
        const Link link = classifyLink(target, helpFolder());
        QCOMPARE(static_cast<int>(link.kind), kind);
        if (link.kind == LinkKind::Local) QCOMPARE(link.file, file);
        if (link.kind == LinkKind::Local || link.kind == LinkKind::Anchor) QCOMPARE(link.fragment, fragment);
    }

    // Each entry of help.xml: a unique id, a plain menu text, a page of the folder.
    void indexEntries_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("fileName");
        for (const IndexEntry& e : entries)
            QTest::newRow(qPrintable(e.id.isEmpty() ? e.fileName : e.id)) << e.id << e.menuText << e.fileName;
    }
    void indexEntries() {
        QFETCH(QString, id);
        QFETCH(QString, menuText);
        QFETCH(QString, fileName);
        QVERIFY2(!id.isEmpty(), "an entry without id");
        int sameId = 0;
        for (const IndexEntry& e : entries)
            sameId += e.id.compare(id, Qt::CaseInsensitive) == 0 ? 1 : 0;
        QCOMPARE(sameId, 1); // the menu looks entries up by id without letter case
        // The menu shows the text as written in the file: no entity, no markup, no padding.
        QVERIFY(!menuText.isEmpty());
        QCOMPARE(menuText, menuText.trimmed());
        QVERIFY2(!menuText.contains(u'&') && !menuText.contains(u'<'), qPrintable(menuText));
        // A bare file name of the folder, used unchanged.
        QVERIFY(!fileName.isEmpty());
        QCOMPARE(fileName, fileName.trimmed());
        QVERIFY2(!fileName.contains(u'/') && !fileName.contains(u'\\'), qPrintable(fileName));
        QVERIFY2(QFileInfo(QDir(helpFolder()).filePath(fileName)).isFile(), qPrintable(fileName));
    }

    void groupNames_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : menuNames)
            QTest::newRow(qPrintable(name)) << name;
    }
    void groupNames() {
        QFETCH(QString, name);
        QVERIFY(!name.isEmpty());
        QCOMPARE(name, name.trimmed());
        QVERIFY2(!name.contains(u'&'), qPrintable(name));
    }

    // Every link of every page: inside the folder or to the web, to a file that exists, to an
    // anchor that exists.
    void pageLinks_data() {
        QTest::addColumn<QString>("page");
        for (const QString& page : pagesOfFolder())
            QTest::newRow(qPrintable(page)) << page;
    }
    void pageLinks() {
        QFETCH(QString, page);
        const QString folder = helpFolder();
        const QString html = readText(QDir(folder).filePath(page));
        QVERIFY2(!html.isEmpty(), qPrintable(page));
        for (const QString& target : linkTargets(html)) {
            const Link link = classifyLink(target, folder);
            const QString where = page + QStringLiteral(": ") + target;
            QVERIFY2(link.kind != LinkKind::Outside,
                     qPrintable(where + QStringLiteral(" leaves the help folder")));
            if (link.kind == LinkKind::External) continue;
            const QString file = link.kind == LinkKind::Anchor ? page : link.file;
            QVERIFY2(QFileInfo(QDir(folder).filePath(file)).isFile(),
                     qPrintable(where + QStringLiteral(" is missing")));
            if (!link.fragment.isEmpty())
                QVERIFY2(anchorsOf(readText(QDir(folder).filePath(file))).contains(link.fragment),
                         qPrintable(where + QStringLiteral(": no such anchor")));
        }
    }

    // Every file of the folder but the index is reached from the index through the pages' links:
    // no page the Help menu cannot lead to, no picture or style sheet left over.
    void everyFileReachable() {
        const QString folder = helpFolder();
        QSet<QString> reached;
        QStringList queue;
        for (const IndexEntry& e : entries)
            queue << e.fileName;
        while (!queue.isEmpty()) {
            const QString file = queue.takeFirst();
            if (reached.contains(file)) continue;
            reached.insert(file);
            if (!file.endsWith(QLatin1String(".html"))) continue;
            for (const QString& target : linkTargets(readText(QDir(folder).filePath(file)))) {
                const Link link = classifyLink(target, folder);
                if (link.kind == LinkKind::Local) queue << link.file;
            }
        }
        QStringList unreached;
        for (const QString& file : filesOfFolder())
            if (file != QLatin1String("help.xml") && !reached.contains(file)) unreached << file;
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestHelpContent)
#include "test_help_content.moc"
