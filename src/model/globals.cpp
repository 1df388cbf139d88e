// Globals' module state: the values the whole program shares, at their start values. They are
// plain variables rather than members of an object because every part reads them by name; tests
// put them back with ResetState.

#include "model/globals.h"

#include "model/pipe_class_type.h"

namespace kestrolane::Globals {

HelpMenuFileList HelpMenuFiles;
qint64 MetricFlag = 0;
std::shared_ptr<Printer> myPrinter;
QString OpenSaveFileName;
QString OpenSaveFilePath;
qint64 OpPointLoc = 0;
std::shared_ptr<PipeClassType> PipeData;
std::array<PrefTypePtr, 2> PrefValues;
std::vector<ChartDataTypePtr> PumpData;
std::shared_ptr<XmlDocument> PumpDataXML;
std::shared_ptr<SystemType> SysVal;
bool WeNeedToSaveFlag = false;

void ResetState() {
    HelpMenuFiles.clear();
    MetricFlag = 0;
    myPrinter.reset();
    OpenSaveFileName.clear();
    OpenSaveFilePath.clear();
    OpPointLoc = 0;
    PipeData.reset();
    PrefValues = {};
    PumpData.clear();
    PumpDataXML.reset();
    SysVal.reset();
    WeNeedToSaveFlag = false;
}

} // namespace kestrolane::Globals
