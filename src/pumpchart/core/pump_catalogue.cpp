/*
 * Reads the pump catalogue XML file into the global chart and curve records, and reads the
 * catalogue's version text from raw file bytes. File_LoadPumpData clears Globals::PumpData and
 * Globals::PumpDataXML, checks the file, parses it, and selects every Chart element once. It
 * indexes those charts by name attribute, then fills one chart record per Chart from a tag search
 * over that chart's serialized text. For each chart it reads at most min(NumCurves, curves found)
 * curves, and the points of each curve come from the Data/DataPoint children of the same-named
 * curves. Count mismatches are collected during the loop and reported once at the end, while i, j
 * and k hold the loop positions for the error record.
 */
#include "pumpchart/core/pump_catalogue.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"
#include "platform/core/resource_log.h"
#include "platform/core/xml_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_map>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {

// Used by PumpCataloguePath for both candidate locations.
const QString kFileName = QString::fromLatin1(kPumpCatalogueFileName);

// The charts are selected by an XPath query. A chart's curves and a curve's points are what the
// queries "/PumpDataFile/Charts/Chart[@name=$chart]/Curve" and "...Curve[@name=$curve]/Data/
// DataPoint" answer; they are gathered from an index of the charts by name attribute instead of
// evaluating those queries once per chart and once per curve, which walks every chart each time
// (seconds for a catalogue of thousands of curves). The answers are the same nodes in the same
// document order: names compared exactly, element names exactly, duplicates included.
const QString kChartsQuery = QStringLiteral("/PumpDataFile/Charts/Chart");

using NodeList = std::vector<pugi::xml_node>;

// Element children of node named exactly name, in document order.
void appendChildren(const pugi::xml_node& node, const char* name, NodeList& out) {
    // child(name) and next_sibling(name) visit only siblings with that exact name, and the type
    // test keeps element nodes alone; matches are appended, so repeated calls build one list in
    // call order.
    for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name))
        if (child.type() == pugi::node_element) out.push_back(child);
}

// Whether node carries the attribute "name" with exactly this value.
bool namedExactly(const pugi::xml_node& node, const std::string& name) {
    // A missing attribute answers false whatever the wanted name is; the value is compared as
    // bytes, so letter case matters.
    const pugi::xml_attribute attribute = node.attribute("name");
    return attribute && name == attribute.value();
}

// The charts by their name attribute, each list in document order.
class ChartIndex {
public:
    // A chart without a name attribute is not indexed, so Curves never returns its curves; charts
    // sharing a name go into one list in document order.
    explicit ChartIndex(const NodeList& charts) {
        for (const pugi::xml_node& chart : charts) {
            const pugi::xml_attribute attribute = chart.attribute("name");
            if (attribute) byName_[attribute.value()].push_back(chart);
        }
    }
    // The Curve elements of every chart named name.
    NodeList Curves(const QString& name) const {
        NodeList curves;
        // The QString is turned into UTF-8 and matched byte for byte against the attribute text.
        const auto found = byName_.find(name.toStdString());
        // An unknown name gives no curves; the caller then reads none and records a mismatch
        // unless NumCurves is 0.
        if (found == byName_.end()) return curves;
        for (const pugi::xml_node& chart : found->second)
            appendChildren(chart, "Curve", curves);
        return curves;
    }

private:
    std::unordered_map<std::string, NodeList> byName_;
};

// The DataPoint elements of every curve among curves named name.
NodeList points(const NodeList& curves, const QString& name) {
    // Takes the whole curve list of the chart, not only the readable curves, so every same-named
    // curve adds its points; two curves named alike with 3 points each give 6 points to each of
    // them.
    const std::string wanted = name.toStdString();
    NodeList data, out;
    for (const pugi::xml_node& curve : curves)
        if (namedExactly(curve, wanted)) appendChildren(curve, "Data", data);
    // Data elements are collected across all matching curves first, so the points keep the order
    // of their Data elements.
    for (const pugi::xml_node& d : data)
        appendChildren(d, "DataPoint", out);
    return out;
}

