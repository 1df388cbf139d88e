/*
 * Keeps the record of the last failure in namespace-level variables and turns it into report text.
 * Capture sorts any caught exception into a RuntimeException, and Record stores it with the
 * handler's label and progress marker. ErrorReport_Add appends named values to two parallel lists
 * that only ResetForTests empties. ErrorReport_Show then hands over to the installed hook, or
 * prints ReportLines to stderr when none is set. The error type is named by testing the recorded
 * exception against a table of dynamic_cast checks.
 */
#include "model/error_reporting.h"

#include "model/number_text.h"

#include <QFileInfo>
#include <cstdio>
#include <typeinfo>

namespace kestrolane::ErrorReportingProperties {

std::shared_ptr<RuntimeException> ErrorReport_Err;
QString ErrorReport_Module;
qint64 ErrorReport_Spot = 0;
// Parallel lists: entry i of ExtraName names entry i of Extra, and every Add appends to both
// together.
QStringList ErrorReport_ExtraName;
QStringList ErrorReport_Extra;

namespace {
// A function-local static is built on first use, so the hook exists whenever SetShowHook or
// ErrorReport_Show first runs, whatever the order of static initialisation across files.
ShowHook& showHook() {
    static ShowHook hook;
    return hook;
}

// True for an exception of type T or of any class derived from it.
template <typename T> bool is(const RuntimeException* e) {
    return dynamic_cast<const T*>(e) != nullptr;
}

// Rows in report order: the last matching row wins, so a derived class listed after its base
// answers with its own name.
struct TypeRow {
    bool (*test)(const RuntimeException*);
    const char* name;
};
const TypeRow kTypeRows[] = {
    {is<FunctionNotFoundException>, "FunctionNotFoundException"},
    {is<IllegalCastException>, "IllegalCastException"},
    {is<InvalidParentException>, "InvalidParentException"},
    {is<KeyChainException>, "KeyChainException"},
    {is<KeyNotFoundException>, "KeyNotFoundException"},
    {is<NilObjectException>, "NilObjectException"},
    {is<NoOpenTransportException>, "NoOpenTransportException"},
    {is<OutOfMemoryException>, "OutOfMemoryException"},
    {is<RegExException>, "RegExException"},
    {is<RegExSearchPatternException>, "RegExSearchPatternException"},
    {is<RegistryAccessErrorException>, "RegistryAccessErrorException"},
    {is<ServiceNotAvailableException>, "ServiceNotAvailableException"},
    {is<ShellNotRunningException>, "ShellNotRunningException"},
    {is<SpotlightException>, "SpotlightException"},
    {is<StackOverflowException>, "StackOverflowException"},
    {is<ThreadAlreadyRunningException>, "ThreadAlreadyRunningException"},
    {is<TypeMismatchException>, "TypeMismatchException"},
    {is<UnsupportedFormatException>, "UnsupportedFormatException"},
    {is<OLEException>, "OLEException"},
    {is<OutOfBoundsException>, "OutOfBoundsException"},
    // The script engine's already-running exception has no counterpart here.
    {is<SOAPException>, "SOAPException"},
    {is<XmlDomException>, "XMLDOMException"},
    {is<XmlException>, "XMLException"},
    {is<XmlReaderException>, "XMLReaderException"},
};
} // namespace

qint64 ErrorReport_ErrNum() {
    return Deref(ErrorReport_Err).ErrorNumber();
}

QString ErrorReport_ErrMess() {
    return Deref(ErrorReport_Err).Message();
}

QString ErrorReport_ErrorType() {
    // Every row is tested with no early exit, so the last matching row's name wins; an exception
    // matching no row keeps this text.
    QString answer = QStringLiteral("Unknown Exception");
    const RuntimeException* e = ErrorReport_Err.get();
    if (!e) return answer;
    for (const TypeRow& row : kTypeRows)
        if (row.test(e)) answer = QString::fromLatin1(row.name);
    return answer;
}

// The text is made first so that a failure in PlainNumberText leaves both lists unchanged and
// still of equal length.
void ErrorReport_Add(float value, const QString& name) {
    const QString text = PlainNumberText(value); // made before anything is appended
    ErrorReport_ExtraName.append(name);
    ErrorReport_Extra.append(text);
}

void ErrorReport_Add(const QString& value, const QString& name) {
    ErrorReport_ExtraName.append(name);
    ErrorReport_Extra.append(value);
}

void ErrorReport_Add(const FileItem& item, const QString& name) {
    if (item.path.isEmpty()) {
        ErrorReport_Add(QStringLiteral("Nil"), name);
        return;
    }
    const QFileInfo info(item.path);
    ErrorReport_Add(info.fileName(), name);
    // absoluteFilePath resolves a relative path against the current directory, so the report shows
    // where the file was looked for.
    ErrorReport_Add(info.absoluteFilePath(), name);
    ErrorReport_Add(info.exists() ? QStringLiteral("True") : QStringLiteral("False"), name + " exists:");
}

void SetShowHook(ShowHook hook) {
    showHook() = std::move(hook);
}

ShowHook CurrentShowHook() {
    return showHook();
}

// With a hook installed nothing goes to stderr; the hook takes no arguments, so it must read the
// record from these variables.
void ErrorReport_Show() {
    if (showHook()) {
        showHook()();
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(ReportLines().join('\n')));
}

// The pointer is rethrown only to sort it by type; a null pointer and a throw of a non-standard
// type both become a plain RuntimeException reading "Unknown failure".
std::shared_ptr<RuntimeException> Capture(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
        return std::make_shared<RuntimeException>(QStringLiteral("Unknown failure"));
    } catch (const RuntimeException& e) {
        return e.Clone();
    } catch (const std::exception& e) {
        return std::make_shared<RuntimeException>(QString::fromUtf8(e.what()));
    } catch (...) {
        return std::make_shared<RuntimeException>(QStringLiteral("Unknown failure"));
    }
}

