// Project files of both formats: any bytes are read without harm, and a file that reads is
// saved (always in the current format) and read again to the same project: the record, the
// unit system, the mode, the coefficient, the pump selection and the inside diameters of the
// four pipe segments, including those of classes rebuilt from the file.

#include "files/core/project_file.h"
#include "fuzz_support.h"
#include "model/pipe_class_type.h"
#include "prefs/core/pref_defaults.h"

#include <algorithm>
#include <array>
#include <memory>

using namespace kestrolane;

namespace {

PipeClassType& Catalogue() {
    static PipeClassType catalogue = [] {
        PipeClassType c;
        c.Constructor();
        return c;
    }();
    return catalogue;
}

std::array<PrefTypePtr, 2> FactoryPrefs() {
    std::array<PrefTypePtr, 2> prefs{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::Setup_PrefDefaults(prefs, -1, -1);
    return prefs;
}

// What the window holds after it committed a reading: the record, the window's values and the
// catalogue with the rebuilt classes merged in.
struct Committed {
    SystemType record;
    ProjectFile::ProjectValues values;
    PipeClassType catalogue;
};

Committed Commit(const ProjectFile::ReadResult& read) {
    Committed c;
    read.ApplyTo(c.record);
    c.values.MetricFlag = read.MetricFlag.value_or(0); // the factory preference: US
    c.values.PressurizedFlag = read.PressurizedFlag;
    c.values.CurrentCoeff = read.CurrentCoeff;
    c.values.CurveList = read.CurveList;
    c.catalogue = Catalogue();
    c.catalogue.LoadUserClasses(read.UserClasses, c.values.MetricFlag, true);
    return c;
}

QByteArray Text(Committed& c) {
    try {
        return ProjectFile::FileText(c.record, c.values, c.catalogue, QStringLiteral("2.19"));
    } catch (const std::exception& e) {
        fuzz::Fail("a project that was read cannot be saved", e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CleanFolder();
    const auto prefs = FactoryPrefs();
    const QString path = fuzz::WriteFile(QStringLiteral("input.vxi"), fuzz::Bytes(data, size));
    const auto first = ProjectFile::File_Read(path, Catalogue(), prefs, nullptr);
    if (!first) return 0;

    Committed opened = Commit(*first);
    const QByteArray saved = Text(opened);
    const QString copy = fuzz::WriteFile(QStringLiteral("saved.vxi"), QByteArray());
    if (!ProjectFile::File_Write(copy, opened.record, opened.values, opened.catalogue, QStringLiteral("2.19"),
                                 nullptr))
        fuzz::Fail("a project that was read is not saved", saved);
    fuzz::Same("the saved file is not the file text", saved, fuzz::ReadFile(copy));

    const auto second = ProjectFile::File_Read(copy, Catalogue(), prefs, nullptr);
    if (!second) fuzz::Fail("a saved project does not open", saved);
    if (second->format != ProjectFile::Format::Current)
        fuzz::Fail("a saved project is not of the current format");
    for (const auto& field : first->Fields)
        if (std::find(second->Fields.begin(), second->Fields.end(), field) == second->Fields.end())
            fuzz::Fail("a field read from the file is not read from the saved file", saved);
    Committed reopened = Commit(*second);
    fuzz::Same("the project changed on a save and reopen", saved, Text(reopened));
    return 0;
}
