// The project as a document: Open, Save / Save As, New and the save-changes question.
//
// Reading never touches the program's state (files/core/project_file.h): File_Open commits a
// file only after it was read whole, so a file that cannot be read leaves the open project,
// its name, the modified flag, the recent list and the tab exactly as they were. The commit
// selects the file's mode before anything of the file is stored, so the mode switch's
// preference defaults can never land over the file's values; the file's unit system then gets
// its own captions and lists.
//
// A failed save keeps the project modified and named as before and is not added to the recent
// list; the file on disk stays whole (atomic replacement).

#include "files/project_commands.h"

#include "files/core/dialog_folder.h"
#include "files/core/project_file.h"
#include "files/file_types.h"
#include "mainwindow/load_scope.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/text_functions.h"
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace kestrolane {

namespace {

QString untitled() {
    return QString::fromLatin1(MainWindowHost::kUntitled);
}

QString messageOf(std::exception_ptr error) {
    return ErrorReportingProperties::Capture(error)->Message();
}

// Commits a project that was read whole, in the order that keeps the file's values: the file's
// mode first (the mode switch, when the mode changes, lays the tab out and applies that mode's
// defaults now), then the preference defaults for that mode (units, user pipe classes,
// coefficient, default inputs), then the file's values over them, then the file's unit system
// on the captions and lists, and last the fields.
void commitProject(MainWindowHost& w, const ProjectFile::ReadResult& read) {
    w.PressurizedFlag = read.PressurizedFlag;
    Deref(w.rbPressurized(read.PressurizedFlag ? 0 : 1)).setChecked(true);
    w.Prefs_Load(true);

    if (read.MetricFlag) Globals::MetricFlag = *read.MetricFlag;
    read.ApplyTo(Deref(Globals::SysVal));
    w.CurrentCoeff = read.CurrentCoeff;
    w.CurveList = read.CurveList;
    if (!read.UserClasses.empty())
        Deref(Globals::PipeData).LoadUserClasses(read.UserClasses, Globals::MetricFlag, true);

    // The program's own selections: the storing handlers keep still.
    LoadScope loading(w);
    w.Setup_USMetric(); // captions and lists of the file's units; refills the pipe-class menus
    if (OptionButton* type = w.rbProjectType(Deref(Globals::SysVal).ProjectType)) type->setChecked(true);
}

} // namespace

ProjectCommands::ProjectCommands(MainWindowHost& host, QObject* owner, QString version)
    : QObject(owner), host_(host), version_(std::move(version)) {
    setObjectName(QStringLiteral("ProjectCommands"));
}

bool ProjectCommands::File_SaveCheck() {
    try {
        if (!Globals::WeNeedToSaveFlag) return true;
        const qint64 answer = Globals::DisplayMessage(
            QStringLiteral("Do you want to save the changes to \"") + Globals::OpenSaveFileName +
                QStringLiteral("\"?"),
            QStringLiteral("Any unsaved changes will be lost."), QStringLiteral("Save"),
            QStringLiteral("Cancel"), QStringLiteral("Don't Save"), 3, &host_.HostWindow());
        if (answer == 1) return host_.File_Save(false);
        if (answer == 2) {
            Globals::WeNeedToSaveFlag = false;
            Globals::OpenSaveFileName = untitled();
            Globals::OpenSaveFilePath = untitled();
            return true;
        }
        return false;
    } catch (...) {
        Globals::DisplayMessage(QStringLiteral("An error occured in section File_SaveCheck"),
                                messageOf(std::current_exception()), QStringLiteral("OK"), QString(),
                                QString(), 2, &host_.HostWindow());
        return false;
    }
}

void ProjectCommands::File_Open(const QString& file) {
    qint64 spot = 0;
    QString path = file;
    try {
        if (!host_.File_SaveCheck()) return;
        spot = 1;
        if (path.isEmpty()) {
            path = platform::CurrentFileDialogs().OpenFile(&host_.HostWindow(),
                                                           FileTypes::Filters(FileTypes::All()),
                                                           DialogFolder::Start(Globals::OpenSaveFilePath));
            if (path.isEmpty()) return;
            DialogFolder::Remember(path);
        }
        spot = 2;
        const std::optional<ProjectFile::ReadResult> read =
            ProjectFile::File_Read(path, Deref(Globals::PipeData), Globals::PrefValues, &host_.HostWindow());
        if (!read) return; // nothing of the open project has changed

        spot = 3;
        const QFileInfo info(path);
        Globals::OpenSaveFileName = info.fileName();
        Globals::OpenSaveFilePath = info.absoluteFilePath();
        DialogFolder::Remember(info.absoluteFilePath());
        commitProject(host_, *read);
        spot = 4;
        host_.Params_Load();
        Globals::WeNeedToSaveFlag = false;
        spot = 7;
        host_.Recents_AddToList(info.absoluteFilePath());
        spot = 8;
        host_.Chart_PumpCheckList();
        // The tab timer shows the Parameters or the Chart tab a moment later.
        Deref(host_.Timer1).setSingleShot(true);
        host_.Timer1->start();
    } catch (...) {
        // Shown as a message, not as the error report.
        ErrorReportingProperties::Record(std::current_exception(), QStringLiteral("FileOpen"), spot);
        ErrorReportingProperties::ErrorReport_Add(ErrorReportingProperties::FileItem{path},
                                                  QStringLiteral("f"));
        Globals::DisplayMessage(QStringLiteral("An error occured in section File_Open"),
                                messageOf(std::current_exception()), QStringLiteral("OK"), QString(),
                                QString(), 2, &host_.HostWindow());
    }
}

bool ProjectCommands::File_Save(bool saveAs) {
    QString path;
    QString tempName;
    try {
        if (!MainWindowHost::UntitledProject() && !saveAs) {
            path = Globals::OpenSaveFilePath;
        } else {
            if (MainWindowHost::UntitledProject()) {
                const QString& name = Deref(Globals::SysVal).ProjectName;
                tempName = name.isEmpty() ? untitled() : name + QStringLiteral(".vxi");
            } else {
                tempName = Globals::OpenSaveFileName;
            }
            if (!tempName.contains(QLatin1String(".vxi"), Qt::CaseInsensitive))
                tempName += QStringLiteral(".vxi");
            path = platform::CurrentFileDialogs().SaveFile(
                &host_.HostWindow(), FileTypes::Filter(FileTypes::KestrolaneP()),
                DialogFolder::Start(Globals::OpenSaveFilePath), tempName);
            if (path.isEmpty()) return false;
            if (QFileInfo(path).fileName().isEmpty()) path = QDir(path).filePath(tempName);
            DialogFolder::Remember(path);
        }

        ProjectFile::ProjectValues values;
        values.MetricFlag = Globals::MetricFlag;
        values.PressurizedFlag = host_.PressurizedFlag;
        values.CurrentCoeff = host_.CurrentCoeff;
        values.CurveList = host_.CurveList;
        const bool ok = ProjectFile::File_Write(path, Deref(Globals::SysVal), values,
                                                Deref(Globals::PipeData), version_, &host_.HostWindow());
        if (!ok) return false; // the writer said why; the project stays modified and unlisted
        const QFileInfo info(path);
        Globals::OpenSaveFileName = info.fileName();
        Globals::OpenSaveFilePath = info.absoluteFilePath();
        host_.Setup_SetWindowText(); // the title names the file the project now has
        host_.Recents_AddToList(info.absoluteFilePath());
        return true;
    } catch (...) {
        ErrorReportingProperties::ErrorReport_Add(QStringLiteral("Error Occured in File_Save"), QString());
        ErrorReportingProperties::ErrorReport_Add(Globals::OpenSaveFileName,
                                                  QStringLiteral("OpenSaveFileName"));
        ErrorReportingProperties::ErrorReport_Add(tempName, QStringLiteral("tempName"));
        ErrorReportingProperties::ErrorReport_Add(ErrorReportingProperties::FileItem{path},
                                                  QStringLiteral("f"));
        Globals::DisplayMessage(QStringLiteral("An error occured in saving the project file:"),
                                messageOf(std::current_exception()), QStringLiteral("OK"), QString(),
                                QString(), 0, &host_.HostWindow());
        return false;
    }
}

void ProjectCommands::File_New() {
    try {
        if (!host_.File_SaveCheck()) return;
        Globals::OpenSaveFileName = untitled();
        Globals::OpenSaveFilePath = untitled();
        host_.Prefs_ReadFile();
        host_.CurveList.clear();
        host_.Chart_PumpCheckList();
        Deref(host_.cvChart).update();
        Globals::WeNeedToSaveFlag = false;
        Deref(host_.tabMain).setCurrentIndex(0);
    } catch (...) {
        Globals::DisplayMessage(QStringLiteral("An error occured in section File_New"),
                                messageOf(std::current_exception()), QStringLiteral("OK"), QString(),
                                QString(), 2, &host_.HostWindow());
    }
}

} // namespace kestrolane
