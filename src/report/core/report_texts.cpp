/*
 * Builds the text pieces of the printed reports and exported pictures from plain inputs: fixed
 * titles and suffixes by mode and project type, name lines, axis numbers, and lists split from
 * comma- or bar-separated texts. The functions do not depend on one another's state;
 * PumpCurveTitle and PumpCurveNamesLine both read the names through SelectedCurves, so the title's
 * singular or plural always matches the count the names line uses.
 */
#include "report/core/report_texts.h"

#include "model/number_text.h"

namespace kestrolane {

QString ReportTitle(bool pressurized) {
    return pressurized ? QStringLiteral("Pump Selection for a Pressurized System")
                       : QStringLiteral("Pump Selection for a Non-Pressurized System");
}

QString ProjectTypeSuffix(qint64 projectType) {
    switch (projectType) {
    case 0:
        return QStringLiteral(" - Single Family Residence Project");
    case 1:
        return QStringLiteral(" - Multiple Family Residence Project");
    case 2:
        return QStringLiteral(" - Commerical Project");
    default:
        return QString();
    }
}

QString ProjectNameLine(const QString& name, const QString& name2) {
    return name2.isEmpty() ? name : name + QStringLiteral(" / ") + name2;
}

QStringList SelectedCurves(const QString& curveList) {
    // Empty parts are kept, so "A,,B" gives three entries, the middle one empty, and a text
    // without a comma gives one entry.
    return curveList.isEmpty() ? QStringList() : curveList.split(u',');
}

QString PumpCurveTitle(const QString& curveList) {
    // The empty text gives no entries, so it is titled "Pump Curves".
    return SelectedCurves(curveList).size() == 1 ? QStringLiteral("Pump Curve")
                                                 : QStringLiteral("Pump Curves");
}

QString PumpCurveNamesLine(const QString& curveList, const QString& name2) {
    const QStringList names = SelectedCurves(curveList);
    const qint64 n = names.size();
    QString line = QStringLiteral("for ");
    QString separator;
    // Traced: for A, B, C the line is "for A, B, and C"; for two names i == n - 1 already at i =
    // 1, giving "for A, and B"; for five names the break at i = 4 comes before the ", and " check,
    // so the line is "for A, B, C, D, and others".
    for (qint64 i = 1; i <= n; ++i) {
        line += separator + names[i - 1];
        separator = QStringLiteral(", ");
        if (i == 4) break;
        if (i == n - 1) separator = QStringLiteral(", and ");
    }
    if (n > 4) line += QStringLiteral(", and others");
    if (!name2.isEmpty()) line += QStringLiteral(" / ") + name2;
    return line;
}

QString AxisNumberText(qint64 tenths) {
    // The division is in double, so 25 gives "2.5" and -5 gives "-0.5".
    return PlainNumberText(static_cast<double>(tenths) / 10);
}

QStringList DescriptionLines(const QString& description) {
    // As with the curve list, "a||b" keeps an empty middle line.
    return description.isEmpty() ? QStringList() : description.split(u'|');
}

QString LeftOutPumpsLine(qint64 n) {
    // n = 0 takes the plural branch: "0 more pumps not listed".
    return n == 1 ? QStringLiteral("1 more pump not listed")
                  : QStringLiteral("%1 more pumps not listed").arg(n);
}

} // namespace kestrolane
