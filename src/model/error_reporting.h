#pragma once
// The error record: the one place where an unexpected failure is written down before it is
// shown. Failure handlers store the exception, their label and a progress marker here, may add
// named values, and call ErrorReport_Show, which hands over to the error-report window through
// a hook that the window layer installs. The extra values accumulate over the whole run.

#include "model/runtime_exception.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace kestrolane {

namespace ErrorReportingProperties {

// The exception of the last reported failure; null until the first one, never reset.
extern std::shared_ptr<RuntimeException> ErrorReport_Err;
extern QString ErrorReport_Module;
extern qint64 ErrorReport_Spot;
extern QStringList ErrorReport_ExtraName;
extern QStringList ErrorReport_Extra;

// Computed from ErrorReport_Err. ErrNum and ErrMess need a recorded exception (they throw
// NilObjectException otherwise); ErrorType answers "Unknown Exception" when none is recorded.
qint64 ErrorReport_ErrNum();
QString ErrorReport_ErrMess();
QString ErrorReport_ErrorType();

void ErrorReport_Add(float value, const QString& name);
void ErrorReport_Add(const QString& value, const QString& name);
// Describes a file or folder: "Nil" for an empty path, otherwise its name, its full path and
// whether it exists ("<name> exists:" True/False).
struct FileItem {
    QString path; // empty for Nil
};
void ErrorReport_Add(const FileItem& item, const QString& name);

// Opens the error-report window modally through the installed hook. Returns when it closes.
void ErrorReport_Show();

// The window layer installs the hook; until then ErrorReport_Show writes the report to stderr.
using ShowHook = std::function<void()>;
void SetShowHook(ShowHook hook);
// The hook in force (empty when none is installed), so that a caller may set one for a while
// and put the old one back.
ShowHook CurrentShowHook();

// Turns any caught exception into the record's form: our own classes are kept as they are;
// a standard exception becomes a base-class RuntimeException with its message.
std::shared_ptr<RuntimeException> Capture(std::exception_ptr error);

// The failure-handler rule: record the exception, the spot and the label. The caller adds
// values and calls ErrorReport_Show.
void Record(std::exception_ptr error, const QString& module, qint64 spot);

// Record and show in one step, for handlers that add no values.
void Report(std::exception_ptr error, const QString& module, qint64 spot);

// ---- The failure rule, written once -------------------------------------------------------------
// Every handler that follows the rule runs its body through Guard: a failure is recorded under the
// handler's label with the progress marker the body had reached, the extras (if any) add their
// named values, and the error report is shown; nothing escapes to the caller. A body that takes a
// qint64& moves the marker on as it goes ("spot"); one that takes nothing reports marker 0.
//
//     Guard("Timer1-Action", [&] { ... });
//     Guard("Open", [&](qint64& spot) { spot = 1; ...; spot = 2; ... });
//     Guard("Warning_Show", [&] { ... }, [&] { ErrorReport_Add(float(i), "i"); });
//     return GuardOr(false, "CancelClose", [&] { return !File_SaveCheck(); });
//     Guard([&] { return prefix + "-Draw"; }, [&] { ... }); // a label put together from parts

// A handler's label as the guard takes it. Guards sit on hot paths (a unit conversion inside
// Find Pumps, every key of a field), so the label becomes text only when a failure is recorded:
// a literal is kept as its pointer (UTF-8), a QString by reference, and a callable answering a
// QString is called then. A view: it refers to its argument and is valid for the one call it is
// passed to, never kept.
class GuardLabel {
public:
    GuardLabel(const char* literal) noexcept : literal_(literal) {}
    GuardLabel(const QString& text) noexcept : text_(&text) {}
    template <typename Make, std::enable_if_t<std::is_invocable_r_v<QString, const Make&> &&
                                                  !std::is_convertible_v<const Make&, QString>,
                                              int> = 0>
    GuardLabel(const Make& make) noexcept : make_(&callMake<Make>), context_(&make) {}

    // The label's text (made now, for a callable).
    QString Text() const {
        if (make_) return make_(context_);
        if (text_) return *text_;
        return QString::fromUtf8(literal_);
    }

private:
    template <typename Make> static QString callMake(const void* make) {
        return (*static_cast<const Make*>(make))();
    }

    const char* literal_ = nullptr;
    const QString* text_ = nullptr;
    QString (*make_)(const void*) = nullptr;
    const void* context_ = nullptr;
};

struct NoExtras {
    void operator()() const {}
};

template <typename Body, typename Extras = NoExtras>
void Guard(GuardLabel label, Body&& body, Extras&& extras = {}) {
    qint64 spot = 0;
    try {
        if constexpr (std::is_invocable_v<Body&, qint64&>)
            body(spot);
        else
            body();
    } catch (...) {
        Record(std::current_exception(), label.Text(), spot);
        extras();
        ErrorReport_Show();
    }
}

// The same for a handler that answers a value: the body's answer, or fallback after a failure.
template <typename T, typename Body, typename Extras = NoExtras>
T GuardOr(T fallback, GuardLabel label, Body&& body, Extras&& extras = {}) {
    qint64 spot = 0;
    try {
        if constexpr (std::is_invocable_v<Body&, qint64&>)
            return body(spot);
        else
            return body();
    } catch (...) {
        Record(std::current_exception(), label.Text(), spot);
        extras();
        ErrorReport_Show();
        return fallback;
    }
}

// The report text that the error-report window shows, one line each, from "ErrorNumber:" on.
QStringList ReportLines();

// Test support: back to the state at program start.
void ResetForTests();

} // namespace ErrorReportingProperties

} // namespace kestrolane
