#pragma once
// The program's exception classes. Where a desktop runtime would raise (an index out of
// range, a missing object, a bad cast, an XML failure) our code throws one of these, so the
// failure handlers can record an error number, a message and the class the error report names.

#include <QString>
#include <exception>
#include <memory>
#include <string>

namespace kestrolane {

// Base of every exception the program raises itself. Carries an error number and a message.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = QString(), qint64 errorNumber = 0)
        : message_(std::move(message)), errorNumber_(errorNumber), utf8_(message_.toStdString()) {}
    const char* what() const noexcept override { return utf8_.c_str(); }
    const QString& Message() const { return message_; }
    qint64 ErrorNumber() const { return errorNumber_; }
    // A copy of the same dynamic class, so a recorded exception keeps its type.
    virtual std::shared_ptr<RuntimeException> Clone() const {
        return std::make_shared<RuntimeException>(*this);
    }

private:
    QString message_;
    qint64 errorNumber_;
    std::string utf8_;
};

#define KESTROLANE_EXCEPTION(Name, Base)                                                                     \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        std::shared_ptr<RuntimeException> Clone() const override { return std::make_shared<Name>(*this); }   \
    };

KESTROLANE_EXCEPTION(FunctionNotFoundException, RuntimeException)
KESTROLANE_EXCEPTION(IllegalCastException, RuntimeException)
KESTROLANE_EXCEPTION(InvalidParentException, RuntimeException)
KESTROLANE_EXCEPTION(KeyChainException, RuntimeException)
KESTROLANE_EXCEPTION(KeyNotFoundException, RuntimeException)
KESTROLANE_EXCEPTION(NilObjectException, RuntimeException)
KESTROLANE_EXCEPTION(NoOpenTransportException, RuntimeException)
KESTROLANE_EXCEPTION(OutOfMemoryException, RuntimeException)
KESTROLANE_EXCEPTION(RegExException, RuntimeException)
KESTROLANE_EXCEPTION(RegExSearchPatternException, RegExException)
KESTROLANE_EXCEPTION(RegistryAccessErrorException, RuntimeException)
KESTROLANE_EXCEPTION(ServiceNotAvailableException, RuntimeException)
KESTROLANE_EXCEPTION(ShellNotRunningException, RuntimeException)
KESTROLANE_EXCEPTION(SpotlightException, RuntimeException)
KESTROLANE_EXCEPTION(StackOverflowException, RuntimeException)
KESTROLANE_EXCEPTION(ThreadAlreadyRunningException, RuntimeException)
KESTROLANE_EXCEPTION(TypeMismatchException, RuntimeException)
KESTROLANE_EXCEPTION(UnsupportedFormatException, RuntimeException)
KESTROLANE_EXCEPTION(OLEException, RuntimeException)
KESTROLANE_EXCEPTION(OutOfBoundsException, RuntimeException)
KESTROLANE_EXCEPTION(SOAPException, RuntimeException)
KESTROLANE_EXCEPTION(XmlDomException, RuntimeException)
KESTROLANE_EXCEPTION(XmlException, RuntimeException)
KESTROLANE_EXCEPTION(XmlReaderException, RuntimeException)
// Input and output failures and invalid arguments have no row of their own in the error report.
KESTROLANE_EXCEPTION(IOException, RuntimeException)
KESTROLANE_EXCEPTION(InvalidArgumentException, RuntimeException)

#undef KESTROLANE_EXCEPTION

// Checked element access for lists: an index outside 0..size-1 throws OutOfBoundsException,
// as the runtime would, instead of reading past the end.
template <typename List> auto& At(List& list, qint64 index) {
    if (index < 0 || index >= static_cast<qint64>(list.size()))
        throw OutOfBoundsException(
            QStringLiteral("Index %1 out of bounds (size %2)").arg(index).arg(list.size()));
    return list[static_cast<decltype(list.size())>(index)];
}

// A missing object where one is required throws NilObjectException.
template <typename Ptr> auto& Deref(const Ptr& p) {
    if (!p) throw NilObjectException(QStringLiteral("Nil object"));
    return *p;
}

} // namespace kestrolane
