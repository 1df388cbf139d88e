// The preferences file: any bytes are read without harm (a damaged file is put aside, never
// lost), and preferences that were read are written and read again to the same preferences:
// every value, pipe class and coefficient the file holds.

#include "fuzz_support.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <memory>

using namespace kestrolane;

namespace {

std::array<PrefTypePtr, 2> FactoryPrefs() {
    std::array<PrefTypePtr, 2> prefs{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    return prefs;
}

// As the main window writes them: the user's coefficients are the rows of the file.
PrefsFile::PrefsWriteOptions Options(const std::array<PrefTypePtr, 2>& prefs) {
    PrefsFile::PrefsWriteOptions options;
    options.version = QStringLiteral("2.19");
    options.appPath = QStringLiteral("/opt/kestrolane");
    options.coeffNames = prefs[0]->PipeCoeff_Names;
    options.coeffValues = prefs[0]->PipeCoeff_Values;
    return options;
}

QByteArray Text(const std::array<PrefTypePtr, 2>& prefs) {
    try {
        return PrefsFile::FileText(prefs, Options(prefs));
    } catch (const std::exception& e) {
        fuzz::Fail("preferences that were read cannot be written", e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString folder = fuzz::CleanFolder();
    const QByteArray input = fuzz::Bytes(data, size);
    const QString path = fuzz::WriteFile(QStringLiteral("prefs.plist"), input);
    auto prefs = FactoryPrefs();
    const PrefsFile::ReadResult first = PrefsFile::ReadFile(path, prefs);
    if (first.outcome == PrefsFile::ReadOutcome::Damaged) {
        // Put aside whole, never deleted.
        if (first.movedTo.isEmpty() || QFileInfo::exists(path))
            fuzz::Fail("a damaged file was not put aside");
        fuzz::Same("the damaged file changed when put aside", input, fuzz::ReadFile(first.movedTo));
        return 0;
    }
    if (first.outcome != PrefsFile::ReadOutcome::Read) fuzz::Fail("an existing file was not read");

    const QByteArray written = Text(prefs);
    const QString copy = QDir(folder).filePath(QStringLiteral("written/prefs.plist"));
    QString error;
    if (!PrefsFile::Write(copy, prefs, Options(prefs), &error))
        fuzz::Fail("preferences that were read are not written", error.toUtf8());
    fuzz::Same("the written file is not the file text", written, fuzz::ReadFile(copy));

    auto again = FactoryPrefs();
    const PrefsFile::ReadResult second = PrefsFile::ReadFile(copy, again);
    if (second.outcome != PrefsFile::ReadOutcome::Read)
        fuzz::Fail("written preferences do not read back", written, second.error.toUtf8());
    fuzz::Same("the preferences changed on a write and read", written, Text(again));
    return 0;
}
