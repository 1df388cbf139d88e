// The main window's side of the preferences: applying the preference records to the window and
// the project (Prefs_Load), reading the preferences file at start-up and for a new project
// (Prefs_ReadFile) and writing it (Prefs_WriteFile). The file itself is prefs/core/prefs_file.h.
//
// Applying the preferences selects the mode button of the preferred mode; when that changes the
// selection the mode switch runs inside, and applies the preferences once more with the mode
// buttons left alone. The load guard stays set until the outermost application ends, so the
// steps after the nested one store nothing into the project either.

#include "prefs/prefs_apply.h"

#include "mainwindow/load_scope.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/pipe_class_type.h"

#include <QCoreApplication>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

// The whole number of a preference text; a value that names no member takes the member of the
// factory value (0).
qint64 MemberIndex(const QString& text, qint64 count) {
    const qint64 index = ToInteger(LeadingNumber(text));
    return index >= 0 && index < count ? index : 0;
}

} // namespace

void PrefsApply::Prefs_Load(bool keepModeRadio) {
    Err::Guard("Prefs_Load", [&] {
        Err::ErrorReport_Spot = 0;
        {
            const LoadScope loading(host_);
            const PrefType& global = Deref(Globals::PrefValues[0]);
            SystemType& s = Deref(Globals::SysVal);
            // 2. The unit system of the preferences.
            Globals::MetricFlag = ToInteger(LeadingNumber(global.MetricFlag));
            const qint64 projectType = MemberIndex(global.ProjectType, 3);
            // A project that starts from the defaults (start-up, New, before a file is read) has
            // no names and the default project type; a mode switch keeps the project's own.
            if (!keepModeRadio) {
                s.ProjectName.clear();
                s.ProjectName2.clear();
                s.ProjectType = projectType;
            }
            // 3. The preferred mode; selecting another button runs the mode switch here.
            if (!keepModeRadio)
                Deref(host_.rbPressurized(MemberIndex(global.PressurizedFlag, 2))).setChecked(true);
            // 4. to 6.
            Deref(host_.rbProjectType(projectType)).setChecked(true);
            Deref(host_.efProjectName1).setText(QString());
            Deref(host_.efProjectName2).setText(QString());
            host_.HostWindow().setWindowTitle(QStringLiteral("Kestrolane"));
            // 7. to 11. Units, lists, user pipe classes and coefficients.
            host_.Setup_USMetric();
            PipeClassType& pipes = Deref(Globals::PipeData);
            pipes.LoadUserClasses(Globals::PrefValues[0]->PipeType, 0, false);
            pipes.LoadUserClasses(Deref(Globals::PrefValues[1]).PipeType, 1, false);
            host_.Setup_PopulatePipeMenus();
            pipes.LoadUserCoeff(global.PipeCoeff_Names, global.PipeCoeff_Values);
            host_.CurrentCoeff = static_cast<float>(LeadingNumber(global.PipeCoeff_CurrentValue));

            // 12. to 14. The inputs from the set of the unit system (any flag but 0 is metric).
            const PrefType& p =
                Deref(Globals::PrefValues[static_cast<size_t>(Globals::UnitSet(Globals::MetricFlag))]);
            const auto number = [](const QString& text) { return static_cast<float>(LeadingNumber(text)); };
            s.DischSize = p.DischSize;
            s.TransLengthPreV = number(p.TransLenPreV);
            s.TransPCPreV = p.TransPCPreV;
            s.TransSizePreV = p.TransSizePreV;
            s.ValveModel = p.ValveModel;
            s.TransLengthPostV = number(p.TransLenPostV);
            s.TransPCPostV = p.TransPCPostV;
            s.TransSizePostV = p.TransSizePostV;
            s.ManifoldLift = number(p.ManifoldLift);
            s.ManifoldLength = number(p.ManifoldLength);
            s.ManifoldPC = p.ManifoldPC;
            s.ManifoldSize = p.ManifoldSize;
            s.LateralsPerCell = ToInteger(LeadingNumber(p.LateralsPerCell));
            s.LateralLength = number(p.LateralLength);
            s.LateralPC = p.LateralPC;
            s.LateralSize = p.LateralSize;
            s.OrificeSize = Globals::StringDivision(p.OrificeSize);
            s.OrificeSizeStr = p.OrificeSizeStr;
            s.OrificeSpacing = number(p.OrificeSpacing);
            s.ResidualHead = number(p.ResidualHead);
            s.Flowmeter = p.Flowmeter;
            s.Addon = number(p.Addon);
            s.AddonLbl = p.AddonLbl;
            if (!host_.PressurizedFlag) {
                s.DischSize = p.NPDischSize;
                s.TransLengthPreV = number(p.NPTransLenPreV);
                s.TransPCPreV = p.NPTransPCPreV;
                s.TransSizePreV = p.NPTransSizePreV;
                s.ValveModel = p.NPValveModel;
                s.TransLengthPostV = number(p.NPTransLenPostV);
                s.TransPCPostV = p.NPTransPCPostV;
                s.TransSizePostV = p.NPTransSizePostV;
                s.Addon = number(p.NPAddon);
                s.AddonLbl = p.NPAddonLbl;
                s.Flowmeter = p.NPFlowmeter;
            }
            s.DischargeLift = number(p.NPDischargeLift);
            s.DesignFlow = number(p.NPDesignFlow);
        } // 15. The load guard back to what it was, then the fields.
        host_.Params_Load();
    });
}

