/*
 * Builds the plain-text error report and the texts that go into it. CreateReport writes a fixed
 * header from the version, system and folder texts it is given, then the error record's own lines
 * from ErrorReportingProperties::ReportLines, each through Add. GetOSVersion and ProgramFolderText
 * make two of those inputs, and GetErrorText turns a mail client code into a status text.
 */
#include "errorreport/core/error_report_text.h"

#include "model/error_reporting.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

namespace kestrolane::errorreport {

namespace {
// Appends a lone carriage return with no line feed, after the last line too, so a viewer must
// translate CR itself before showing the text.
void Add(QString& report, const QString& text) {
    report += text;
    report += QChar(u'\r');
}
} // namespace

QString CreateReport(const QString& shortVersion, const QString& osText, const QString& programFolder) {
    QString report;
    Add(report, QStringLiteral("Report Contents:"));
    // An empty string still gets its carriage return, which makes a blank line.
    Add(report, QString());
    Add(report, QStringLiteral("Application: Kestrolane"));
    Add(report, QStringLiteral("AppVersion: ") + shortVersion);
    Add(report, QStringLiteral("Operating System: ") + osText);
    Add(report, QStringLiteral("ProgramInstallDirectory: ") + programFolder);
    Add(report, QString());
    // The record's own lines, from "ErrorNumber:" to the extra pairs.
    const QStringList lines = ErrorReportingProperties::ReportLines();
    for (const QString& line : lines)
        Add(report, line);
    return report;
}

QString GetOSVersion() {
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QChar(u' ') +
           QSysInfo::kernelVersion() + QChar(u')');
}

QString ProgramFolderText() {
    // With no QCoreApplication object, applicationDirPath cannot be asked, so the fixed text
    // stands in for the folder.
    if (!QCoreApplication::instance()) return QStringLiteral("No Path - f is nil");
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty()) return QStringLiteral("No Path - f is nil");
    return QDir::toNativeSeparators(folder);
}

// Only the seven listed codes have their own text; 101, 104 and any other value fall to "Unknown
// Error.".
QString GetErrorText(int code) {
    switch (code) {
    case 100:
        return QStringLiteral("Open Driver Error.");
    case 102:
        return QStringLiteral("Lost Connection.");
    case 103:
        return QStringLiteral("Name Resolution Error.");
    case 105:
        return QStringLiteral("Address In Use Error.");
    case 106:
        return QStringLiteral("Invalid State Error.");
    case 107:
        return QStringLiteral("Invalid Port Error.");
    case 108:
        return QStringLiteral("Out Of Memory Error.");
    default:
        return QStringLiteral("Unknown Error.");
    }
}

} // namespace kestrolane::errorreport
