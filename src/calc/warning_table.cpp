/*
 * Holds the warning table that badges and messages are built from. The constant kRows fixes for
 * each row its level, its placement style, the two WarningAnchors members it is placed against and
 * its US and metric wording. Setup copies the wording chosen for the unit system into WarningText
 * and computes each row's badge position from the anchors into WarningList. Raise writes a row's
 * configured level into the raised column, and ClearRaised zeroes that column. RaisedRows gathers
 * the nonzero rows in row order. Setup sizes both lists, so it must run before Raise and Raised
 * index WarningList.
 */
#include "calc/warning_table.h"

#include "model/error_reporting.h"
#include "model/runtime_exception.h"

namespace kestrolane {

namespace {

// How a badge is placed beside its anchor.
enum class Place {
    Entry,  // entry field or pop-up: top + 2, left + width + 7
    Combo,  // combo box: top + 4, left + width + 7
    Result, // result field (49 wide): top + 2, left + 56
    None,   // row 25
};

// topAnchor and leftAnchor are pointers to members, so one constant table serves any anchors
// object. The two may differ: rows 4 and 5 take their top from the orifice size box and their left
// from the spacing box.
struct RowSpec {
    qint64 level;
    Place place;
    const ControlPlace WarningAnchors::*topAnchor;
    const ControlPlace WarningAnchors::*leftAnchor; // left and width
    const char* us;
    // Text falls back to us when this is null, which is why the metric column is left empty for
    // messages that name no unit.
    const char* metric; // nullptr: the US wording in both systems
};

// Shared by rows 0 and 3 so that the valve badge and the laterals badge show the same message; it
// is undefined right after the table.
#define KL_ROW_TEXT_DIVISIBLE                                                                                \
    "Error: The total number of laterals per cell is not divisible by the number of distributing valve "     \
    "discharges.  Check the number of laterals, or try a different distributing valve model."

using A = WarningAnchors;

// The table in row order. Every message names the limit its rule tests.
const RowSpec kRows[kWarningRowCount] = {
    /* 0 */ {kError, Place::Entry, &A::pmValveModel, &A::pmValveModel, KL_ROW_TEXT_DIVISIBLE, nullptr},
    /* 1 */
    {kError, Place::Entry, &A::efManifoldLift, &A::efManifoldLift,
     "Error: The lift to the manifold cannot be greater than the total transport pipe length.", nullptr},
    /* 2 */
    {kError, Place::Entry, &A::efLateralsPerCell, &A::efLateralsPerCell,
     "Error: The total number of laterals per cell cannot be zero, or greater than 400.", nullptr},
    /* 3 */
    {kError, Place::Entry, &A::efLateralsPerCell, &A::efLateralsPerCell, KL_ROW_TEXT_DIVISIBLE, nullptr},
    /* 4 */
    {kCaution, Place::Combo, &A::cboOrificeSize, &A::cboOrificeSpacing,
     "Caution: Values for orifice size should be 1/16\" to 1/4\".",
     "Caution: Values for orifice diameters should be 1.5mm to 8mm."},
    /* 5 */
    {kError, Place::Combo, &A::cboOrificeSize, &A::cboOrificeSpacing,
     "Error:Values for orifice diameters cannot be zero, or larger than 1/2\".",
     "Error:Values for orifice diameters cannot be zero, or larger than 12mm."},
    /* 6 */
    {kCaution, Place::Combo, &A::cboOrificeSpacing, &A::cboOrificeSpacing,
     "Caution: The value for the orifice spacing should not be less than 1 foot, or greater than 8 feet.",
     "Caution: The value for the orifice spacing should not be less than 0.3m, or greater than 2.4m."},
    /* 7 */
    {kError, Place::Combo, &A::cboOrificeSpacing, &A::cboOrificeSpacing,
     "Error: The value for the orifice spacing cannot be zero, nor greater than the length of the laterals.",
     nullptr},
    /* 8 */
    {kCaution, Place::Combo, &A::cboResidualHead, &A::cboResidualHead,
     "Caution: Residual head is excessive.  Check input value.", nullptr},
    /* 9 */
    {kError, Place::Combo, &A::cboResidualHead, &A::cboResidualHead,
     "Error: The value for the residual head cannot be zero.", nullptr},
    /* 10 */
    {kError, Place::Result, &A::efPercentDiff, &A::efPercentDiff,
     "Error:  The difference in flow rate across the distribution lateral is greater than 10%.  Try "
     "increasing "
     "the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice "
     "diameter "
     "(no less than 1/8\").",
     "Error:  The difference in flow rate across the distribution lateral is greater than 10%.  Try "
     "increasing "
     "the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice "
     "diameter "
     "(no less than 3mm)."},
    /* 11 */
    {kError, Place::Result, &A::efPercentDiff, &A::efPercentDiff,
     "Error: The difference in flow rate across the distribution lateral is greater than 15%.  Try "
     "increasing "
     "the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice "
     "diameter "
     "(no less than 1/8\").",
     "Error: The difference in flow rate across the distribution lateral is greater than 15%.  Try "
     "increasing "
     "the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice "
     "diameter "
     "(no less than 3mm)."},
    /* 12 */
    {kCaution, Place::Result, &A::efDischHL, &A::efDischHL,
     "Caution: The head loss through the discharge assembly is greater than 40% of the total dynamic head "
     "(TDH).  To decrease this value try increasing the diameter of the discharge assembly, or reducing the "
     "flow rate.",
     nullptr},
    /* 13 */
    {kCaution, Place::Result, &A::efTransHLPreV, &A::efTransHLPreV,
     "Caution: The head loss through the transport pipe is greater than 40% of the total dynamic head (TDH). "
     " "
     "To decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if "
     "allowed), "
     "or reducing the flow rate.",
     nullptr},
    /* 14 */
    {kCaution, Place::Result, &A::efValveHL, &A::efValveHL,
     "Caution: The head loss through the distributing valve is greater than 40% of the total dynamic head "
     "(TDH).  To decrease this value try reducing the flow rate, or choose a different valve model.",
     nullptr},
    /* 15 */
    {kError, Place::Result, &A::efValveHL, &A::efValveHL,
     "Error: The flow rate is too high for the distributing valve model selected.  Specify a different model "
     "of distributing valve, increase the orifice spacing (if allowed) or decreasing the orifice diameter "
     "(no "
     "less than 1/8\").",
     "Error: The flow rate is too high for the distributing valve model selected.  Specify a different model "
     "of distributing valve, increase the orifice spacing (if allowed) or decreasing the orifice diameter "
     "(no "
     "less than 3mm)."},
    /* 16 */
    {kCaution, Place::Result, &A::efManifoldHL, &A::efManifoldHL,
     "Caution: The head loss through the manifold is greater than 40% of the total dynamic head (THD).  To "
     "decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if allowed), "
     "or "
     "reducing the flow rate.",
     nullptr},
    /* 17 */
    {kCaution, Place::Result, &A::efLateralHL, &A::efLateralHL,
     "Caution: The head loss through a distribution lateral is greater than 40% of the total dynamic head "
     "(TDH).  To decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if "
     "allowed), increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less "
     "than "
     "1/8\").",
     "Caution: The head loss through a distribution lateral is greater than 40% of the total dynamic head "
     "(TDH).  To decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if "
     "allowed), increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less "
     "than "
     "3mm)."},
    /* 18 */
    {kCaution, Place::Result, &A::efFlowmeterHL, &A::efFlowmeterHL,
     "Caution: The head loss through the flow meter is greater than 40% of the total dynamic head (TDH).  To "
     "decrease this value try increasing the size of the flow meter, or reducing the flow rate.",
     nullptr},
    /* 19 */
    {kError, Place::Result, &A::efFlowmeterHL, &A::efFlowmeterHL,
     "Error: The flow rate through the flow meter exceeds its specifications.  You must either select a "
     "larger flow meter, or reduce the flow rate.",
     nullptr},
    /* 20 */
    {kCaution, Place::Result, &A::efAddonHL, &A::efAddonHL,
     "Caution: The \"Add-on\" friction head loss is greater than 40% of the total dynamic head (TDH).  Check "
     "the input value.",
     nullptr},
    /* 21 */
    {kError, Place::Entry, &A::efDesignFlowRate, &A::efDesignFlowRate,
     "Error: The design flow rate must be greater than zero.", nullptr},
    /* 22 */
    {kError, Place::Entry, &A::efLateralLength, &A::efLateralLength,
     "Error: The lateral length cannot be zero, or greater than 500 feet",
     "Error: The lateral length cannot be zero or greater than 150 meters."},
    /* 23 */
    {kNote, Place::Entry, &A::efAddon, &A::efAddon,
     "Note: You have selected \"Other\" for a discharge assembly.  Please input the discharge head loss in "
     "the "
     "\"Add-on\" entry field.",
     nullptr},
    /* 24 */
    {kError, Place::Entry, &A::efTransLenPostV, &A::efTransLenPostV,
     "Error: You have selected a valve, but not specified a length for the transport line after the valve.",
     nullptr},
    /* 25 */ {kNotRaised, Place::None, nullptr, nullptr, "", nullptr},
};

#undef KL_ROW_TEXT_DIVISIBLE

// Any row outside 0 to kWarningRowCount − 1 gets nullptr. Row 25 is in range and has its own spec,
// with no placement and empty text.
const RowSpec* rowSpec(qint64 row) {
    return row >= 0 && row < kWarningRowCount ? &kRows[row] : nullptr;
}

} // namespace

// An out-of-range row answers level 0, the same value the raised column uses for "not raised".
qint64 WarningTable::ConfiguredLevel(qint64 row) {
    const RowSpec* rowDef = rowSpec(row);
    return rowDef ? rowDef->level : 0;
}

// The metric wording is used only when metricFlag is exactly 1 and the row has one; any other
// flag, or a null metric text, gives the US wording. An out-of-range row gives an empty QString.
QString WarningTable::Text(qint64 row, qint64 metricFlag) {
    const RowSpec* rowDef = rowSpec(row);
    if (!rowDef) return QString();
    const char* text = (metricFlag == 1 && rowDef->metric) ? rowDef->metric : rowDef->us;
    return QString::fromUtf8(text);
}

void WarningTable::Setup(qint64 metricFlag, const WarningAnchors& anchors) {
    // Records progress in the shared error-report spot: 1 while the lists are resized, and 2 from
    // the row loop onward.
    ErrorReportingProperties::ErrorReport_Spot = 1;
    // assign rebuilds both lists from scratch, so calling Setup again (for example after a unit
    // change) rewrites every text and position and drops any raised state.
    WarningText.assign(kWarningRowCount, QString());
    WarningList.assign(kWarningRowCount, std::array<qint64, 4>{0, 0, 0, 0});
    ErrorReportingProperties::ErrorReport_Spot = 2;
    for (qint64 row = 0; row < kWarningRowCount; ++row) {
        const RowSpec& rowDef = kRows[row];
        std::array<qint64, 4>& cells = WarningList[static_cast<std::size_t>(row)];
        WarningText[static_cast<std::size_t>(row)] = Text(row, metricFlag);
        cells[kColRaised] = 0;
        // A Place::None row keeps top, left and level at 0 and never dereferences its null anchor
        // pointers.
        if (rowDef.place == Place::None) continue;
        const ControlPlace& topAnchor = anchors.*rowDef.topAnchor;
        const ControlPlace& leftAnchor = anchors.*rowDef.leftAnchor;
        // Example: an anchor at Top 100 puts a Combo badge at 104 and an Entry or Result badge at
        // 102.
        cells[kColTop] = topAnchor.Top + (rowDef.place == Place::Combo ? 4 : 2);
        // Example: a Result anchor at Left 200 gives 256, a fixed offset for the 49-wide result
        // fields; an Entry anchor at Left 200 with Width 80 gives 287.
        cells[kColLeft] =
            rowDef.place == Place::Result ? leftAnchor.Left + 56 : leftAnchor.Left + leftAnchor.Width + 7;
        // The level is stored with the position even while the row is not raised; raising copies
        // the same level into kColRaised.
        cells[kColLevel] = rowDef.level;
    }
}

void WarningTable::ClearRaised() {
    // Only the raised column is reset, so positions, levels and texts from Setup survive between
    // checks.
    for (std::array<qint64, 4>& cells : WarningList)
        cells[kColRaised] = 0;
}

void WarningTable::Raise(qint64 row) {
    // Stores the row's level rather than a flag, so raising a row twice leaves it unchanged and
    // Raised reports which level it is.
    At(WarningList, row)[kColRaised] = ConfiguredLevel(row);
}

qint64 WarningTable::Raised(qint64 row) const {
    // Answers the stored level, or 0 for a row not raised since the last clear or Setup.
    return At(WarningList, row)[kColRaised];
}

std::vector<RaisedWarning> WarningTable::RaisedRows() const {
    std::vector<RaisedWarning> raised;
    // Numbers count raised rows only: if rows 2, 7 and 16 are raised they become 1, 2 and 3.
    qint64 number = 1;
    for (qint64 row = 0; row <= UpperBound(); ++row) {
        const std::array<qint64, 4>& cells = WarningList[static_cast<std::size_t>(row)];
        if (cells[kColRaised] == 0) continue;
        // Guards against a WarningText shorter than WarningList, in which case the entry carries
        // empty text.
        const QString text = row < static_cast<qint64>(WarningText.size())
                                 ? WarningText[static_cast<std::size_t>(row)]
                                 : QString();
        raised.push_back({number++, row, cells[kColRaised], cells[kColTop], cells[kColLeft], text});
    }
    return raised;
}

} // namespace kestrolane