const QString kXmlErrorMessage = QStringLiteral("Error reading PumpData file.");
const QString kXmlErrorExplanation = QStringLiteral(
    "Your PumpData file may be corrupt or damaged.  You will need to replace the file with a new "
    "copy from the original program installer.");

// The decoded text of a value found by tag search in a node's text.
QString textValue(const QString& key, const QString& nodeText) {
    // ParseKey picks the first occurrence of the tag, and XMLClean then decodes entities once on
    // the raw value.
    return Globals::XMLClean(Globals::ParseKey(key, nodeText, 1));
}

// A Single from a number text: the leading number, narrowed once. Values beyond the range of a
// Single become the signed infinity rather than an undefined conversion.
float singleValue(const QString& text) {
    // Example: a text of 1e39 gives +infinity, -1e39 gives -infinity, and 12.5 gives 12.5f; NaN
    // and infinity fail isfinite and go straight to the cast.
    const double v = LeadingNumber(text);
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

float singleKey(const QString& key, const QString& nodeText) {
    return singleValue(Globals::ParseKey(key, nodeText, 1));
}
qint64 integerKey(const QString& key, const QString& nodeText) {
    // ToInteger receives the double itself, so a value such as -7.9 becomes -7 when it truncates
    // toward zero.
    return ToInteger(LeadingNumber(Globals::ParseKey(key, nodeText, 1)));
}

void plainMessage(const QString& message, QObject* parent) {
    // A single OK button with no explanation text.
    Globals::DisplayMessage(message, QString(), QStringLiteral("OK"), QString(), QString(), 0, parent);
}

// One chart whose stated NumCurves differs from the Curve elements found for its name.
struct CountMismatch {
    QString chart;
    qint64 stated = 0;
    qint64 present = 0;
};

// Names at most five charts; with 8 mismatches there are 5 chart lines, then "3 more charts
// disagree the same way.", then the common explanation after a blank line.
QString mismatchExplanation(const std::vector<CountMismatch>& mismatches) {
    constexpr std::size_t kListed = 5;
    QStringList lines;
    for (std::size_t n = 0; n < mismatches.size() && n < kListed; ++n) {
        const CountMismatch& m = mismatches[n];
        lines << QStringLiteral("The chart \"%1\" gives NumCurves %2 but holds %3 pump curves.")
                     .arg(m.chart, PlainNumberText(m.stated), PlainNumberText(m.present));
    }
    if (mismatches.size() > kListed)
        lines << QStringLiteral("%1 more charts disagree the same way.")
                     .arg(PlainNumberText(static_cast<qint64>(mismatches.size() - kListed)));
    lines << QStringLiteral("Only the pump curves present and counted were read.") << QString()
          << kXmlErrorExplanation;
    return lines.join('\n');
}

} // namespace

// Writes the node raw with no indentation and UTF-8 encoding; the explicit length keeps the whole
// byte string when it is converted.
QString CatalogueNodeText(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string text = out.str();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The file beside the executable wins when both locations hold one; the fallback answer lets the
// load report the file as missing.
QString PumpCataloguePath() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString beside = QDir(programFolder).filePath(kFileName);
    if (QFileInfo::exists(beside)) return beside;
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/kestrolane/") + kFileName);
    if (QFileInfo::exists(installed)) return installed;
    return beside;
}

