#pragma once
// The plain-text error report: what the error-report window shows and mails. Every line ends in
// one carriage return (no line feed), the last one included:
//
//   Report Contents: / (empty) / Application: Kestrolane / AppVersion: <version> /
//   Operating System: <system> / ProgramInstallDirectory: <folder> / (empty) /
//   ErrorNumber ... ErrorLocation / (empty) / Variables: / one "<name>: <value>" per extra pair
//
// The failure lines come from the error record as it stands (ErrorReportingProperties), the
// extras in the order they were added. Nothing here throws: with no failure recorded the number
// and message are left empty rather than losing the report.

#include <QString>

namespace kestrolane::errorreport {

// The report text for the failure recorded now.
QString CreateReport(const QString& shortVersion, const QString& osText, const QString& programFolder);

// "Operating System:" text: the product name, then the kernel's type and version in brackets
// ("Debian GNU/Linux 12 (bookworm) (linux 6.1.0-18-amd64)").
QString GetOSVersion();

// "ProgramInstallDirectory:" text: the running program's folder in native form, or
// "No Path - f is nil" when there is no application object to ask.
QString ProgramFolderText();

// The status text of a mail client error code (100 ... 108); "Unknown Error." for any other.
QString GetErrorText(int code);

// The mail's fixed subject. No value of the report ever reaches a header line.
inline constexpr const char* kReportSubject = "Kestrolane ErrorReport";

} // namespace kestrolane::errorreport
