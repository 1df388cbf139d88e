#pragma once
// The project record: every input and every result of the one design being edited.
//
// Units: every value with a unit is held in the project's unit system (Globals::MetricFlag: 0 US,
// 1 metric): lengths and heads in feet or metres, the orifice size in inches or millimetres,
// flows in gpm or L/s, velocities in ft/s or m/s, volumes in US gallons or litres. The four
// inside diameters (*PipeID*) are always inches, in both systems; -1 there means the pipe
// catalogue does not know the class and size. Counts are plain numbers; PercentDiff is percent.
//
// Fields are in their declared order. A new record holds 0 and empty texts throughout.
//
// Markers in the field comments:
//   input      written by the input handlers, the preference defaults and the project files;
//              used in both modes unless marked
//   result     written only by the design calculation
//   P          pressurized mode only: an input the non-pressurized mode ignores, or a result the
//              non-pressurized calculation leaves as it was (that layout does not show it)
//   N          non-pressurized mode only
//   not used   nothing reads or writes it: it keeps the value of a new record

#include <QString>
#include <QtGlobal>

namespace kestrolane {

class SystemType {
public:
    QString Version;                // not used; stays empty
    float OrificeSize = 0;          // input P
    QString OrificeSizeStr;         // input P: as shown in the orifice-size box ("1/8" or a number)
    float ResidualHead = 0;         // input P: head at the last orifice
    float OrificeSpacing = 0;       // input P
    qint64 LateralsPerCell = 0;     // input P
    float LateralLength = 0;        // input P
    QString LateralSize;            // input P
    QString LateralPC;              // input P
    QString ValveModel;             // input: "None" without a valve
    float ManifoldLength = 0;       // input P
    QString ManifoldSize;           // input P
    QString ManifoldPC;             // input P
    float ManifoldLift = 0;         // input P
    float TransLengthPreV = 0;      // input
    QString TransSizePreV;          // input
    QString TransPCPreV;            // input
    QString DischSize;              // input: "Other" for an assembly without a tabled loss
    QString Flowmeter;              // input: "None" without a meter
    float Addon = 0;                // input: add-on friction loss
    float FlowRatePerOrifice = 0;   // result P
    qint64 OrificesPerZone = 0;     // result P
    float ActualFlowRate = 0;       // result: flow per zone (copy of DesignFlow in non-pressurized mode)
    qint64 LinesPerZone = 0;        // result P
    float LateralHL = 0;            // result P
    float ValveHL = 0;              // result
    float ManifoldHL = 0;           // result P
    float TransHLPreV = 0;          // result
    float DischHL = 0;              // result
    float FlowmeterHL = 0;          // result
    float TotalFlowRate = 0;        // not used; stays 0
    float TDH = 0;                  // result: total dynamic head
    qint64 NumberOfOrifices = 0;    // result P
    qint64 NumberOfZones = 0;       // result P (1 without a valve)
    float LateralPipeID = 0;        // result, inches always; -1 unknown
    float ManifoldPipeID = 0;       // result, inches always; -1 unknown
    float TransportPipeIDPreV = 0;  // result, inches always; -1 unknown
    float OrificeFlowRate = 0;      // result P: flow of one lateral
    float PercentDiff = 0;          // result P: percent
    QString ProjectName;            // input
    QString ProjectName2;           // input
    QString SavedName;              // not used; stays empty
    QString AddonLbl;               // input
    QString VersionNum;             // not used; stays empty
    float DischargeLift = 0;        // input N
    float DesignFlow = 0;           // input N
    float TransHLPostV = 0;         // result
    float TransLengthPostV = 0;     // input (0 without a valve)
    QString TransPCPostV;           // input
    float TransportPipeIDPostV = 0; // result, inches always; -1 unknown
    QString TransSizePostV;         // input
    float VelocityTransPreV = 0;    // result
    float VelocityTransPostV = 0;   // result
    float VolTransPreV = 0;         // result
    float VolTransPostV = 0;        // result
    float VolManifold = 0;          // result P
    float VolLaterals = 0;          // result P
    float VolTotalPreV = 0;         // result
    float VolTotalPostV = 0;        // result
    qint64 ProjectType = 0;         // input: 0 single family, 1 multiple family, 2 commercial

    void Information() {}
};

// Result of one lateral iteration; the caller owns it.
class OrificeCalcType {
public:
    float OrificeFlowRate = 0; // flow of one lateral
    float LateralHL = 0;       // friction loss along the lateral
    float PercentDiff = 0;     // first orifice's excess over the last, percent; 0 when none
};

} // namespace kestrolane
