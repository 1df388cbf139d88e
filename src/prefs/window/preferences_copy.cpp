// The Preferences window's working copy: opening (the help tags, reading the preferences file into
// the copy, showing it), Restore Defaults, OK (write, then commit) and Cancel.
//
// The live preferences (Globals::PrefValues) change only on OK, and only as a whole: the commit is
// staged on copies first, the file is written from the staged copies, and only a written file
// lets them become the live ones. The file is written through the one preferences-file writer,
// which replaces it atomically, so a failed write leaves the old file and the live preferences as
// they were; the window then stays open for the user to try again or cancel.

#include "prefs/window/preferences.h"

#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace kestrolane {

namespace {

namespace Err = ErrorReportingProperties;

// The text fields of a unit set that OK commits, in the order of the transfer: the non-pressurized
// defaults, then the pressurized ones. The general settings and the current coefficient belong to
// element 0 alone and are committed from it separately; NPManifoldLength is nobody's.
QString PrefType::*const kSetFields[] = {
    &PrefType::NPDesignFlow,
    &PrefType::NPDischargeLift,
    &PrefType::NPDischSize,
    &PrefType::NPFlowmeter,
    &PrefType::NPTransLenPreV,
    &PrefType::NPTransPCPreV,
    &PrefType::NPTransSizePreV,
    &PrefType::NPValveModel,
    &PrefType::NPTransLenPostV,
    &PrefType::NPTransPCPostV,
    &PrefType::NPTransSizePostV,
    &PrefType::NPAddon,
    &PrefType::NPAddonLbl,
    &PrefType::OrificeSize,
    &PrefType::OrificeSizeStr,
    &PrefType::ResidualHead,
    &PrefType::OrificeSpacing,
    &PrefType::LateralsPerCell,
    &PrefType::LateralLength,
    &PrefType::LateralPC,
    &PrefType::LateralSize,
    &PrefType::ValveModel,
    &PrefType::ManifoldLength,
    &PrefType::ManifoldPC,
    &PrefType::ManifoldSize,
    &PrefType::ManifoldLift,
    &PrefType::TransLenPreV,
    &PrefType::TransPCPreV,
    &PrefType::TransSizePreV,
    &PrefType::TransLenPostV,
    &PrefType::TransPCPostV,
    &PrefType::TransSizePostV,
    &PrefType::DischSize,
    &PrefType::Flowmeter,
    &PrefType::Addon,
    &PrefType::AddonLbl,
};

QString PrefType::*const kGeneralFields[] = {&PrefType::Update, &PrefType::MetricFlag,
                                             &PrefType::PressurizedFlag, &PrefType::ProjectType};

// New records for a list of user pipe classes, so that nothing is shared between copies.
std::vector<PipeTypePtr> CopyPipeTypes(const std::vector<PipeTypePtr>& source) {
    std::vector<PipeTypePtr> copy;
    copy.reserve(source.size());
    for (const PipeTypePtr& p : source)
        copy.push_back(std::make_shared<PipeType>(Deref(p)));
    return copy;
}

const QString kReadErrorMessage = QStringLiteral("Error reading Preferences file, loading defaults.");

} // namespace

// ---- Opening ----

void Preferences::Event_Open() {
    Err::Guard(QStringLiteral("Prefs-Open"), [this] {
        SetHelpTags();
        Prefs_ReadFile();
        SetMetricButtons();
        MaxDefaultCoeffs = Deref(TempPipeData).MaxDefaultCoeffs;
        PopulatePipeCoeff();
        LoadFlag = true;
        // Each page shows the unit set its button names, with that set's choice lists (the
        // design's lists lack some, "1.0FC" among them). The buttons were selected while
        // LoadFlag was false, so they switched nothing; the switches run now, when the class
        // pop-ups also refill their size lists for the set.
        // Both pages are switched first and the copy shown once: with thousands of pipe classes
        // each load refills the class pop-ups.
        const auto shown = [](QRadioButton* metric) { return metric && metric->isChecked() ? 1 : 0; };
        {
            SetupFlag = true;
            const auto cleared = qScopeGuard([this] { SetupFlag = false; });
            OfferPressurizedSet(shown(rbPUSMetric(1)));
            OfferNonPressurizedSet(shown(rbNPUSMetric(1)));
        }
        // A default on a class the file no longer has shows the factory run instead.
        FallBackMissingClasses(PrefsTemp);
        // The load offers each class pop-up's sizes for its shown class (LoadFlag is set).
        Prefs_Load();
        if (shown(rbUSMetricPipe(1)) == 1) Switch_USM_Pipes(1);
        // The first type's sizes show from the start, with the type's buttons enabled.
        lbPipeType_Change(lbPipeType);
        // A user coefficient shown as the current one can be deleted from the start.
        const QModelIndexList coeff = Deref(lbPipeCoeff).selectionModel()->selectedRows();
        Deref(bbPipeCoeffDel).setEnabled(!coeff.isEmpty() && coeff.front().row() > MaxDefaultCoeffs);
    });
}

