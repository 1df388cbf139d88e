#pragma once
// The small records that carry data between the parts of the program: preference defaults,
// pipe classes, the pump catalogue's charts, curves and points, and recent-project entries.
// Records are shared by reference (std::shared_ptr); whoever needs an independent copy makes
// new records and copies the fields. List fields are never absent: they start empty.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>
#include <vector>

namespace kestrolane {

// One pipe class: a name and the parallel lists of size labels and inside diameters
// (inches in a US class, millimetres in a metric class, as decimal text). Size and ID always
// have equal length: entry k of ID belongs to entry k of Size.
class PipeType {
public:
    QString Name;
    QStringList Size;
    QStringList ID;
};
using PipeTypePtr = std::shared_ptr<PipeType>;

// One set of default values for new projects, all held as text as the preferences file
// stores them. Element 0 of Globals::PrefValues is the US set (with the general settings and
// coefficients), element 1 the metric set. NP fields are the non-pressurized defaults.
class PrefType {
public:
    QString OrificeSize;               // "osize": decimal number text, never a fraction
    QString OrificeSpacing;            // "ospace"
    QString ResidualHead;              // "rhead"
    QString LateralsPerCell;           // "latspercell"
    QString LateralLength;             // "latlen"
    QString LateralPC;                 // "latpc"
    QString LateralSize;               // "latsize"
    QString ValveModel;                // "valve"
    QString ManifoldLength;            // "manlen"
    QString ManifoldLift;              // "manlift"
    QString DischSize;                 // "dischsize"
    QString Flowmeter;                 // "flowmeter"
    QString Addon;                     // "addon"
    QString ManifoldPC;                // "manpc"
    QString ManifoldSize;              // "mansize"
    QString Update;                    // "updatecheck" (set 0 only)
    QString NPDesignFlow;              // "npdflow"
    QString NPDischargeLift;           // "npdischlift"
    QString NPTransLenPreV;            // "nptranslenprev"
    QString NPTransPCPreV;             // "nptranspcprev"
    QString NPTransSizePreV;           // "nptranssizeprev"
    QString NPDischSize;               // "npdischsize"
    QString NPFlowmeter;               // "npflowmeter"
    QString NPAddon;                   // "npaddon"
    QString TransLenPostV;             // "translenpostv"
    QString TransLenPreV;              // "translenprev"
    QString TransPCPostV;              // "transpcpostv"
    QString TransPCPreV;               // "transpcprev"
    QString TransSizePostV;            // "transsizepostv"
    QString TransSizePreV;             // "transsizeprev"
    QString NPTransLenPostV;           // "nptranslenpostv"
    QString NPTransPCPostV;            // "nptranspcpostv"
    QString NPTransSizePostV;          // "nptranssizepostv"
    QString NPValveModel;              // "npvalve"
    QString MetricFlag;                // "metricflag" (set 0 only): "0" US, "1" metric
    QString NPManifoldLength;          // not stored anywhere; stays empty
    std::vector<PipeTypePtr> PipeType; // user pipe classes of this unit set, in the user's order
    QString PipeCoeff_CurrentName;     // "currentcoeffname" (set 0 only)
    QStringList PipeCoeff_Names;       // user coefficient names (set 0 only)
    QStringList PipeCoeff_Values;      // parallel to PipeCoeff_Names, decimal text
    QString PipeCoeff_CurrentValue;    // "currentcoeffvalue" (set 0 only): Hazen-Williams C
    QString PressurizedFlag;           // "pressurizedflag" (set 0 only): "0" pressurized, "1" non-pressurized
    QString ProjectType;               // "projecttype" (set 0 only)
    QString AddonLbl;                  // "addonlbl"
    QString NPAddonLbl;                // "npaddonlbl"
    QString OrificeSizeStr;            // "osizestr": as shown in the orifice-size box
};
using PrefTypePtr = std::shared_ptr<PrefType>;

// One pump curve. Data holds the points in catalogue order, column 0 the flow and column 1 the
// head, in tenths of gpm and tenths of a foot (US chart units).
class PumpDataType {
public:
    QString Caption;
    float CapXloc = 0;
    float CapYloc = 0;
    qint64 NumPoints = 0; // declared by the catalogue; stored, never consulted
    std::vector<std::array<float, 2>> Data;
    QString Description; // lines separated by "|"
    float CapMYloc = 0;
    float CapMXloc = 0;

    void Information() {}
};
using PumpDataTypePtr = std::shared_ptr<PumpDataType>;

// One chart of the pump catalogue. US axis fields are in tenths of gpm (x) and tenths of a
// foot (y); the M fields describe the metric chart in tenths of L/s and tenths of a metre.
class ChartDataType {
public:
    QString Menu;
    qint64 Xsize = 0;
    qint64 Ysize = 0;
    qint64 MajorXinc = 0;
    qint64 MinorXinc = 0;
    qint64 MajorYinc = 0;
    qint64 MinorYinc = 0;
    qint64 NumCurves = 0;
    QString InfoBox;    // not used
    float InfoXloc = 0; // not used
    float InfoYloc = 0; // not used
    float CurveLimitLow = 0;
    std::vector<PumpDataTypePtr> Curve;
    float CurveLimitHigh = 0;
    qint64 MXsize = 0;
    qint64 MYsize = 0;
    qint64 MMajorXinc = 0;
    qint64 MMajorYinc = 0;
    qint64 MMinorXinc = 0;
    qint64 MMinorYinc = 0;

    void Information() {}
};
using ChartDataTypePtr = std::shared_ptr<ChartDataType>;

// One point of the pump chart. (0, 0) stands for "no point".
class CurvePtType {
public:
    float X = 0;
    float Y = 0;

    void Information() {}
};
using CurvePtTypePtr = std::shared_ptr<CurvePtType>;

// One entry of the recent-projects list.
class RecentType {
public:
    QString Name; // file name, as listed
    QString Path; // absolute path: what the entry opens and what identifies it
    QString Desc; // "ProjectName - ProjectName2"
};
using RecentTypePtr = std::shared_ptr<RecentType>;

} // namespace kestrolane
