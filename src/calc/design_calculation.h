#pragma once
// The design calculation: from the inputs held in the project record Globals::SysVal, every
// result of one design (inside diameters of the four pipe runs, orifice and lateral flows,
// counts of orifices, laterals and zones, flow per zone, head losses, transport velocities, pipe
// volumes and the total dynamic head), and the lateral iteration that the pump chart also uses.
//
// Units: results are stored in the project's unit system (Globals::MetricFlag), inside
// diameters in inches in both; see element_formulas.h. Stored values are 32-bit floats; sums of
// stored values (TDH, total volume) are 32-bit additions in a fixed order, so a result is the same
// to the last bit on every run and every machine.
//
// What the window supplies is passed in a CalcContext; nothing here touches a control. The rule
// layer (design_calculator.h) decides whether a design is calculated and tests the results.

#include "model/system_type.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

namespace kestrolane {

// What the main window hands the core for one check: its mode, its friction coefficient and the
// current texts of the five input fields the rules read as numbers.
struct CalcContext {
    bool PressurizedFlag = true; // true: pressurized mode; false: non-pressurized
    float CurrentCoeff = 0;      // Hazen-Williams C of every friction loss
    QString LateralLengthText;   // efLateralLength
    QString OrificeSpacingText;  // cboOrificeSpacing
    QString ResidualHeadText;    // cboResidualHead
    QString TransLenPostVText;   // efTransLenPostV
    QString OrificeSizeText;     // cboOrificeSize: a number or a fraction such as "5/32"
};

// The lateral iteration: walks one lateral of n orifices from its last (distal) orifice towards
// the manifold and answers the flow of the lateral, its friction loss and the first orifice's
// excess flow over the last in percent. Orifice size, spacing and residual head are in the
// project's units, the lateral's inside diameter in inches; coeff is Hazen-Williams C. n below 1
// gives 0, 0, 0. A failure is reported under "Calc_OrificeCalc" and answers no record (null).
std::shared_ptr<OrificeCalcType> Calc_OrificeCalc(qint64 n, float orificeSize, float spacing,
                                                  float residualHead, float lateralID, float coeff);

// Orifices on a lateral: Floor(length / spacing) + 1, the quotient of the two stored 32-bit values
// taken in 64 bits. A quotient within kOrificeCountTolerance (relative) below a whole number counts
// as that whole number: a spacing such as 0.6 m, held as 0.60000002, still fits ten times into 6 m
// and gives 11 orifices; every other quotient floors. A non-finite quotient goes through ToInteger.
qint64 OrificeCount(float lateralLength, float spacing);
constexpr double kOrificeCountTolerance = 2e-6;

// Whether the laterals split evenly over the valve's zones. A zone count of 0 (a valve whose zone
// count could not be read) splits nothing, and divides nothing by zero.
bool LateralsSplitOverZones(qint64 lateralsPerCell, qint64 zones);
// Laterals of one zone: lateralsPerCell / zones truncated toward zero; 0 when zones is 0 (a valve
// whose zone count could not be read).
qint64 LinesPerZoneCount(qint64 lateralsPerCell, qint64 zones);
// Orifices of one zone: Floor((lateralsPerCell / zones) * orifices); 0 when zones is 0.
qint64 OrificesPerZoneCount(qint64 lateralsPerCell, qint64 zones, qint64 orifices);

// Runs every step of the calculation for the mode of ctx and writes the results into
// Globals::SysVal. Pressurized-only results keep their values in non-pressurized mode. Reads
// Globals::MetricFlag and the pipe catalogue Globals::PipeData. The element formulas report their
// own failures and answer 0; anything else (no project record, no catalogue, a failed lateral
// iteration) throws to the caller, with the results written so far kept.
void CalculateDesign(const CalcContext& ctx);

// Whether every result the mode's layout shows is a finite number. A pipe class or size the
// catalogue lacks (inside diameter -1) makes its loss and the TDH not-a-number; such a design is
// never charted.
bool DesignResultsFinite(const SystemType& sys, bool pressurized);

// The pipe runs of the mode whose class and size the catalogue lacks (inside diameter -1 after
// CalculateDesign), before-valve transport line first, each as a message that names the run, its
// class and its size: "Unknown inside diameter for the lateral: class 40, size 1.25". Their
// losses and the TDH are not numbers and show empty; the message says what to change.
QStringList UnknownInsideDiameters(const SystemType& sys, bool pressurized);

// The text of a result field: the pattern text of the value ("-#.0###" or "#.0###") cut to
// places by Globals::FormatDecimal; the empty text for a value that is not finite, so no field
// ever shows "NAN" or "INF".
QString ResultNumberText(float value, const QString& pattern, qint64 places);

} // namespace kestrolane
