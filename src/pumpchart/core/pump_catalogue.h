#pragma once
// The pump catalogue reader: "PumpData.xml" beside the program, read once at start-up into
// Globals::PumpData (one ChartDataType per Chart, one PumpDataType per Curve, in file order) and
// Globals::PumpDataXML (the parsed document, which the chart list queries for pump names).
//
// Units: the records hold the file's numbers unconverted. Curve points, the flow limits and the
// US axis scale are tenths of gpm and tenths of a foot; the M axis fields and the metric caption
// corner are tenths of L/s and tenths of a metre.
//
// Values are taken by tag search (Globals::ParseKey, tag names without regard to letter case) in
// the serialized text of the selected node, then decoded once (Globals::XMLClean). Numbers are
// read as the leading number of the text (0 when there is none); Integer fields truncate toward
// zero. Chart and curve names are never pasted into a query text: the charts are selected by a
// fixed XPath query, and a chart's curves and a curve's points are found by comparing the name
// attributes as data, so any character in a name (an apostrophe, a quote) is safe.
//
// Guarantees:
// - The reader never reads past the curves a chart holds: it reads min(NumCurves, Curve elements)
//   curves and, when the two differ for any chart, tells the user once after the whole file has
//   been read ("Error reading PumpData file."); the charts after a mismatch are read as usual.
// - A missing or unreadable file shows a one-button message and loads nothing; a file that is
//   not well-formed shows "Error reading PumpData file."; any other failure stops the reading
//   where it happened, keeps the records made so far and fills the error record (label
//   "File_LoadPumpData", the progress marker, then "i", "j", "k") before the error report.
// Nothing throws to the caller.

#include "model/records.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <pugixml.hpp>

namespace kestrolane {

inline constexpr char kPumpCatalogueFileName[] = "PumpData.xml";

// How a reading ended (the program goes on opening whatever it answers).
enum class PumpCatalogueLoad {
    Loaded,        // every chart read, NumCurves agreed everywhere
    CountMismatch, // every chart read; some chart's NumCurves differed from its Curve elements
    Missing,       // no file: nothing loaded
    Unreadable,    // the file exists but cannot be read: nothing loaded
    NotWellFormed, // an XML error: nothing, or the charts before the error, loaded
    Failed         // any other failure, reported through the error record
};

// The catalogue beside the program: the executable's folder, then ../share/kestrolane (an
// installed program). When neither holds the file, the path in the executable's folder.
QString PumpCataloguePath();

// Reads the catalogue at path into Globals::PumpData and Globals::PumpDataXML, replacing what
// they held. Messages go through Globals::DisplayMessage, modal to parent (the main window);
// failures through the error record.
PumpCatalogueLoad File_LoadPumpData(const QString& path, QObject* parent = nullptr);
inline PumpCatalogueLoad File_LoadPumpData(QObject* parent = nullptr) {
    return File_LoadPumpData(PumpCataloguePath(), parent);
}

// The catalogue's version text: the text between the first opening tag of Version and the next
// closing tag, tags found without regard to letter case, decoded once; the empty text when there
// is none.
QString PumpCatalogueVersion(const QByteArray& fileText);
// The same from a file; the empty text when the file is missing. Throws IOException when the
// file exists but cannot be read.
QString PumpCatalogueVersionOfFile(const QString& path);

// A node's serialized XML text (tags, attributes and the text of its descendants, no added
// whitespace): what the tag search of the catalogue's values runs over.
QString CatalogueNodeText(const pugi::xml_node& node);

} // namespace kestrolane
