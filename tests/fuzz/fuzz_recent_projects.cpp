// The recent-projects file: any bytes are loaded without harm (a file that is not XML is put
// aside whole), and a list that was loaded is written and loaded again to the same entries.
//
// Entries count only while their files exist. The text "@DIR@" in an input stands for a folder
// that holds the files "a.vxi", "b.vxi" and "c d.vxi", so that the seeds' entries stay in the
// list and the fuzzer can reach every part of the reader.

#include "files/core/recent_projects.h"
#include "fuzz_support.h"

#include <QDir>
#include <QFileInfo>

using namespace kestrolane;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString folder = fuzz::CleanFolder();
    const QString projects = QDir(folder).filePath(QStringLiteral("projects"));
    for (const char* name : {"a.vxi", "b.vxi", "c d.vxi"})
        fuzz::WriteFile(QStringLiteral("projects/") + QString::fromLatin1(name), "project");
    QByteArray input = fuzz::Bytes(data, size);
    input.replace("@DIR@", projects.toUtf8());
    const QString path = fuzz::WriteFile(QStringLiteral("recent.plist"), input);

    RecentProjects list(path, QStringLiteral("2.19"));
    const auto outcome = list.Recents_LoadList();
    if (outcome == RecentProjects::LoadOutcome::NotXml) {
        // Kept aside whole beside the place of the list.
        const QString aside = path + QStringLiteral(".damaged-1");
        if (QFileInfo::exists(path)) fuzz::Fail("a damaged list was not put aside");
        fuzz::Same("the damaged list changed when put aside", input, fuzz::ReadFile(aside));
        return 0;
    }
    if (outcome != RecentProjects::LoadOutcome::Read) fuzz::Fail("an existing list was not read");
    for (const RecentTypePtr& entry : list.Recents())
        if (!entry || !QFileInfo(entry->Path).isFile()) fuzz::Fail("a listed project does not exist");

    const QByteArray written = RecentProjects::FileText(list.Recents(), QStringLiteral("2.19"));
    if (!list.Recents_WriteList()) fuzz::Fail("a list that was read is not written", written);
    fuzz::Same("the written list is not the file text", written, fuzz::ReadFile(path));

    RecentProjects again(path, QStringLiteral("2.19"));
    if (again.Recents_LoadList() != RecentProjects::LoadOutcome::Read)
        fuzz::Fail("a written list does not load", written);
    fuzz::Same("the list changed on a write and load", written,
               RecentProjects::FileText(again.Recents(), QStringLiteral("2.19")));
    return 0;
}
