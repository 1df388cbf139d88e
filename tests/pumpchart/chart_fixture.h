#pragma once
// Shared set-up of the chart tab's tests: a real main window (made, not opened, so no preferences
// are read), the delivered sample catalogue or an inline one, a pressurized design that charts,
// and seams that count messages and error reports instead of showing them.

#include "../common/message_recorder.h"
#include "../common/sample_design.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "platform/drawing_surface.h"
#include "pumpchart/core/pump_catalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace chartfixture {

using namespace kestrolane;

inline const QString kSample = QStringLiteral(KESTROLANE_SOURCE_DIR "/resources/PumpData.xml");

// Messages and error reports are recorded, never shown.
using Seams = testing::MessageRecorder;

inline void resetState() {
    SetResourceFolder(QStringLiteral(KESTROLANE_SOURCE_DIR "/resources"));
    Globals::ResetState();
    ErrorReportingProperties::ResetForTests();
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::PipeData->Constructor();
    Globals::SysVal = std::make_shared<SystemType>();
}

// Draws the chart tab's chart once, as its paint would: its axis numbers and pump descriptions
// are then the screen's own.
inline void drawScreenChart(wMain& window) {
    RecordingSurface screen(window.cvChart->width(), window.cvChart->height());
    window.Chart_DrawMain(screen.Surface());
}

// The screen chart's axis numbers with their places ("20@363,612"), both axes: what a report or an
// export that borrows the chart's routines must leave as it found it.
inline QStringList axisLabelPlaces(wMain& window) {
    QStringList all;
    for (auto* axis : {&window.stXaxis, &window.stYAxis})
        for (AxisLabel* label : *axis)
            all << QStringLiteral("%1@%2,%3").arg(label->text()).arg(label->x()).arg(label->y());
    return all;
}

// A pressurized US design of 24 laterals of 15 orifices (about 60 gpm at about 40 ft).
inline void loadDesign(wMain& window) {
    const CalcContext ctx = testing::LoadSampleDesign();
    window.PressurizedFlag = ctx.PressurizedFlag;
    window.CurrentCoeff = ctx.CurrentCoeff;
    window.ChartingOK = true;
}

// Loads a catalogue text through the real reader (a file in dir).
inline void loadCatalogue(const QTemporaryDir& dir, const QByteArray& xml) {
    const QString path = dir.filePath(QStringLiteral("PumpData.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    file.close();
    QCOMPARE(kestrolane::File_LoadPumpData(path), PumpCatalogueLoad::Loaded);
}

// The US axis texts of an inline chart, in tenths: sizes, major and minor steps.
struct UsAxes {
    QString x = QStringLiteral("1600"), y = QStringLiteral("2000");
    QString xMajor = QStringLiteral("200"), yMajor = QStringLiteral("200");
    QString xMinor = QStringLiteral("50"), yMinor = QStringLiteral("50");
};

// One chart of an inline catalogue: the name, the flow limits, its curves (already XML) and its
// US axes.
inline QByteArray chartXml(const QString& name, int low, int high, const QStringList& curves,
                           const UsAxes& axes = {}) {
    QString xml =
        QStringLiteral("<Chart name=\"%1\"><Name>%1</Name>").arg(name.toHtmlEscaped()) +
        QStringLiteral("<Xaxis>%1</Xaxis><Yaxis>%2</Yaxis><Xmajor>%3</Xmajor><Ymajor>%4</Ymajor>"
                       "<Xminor>%5</Xminor><Yminor>%6</Yminor>")
            .arg(axes.x, axes.y, axes.xMajor, axes.yMajor, axes.xMinor, axes.yMinor) +
        QStringLiteral("<MXaxis>100</MXaxis><MYaxis>600</MYaxis><MXmajor>10</MXmajor><MYmajor>100</MYmajor>"
                       "<MXminor>5</MXminor><MYminor>20</MYminor>"
                       "<CurveLimitLow>%1</CurveLimitLow><CurveLimitHigh>%2</CurveLimitHigh>"
                       "<NumCurves>%3</NumCurves>")
            .arg(low)
            .arg(high)
            .arg(curves.size());
    xml += curves.join(QString()) + QStringLiteral("</Chart>");
    return xml.toUtf8();
}

inline QString curveXml(const QString& name, const QString& points,
                        const QString& description = QStringLiteral("Line one|Line two")) {
    QString xml = QStringLiteral("<Curve name=\"%1\"><Name>%1</Name><TagX>300</TagX><TagY>1500</TagY>"
                                 "<TagMX>20</TagMX><TagMY>450</TagMY><NumPoints>0</NumPoints>"
                                 "<Description>%2</Description><Data>")
                      .arg(name.toHtmlEscaped(), description);
    for (const QString& p : points.split(u' ', Qt::SkipEmptyParts))
        xml += QStringLiteral("<DataPoint>%1</DataPoint>").arg(p);
    return xml + QStringLiteral("</Data></Curve>");
}

inline QByteArray catalogueXml(const QList<QByteArray>& charts) {
    QByteArray xml = "<?xml version=\"1.0\"?><PumpDataFile><Version>T</Version><Charts>";
    for (const QByteArray& c : charts)
        xml += c;
    return xml + "</Charts></PumpDataFile>";
}

} // namespace chartfixture