// i, j and k live outside the guarded lambda so the report lambda can still read where the loop
// stopped after a throw.
PumpCatalogueLoad File_LoadPumpData(const QString& path, QObject* parent) {
    qint64 i = 0, j = 0, k = 0;
    std::vector<CountMismatch> mismatches;
    // On an exception GuardOr answers Failed, and the second lambda adds the loop counters to the
    // error record.
    return Err::GuardOr(
        PumpCatalogueLoad::Failed, "File_LoadPumpData",
        [&](qint64& spot) {
            // Cleared first, so the early returns for a missing or unreadable file leave both
            // globals empty.
            Globals::PumpData.clear();
            Globals::PumpDataXML.reset();
            const QFileInfo file(path);
            // The progress marker is 1 for the file checks, 2 for loading, 3 for selecting, 4
            // inside a chart, 5 inside a curve and 6 inside a point.
            spot = 1;
            if (!file.exists()) {
                plainMessage(
                    QStringLiteral(
                        "Kestrolane cannot find the file \"PumpData.xml\". The \"PumpData.xml\" file "
                        "must be in the same directory as the Kestrolane program."),
                    parent);
                return PumpCatalogueLoad::Missing;
            }
            const QString trouble =
                QStringLiteral("Kestrolane is having trouble reading the file \"PumpData.xml\".");
            // Catches a path that exists but is not a regular file, such as a directory.
            if (!file.isFile()) {
                plainMessage(trouble, parent);
                return PumpCatalogueLoad::Unreadable;
            }

            try {
                spot = 2;
                auto document = std::make_shared<XmlDocument>();
                // Stored in the global before loading, so the global holds this document object
                // even when LoadFile fails.
                Globals::PumpDataXML = document;
                try {
                    document->LoadFile(path);
                } catch (const IOException&) {
                    plainMessage(trouble, parent);
                    return PumpCatalogueLoad::Unreadable;
                }

                spot = 3;
                const NodeList charts = document->Select(kChartsQuery);
                // Built once from the same node list the loop walks, so curve lookups need no
                // query per chart.
                const ChartIndex index(charts);
                // i counts the charts completed, so after a failure it names the chart being read.
                i = 0;
                for (const pugi::xml_node& chartNode : charts) {
                    spot = 4;
                    auto chart = std::make_shared<ChartDataType>();
                    // Pushed before its fields are set, so a failure partway keeps a partly filled
                    // record in the catalogue.
                    Globals::PumpData.push_back(chart);
                    const QString chartText = CatalogueNodeText(chartNode);
                    chart->Menu = textValue(QStringLiteral("Name"), chartText);
                    chart->Xsize = integerKey(QStringLiteral("Xaxis"), chartText);
                    chart->Ysize = integerKey(QStringLiteral("Yaxis"), chartText);
                    chart->MajorXinc = integerKey(QStringLiteral("Xmajor"), chartText);
                    chart->MajorYinc = integerKey(QStringLiteral("Ymajor"), chartText);
                    chart->MinorXinc = integerKey(QStringLiteral("Xminor"), chartText);
                    chart->MinorYinc = integerKey(QStringLiteral("Yminor"), chartText);
                    chart->MXsize = integerKey(QStringLiteral("MXaxis"), chartText);
                    chart->MYsize = integerKey(QStringLiteral("MYaxis"), chartText);
                    chart->MMajorXinc = integerKey(QStringLiteral("MXmajor"), chartText);
                    chart->MMajorYinc = integerKey(QStringLiteral("MYmajor"), chartText);
                    chart->MMinorXinc = integerKey(QStringLiteral("MXminor"), chartText);
                    chart->MMinorYinc = integerKey(QStringLiteral("MYminor"), chartText);
                    chart->CurveLimitLow = singleKey(QStringLiteral("CurveLimitLow"), chartText);
                    chart->CurveLimitHigh = singleKey(QStringLiteral("CurveLimitHigh"), chartText);
                    // NumCurves comes from the tag text, not from counting elements, and may be
                    // negative or any size.
                    chart->NumCurves = integerKey(QStringLiteral("NumCurves"), chartText);

                    // Curves are found by the decoded Name value matched against name attributes,
                    // so two charts with the same name each get the curves of both.
                    const NodeList curves = index.Curves(chart->Menu);
                    const qint64 present = static_cast<qint64>(curves.size());
                    if (chart->NumCurves != present)
                        mismatches.push_back({chart->Menu, chart->NumCurves, present});
                    // Example: NumCurves 12 with 10 curves found gives 10 and a mismatch, and
                    // NumCurves -3 gives 0.
                    const qint64 readable = std::max<qint64>(0, std::min(chart->NumCurves, present));

                    // j restarts at 0 for each chart.
                    for (j = 0; j < readable; ++j) {
                        spot = 5;
                        auto curve = std::make_shared<PumpDataType>();
                        chart->Curve.push_back(curve);
                        // j stays below readable, which never exceeds curves.size(), so the index
                        // stays within the list.
                        const QString curveText = CatalogueNodeText(At(curves, j));
                        curve->Caption = textValue(QStringLiteral("Name"), curveText);
                        curve->CapXloc = singleKey(QStringLiteral("TagX"), curveText);
                        curve->CapYloc = singleKey(QStringLiteral("TagY"), curveText);
                        curve->CapMXloc = singleKey(QStringLiteral("TagMX"), curveText);
                        curve->CapMYloc = singleKey(QStringLiteral("TagMY"), curveText);
                        curve->NumPoints = integerKey(QStringLiteral("NumPoints"), curveText);
                        curve->Description = textValue(QStringLiteral("Description"), curveText);

                        // Points are matched by the curve's decoded caption, exactly and with
                        // letter case, against the curve name attributes.
                        const NodeList curvePoints = points(curves, curve->Caption);
                        curve->Data.reserve(curvePoints.size());
                        for (k = 0; k < static_cast<qint64>(curvePoints.size()); ++k) {
                            spot = 6;
                            // Field 1 is the flow and field 2 the head; a point text without a
                            // second field gives the leading number of an empty text.
                            const QString point = XmlDocument::Text(At(curvePoints, k));
                            curve->Data.push_back(
                                {singleValue(Text::NthField(point, QStringLiteral(","), 1)),
                                 singleValue(Text::NthField(point, QStringLiteral(","), 2))});
                        }
                    }
                    // Increments only after every curve of the chart is read.
                    ++i;
                }
            } catch (const XmlException&) {
                // The records made before the XML error stay in Globals::PumpData.
                Globals::DisplayMessage(kXmlErrorMessage, kXmlErrorExplanation, QStringLiteral("OK"),
                                        QString(), QString(), 0, parent);
                return PumpCatalogueLoad::NotWellFormed;
            }

            // Shown only after the whole file is read; the data is kept, but the answer is
            // CountMismatch rather than Loaded.
            if (!mismatches.empty()) {
                Globals::DisplayMessage(kXmlErrorMessage, mismatchExplanation(mismatches),
                                        QStringLiteral("OK"), QString(), QString(), 0, parent);
                return PumpCatalogueLoad::CountMismatch;
            }
            qCInfo(lcResources).noquote()
                << "read the pump catalogue" << path << "with" << Globals::PumpData.size() << "charts";
            return PumpCatalogueLoad::Loaded;
        },
        [&] {
            // The counters are reported as floats, so very large values lose precision.
            Err::ErrorReport_Add(static_cast<float>(i), QStringLiteral("i"));
            Err::ErrorReport_Add(static_cast<float>(j), QStringLiteral("j"));
            Err::ErrorReport_Add(static_cast<float>(k), QStringLiteral("k"));
        });
}

QString PumpCatalogueVersion(const QByteArray& fileText) {
    // Searches the whole file text decoded as UTF-8, with no XML parsing.
    return textValue(QStringLiteral("Version"), QString::fromUtf8(fileText));
}

QString PumpCatalogueVersionOfFile(const QString& path) {
    // A missing path or a non-file gives the empty text without any exception.
    if (!QFileInfo(path).isFile()) return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // A failed read throws instead of searching partial bytes.
    if (file.error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return PumpCatalogueVersion(bytes);
}

} // namespace kestrolane
