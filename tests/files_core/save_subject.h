#pragma once
// The subject of the interrupted-save test, shared by the test and its child program: the two
// versions of one kind of file (a project, the preferences or the recent list), made the same
// way in both, saved through the program's own writers and read back by its own readers.

#include "files/core/project_file.h"
#include "files/core/recent_projects.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/system_type.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace kestrolane::testing {

inline const QString kSaveVersion = QStringLiteral("2.19");

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The two versions of one kind of file, made the same way in the test and in the child.
class SaveSubject {
public:
    SaveSubject(QString kind, const QString& folder) : kind_(std::move(kind)), folder_(folder) {
        Globals::ResetState();
        catalogue_.Constructor();
        prefs_ = {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
        Globals::Setup_PrefDefaults(prefs_, -1, -1);
        // The recent list's entries name files that exist: the reader drops the others.
        for (int i = 0; i < 12; ++i)
            projects_ << QDir(folder).filePath(QStringLiteral("projects/design %1.vxi").arg(i));
    }

    QString path() const {
        if (kind_ == "project") return QDir(folder_).filePath("design.vxi");
        if (kind_ == "prefs") return QDir(folder_).filePath("com.vemrix.kestrolane2.plist");
        return QDir(folder_).filePath("com.vemrix.kestrolane2.recent.plist");
    }

    // The test's part: the project files the recent list names, and the old version on disk.
    bool prepare() {
        if (!QDir(folder_).mkpath("projects")) return false;
        for (const QString& p : projects_) {
            QFile f(p);
            if (!f.open(QIODevice::WriteOnly)) return false;
        }
        if (kind_ == "recents") {
            recents_ = std::make_unique<RecentProjects>(path(), kSaveVersion);
            for (qsizetype i = projects_.size() - 1; i >= 1; --i)
                recents_->Recents_AddToList(projects_.at(i), QStringLiteral("Plant %1 - Lot %1").arg(i));
            return readAll(path()) == text(false);
        }
        return save(false) && readAll(path()) == text(false);
    }

    // One save of the given version through the program's own writer.
    bool save(bool newer) {
        if (kind_ == "project")
            return ProjectFile::File_Write(path(), design(newer), values(newer), catalogue_, kSaveVersion,
                                           nullptr);
        if (kind_ == "prefs") {
            QString error;
            return PrefsFile::Write(path(), preferences(newer), prefsOptions(), &error);
        }
        // The newer list has the first project in front; the older one does not.
        if (!recents_) {
            recents_ = std::make_unique<RecentProjects>(path(), kSaveVersion);
            recents_->Recents_LoadList();
        }
        if (newer) {
            recents_->Recents_AddToList(projects_.at(0), QStringLiteral("Plant 0 - Lot 0"));
            return true;
        }
        // The older list: without the first project (a list without it is written as it is).
        const auto& list = recents_->Recents();
        if (!list.empty() && list.front()->Path == projects_.at(0)) return recents_->Recents_Delete(0);
        return recents_->Recents_WriteList();
    }

    // The whole file of each version.
    QByteArray text(bool newer) {
        if (kind_ == "project")
            return ProjectFile::FileText(design(newer), values(newer), catalogue_, kSaveVersion);
        if (kind_ == "prefs") return PrefsFile::FileText(preferences(newer), prefsOptions());
        return RecentProjects::FileText(recentEntries(newer), kSaveVersion);
    }

    // What the program reads from the file, as a text that tells the versions apart.
    QString readBack() {
        if (kind_ == "project") {
            const auto r = ProjectFile::File_Read(path(), catalogue_, prefs_, nullptr);
            if (!r) return QStringLiteral("<unreadable>");
            return QStringLiteral("%1 %2 %3")
                .arg(r->Record.ProjectName)
                .arg(r->Record.LateralLength)
                .arg(r->CurveList);
        }
        if (kind_ == "prefs") {
            std::array<PrefTypePtr, 2> read = {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
            const PrefsFile::ReadResult r = PrefsFile::ReadFile(path(), read);
            if (r.outcome != PrefsFile::ReadOutcome::Read) return QStringLiteral("<unreadable> ") + r.error;
            return read[0]->LateralLength + " " + read[1]->ManifoldLength + " " + read[0]->ValveModel;
        }
        RecentProjects list(path(), kSaveVersion);
        if (list.Recents_LoadList() != RecentProjects::LoadOutcome::Read)
            return QStringLiteral("<unreadable>");
        QStringList paths;
        for (const RecentTypePtr& e : list.Recents())
            paths << e->Path;
        return paths.join('|');
    }

    // What readBack answers for each version.
    QString expected(bool newer) {
        if (kind_ == "project") {
            const SystemType d = design(newer);
            return QStringLiteral("%1 %2 %3")
                .arg(d.ProjectName)
                .arg(d.LateralLength)
                .arg(values(newer).CurveList);
        }
        if (kind_ == "prefs") {
            const auto p = preferences(newer);
            return p[0]->LateralLength + " " + p[1]->ManifoldLength + " " + p[0]->ValveModel;
        }
        QStringList paths;
        for (const RecentTypePtr& e : recentEntries(newer))
            paths << e->Path;
        return paths.join('|');
    }

private:
    SystemType design(bool newer) const {
        SystemType s;
        s.ProjectName =
            newer ? QStringLiteral("Hillside drainfield, second phase") : QStringLiteral("Hillside");
        s.ProjectName2 = QStringLiteral("Lot %1").arg(newer ? 17 : 4);
        s.LateralLength = newer ? 82.5f : 40.0f;
        s.DesignFlow = newer ? 31.25f : 12.0f;
        return s;
    }
    ProjectFile::ProjectValues values(bool newer) const {
        ProjectFile::ProjectValues v;
        v.CurrentCoeff = 140;
        v.CurveList = newer ? QStringLiteral("P1,P2,P3") : QString();
        return v;
    }
    std::array<PrefTypePtr, 2> preferences(bool newer) const {
        std::array<PrefTypePtr, 2> p = {std::make_shared<PrefType>(*prefs_[0]),
                                        std::make_shared<PrefType>(*prefs_[1])};
        p[0]->LateralLength = newer ? QStringLiteral("75") : QStringLiteral("40");
        p[1]->ManifoldLength = newer ? QStringLiteral("12.5") : QStringLiteral("3");
        p[0]->ValveModel =
            newer ? QStringLiteral("Zone valve with a much longer model name") : QStringLiteral("V1");
        return p;
    }
    static PrefsFile::PrefsWriteOptions prefsOptions() {
        PrefsFile::PrefsWriteOptions o;
        o.version = kSaveVersion;
        o.appPath = QStringLiteral("/opt/kestrolane");
        return o;
    }
    std::vector<RecentTypePtr> recentEntries(bool newer) const {
        std::vector<RecentTypePtr> list;
        for (qsizetype i = newer ? 0 : 1; i < projects_.size(); ++i) {
            auto e = std::make_shared<RecentType>();
            e->Name = QFileInfo(projects_.at(i)).fileName();
            e->Path = projects_.at(i);
            e->Desc = QStringLiteral("Plant %1 - Lot %1").arg(i);
            list.push_back(e);
        }
        return list;
    }

    QString kind_;
    QString folder_;
    PipeClassType catalogue_;
    std::array<PrefTypePtr, 2> prefs_;
    QStringList projects_;
    std::unique_ptr<RecentProjects> recents_;
};

} // namespace kestrolane::testing
