#pragma once
// The help index (help.xml) turned into menu entries. The index is read, never written.
//
// Below the root element (of any name) the walk acts on two element names, compared without
// regard to letter case, and passes over everything else with all it contains:
//   <HelpItem id="..."> with <MenuText> and <HelpFileName> at any depth inside it: one page entry
//       named "HM" + id, and one row (name, file) appended to Globals::HelpMenuFiles;
//   <HelpMenu id="..." name="...">: a group named "HM" + id with the text of name, whose own
//       children are walked by the same rules (groups nest, entries do not). Groups nest up to
//       kHelpMenuMaxDepth deep; a group deeper than that is passed over with all it contains, so
//       that a damaged index can neither exhaust the stack nor build menus nobody can open.
// Texts are the parser's decoded texts ("Tom &amp; Jerry" is "Tom & Jerry"), kept untrimmed. A
// missing attribute or element reads as empty text.
//
// The menus themselves are the caller's: the walk hands every entry and group to a
// HelpMenuTarget, so that the reading needs no widgets.

#include <QString>
#include <memory>
#include <pugixml.hpp>

namespace kestrolane {

// A menu being filled from the index.
class HelpMenuTarget {
public:
    virtual ~HelpMenuTarget() = default;
    // Appends a page entry at the end.
    virtual void AddEntry(const QString& name, const QString& text) = 0;
    // Appends a group at the end and answers the target that fills it.
    virtual std::unique_ptr<HelpMenuTarget> AddGroup(const QString& name, const QString& text) = 0;
    // Called on a group's target once its children have been walked.
    virtual void EndGroup() {}
};

namespace Globals {

// The deepest group nesting the help menus take (the shipped index nests two deep).
inline constexpr int kHelpMenuMaxDepth = 16;

// Turns the children of node into entries and groups of menu. A failure within one level is
// reported under "Global-HelpMenuCreate" (markers: 0 before the first child, 1 a child is taken,
// 2 a page entry is made, 3 a group is made); the rest of that level is skipped and the walk goes
// on one level up. Entries and rows made before the failure stay.
void Setup_HelpMenuCreate(const pugi::xml_node& node, HelpMenuTarget& menu);

// Reads the help index into menu, moving spot on as Setup_HelpMenu's markers say: 1 while the
// folder and the file are located, 2 while the file's existence is tested, 3 while it is loaded
// and walked. A missing folder or file adds nothing and is no failure. A malformed index throws
// (XmlException; IOException when it cannot be read).
void Setup_HelpMenuRead(HelpMenuTarget& menu, qint64& spot);

// The page file of a help entry: column 1 of the last row of Globals::HelpMenuFiles whose column 0
// equals itemName without regard to letter case; empty text when no row does.
QString HelpMenuFileFor(const QString& itemName);

} // namespace Globals

} // namespace kestrolane
