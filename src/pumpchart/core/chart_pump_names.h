#pragma once
// The pump names the chart list shows below each chart, gathered in one walk of the catalogue
// document: for a chart name, the decoded text of every Name element of a Curve element below
// a Chart element whose name attribute equals that name exactly (letter case included), each
// once, in document order. That is what the XPath query "//Chart[@name=$chart]//Curve/Name"
// selects; the walk answers it for every chart at once, where the query walks the whole document
// for each chart (minutes for the chart list of a catalogue of thousands of curves).

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>

namespace kestrolane {

class XmlDocument;

class ChartPumpNameIndex {
public:
    explicit ChartPumpNameIndex(const XmlDocument& document);
    // The names below the charts of that name; none for a name no chart carries.
    QStringList Names(const QString& chartName) const;

    // The index of the catalogue document Globals::PumpDataXML: made once after each reading of
    // the catalogue (on first use), then reused while the same document stays loaded. Throws
    // when no catalogue document is loaded.
    static const ChartPumpNameIndex& OfCatalogue();

private:
    std::unordered_map<std::string, QStringList> byChart_; // chart name attribute (UTF-8) -> names
};

} // namespace kestrolane