void Preferences::SetHelpTags() {
    Err::Guard(QStringLiteral("Prefs-SetHelpTags"), [this] {
        const QString usDefaults = QStringLiteral(
            "Selecting this radio button will display the defaults for US units (feet/gallons).");
        const QString metricDefaults = QStringLiteral(
            "Selecting this radio button will display the defaults for Metric units (meters/Liters).");
        const QString currentCoeff =
            QStringLiteral("This is the currently selected pipe coefficient.  This value will be used in "
                           "all pipe head loss calculations.");
        const std::pair<QWidget*, QString> tags[] = {
            {pbDefaults, QStringLiteral("This button will restore the default selections to current tab.  "
                                        "This will not delete any user entered pipe types, sizes, or "
                                        "coefficients.")},
            {pbCancel, QStringLiteral("This button will close the Preferences window without saving any "
                                      "changes that were made.")},
            {pbOK, QStringLiteral("This button will close the Preferences window and save all changes.")},
            {cbUpdate, QStringLiteral("If you check this box, Kestrolane will automatically check to see if "
                                      "there are any updates.  An Internet connection is required for this "
                                      "to work.")},
            {cbMetricFlag, QStringLiteral("Checking this box change all parameters, calculations and charts "
                                          "to use metric units.")},
            {rbPressurized(0), QStringLiteral("You may select whether Kestrolane comes up in pressurized or "
                                              "non-pressurized format.")},
            {rbProjectType(0), QStringLiteral("Select which project type will be the default.")},
            {rbPUSMetric(0), usDefaults},
            {rbPUSMetric(1), metricDefaults},
            {rbNPUSMetric(0), usDefaults},
            {rbNPUSMetric(1), metricDefaults},
            {lbPipeType, QStringLiteral("This box displays user-entered pipe types/classes.")},
            {bbPipeTypeAdd,
             QStringLiteral("Clicking this button will add a new pipe type/class to the above list.")},
            {bbPipeTypeDel, QStringLiteral("Clicking this button will delete the selected pipe type/class "
                                           "from the above list.")},
            {lbPipeSize, QStringLiteral("This box displays user-entered pipe sizes for the selected pipe "
                                        "type/class from the list on the left.")},
            {bbPipeSizeAdd,
             QStringLiteral("Clicking this button will add a new pipe size to the above list.")},
            {bbPipeSizeDel,
             QStringLiteral("Clicking this button will delete the selected pipe size from the above list.")},
            {lbPipeCoeff,
             QStringLiteral("This box displays and allows selecting various pipe coefficients.")},
            {bbPipeCoeffAdd,
             QStringLiteral("Clicking this button will add a new pipe coefficient to the above list.")},
            {bbPipeCoeffDel, QStringLiteral("Clicking this button will delete the selected pipe coefficient "
                                            "from the above list.")},
            {stCurrentCoeff, currentCoeff},
            {stCurrentCoefflbl, currentCoeff},
            {rbUSMetricPipe(0), QStringLiteral("Selecting this radio button will display the pipe types and "
                                               "sizes for US units (feet/gallons).")},
            {rbUSMetricPipe(1), QStringLiteral("Selecting this radio button will display the pipe types and "
                                               "sizes for Metric units (meters/Liters).")},
        };
        for (const auto& [control, tag] : tags)
            Deref(control).setToolTip(tag);
    });
}

// ---- Reading the file into the working copy ----

void Preferences::Prefs_ReadFile() {
    readLeftFileAlone_ = false;
    try {
        // The one reader the main window uses too, on the application-data place only. It starts
        // from the factory texts, so a key the file lacks keeps its factory value.
        const PrefsFile::ReadResult result = PrefsFile::ReadFile(PrefsFile::FilePath(), PrefsTemp);
        switch (result.outcome) {
        case PrefsFile::ReadOutcome::Read:
            Prefs_Load();
            break;
        case PrefsFile::ReadOutcome::NoFile:
            SetDefaults(-1);
            Prefs_Load();
            break;
        case PrefsFile::ReadOutcome::Damaged:
            // The damaged file has been put aside. Only the working copy takes the factory
            // defaults; the live preferences change on OK alone. A new file of the defaults takes
            // the damaged one's place.
            SetDefaults(-1);
            Prefs_Load();
            WritePrefsFile(PrefsTemp);
            TellAboutTheRead(QStringLiteral(
                "Your preference file was corrupt, any user changed defaults have been lost."));
            break;
        case PrefsFile::ReadOutcome::Unreadable:
            // Nothing is known of its content: the file stays as it is, and the window shows the
            // preferences the program is using. OK keeps it aside before it writes a new one.
            readLeftFileAlone_ = true;
            for (size_t i = 0; i < 2; ++i) {
                PrefType& copy = Deref(PrefsTemp[i]);
                copy = Deref(Globals::PrefValues[i]);
                copy.PipeType = CopyPipeTypes(copy.PipeType);
            }
            Prefs_Load();
            TellAboutTheRead(result.error + QStringLiteral("\n\nThe file has been left as it is; the window "
                                                           "shows the preferences in use."));
            break;
        }
    } catch (...) {
        // The shorter recovery: the factory defaults in the working copy, no file touched.
        SetDefaults(-1);
        Prefs_Load();
        TellAboutTheRead(QString());
    }
}

