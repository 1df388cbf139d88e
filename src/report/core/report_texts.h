#pragma once
// The texts the printed reports and the exported pictures build from the project and the pump
// selection: title lines, the pump-curve report's names line, axis numbers, description lines and
// the count of those left out.
// Nothing here throws.

#include <QString>
#include <QStringList>

namespace kestrolane {

// "Pump Selection for a Pressurized System" or "... Non-Pressurized System".
QString ReportTitle(bool pressurized);
// The suffix of the title by project type (0, 1, 2); an unknown type has none (the empty text).
QString ProjectTypeSuffix(qint64 projectType);
// The first name line, then " / " and the second when the second is not empty.
QString ProjectNameLine(const QString& name, const QString& name2);

// The entries of a selection text ("," between captions): none for the empty text; entries are
// kept exactly as written (no blanks trimmed).
QStringList SelectedCurves(const QString& curveList);

// The pump-curve report's title ("Pump Curve" for one pump, else "Pump Curves") and its names
// line: "for " and up to four names, the last of them after ", and "; ", and others" after a
// fourth when there are more; " / " and name2 when name2 is not empty.
QString PumpCurveTitle(const QString& curveList);
QString PumpCurveNamesLine(const QString& curveList, const QString& name2);

// An axis number from tenths of the axis unit: plain decimal, no trailing zeros (0, 2.5, 10).
QString AxisNumberText(qint64 tenths);

// The lines of a pump description ("|" between lines); an empty description has none.
QStringList DescriptionLines(const QString& description);
// The line that ends a column of pump descriptions when n of them did not fit (n > 0):
// "1 more pump not listed", "3 more pumps not listed".
QString LeftOutPumpsLine(qint64 n);

} // namespace kestrolane
