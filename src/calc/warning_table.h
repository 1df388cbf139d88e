#pragma once
// The warning table: 26 fixed rows, numbered 0 to 25, one per warning code of the design rules.
// Each row holds the message shown to the designer (US or metric wording), the place of the
// numbered badge beside the field concerned, the level raised by the last check and the row's
// configured level. Row 25 exists, stays empty and is never raised.
//
// The row numbers are the warning codes: the rules address rows by number, and raised rows are
// numbered 1, 2, 3... in row order, not in the order the rules ran.
//
// Badge places are window coordinates in pixels. The window measures its controls and hands the
// places in (WarningAnchors); the table only does the arithmetic. Nothing here draws.

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace kestrolane {

// Levels of a warning row. 0 in column 0 means "not raised".
enum WarningLevel : qint64 { kNotRaised = 0, kCaution = 1, kError = 2, kNote = 3 };

// Columns of a WarningList row.
enum WarningColumn : int { kColRaised = 0, kColTop = 1, kColLeft = 2, kColLevel = 3 };

constexpr qint64 kWarningRowCount = 26; // rows 0..25

// Place of one anchor control, window coordinates in pixels.
struct ControlPlace {
    qint64 Top = 0;
    qint64 Left = 0;
    qint64 Width = 0;
};

// The controls beside which the badges stand, as the window has laid them out for the current
// mode. Hidden controls count too: their places are recorded whether or not they are visible.
struct WarningAnchors {
    ControlPlace pmValveModel;      // row 0
    ControlPlace efManifoldLift;    // row 1
    ControlPlace efLateralsPerCell; // rows 2, 3
    ControlPlace cboOrificeSize;    // rows 4, 5 (top only)
    ControlPlace cboOrificeSpacing; // rows 6, 7; left and width of rows 4, 5
    ControlPlace cboResidualHead;   // rows 8, 9
    ControlPlace efPercentDiff;     // rows 10, 11
    ControlPlace efDischHL;         // row 12
    ControlPlace efTransHLPreV;     // row 13
    ControlPlace efValveHL;         // rows 14, 15
    ControlPlace efManifoldHL;      // row 16
    ControlPlace efLateralHL;       // row 17
    ControlPlace efFlowmeterHL;     // rows 18, 19
    ControlPlace efAddonHL;         // row 20
    ControlPlace efDesignFlowRate;  // row 21
    ControlPlace efLateralLength;   // row 22
    ControlPlace efAddon;           // row 23
    ControlPlace efTransLenPostV;   // row 24
};

// One raised row as the window shows it: badge Number (from 1, in row order) beside the field
// of the row, in the colour of Level, with Text as its tooltip and its numbered message.
struct RaisedWarning {
    qint64 Number = 0;
    qint64 Row = 0;
    qint64 Level = 0;
    qint64 Top = 0;
    qint64 Left = 0;
    QString Text;

    bool operator==(const RaisedWarning&) const = default;
};

class WarningTable {
public:
    // Element r: the message of warning code r; element 25 empty. Empty until Setup runs.
    std::vector<QString> WarningText;
    // Row r, columns kColRaised..kColLevel. No rows until Setup runs.
    std::vector<std::array<qint64, 4>> WarningList;

    // Builds all 26 rows: the wording of the unit flag (1 metric, any other value US), the badge
    // places from the anchors, the configured levels, and column 0 of every row back to 0.
    // This is the table half of the main window's Setup_Help; the window sets the help tags and
    // catches. Writes ErrorReport_Spot 1 while resizing and 2 while writing the rows.
    void Setup(qint64 metricFlag, const WarningAnchors& anchors);

    // Column 0 of every row back to 0 (the table half of Warning_Clear).
    void ClearRaised();

    // Writes the row's configured level into its column 0. Throws OutOfBoundsException when the
    // table has no such row (Setup has not run).
    void Raise(qint64 row);

    // Level raised in the row now; throws OutOfBoundsException for a row the table lacks.
    qint64 Raised(qint64 row) const;

    // The raised rows in row order, numbered from 1.
    std::vector<RaisedWarning> RaisedRows() const;

    // Upper bound of the first dimension (25 once built, -1 before).
    qint64 UpperBound() const { return static_cast<qint64>(WarningList.size()) - 1; }

    // The configured level of a row (0 for row 25 and outside 0..25), the same in both wordings.
    static qint64 ConfiguredLevel(qint64 row);
    // The message of a row in the wording of the unit flag; empty for row 25 and outside 0..25.
    static QString Text(qint64 row, qint64 metricFlag);
};

} // namespace kestrolane
