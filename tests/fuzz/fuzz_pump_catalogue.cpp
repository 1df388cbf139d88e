// The pump catalogue: any bytes are read without harm, and on what was read the pump search
// (Find Pumps), the chart scale and the curve smoothing of the chart run without harm too.
//
// The program never writes the catalogue, so its round trip is the parsed document written
// back by the XML library and read again: the records, the search's finds and the scales must
// come out the same, that is, they depend on the document and not on how its text was laid out.

#include "fuzz_support.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "platform/core/xml_document.h"
#include "pumpchart/core/chart_scale.h"
#include "pumpchart/core/curve_geometry.h"
#include "pumpchart/core/pump_catalogue.h"
#include "pumpchart/core/pump_lookups.h"
#include "pumpchart/core/pump_search.h"
#include "pumpchart/core/pump_selection.h"

#include <QStringList>
#include <cmath>
#include <sstream>

using namespace kestrolane;

namespace {

void Add(QStringList& out, float value) {
    out << (std::isnan(value) ? QStringLiteral("NAN") : PlainNumberText(value));
}

// Everything read and everything computed from it, one line each.
QByteArray Summary(PumpCatalogueLoad load) {
    QStringList out;
    out << QString::number(static_cast<int>(load));
    QStringList captions;
    for (const ChartDataTypePtr& chart : Globals::PumpData) {
        out << QStringLiteral("chart ") + chart->Menu;
        for (qint64 v : {chart->Xsize, chart->Ysize, chart->MajorXinc, chart->MajorYinc, chart->MinorXinc,
                         chart->MinorYinc, chart->MXsize, chart->MYsize, chart->MMajorXinc, chart->MMajorYinc,
                         chart->MMinorXinc, chart->MMinorYinc, chart->NumCurves})
            out << PlainNumberText(v);
        Add(out, chart->CurveLimitLow);
        Add(out, chart->CurveLimitHigh);
        for (const PumpDataTypePtr& curve : chart->Curve) {
            out << QStringLiteral("curve ") + curve->Caption << curve->Description
                << PlainNumberText(curve->NumPoints);
            for (float v : {curve->CapXloc, curve->CapYloc, curve->CapMXloc, curve->CapMYloc})
                Add(out, v);
            for (const auto& point : curve->Data) {
                Add(out, point[0]);
                Add(out, point[1]);
            }
            captions << curve->Caption;
            // The chart draws each curve smoothed.
            if (const auto smooth = Chart_CurveSmooth(curve->Data, 3))
                for (const auto& point : *smooth) {
                    Add(out, point[0]);
                    Add(out, point[1]);
                }
        }
    }
    // The chart list's check marks with every pump selected, as the list sets them.
    const SelectedPumps everyPump(captions.join(u','));
    for (const ChartDataTypePtr& chart : Globals::PumpData)
        out << PlainNumberText(static_cast<qint64>(Chart_PumpChartCheck(everyPump, chart->Menu)));

    // Find Pumps at a few duty points, among them points on the catalogue's own curves.
    std::vector<std::array<float, 3>> duties{{10, 20, 0}, {30, 50, 25}, {2, 5, -10}};
    for (const ChartDataTypePtr& chart : Globals::PumpData)
        for (const PumpDataTypePtr& curve : chart->Curve)
            if (!curve->Data.empty() && duties.size() < 12) {
                const auto& p = curve->Data[curve->Data.size() / 2];
                duties.push_back({p[0] / 10, p[1] / 10, 10});
            }
    for (qint64 metric : {0, 1}) {
        Globals::MetricFlag = metric;
        for (const auto& duty : duties) {
            const auto found = Chart_FindPump(duty[0], duty[1], duty[2]);
            out << (found ? *found : QStringLiteral("(none)"));
        }
        // The scale for every pump selected, for none and for an unknown one.
        const ChartPoints system{{0, 5}, {12, 18}, {25, 40}};
        const PumpCurveIndex::Scope lookups; // as the chart's paint looks its pumps up
        for (const QString& selection : {captions.join(u','), QString(), QStringLiteral("no such pump")}) {
            const ChartScale scale = Chart_ChooseScale(selection, system, metric);
            for (qint64 v : {scale.Xsize, scale.Ysize, scale.MajorXinc, scale.MinorXinc, scale.MajorYinc,
                             scale.MinorYinc, static_cast<qint64>(scale.FromCatalogue)})
                out << PlainNumberText(v);
        }
    }
    Globals::MetricFlag = 0;
    return out.join(u'\n').toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CleanFolder();
    const QString path = fuzz::WriteFile(QStringLiteral("PumpData.xml"), fuzz::Bytes(data, size));
    const PumpCatalogueLoad load = File_LoadPumpData(path);
    const QByteArray first = Summary(load);
    PumpCatalogueVersionOfFile(path);
    if (load != PumpCatalogueLoad::Loaded && load != PumpCatalogueLoad::CountMismatch) return 0;
    if (!Globals::PumpDataXML) fuzz::Fail("a catalogue was read without its document");

    std::ostringstream text;
    Globals::PumpDataXML->DocumentElement().root().print(text, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string again = text.str();
    const QString copy = fuzz::WriteFile(QStringLiteral("again/PumpData.xml"),
                                         QByteArray(again.data(), static_cast<qsizetype>(again.size())));
    const QByteArray second = Summary(File_LoadPumpData(copy));
    fuzz::Same("the catalogue reads otherwise once written back", first, second);
    return 0;
}
