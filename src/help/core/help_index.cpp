/*
 * Reads help.xml and turns it into entries and groups of a HelpMenuTarget. Setup_HelpMenuRead
 * loads the index through XmlDocument and hands its root element to createLevel. createLevel walks
 * one level's children: each HelpItem becomes an entry plus a row appended to HelpMenuFiles, and
 * each HelpMenu becomes a group whose children are walked by a recursive call one level deeper.
 * This code only appends rows to HelpMenuFiles, so HelpMenuFileFor looks up the last matching row.
 */
#include "help/core/help_index.h"

#include "help/core/help_files.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/core/resource_log.h"
#include "platform/core/xml_document.h"

#include <QFileInfo>

namespace kestrolane::Globals {

namespace {
// Only element nodes can match, and the name ignores letter case, so "helpitem" matches
// "HelpItem".
bool named(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element &&
           QString::fromUtf8(node.name()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString attribute(const pugi::xml_node& node, const char* name) {
    // A missing attribute gives pugixml's empty attribute, whose value is "", so the result is
    // empty text.
    return QString::fromUtf8(node.attribute(name).value());
}

// The decoded text of the first element of that name at any depth below item (document order):
// all the text it holds, character data included.
QString descendantText(const pugi::xml_node& item, const char* name) {
    // find_node searches the descendants depth-first in document order; item itself is never
    // tested.
    const pugi::xml_node found = item.find_node([name](const pugi::xml_node& n) { return named(n, name); });
    if (!found) return {};
    QString text;
    // The text pieces are joined with no separator: "<MenuText>Save <b>As</b></MenuText>" gives
    // "Save As".
    for (const pugi::xpath_node& n : found.select_nodes(".//text()"))
        text += QString::fromUtf8(n.node().value());
    return text;
}
// The walk of one level; depth counts the groups around it.
void createLevel(const pugi::xml_node& node, HelpMenuTarget& menu, int depth) {
    // Each level has its own Guard. A throw ends this level's loop only, and since the recursive
    // call guards itself, a failure inside a group leaves the parent's loop running.
    ErrorReportingProperties::Guard(QStringLiteral("Global-HelpMenuCreate"), [&](qint64& spot) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            spot = 1;
            if (named(child, "HelpItem")) {
                spot = 2;
                const QString text = descendantText(child, "MenuText");
                const QString file = descendantText(child, "HelpFileName");
                const QString name = QStringLiteral("HM") + attribute(child, "id");
                menu.AddEntry(name, text);
                HelpMenuFiles.push_back({name, file});
            } else if (named(child, "HelpMenu") && depth < kHelpMenuMaxDepth) {
                spot = 3;
                std::unique_ptr<HelpMenuTarget> group =
                    menu.AddGroup(QStringLiteral("HM") + attribute(child, "id"), attribute(child, "name"));
                createLevel(child, *group, depth + 1);
                // This still runs after a failure inside the group, because the failure was caught
                // in the recursive call.
                group->EndGroup();
            }
        }
    });
}
} // namespace

void Setup_HelpMenuCreate(const pugi::xml_node& node, HelpMenuTarget& menu) {
    createLevel(node, menu, 0);
}

void Setup_HelpMenuRead(HelpMenuTarget& menu, qint64& spot) {
    spot = 1;
    const QString index = HelpFiles::IndexPath();
    spot = 2;
    if (!QFileInfo(index).isFile()) return;
    spot = 3;
    XmlDocument document;
    document.LoadFile(index);
    qCInfo(lcResources).noquote() << "read the help index" << index;
    const pugi::xml_node root = document.DocumentElement();
    // A document with no root element adds nothing.
    if (root) Setup_HelpMenuCreate(root, menu);
}

QString HelpMenuFileFor(const QString& itemName) {
    // The most recent build's row for the name wins.
    return HelpMenuFiles.FileFor(itemName);
}

} // namespace kestrolane::Globals