// Overwrites the previous failure but leaves the extra values, so values added for earlier
// failures still appear in the next report.
void Record(std::exception_ptr error, const QString& module, qint64 spot) {
    ErrorReport_Err = Capture(error);
    ErrorReport_Spot = spot;
    ErrorReport_Module = module;
}

void Report(std::exception_ptr error, const QString& module, qint64 spot) {
    Record(error, module, spot);
    ErrorReport_Show();
}

// ErrorNumber and ErrorMessage stay blank when nothing is recorded because ErrNum and ErrMess
// would throw; ErrorType needs no such check.
QStringList ReportLines() {
    QStringList lines;
    lines << QStringLiteral("ErrorNumber: ") +
                 (ErrorReport_Err ? PlainNumberText(ErrorReport_ErrNum()) : QString())
          << QStringLiteral("ErrorType: ") + ErrorReport_ErrorType()
          << QStringLiteral("ErrorMessage: ") + (ErrorReport_Err ? ErrorReport_ErrMess() : QString())
          << QStringLiteral("ErrorModule: ") + ErrorReport_Module
          << QStringLiteral("ErrorLocation: ") + PlainNumberText(ErrorReport_Spot) << QString()
          << QStringLiteral("Variables:");
    // Extra sets the count; value(i) answers empty text if the name list is shorter.
    for (qsizetype i = 0; i < ErrorReport_Extra.size(); ++i)
        lines << ErrorReport_ExtraName.value(i) + ": " + ErrorReport_Extra.at(i);
    return lines;
}

// Also empties the extra values, which no other function here does.
void ResetForTests() {
    ErrorReport_Err.reset();
    ErrorReport_Module.clear();
    ErrorReport_Spot = 0;
    ErrorReport_ExtraName.clear();
    ErrorReport_Extra.clear();
}

} // namespace kestrolane::ErrorReportingProperties
