#pragma once
// Globals: the state the whole program shares, and (through the headers below) the small module
// functions every part uses: units, decimal texts and fractions, tag search, XML text, list
// searches and the message dialog. Each concern has its own header and source; including this
// header gives all of them, so callers name everything as Globals::Something.
// One thread: every reader and writer runs in an event handler, one at a time.

#include "model/decimal_text.h"
#include "model/help_menu_files.h"
#include "model/list_search.h"
#include "model/message_hook.h"
#include "model/records.h"
#include "model/system_type.h"
#include "model/tag_search.h"
#include "model/units.h"
#include "model/xml_text.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace kestrolane {

class PipeClassType;
class Printer;     // the page-layout library's printer wrapper (report/)
class XmlDocument; // the XML document with XPath queries (platform/)

namespace Globals {

// ---- Module state ------------------------------------------------------------------------
// help-page table: column 0 the menu entry's name, column 1 its page file; rows only grow.
extern HelpMenuFileList HelpMenuFiles;
// 0 US units, 1 metric units. Files may hold other numbers: use UnitSet() to index tables.
extern qint64 MetricFlag;
extern std::shared_ptr<Printer> myPrinter;
extern QString OpenSaveFileName; // "Untitled.vxi" while the project has no file
extern QString OpenSaveFilePath; // absolute path, or "Untitled.vxi"
extern qint64 OpPointLoc;        // row of the system-curve table holding the design point
extern std::shared_ptr<PipeClassType> PipeData;
extern std::array<PrefTypePtr, 2> PrefValues; // 0 US set, 1 metric set
extern std::vector<ChartDataTypePtr> PumpData;
extern std::shared_ptr<XmlDocument> PumpDataXML;
extern std::shared_ptr<SystemType> SysVal;
extern bool WeNeedToSaveFlag;

// Back to the values at program start (tests).
void ResetState();

} // namespace Globals
} // namespace kestrolane
