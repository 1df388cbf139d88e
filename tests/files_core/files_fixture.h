#pragma once
// Shared set-up of the file tests: a pipe catalogue, preference records, and the messages and
// error reports recorded, with the program's shared state back at its start values.

#include "../common/message_recorder.h"
#include "../common/pref_records.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/system_type.h"
#include "prefs/core/pref_defaults.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <memory>

namespace kestrolane::test {

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct FilesFixture {
    PipeClassType catalogue;
    std::array<PrefTypePtr, 2> prefs;
    testing::MessageRecorder recorder;

    void reset() {
        ErrorReportingProperties::ResetForTests();
        Globals::ResetState();
        recorder = testing::MessageRecorder{};
        recorder.install();
        catalogue = PipeClassType();
        catalogue.Constructor();
        prefs = {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
        Globals::Setup_PrefDefaults(prefs, -1, -1);
    }
};

} // namespace kestrolane::test
