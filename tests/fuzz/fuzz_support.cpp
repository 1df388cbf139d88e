#include "fuzz_support.h"

#include "model/error_reporting.h"
#include "model/message_hook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kestrolane::fuzz {

namespace {
// Never destroyed: at exit Qt's own state is gone before our statics, and the application's
// destructor would then touch it.
QCoreApplication* application = nullptr;
std::unique_ptr<QTemporaryDir> scratch;
} // namespace

void Start(int* argc, char*** argv) {
    // A harness of pictures or pages laid out made its QGuiApplication first.
    if (!QCoreApplication::instance()) application = new QCoreApplication(*argc, *argv);
    scratch = std::make_unique<QTemporaryDir>();
    if (!scratch->isValid()) Fail("no scratch folder");
    // Dialogs are answered by their cancel button at once, as a user who dismisses them.
    Globals::SetMessageDialogHook([](const Globals::MessageRequest&) -> qint64 { return 0; });
    ErrorReportingProperties::SetShowHook([] {
        const QByteArray module = ErrorReportingProperties::ErrorReport_Module.toUtf8();
        const QByteArray message = ErrorReportingProperties::ErrorReport_Err
                                       ? ErrorReportingProperties::ErrorReport_ErrMess().toUtf8()
                                       : QByteArray();
        std::fprintf(stderr, "error report under %s at marker %lld: %s\n", module.constData(),
                     static_cast<long long>(ErrorReportingProperties::ErrorReport_Spot), message.constData());
        std::abort();
    });
}

QString CleanFolder() {
    QDir folder(scratch->path());
    folder.removeRecursively();
    QDir().mkpath(scratch->path());
    return scratch->path();
}

QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(scratch->path()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the scratch file");
    return path;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Fail("cannot read back a written file");
    return file.readAll();
}

void Fail(const char* what, const QByteArray& first, const QByteArray& second) {
    std::fprintf(stderr, "round trip failed: %s\n", what);
    if (!first.isNull() || !second.isNull())
        std::fprintf(stderr, "--- first\n%s\n--- second\n%s\n", first.constData(), second.constData());
    std::abort();
}

void Same(const char* what, const QByteArray& first, const QByteArray& second) {
    if (first != second) Fail(what, first, second);
}

} // namespace kestrolane::fuzz
