#pragma once
// What every fuzz harness shares: a QCoreApplication, the message and error-report hooks
// answered at once, and a scratch folder into which an input is written as the file the reader
// opens (readers take paths, as the program gives them).
//
// A harness calls Fail() when a round trip does not hold: abort() makes libFuzzer keep the input.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace kestrolane::fuzz {

// Called from LLVMFuzzerInitialize. Makes a QCoreApplication unless the harness made an
// application already, and installs the hooks; an error report (an unexpected failure that the
// program would show in its error-report window) fails the input.
void Start(int* argc, char*** argv);

// The scratch folder, emptied: every input starts from a clean folder.
QString CleanFolder();

// Writes bytes to name inside the scratch folder and answers the path.
QString WriteFile(const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Prints what did not hold (and the two texts compared, when given) and aborts.
[[noreturn]] void Fail(const char* what, const QByteArray& first = {}, const QByteArray& second = {});

// Fails unless the two texts are equal.
void Same(const char* what, const QByteArray& first, const QByteArray& second);

} // namespace kestrolane::fuzz
