#include "pumpchart/core/pump_selection.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "model/text_functions.h"
#include "platform/core/xml_document.h"
#include "pumpchart/core/pump_catalogue.h"

namespace kestrolane {

namespace {
const QString kComma = QStringLiteral(",");
const QString kChartPumpsQuery = QStringLiteral("//Chart[@name=$chart]//Curve/Name");

// The fields of a comma list: none for the empty text.
QStringList fields(const QString& list) {
    return list.isEmpty() ? QStringList() : list.split(u',');
}
} // namespace

bool IsDiscontinuedChart(const QString& chartName) {
    return Text::InStr(chartName, QStringLiteral("Discontinued")) > 0;
}

QString Chart_PumpAdd(const QString& curveList, const QString& pumps) {
    QString list = curveList;
    try {
        for (const QString& pump : fields(pumps)) {
            if (Globals::InList(list, pump, kComma) != 0) continue;
            const QString separator = list.isEmpty() ? QString() : kComma;
            list = list + separator + pump;
        }
        return list;
    } catch (...) {
        ErrorReportingProperties::Report(std::current_exception(), QStringLiteral("Chart_PumpAdd"), 0);
        return list;
    }
}

QString Chart_PumpDel(const QString& curveList, const QString& pumps) {
    qint64 spot = 0;
    try {
        QStringList entries = fields(curveList);
        spot = 1;
        for (const QString& pump : fields(pumps)) {
            for (qsizetype n = 0; n < entries.size(); ++n) {
                if (Text::SameText(entries.at(n), pump)) {
                    entries.removeAt(n);
                    break;
                }
            }
        }
        spot = 2;
        return entries.join(kComma);
    } catch (...) {
        ErrorReportingProperties::Report(std::current_exception(), QStringLiteral("Chart_PumpDel"), spot);
        return curveList;
    }
}

QStringList ChartPumpNames(const QString& chartName) {
    const XmlDocument& document = Deref(Globals::PumpDataXML);
    QStringList names;
    for (const pugi::xml_node& node :
         document.Select(kChartPumpsQuery, {{QStringLiteral("chart"), chartName}}))
        names << Globals::XMLClean(Globals::ParseKey(QStringLiteral("Name"), CatalogueNodeText(node), 1));
    return names;
}

CheckedState Chart_PumpChartCheck(const QString& curveList, const QString& chartName) {
    try {
        const QStringList names = ChartPumpNames(chartName);
        qsizetype selected = 0;
        for (const QString& name : names)
            if (Globals::InList(curveList, name, kComma) != 0) ++selected;
        if (selected == 0) return kUnchecked;
        return selected == names.size() ? kChecked : kIndeterminate;
    } catch (...) {
        ErrorReportingProperties::Report(std::current_exception(), QStringLiteral("Chart_PumpChartCheck"), 0);
        return kUnchecked;
    }
}

std::optional<qint64> Chart_FindChart(const QString& caption) {
    try {
        const auto& charts = Globals::PumpData;
        for (std::size_t i = 0; i < charts.size(); ++i) {
            for (const PumpDataTypePtr& curve : Deref(charts[i]).Curve)
                if (Text::SameText(Deref(curve).Caption, caption)) return static_cast<qint64>(i);
        }
        return std::nullopt;
    } catch (...) {
        ErrorReportingProperties::Report(std::current_exception(), QStringLiteral("Chart_FindChart"), 0);
        return std::nullopt;
    }
}

std::optional<PumpLookup> FindPumpCurve(const QString& caption) {
    const std::optional<qint64> index = Chart_FindChart(caption);
    if (!index) return std::nullopt;
    try {
        PumpLookup found;
        found.ChartIndex = *index;
        found.Chart = At(Globals::PumpData, *index);
        for (const PumpDataTypePtr& curve : Deref(found.Chart).Curve) {
            if (Text::SameText(Deref(curve).Caption, caption)) {
                found.Curve = curve;
                return found;
            }
        }
        return std::nullopt;
    } catch (...) {
        ErrorReportingProperties::Report(std::current_exception(), QStringLiteral("Chart_FindChart"), 0);
        return std::nullopt;
    }
}

} // namespace kestrolane