void Preferences::TellAboutTheRead(const QString& explanation) {
    // The read runs while the window is built, before it is shown: the message waits for the
    // window, so that it stands over it and not alone in a corner of the screen.
    readMessage_ = explanation;
    readMessagePending_ = true;
    if (isVisible()) ShowPendingReadMessage();
}

void Preferences::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShowPendingReadMessage();
}

void Preferences::ShowPendingReadMessage() {
    if (!readMessagePending_) return;
    readMessagePending_ = false;
    // Once the window is on the screen: the message is queued behind its showing.
    QPointer<Preferences> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self) return;
            Globals::DisplayMessage(kReadErrorMessage, self->readMessage_, QStringLiteral("OK"), QString(),
                                    QString(), 0, self.data());
        },
        Qt::QueuedConnection);
}

// ---- Restore Defaults ----

void Preferences::SetDefaults(qint64 tab) {
    Err::Guard(QStringLiteral("Prefs-SetDefaults"), [this, tab] {
        const auto askUnits = [this](qint64 flag) -> qint64 {
            const bool us = flag == 0;
            const qint64 answer =
                Globals::DisplayMessage(us ? QStringLiteral("Restore defaults for US values, or both?")
                                           : QStringLiteral("Restore defaults for Metric values, or both?"),
                                        QStringLiteral("This will restore the default values."),
                                        us ? QStringLiteral("US") : QStringLiteral("Metric"),
                                        QStringLiteral("Cancel"), QStringLiteral("Both"), 0, this);
            return answer == 1 ? (us ? 0 : 1) : answer == 2 ? -1 : -2; // -2: nothing
        };
        switch (tab) {
        case -1:
            Globals::Setup_PrefDefaults(PrefsTemp, -1, -1);
            break;
        case 0:
            Globals::Setup_PrefDefaults(PrefsTemp, 0, -1);
            break;
        case 1:
        case 2: {
            const qint64 units = askUnits(tab == 1 ? P_US_MetricFlag : NP_US_MetricFlag);
            if (units != -2) Globals::Setup_PrefDefaults(PrefsTemp, tab, units);
            break;
        }
        case 3:
            // The factory coefficient, whatever rows of the same name the user keeps; the load
            // that follows selects its row.
            Globals::Setup_PrefDefaults(PrefsTemp, 3, -1);
            break;
        default:
            break;
        }
    });
}

void Preferences::pbDefaults_Action(QPushButton*) {
    SetDefaults(Deref(TabPanel1).currentIndex());
    Prefs_Load();
}

// ---- OK and Cancel ----

bool Preferences::StagePrefs(std::array<PrefTypePtr, 2>& staged) {
    return Err::GuardOr(false, QStringLiteral("Prefs-Prefs_TempToPerm"), [this, &staged](qint64& spot) {
        // Copies of the live records: a failure on the way leaves them as they were.
        staged = {std::make_shared<PrefType>(Deref(Globals::PrefValues[0])),
                  std::make_shared<PrefType>(Deref(Globals::PrefValues[1]))};
        const PrefType& source0 = Deref(PrefsTemp[0]);
        for (const auto field : kGeneralFields)
            staged[0].get()->*field = source0.*field;
        for (size_t i = 0; i < 2; ++i) {
            const PrefType& source = Deref(PrefsTemp[i]);
            for (const auto field : kSetFields)
                staged[i].get()->*field = source.*field;
            spot = 1;
            staged[i]->PipeType.clear();
            spot = 2;
            staged[i]->PipeType = CopyPipeTypes(source.PipeType);
        }
        spot = 3;
        staged[0]->PipeCoeff_CurrentName = source0.PipeCoeff_CurrentName;
        staged[0]->PipeCoeff_CurrentValue = source0.PipeCoeff_CurrentValue;
        // The user's coefficients as the file gets them, so that a later window seeded from the
        // live preferences shows them.
        UserCoeffRows(staged[0]->PipeCoeff_Names, staged[0]->PipeCoeff_Values);
        // A default on a class that no longer exists is not stored.
        spot = 4;
        FallBackMissingClasses(staged);
        return true;
    });
}