void PrefsApply::Prefs_ReadFile() {
    const auto tellUser = [this](const QString& explanation) {
        host_.HideSplashIfOpen();
        Globals::DisplayMessage(QStringLiteral("Error reading Preferences file, loading defaults."),
                                explanation, QStringLiteral("OK"), QString(), QString(), 0,
                                &host_.HostWindow());
    };
    try {
        const PrefsFile::ReadResult result = PrefsFile::Read(Globals::PrefValues);
        host_.Prefs_Load(false);
        if (result.outcome == PrefsFile::ReadOutcome::Damaged) {
            // The damaged file has been put aside; the factory defaults take its place.
            host_.Prefs_WriteFile();
            tellUser(QStringLiteral(
                "Your preference file was corrupt, any user changed defaults have been lost."));
        } else if (result.outcome == PrefsFile::ReadOutcome::Unreadable) {
            // Nothing is lost: the file stays as it is and is not rewritten in this run.
            tellUser(result.error +
                     QStringLiteral("\n\nThe file has been left as it is; the factory defaults are used "
                                    "until it can be read."));
        }
    } catch (...) {
        // The shorter recovery: factory defaults, no file written.
        Globals::Setup_PrefDefaults(Globals::PrefValues, -1, -1);
        host_.Prefs_Load(false);
        tellUser(QString());
    }
}

void PrefsApply::Prefs_WriteFile() {
    QString error;
    bool written = false;
    try {
        const PrefType& global = Deref(Globals::PrefValues[0]);
        PrefsFile::PrefsWriteOptions options;
        options.version = version_;
        options.appPath = QCoreApplication::applicationDirPath();
        options.coeffNames = global.PipeCoeff_Names;
        options.coeffValues = global.PipeCoeff_Values;
        // Every start writes the file it has just read: most starts change nothing in it, and
        // then the file is left as it is (no disk write, no flush to wait for).
        options.leaveSameFile = true;
        written = PrefsFile::Write(PrefsFile::FilePath(), Globals::PrefValues, options, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error.clear();
    }
    if (written) return;
    host_.HideSplashIfOpen();
    Globals::DisplayMessage(QStringLiteral("An error occured in section Prefs_WriteFile"), error,
                            QStringLiteral("OK"), QString(), QString(), 2, nullptr);
}

} // namespace kestrolane
