#pragma once
// The five value blocks of the chart report and of the export with values: which rows a block
// shows for the design's mode (pressurized or not) and valve (any model other than "None", in
// any letter case), the value texts and the unit texts of the unit system.
//
// Each block is three parallel lists, one entry per row; the user's add-on label is one row
// whatever it holds (a comma in it is text, not a row separator), so the label, value and unit
// columns always have the same rows.
//
// Units: the values are shown as the project record holds them (the project's unit system);
// nothing is converted, only the unit texts follow the unit flag (0 US, any other metric).
// Value texts: "text" fields unchanged, numbers by their plain text (PlainNumberText), results
// through the pattern "#.0###" cut to 1 or 2 places (Globals::FormatDecimal, with carry).
// Nothing here throws.

#include "model/system_type.h"

#include <QString>
#include <QStringList>

namespace kestrolane {

struct ValueBlock {
    QString Title;
    QStringList Labels;
    QStringList Values;
    QStringList Units;
    qint64 Rows() const { return Labels.size(); }
};

// Whether the design has a distributing valve: any model but "None" (letter case ignored).
bool DesignHasValve(const SystemType& s);

ValueBlock ParametersBlock(const SystemType& s, bool pressurized, qint64 metricFlag);
ValueBlock CalculationsBlock(const SystemType& s, bool pressurized, qint64 metricFlag);
ValueBlock FrictionBlock(const SystemType& s, bool pressurized, qint64 metricFlag);
ValueBlock VolumeBlock(const SystemType& s, bool pressurized, qint64 metricFlag);
ValueBlock PumpSizeBlock(const SystemType& s, bool pressurized, qint64 metricFlag);

// A result as the blocks show it: "#.0###" cut to places decimals (".5", "12.0").
QString BlockResultText(float value, qint64 places);

} // namespace kestrolane