void Preferences::CommitPrefs(const std::array<PrefTypePtr, 2>& staged) {
    // The live records stay the same objects: others hold them.
    Deref(Globals::PrefValues[0]) = Deref(staged[0]);
    Deref(Globals::PrefValues[1]) = Deref(staged[1]);
}

bool Preferences::Prefs_TempToPerm() {
    std::array<PrefTypePtr, 2> staged;
    if (!StagePrefs(staged)) return false;
    CommitPrefs(staged);
    return true;
}

void Preferences::UserCoeffRows(QStringList& names, QStringList& values) const {
    // The user's coefficients follow the built-in ones, whether or not the catalogue has been
    // told yet where the built-in rows end: built-in rows are never user rows.
    const PipeClassType& pipes = Deref(TempPipeData);
    const qint64 lastBuiltIn =
        std::max<qint64>(pipes.MaxDefaultCoeffs, PipeClassType::DefaultCoeffNames().size() - 1);
    QStringList n, v;
    for (qint64 k = lastBuiltIn + 1; k < pipes.PipeCoeff_Names.size(); ++k) {
        n << pipes.PipeCoeff_Names.at(k);
        v << At(pipes.PipeCoeff_Values, k);
    }
    names = std::move(n);
    values = std::move(v);
}

bool Preferences::Prefs_WriteFile() {
    return WritePrefsFile(Globals::PrefValues);
}

bool Preferences::WritePrefsFile(const std::array<PrefTypePtr, 2>& records) {
    QString error;
    bool written = false;
    try {
        PrefsFile::PrefsWriteOptions options;
        options.version = QCoreApplication::applicationVersion();
        const QDir programFolder(QCoreApplication::applicationDirPath());
        if (programFolder.exists()) options.appPath = QDir::toNativeSeparators(programFolder.absolutePath());
        // The window's field stores the orifice size as listed ("1/8"); the file holds its value.
        options.osizeAsDecimal = true;
        // Built-in coefficients are never written.
        UserCoeffRows(options.coeffNames, options.coeffValues);
        written = PrefsFile::Write(PrefsFile::FilePath(), records, options, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!written)
        Globals::DisplayMessage(QStringLiteral("An error occured in section Prefs_WriteFile"), error,
                                QStringLiteral("OK"), QString(), QString(), 2, nullptr);
    return written;
}

void Preferences::pbOK_Action(QPushButton*) {
    // The window closes only when the preferences are stored and committed; after a failure it
    // stays open, so that the user may try again or cancel.
    // A coefficient that is no number above 0 would make every friction loss meaningless.
    const QString invalid = InvalidCoefficientRow();
    if (!invalid.isEmpty()) {
        Globals::DisplayMessage(
            QStringLiteral("The friction coefficient \"%1\" is not a number greater than 0.").arg(invalid),
            QStringLiteral("Give it a value greater than 0, or delete it, on the Pipes page."),
            QStringLiteral("OK"), QString(), QString(), 2, this);
        return;
    }
    // The file first, from the staged records; the live preferences change only once it is
    // written, so that Cancel after a failed write leaves them as they were.
    std::array<PrefTypePtr, 2> staged;
    if (!StagePrefs(staged)) return;
    if (readLeftFileAlone_ && !KeepUnreadableFileAside()) return;
    if (!WritePrefsFile(staged)) return;
    CommitPrefs(staged);
    close();
}

bool Preferences::KeepUnreadableFileAside() {
    const QString path = PrefsFile::FilePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        readLeftFileAlone_ = false; // gone meanwhile: nothing to keep
        return true;
    }
    const QString aside = PrefsFile::KeepAside(path, QStringLiteral(".unreadable"));
    if (aside.isEmpty()) {
        Globals::DisplayMessage(
            QStringLiteral("The preferences file that could not be read cannot be moved."),
            path + QStringLiteral("\n\nIt has been left as it is, and the preferences "
                                  "have not been saved."),
            QStringLiteral("OK"), QString(), QString(), 2, this);
        return false;
    }
    readLeftFileAlone_ = false;
    Globals::DisplayMessage(QStringLiteral("The preferences file that could not be read has been kept."),
                            QStringLiteral("It is now %1\n\nA new preferences file takes its place.")
                                .arg(QDir::toNativeSeparators(aside)),
                            QStringLiteral("OK"), QString(), QString(), 0, this);
    return true;
}

void Preferences::pbCancel_Action(QPushButton*) {
    close();
}

} // namespace kestrolane
