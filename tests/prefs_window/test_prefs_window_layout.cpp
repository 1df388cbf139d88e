// The Preferences window against its design: every control's class, parent, page, place in window
// coordinates, caption or rows, set index, initial state, font and focus order; the lists; the
// window's frame; its single instance (also through Edit > Preferences); Escape and Return press
// nothing; a screenshot of each of the four pages; and the window on smaller screens, where its page
// scrolls and its push buttons stay in view below it.
//
// The expected values are written out here from the design tables, page by page, and not taken
// from the table the window is built from. The window shows the preferences file when it opens,
// so the tests give it a file that holds the design's own values (DesignPrefsFile).

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "../common/wheel_events.h"
#include "app/wmain.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/system_type.h"
#include "prefs/core/prefs_file.h"
#include "prefs/window/preferences.h"

using namespace kestrolane;

namespace {

constexpr const char* kSizes = "0.50|0.75|1.00|1.25|1.50|2.00|2.50|3.00|3.50|4.00|5.00|6.00|8.00|10.0|12.0";
constexpr const char* kClasses = "40|80|125|160|200|315";
constexpr const char* kValves = "None|7202|7203|7204|7405|7406|9202|9203|9204|9405|9406";
constexpr const char* kMeters = "None|0.625|0.75|1.0|1.5|2.0";
// Opening offers each page the choice lists of the unit set it shows (here US), not the design's
// shorter ones, so that a stored "1.0FC" is shown.
constexpr const char* kDisch = "1.00|1.0FC|1.25|1.50|2.00";

QStringList Split(const char* rows) {
    return *rows ? QString::fromLatin1(rows).split(QLatin1Char('|')) : QStringList();
}

QStringList Rows(const QComboBox* box) {
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

QRect InWindow(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// A control of the design, as opposed to the parts Qt widgets are made of. The controls stand on
// the window's content widget, in its pages and in its group boxes.
bool IsControl(const QWidget* w, const QWidget* window) {
    const QWidget* parent = w->parentWidget();
    if (w->objectName().isEmpty() || !parent) return false;
    return parent == static_cast<const Preferences*>(window)->Content() ||
           parent->objectName().startsWith("TabPanel1Page") || qobject_cast<const QGroupBox*>(parent);
}

// A preferences file whose values are the ones the controls are made with, so that the opened
// window shows its design: every field "0.00" (laterals per cell "0"), every list on its row 0.
void WriteDesignPrefsFile() {
    std::array<PrefTypePtr, 2> design{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    for (const PrefTypePtr& p : design) {
        for (QString* field : {&p->TransLenPreV, &p->TransLenPostV, &p->ManifoldLength, &p->ManifoldLift,
                               &p->LateralLength, &p->Addon, &p->NPTransLenPreV, &p->NPTransLenPostV,
                               &p->NPDischargeLift, &p->NPDesignFlow, &p->NPAddon})
            *field = "0.00";
        p->LateralsPerCell = "0";
        p->AddonLbl = p->NPAddonLbl = "'Add-On' Friction Losses";
        p->DischSize = p->NPDischSize = "1.00";
        for (QString* pc : {&p->TransPCPreV, &p->TransPCPostV, &p->ManifoldPC, &p->LateralPC,
                            &p->NPTransPCPreV, &p->NPTransPCPostV})
            *pc = "40";
        for (QString* size : {&p->TransSizePreV, &p->TransSizePostV, &p->ManifoldSize, &p->LateralSize,
                              &p->NPTransSizePreV, &p->NPTransSizePostV})
            *size = "0.50";
        p->ValveModel = p->NPValveModel = p->Flowmeter = p->NPFlowmeter = "None";
        p->OrificeSize = "0.0625";
        p->OrificeSizeStr = "1/16";
        p->ResidualHead = p->OrificeSpacing = "1";
    }
    PrefType& general = *design[0];
    general.Update = general.MetricFlag = general.PressurizedFlag = general.ProjectType = "0";
    general.PipeCoeff_CurrentName = "Default";
    general.PipeCoeff_CurrentValue = "150";
    QString error;
    QVERIFY2(PrefsFile::Write(PrefsFile::FilePath(), design, {}, &error), qPrintable(error));
}

void closeOpenWindow() {
    if (Preferences* open = Preferences::Existing()) {
        open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

class TestPrefsWindowLayout : public QObject {
    Q_OBJECT

private:
    Preferences* w = nullptr;
    QSet<QString> expectedNames;
    int expectedControls = 0;

    QWidget* Find(const QString& name, int index) {
        QWidget* found = nullptr;
        int hits = 0;
        for (QWidget* c : w->findChildren<QWidget*>(name))
            if (PrefsControlIndex(c) == (index < 0 ? kNoSetIndex : index)) {
                found = c;
                ++hits;
            }
        return hits == 1 ? found : nullptr;
    }

    void ShowPage(int page) {
        if (page > 0) w->TabPanel1->setCurrentIndex(page - 1);
        QCoreApplication::processEvents();
    }

    void Add(const char* name, int index, const char* kind, const char* parent, int page, QRect rect,
             const char* text = "", const char* list = "") {
        expectedNames << QString::fromLatin1(name);
        ++expectedControls;
        const QString tag =
            index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(name).arg(index);
        QTest::newRow(tag.toUtf8().constData())
            << QString::fromLatin1(name) << index << QString::fromLatin1(kind) << QString::fromLatin1(parent)
            << page << rect << QString::fromUtf8(text) << Split(list);
    }

private slots:
    void initTestCase() {
        ErrorReportingProperties::SetShowHook(
            [] { QFAIL(qPrintable(ErrorReportingProperties::ErrorReport_Module)); });
        WriteDesignPrefsFile();
        w = &Preferences::Instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->TabPanel1->currentIndex(), 0); // the window opens on "General"
    }
    void cleanupTestCase() { closeOpenWindow(); }

    void controls_data();
    void controls();
    void allControlsAndNoOthers();
    void designStates();
    void helpTagsAtCreation();
    void fontsAndCaptionsFit();
    void optionButtonSets();
    void focusOrder_data();
    void focusOrder();
    void pipeLists();
    void selectionRequiredKeepsTheRow();
    void droppedRowMoves();
    void workingCopyAtCreation();
    void frameAndResizing();
    void buttonRowFollowsTheWindowSize();
    void escapeAndReturnPressNothing();
    void screenshots();
    void singleInstance();
    void preferencesCommand();
    void opensInsideTheScreen_data();
    void opensInsideTheScreen();
};

void TestPrefsWindowLayout::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("list");

    // On the window.
    Add("TabPanel1", -1, "tab", "", 0, {19, 14, 662, 430}, "", "General|Pressurized|Non-Pressurized|Pipes");
    Add("pbOK", -1, "push", "", 0, {572, 456, 86, 20}, "OK");
    Add("pbCancel", -1, "push", "", 0, {455, 456, 86, 20}, "Cancel");
    Add("pbDefaults", -1, "push", "", 0, {43, 456, 126, 20}, "Restore Defaults");

    // General.
    Add("GroupBox5", -1, "group", "TabPanel1", 1, {43, 59, 615, 47}, "Project Type");
    Add("rbProjectType", 0, "option", "GroupBox5", 1, {57, 80, 163, 20}, "Single Family Residence");
    Add("rbProjectType", 1, "option", "GroupBox5", 1, {232, 80, 163, 20}, "Multiple Family Residence");
    Add("rbProjectType", 2, "option", "GroupBox5", 1, {409, 80, 163, 20}, "Commerical");
    Add("GroupBox6", -1, "group", "TabPanel1", 1, {43, 118, 615, 47}, "Pressurization");
    Add("rbPressurized", 0, "option", "GroupBox6", 1, {56, 138, 97, 20}, "Pressurized");
    Add("rbPressurized", 1, "option", "GroupBox6", 1, {165, 138, 165, 20}, "Non-Pressurized");
    Add("GroupBox2", -1, "group", "TabPanel1", 1, {43, 177, 615, 47}, "Metric Units");
    Add("cbMetricFlag", -1, "check", "GroupBox2", 1, {56, 198, 291, 20}, "Use Metric units");
    Add("GroupBox1", -1, "group", "TabPanel1", 1, {43, 236, 615, 47}, "Update Checking");
    Add("cbUpdate", -1, "check", "GroupBox1", 1, {56, 257, 291, 20},
        "Automatically check for updates on start");

    // Pressurized: the group, its left column, its right column, the captions on the page, the
    // unit switch.
    Add("fraParameters", -1, "group", "TabPanel1", 2, {43, 59, 615, 328}, "Default Input Parameters");
    Add("stPDischSize", -1, "label", "fraParameters", 2, {54, 90, 200, 16},
        "Discharge Assembly Size (inches)");
    Add("pmPDischSize", -1, "popup", "fraParameters", 2, {260, 88, 60, 21}, "", kDisch);
    Add("efPTransLenPreV", -1, "field", "fraParameters", 2, {260, 115, 60, 19}, "0.00");
    Add("stPTransPCPreV", -1, "label", "fraParameters", 2, {54, 144, 200, 16},
        "Transport Pipe Class/Schedule");
    Add("pmPTransPCPreV", -1, "popup", "fraParameters", 2, {260, 142, 60, 21}, "", kClasses);
    Add("pmPTransSizePreV", -1, "popup", "fraParameters", 2, {260, 169, 60, 21}, "", kSizes);
    Add("stPValveModel", -1, "label", "fraParameters", 2, {54, 198, 200, 16}, "Distributing Valve Model");
    Add("pmPValveModel", -1, "popup", "fraParameters", 2, {260, 196, 60, 21}, "", kValves);
    Add("efPTransLenPostV", -1, "field", "fraParameters", 2, {260, 223, 60, 19}, "0.00");
    Add("stPTransPCPostV", -1, "label", "fraParameters", 2, {54, 252, 200, 16},
        "Transport Pipe Class/Schedule");
    Add("pmPTransPCPostV", -1, "popup", "fraParameters", 2, {260, 250, 60, 21}, "", kClasses);
    Add("stPTransSizePostV", -1, "label", "fraParameters", 2, {54, 279, 200, 16},
        "Transport Line Size (inches)");
    Add("pmPTransSizePostV", -1, "popup", "fraParameters", 2, {260, 277, 60, 21}, "", kSizes);
    Add("stPManifoldLength", -1, "label", "fraParameters", 2, {54, 306, 200, 16}, "Manifold Length (feet)");
    Add("efPManifoldLength", -1, "field", "fraParameters", 2, {260, 304, 60, 19}, "0.00");
    Add("pmPManifoldPC", -1, "popup", "fraParameters", 2, {260, 331, 60, 21}, "", kClasses);
    Add("stPManifoldLift", -1, "label", "fraParameters", 2, {350, 90, 200, 17}, "Lift to Manifold (feet)");
    Add("efPManifoldLift", -1, "field", "fraParameters", 2, {556, 88, 60, 19}, "0.00");
    Add("stPLateralsPerCell", -1, "label", "fraParameters", 2, {350, 119, 200, 17},
        "Number of Laterals per Cell");
    Add("efPLateralsPerCell", -1, "field", "fraParameters", 2, {556, 115, 60, 19}, "0");
    Add("stPLateralLength", -1, "label", "fraParameters", 2, {350, 146, 200, 17}, "Lateral Length (feet)");
    Add("efPLateralLength", -1, "field", "fraParameters", 2, {556, 142, 60, 19}, "0.00");
    Add("stPLateralPC", -1, "label", "fraParameters", 2, {350, 171, 200, 17}, "Lateral Pipe Class/Schedule");
    Add("pmPLateralPC", -1, "popup", "fraParameters", 2, {556, 169, 60, 21}, "", kClasses);
    Add("stPLateralSize", -1, "label", "fraParameters", 2, {350, 198, 200, 17}, "Lateral Line Size (inches)");
    Add("pmPLateralSize", -1, "popup", "fraParameters", 2, {556, 196, 60, 21}, "", kSizes);
    Add("stPOrificeSize", -1, "label", "fraParameters", 2, {350, 227, 200, 17}, "Orifice Size (inches)");
    Add("cboPOrificeSize", -1, "combo", "fraParameters", 2, {556, 223, 60, 19}, "1/16",
        "1/16|3/32|1/8|5/32|3/16|7/32|1/4");
    Add("stPResidualHead", -1, "label", "fraParameters", 2, {350, 252, 200, 17},
        "Residual Head at Last Orifice (feet)");
    Add("cboPResidualHead", -1, "combo", "fraParameters", 2, {556, 248, 60, 19}, "1", "1|2|3|4|5");
    Add("stPOrificeSpacing", -1, "label", "fraParameters", 2, {350, 279, 200, 17}, "Orifice Spacing (feet)");
    Add("cboPOrificeSpacing", -1, "combo", "fraParameters", 2, {556, 275, 60, 19}, "1",
        "1|1.5|2|2.5|3|3.5|4|4.5|5");
    Add("stPFlowmeter", -1, "label", "fraParameters", 2, {350, 306, 200, 17}, "Flow Meter (inches)");
    Add("pmPFlowmeter", -1, "popup", "fraParameters", 2, {556, 304, 60, 21}, "", kMeters);
    Add("stPAddon", -1, "label", "fraParameters", 2, {350, 333, 200, 17}, "'Add-on' Friction Losses (feet)");
    Add("efPAddon", -1, "field", "fraParameters", 2, {556, 331, 60, 19}, "0.00");
    Add("stPAddonLbl", -1, "label", "fraParameters", 2, {350, 360, 118, 17}, "'Add-on' Label");
    Add("efPAddonLbl", -1, "field", "fraParameters", 2, {477, 358, 139, 19}, "'Add-On' Friction Losses");
    Add("stPTransLenPreV", -1, "label", "TabPanel1", 2, {54, 118, 200, 16},
        "Transport Length Before Valve (feet)");
    Add("stPTransSizePreV", -1, "label", "TabPanel1", 2, {54, 171, 200, 16}, "Transport Line Size (inches)");
    Add("stPTransLenPostV", -1, "label", "TabPanel1", 2, {54, 225, 200, 16},
        "Transport Length After Valve (feet)");
    Add("stPManifoldPC", -1, "label", "TabPanel1", 2, {54, 333, 200, 16}, "Manifold Pipe Class/Schedule");
    Add("stPManifoldSize", -1, "label", "TabPanel1", 2, {54, 360, 200, 16}, "Manifold Line Size (inches)");
    Add("pmPManifoldSize", -1, "popup", "TabPanel1", 2, {260, 358, 60, 21}, "", kSizes);
    Add("GroupBox3", -1, "group", "TabPanel1", 2, {43, 399, 615, 33});
    Add("StaticText1", -1, "label", "GroupBox3", 2, {54, 405, 254, 20},
        "Switch between defaults for US or Metric units:");
    Add("rbPUSMetric", 0, "option", "GroupBox3", 2, {337, 405, 100, 20}, "US Units");
    Add("rbPUSMetric", 1, "option", "GroupBox3", 2, {448, 405, 100, 20}, "Metric Units");

    // Non-Pressurized: 19 pixels high menus at the same grid.
    Add("fraParameters1", -1, "group", "TabPanel1", 3, {43, 59, 615, 328}, "Default Input Parameters");
    Add("stNPDischSize", -1, "label", "fraParameters1", 3, {54, 90, 200, 16},
        "Discharge Assembly Size (inches)");
    Add("pmNPDischSize", -1, "popup", "fraParameters1", 3, {260, 88, 60, 19}, "", kDisch);
    Add("stNPTransLenPreV", -1, "label", "fraParameters1", 3, {54, 118, 200, 16},
        "Transport Length Before Valve (feet)");
    Add("efNPTransLenPreV", -1, "field", "fraParameters1", 3, {260, 115, 60, 19}, "0.00");
    Add("stNPTransPCPreV", -1, "label", "fraParameters1", 3, {54, 144, 200, 16},
        "Transport Pipe Class/Schedule");
    Add("pmNPTransPCPreV", -1, "popup", "fraParameters1", 3, {260, 142, 60, 19}, "", kClasses);
    Add("stNPTransSizePreV", -1, "label", "fraParameters1", 3, {54, 171, 200, 16},
        "Transport Line Size (inches)");
    Add("pmNPTransSizePreV", -1, "popup", "fraParameters1", 3, {260, 169, 60, 19}, "", kSizes);
    Add("stNPValveModel", -1, "label", "fraParameters1", 3, {54, 198, 200, 16}, "Distributing Valve Model");
    Add("pmNPValveModel", -1, "popup", "fraParameters1", 3, {260, 196, 60, 19}, "", kValves);
    Add("stNPTransLenPostv", -1, "label", "fraParameters1", 3, {54, 225, 200, 16},
        "Transport Length After Valve (feet)");
    Add("efNPTransLenPostV", -1, "field", "fraParameters1", 3, {260, 223, 60, 19}, "0.00");
    Add("stNPTransPCPostV", -1, "label", "fraParameters1", 3, {54, 252, 200, 16},
        "Transport Pipe Class/Schedule");
    Add("pmNPTransPCPostV", -1, "popup", "fraParameters1", 3, {260, 250, 60, 19}, "", kClasses);
    Add("stNPTransSizePostV", -1, "label", "fraParameters1", 3, {54, 279, 200, 16},
        "Transport Line Size (inches)");
    Add("pmNPTransSizePostV", -1, "popup", "fraParameters1", 3, {260, 277, 60, 19}, "", kSizes);
    Add("stNPManifoldLift", -1, "label", "fraParameters1", 3, {54, 306, 200, 16}, "Lift to Discharge (feet)");
    Add("efNPDischargeLift", -1, "field", "fraParameters1", 3, {260, 304, 60, 19}, "0.00");
    Add("stNPDesignFlowRate", -1, "label", "fraParameters1", 3, {54, 333, 200, 16}, "Design Flow Rate (gpm)");
    Add("efNPDesignFlow", -1, "field", "fraParameters1", 3, {260, 331, 60, 19}, "0.00");
    Add("stNPFlowmeter", -1, "label", "fraParameters1", 3, {350, 90, 200, 16}, "Flow Meter (inches)");
    Add("pmNPFlowmeter", -1, "popup", "fraParameters1", 3, {556, 88, 60, 19}, "", kMeters);
    Add("stNPAddon", -1, "label", "fraParameters1", 3, {350, 117, 200, 16},
        "'Add-on' Friction Losses (feet)");
    Add("efNPAddon", -1, "field", "fraParameters1", 3, {556, 115, 60, 19}, "0.00");
    Add("stNPAddonLbl", -1, "label", "fraParameters1", 3, {350, 144, 118, 17}, "'Add-on' Label");
    Add("efNPAddonLbl", -1, "field", "fraParameters1", 3, {477, 142, 139, 19}, "'Add-On' Friction Losses");
    Add("GroupBox4", -1, "group", "TabPanel1", 3, {43, 399, 615, 33});
    Add("StaticText2", -1, "label", "GroupBox4", 3, {54, 405, 254, 20},
        "Switch between defaults for US or Metric units:");
    Add("rbNPUSMetric", 0, "option", "GroupBox4", 3, {337, 405, 100, 20}, "US Units");
    Add("rbNPUSMetric", 1, "option", "GroupBox4", 3, {448, 405, 100, 20}, "Metric Units");

    // Pipes.
    Add("StaticText3", -1, "label", "TabPanel1", 4, {44, 62, 100, 20}, "Pipe Types");
    Add("StaticText4", -1, "label", "TabPanel1", 4, {189, 62, 100, 20}, "Pipe Sizes");
    Add("lbPipeType", -1, "list", "TabPanel1", 4, {44, 79, 120, 147}, "", "Type");
    Add("lbPipeSize", -1, "list", "TabPanel1", 4, {189, 79, 120, 147}, "", "Size|ID");
    Add("bbPipeTypeAdd", -1, "bevel", "TabPanel1", 4, {44, 228, 22, 20}, "+");
    Add("bbPipeTypeDel", -1, "bevel", "TabPanel1", 4, {66, 228, 22, 20}, "-");
    Add("bbPipeSizeAdd", -1, "bevel", "TabPanel1", 4, {189, 228, 22, 20}, "+");
    Add("bbPipeSizeDel", -1, "bevel", "TabPanel1", 4, {211, 228, 22, 20}, "-");
    Add("StaticText6", -1, "label", "TabPanel1", 4, {351, 79, 302, 85},
        "You may add additional pipe types and sizes that will appear in the pull down menus.\n\nTo edit a "
        "value, click on the row, and then click again on the value.  You will need to enter a type before "
        "you "
        "can add new sizes.");
    Add("rbUSMetricPipe", 0, "option", "TabPanel1", 4, {379, 190, 100, 20}, "US Pipe Sizes");
    Add("rbUSMetricPipe", 1, "option", "TabPanel1", 4, {494, 190, 118, 20}, "Metric Pipe Sizes");
    Add("Separator1", -1, "separator", "TabPanel1", 4, {29, 263, 642, 5});
    Add("StaticText8", -1, "label", "TabPanel1", 4, {44, 276, 100, 20}, "Pipe Coefficients:");
    Add("lbPipeCoeff", -1, "list", "TabPanel1", 4, {44, 295, 265, 110}, "", "Name|Coefficient");
    Add("bbPipeCoeffAdd", -1, "bevel", "TabPanel1", 4, {45, 407, 22, 20}, "+");
    Add("bbPipeCoeffDel", -1, "bevel", "TabPanel1", 4, {67, 407, 22, 20}, "-");
    Add("stCurrentCoefflbl", -1, "label", "TabPanel1", 4, {104, 407, 111, 22}, "Current Coefficient:");
    // The design's "000" gives way to the current coefficient when the window opens.
    Add("stCurrentCoeff", -1, "label", "TabPanel1", 4, {215, 407, 116, 22}, "Default / 150");
    Add("StaticText7", -1, "label", "TabPanel1", 4, {351, 305, 288, 83},
        "You may select a different pipe coefficient to use in the head loss calculations, or add your "
        "own.\n\nTo edit a value, click on the row, and then click again on the value. You may only edit "
        "your "
        "own added values.");
}

void TestPrefsWindowLayout::controls() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(int, page);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(QStringList, list);

    QWidget* c = Find(name, index);
    QVERIFY2(c, "no control, or more than one, answers to this name and index");

    QString actualText;
    QStringList actualList;
    if (kind == "tab") {
        auto* tab = dynamic_cast<TabPanel*>(c);
        QVERIFY(tab);
        for (int i = 0; i < tab->count(); ++i)
            actualList << tab->tabText(i);
    } else if (kind == "group") {
        QVERIFY(qobject_cast<QGroupBox*>(c));
        actualText = static_cast<QGroupBox*>(c)->title();
    } else if (kind == "label") {
        QVERIFY(qobject_cast<QLabel*>(c));
        QCOMPARE(static_cast<QLabel*>(c)->textFormat(), Qt::PlainText);
        actualText = static_cast<QLabel*>(c)->text();
    } else if (kind == "field") {
        QVERIFY(qobject_cast<QLineEdit*>(c));
        QVERIFY(!static_cast<QLineEdit*>(c)->isReadOnly());
        actualText = static_cast<QLineEdit*>(c)->text();
    } else if (kind == "popup" || kind == "combo") {
        auto* box = dynamic_cast<MenuBox*>(c);
        QVERIFY(box);
        QCOMPARE(box->isEditable(), kind == "combo");
        QCOMPARE(box->currentIndex(), 0);
        actualText = kind == "combo" ? box->currentText() : QString();
        actualList = Rows(box);
    } else if (kind == "check") {
        QVERIFY(qobject_cast<QCheckBox*>(c));
        actualText = static_cast<QCheckBox*>(c)->text();
    } else if (kind == "option") {
        QVERIFY(dynamic_cast<prefs::PrefsOptionButton*>(c));
        actualText = static_cast<QRadioButton*>(c)->text();
    } else if (kind == "separator") {
        auto* line = qobject_cast<QFrame*>(c);
        QVERIFY(line && !qobject_cast<QLabel*>(c));
        QCOMPARE(line->frameShape(), QFrame::HLine);
    } else if (kind == "push" || kind == "bevel") {
        auto* button = qobject_cast<QPushButton*>(c);
        QVERIFY(button);
        QCOMPARE(button->focusPolicy() == Qt::NoFocus, kind == "bevel");
        QVERIFY(!button->isDefault() && !button->autoDefault());
        actualText = button->text();
    } else if (kind == "list") {
        auto* table = dynamic_cast<prefs::PipeList*>(c);
        QVERIFY(table);
        // Opening lists the six built-in coefficients; the file has no user pipe types.
        QCOMPARE(table->rowCount(), name == "lbPipeCoeff" ? 6 : 0);
        for (int i = 0; i < table->columnCount(); ++i)
            actualList << table->horizontalHeaderItem(i)->text();
    } else {
        QFAIL("unknown kind in the test table");
    }
    QCOMPARE(actualText, text);
    QCOMPARE(actualList, list);

    // The pointer of the name (or the set's member of the index) answers this very control.
    const QString accessorName = c->objectName();
    QCOMPARE(w->findChild<QWidget*>(accessorName) != nullptr, true);

    if (parent.isEmpty())
        QCOMPARE(c->parentWidget(), w->Content());
    else if (parent == "TabPanel1")
        QCOMPARE(c->parentWidget(), w->TabPanel1->widget(page - 1));
    else
        QCOMPARE(c->parentWidget()->objectName(), parent);

    ShowPage(page);
    QCOMPARE(InWindow(c, w), rect);
    QVERIFY2(c->isVisible(), "hidden on its own page");
}

void TestPrefsWindowLayout::allControlsAndNoOthers() {
    QVERIFY(!expectedNames.isEmpty());
    int controls = 0;
    QStringList strays;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!IsControl(c, w)) continue;
        ++controls;
        if (!expectedNames.contains(c->objectName())) strays << c->objectName();
    }
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(", ")));
    QCOMPARE(controls, 114);
    QCOMPARE(expectedControls, 114);
    QCOMPARE(expectedNames.size(), 108);
}

void TestPrefsWindowLayout::designStates() {
    // Enabled but for three of the bevel buttons.
    const QStringList disabled = {"bbPipeCoeffDel", "bbPipeSizeAdd", "bbPipeSizeDel", "bbPipeTypeDel"};
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!IsControl(c, w)) continue;
        QVERIFY2(c->isEnabledTo(w) != disabled.contains(c->objectName()), qPrintable(c->objectName()));
    }
    // Selected: member 0 of the two General sets; the opening selects the US member of each unit
    // set (the metric option is off).
    QVERIFY(w->rbProjectType(0)->isChecked() && !w->rbProjectType(1)->isChecked() &&
            !w->rbProjectType(2)->isChecked());
    QVERIFY(w->rbPressurized(0)->isChecked() && !w->rbPressurized(1)->isChecked());
    QVERIFY(w->rbPUSMetric(0)->isChecked() && !w->rbPUSMetric(1)->isChecked());
    QVERIFY(w->rbNPUSMetric(0)->isChecked() && !w->rbNPUSMetric(1)->isChecked());
    QVERIFY(w->rbUSMetricPipe(0)->isChecked() && !w->rbUSMetricPipe(1)->isChecked());
    QVERIFY(!w->cbUpdate->isChecked());
    QVERIFY(!w->cbMetricFlag->isChecked());
    // Captions: right-aligned and wrapping in the value groups, left-aligned beside the unit switches
    // and on the Pipes page.
    QVERIFY(w->stPManifoldLength->alignment() & Qt::AlignRight);
    QVERIFY(w->stPManifoldLength->wordWrap());
    QVERIFY(w->stNPDesignFlowRate->alignment() & Qt::AlignRight);
    QVERIFY(w->StaticText1->alignment() & Qt::AlignLeft);
    QVERIFY(!w->StaticText1->wordWrap());
    QVERIFY(w->StaticText6->alignment() & Qt::AlignLeft);
    QVERIFY(w->StaticText6->wordWrap());
    QVERIFY(!w->StaticText8->wordWrap());
    // Combo boxes take any typed text and complete nothing.
    for (MenuBox* box : {w->cboPOrificeSize, w->cboPOrificeSpacing, w->cboPResidualHead}) {
        QVERIFY(box->isEditable());
        QVERIFY(!box->completer());
    }
}

void TestPrefsWindowLayout::helpTagsAtCreation() {
    const QString unitSwitch =
        "You may set defaults for both Metric and US Units.  Click the radio button to "
        "switch between Metric and US Units.";
    const QString us = "Selecting this radio button will display the defaults for US units (feet/gallons).";
    const QString metric =
        "Selecting this radio button will display the defaults for Metric units (meters/Liters).";
    QCOMPARE(w->GroupBox3->toolTip(), unitSwitch);
    QCOMPARE(w->GroupBox4->toolTip(), unitSwitch);
    QCOMPARE(w->rbPUSMetric(0)->toolTip(), us);
    QCOMPARE(w->rbNPUSMetric(0)->toolTip(), us);
    QCOMPARE(w->rbPUSMetric(1)->toolTip(), metric);
    QCOMPARE(w->rbNPUSMetric(1)->toolTip(), metric);
    QCOMPARE(w->cbUpdate->toolTip(),
             QString("If you check this box, Kestrolane will automatically check to see if "
                     "there are any updates.  An Internet connection is required for this "
                     "to work."));
    QCOMPARE(
        w->cbMetricFlag->toolTip(),
        QString("Checking this box change all parameters, calculations and charts to use metric units."));
    // No other control has one but those the opening tags (checked with the opening).
    const QStringList tagged = {"GroupBox3",      "GroupBox4",         "rbPUSMetric",    "rbNPUSMetric",
                                "cbUpdate",       "cbMetricFlag",      "pbDefaults",     "pbCancel",
                                "pbOK",           "rbPressurized",     "rbProjectType",  "lbPipeType",
                                "bbPipeTypeAdd",  "bbPipeTypeDel",     "lbPipeSize",     "bbPipeSizeAdd",
                                "bbPipeSizeDel",  "lbPipeCoeff",       "bbPipeCoeffAdd", "bbPipeCoeffDel",
                                "stCurrentCoeff", "stCurrentCoefflbl", "rbUSMetricPipe"};
    for (QWidget* c : w->findChildren<QWidget*>())
        if (IsControl(c, w) && !tagged.contains(c->objectName()))
            QVERIFY2(c->toolTip().isEmpty(), qPrintable(c->objectName()));
}

void TestPrefsWindowLayout::fontsAndCaptionsFit() {
    const int system = QFontInfo(w->TabPanel1->font()).pixelSize();
    const int small = QFontInfo(w->stPDischSize->font()).pixelSize();
    QVERIFY(system > small);
    // Bold: the group boxes but the two unit switches; four Pipes captions; the bevel buttons.
    const QStringList boldLabels = {"StaticText3", "StaticText4", "StaticText8", "stCurrentCoeff"};
    for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
        const bool unitSwitch = g == w->GroupBox3 || g == w->GroupBox4;
        QVERIFY2(g->font().bold() != unitSwitch, qPrintable(g->objectName()));
        QCOMPARE(QFontInfo(g->font()).pixelSize(), unitSwitch ? system : small);
    }
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (!IsControl(l, w)) continue;
        QVERIFY2(l->font().bold() == boldLabels.contains(l->objectName()), qPrintable(l->objectName()));
        QCOMPARE(QFontInfo(l->font()).pixelSize(), small);
    }
    // Children of a bold group keep their own plain font.
    for (QWidget* c : w->fraParameters->findChildren<QWidget*>())
        if (IsControl(c, w)) QVERIFY2(!c->font().bold(), qPrintable(c->objectName()));
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!IsControl(b, w)) continue;
        const bool bevel = b->objectName().startsWith("bb");
        QVERIFY2(b->font().bold() == bevel, qPrintable(b->objectName()));
    }
    QCOMPARE(w->cbUpdate->font().pointSize(), 10);
    QCOMPARE(w->cbMetricFlag->font().pointSize(), 10);
    QCOMPARE(w->pbDefaults->font().pointSize(), 12);
    QCOMPARE(w->bbPipeTypeAdd->font().pointSize(), 12);
    QCOMPARE(QFontInfo(w->rbPUSMetric(0)->font()).pixelSize(), small);
    QCOMPARE(QFontInfo(w->lbPipeCoeff->font()).pixelSize(), small);

    // Every caption fits: one-line captions their width, wrapping ones their box.
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (!IsControl(l, w)) continue;
        const QFontMetrics fm(l->font());
        if (l == w->StaticText6 || l == w->StaticText7) {
            const QRect needed = fm.boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, l->text());
            QVERIFY2(needed.height() <= l->height(), qPrintable(l->objectName()));
        } else {
            QVERIFY2(fm.horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
            QVERIFY2(fm.height() <= l->height(), qPrintable(l->objectName()));
        }
    }
    for (QGroupBox* g : w->findChildren<QGroupBox*>())
        QVERIFY2(QFontMetrics(g->font()).horizontalAdvance(g->title()) < g->width(),
                 qPrintable(g->objectName()));
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!IsControl(b, w)) continue;
        if (qobject_cast<QPushButton*>(b))
            QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width(),
                     qPrintable(b->objectName()));
        else
            QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
    }
    for (QLineEdit* f : w->findChildren<QLineEdit*>()) {
        if (!IsControl(f, w)) continue;
        QVERIFY2(QFontMetrics(f->font()).horizontalAdvance(f->text()) < f->width(),
                 qPrintable(f->objectName()));
    }
}

void TestPrefsWindowLayout::optionButtonSets() {
    // Each set's members carry 0 to n-1, whatever the order of making, and are of the set's class.
    QCOMPARE(w->rbProjectType.size(), size_t(3));
    for (size_t i = 0; i < 3; ++i)
        QCOMPARE(w->rbProjectType[i]->Index(), int(i));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(w->rbPressurized(i)->Index(), i);
        QCOMPARE(w->rbPUSMetric(i)->Index(), i);
        QCOMPARE(w->rbNPUSMetric(i)->Index(), i);
        QCOMPARE(w->rbUSMetricPipe(i)->Index(), i);
    }
    QVERIFY(!w->rbProjectType(3));
    QVERIFY(!w->rbPUSMetric(2));
    QVERIFY(!w->rbPUSMetric(-1));
    // The classes tell the sets apart, and from the main window's sets of the same names.
    QVERIFY(!dynamic_cast<prefs::rbNPUSMetric*>(static_cast<QWidget*>(w->rbPUSMetric(0))));
    QVERIFY(!dynamic_cast<prefs::rbPressurized*>(static_cast<QWidget*>(w->rbProjectType(0))));
    OptionButton mainWindowMember(0, nullptr);
    QVERIFY(!dynamic_cast<prefs::rbPressurized*>(static_cast<QRadioButton*>(&mainWindowMember)));
    QCOMPARE(PrefsControlIndex(&mainWindowMember), kNoSetIndex);
    // Every other control carries the smallest 32-bit integer.
    QCOMPARE(PrefsControlIndex(w->efPAddon), INT_MIN);
    QCOMPARE(PrefsControlIndex(w->TabPanel1), INT_MIN);

    // A selection clears the other members of its own set only.
    w->rbPUSMetric(1)->click();
    w->rbNPUSMetric(0)->click();
    w->rbUSMetricPipe(1)->click();
    w->rbProjectType(2)->click();
    QVERIFY(w->rbPUSMetric(1)->isChecked() && !w->rbPUSMetric(0)->isChecked());
    QVERIFY(w->rbNPUSMetric(0)->isChecked());
    QVERIFY(w->rbUSMetricPipe(1)->isChecked());
    QVERIFY(w->rbProjectType(2)->isChecked() && !w->rbProjectType(0)->isChecked());
    QVERIFY(w->rbPressurized(0)->isChecked());
    w->rbPUSMetric(0)->click();
    QVERIFY(w->rbUSMetricPipe(1)->isChecked() && w->rbNPUSMetric(0)->isChecked());
    w->rbProjectType(0)->click();
    w->rbUSMetricPipe(0)->click();
}

void TestPrefsWindowLayout::focusOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Pressurized: by focus place, not by row.
    QTest::newRow("manifold length -> lift") << 2 << "efPManifoldLength"
                                             << "efPManifoldLift";
    QTest::newRow("lift -> lateral length") << 2 << "efPManifoldLift"
                                            << "efPLateralLength";
    QTest::newRow("lateral length -> add-on") << 2 << "efPLateralLength"
                                              << "efPAddon";
    QTest::newRow("lateral class -> orifice size") << 2 << "pmPLateralPC"
                                                   << "cboPOrificeSize";
    QTest::newRow("residual head -> transport length") << 2 << "cboPResidualHead"
                                                       << "efPTransLenPreV";
    QTest::newRow("add-on label -> manifold size") << 2 << "efPAddonLbl"
                                                   << "pmPManifoldSize";
    // Non-Pressurized.
    QTest::newRow("NP transport length -> add-on") << 3 << "efNPTransLenPreV"
                                                   << "efNPAddon";
    QTest::newRow("NP add-on -> flow meter") << 3 << "efNPAddon"
                                             << "pmNPFlowmeter";
    QTest::newRow("NP valve -> length after") << 3 << "pmNPValveModel"
                                              << "efNPTransLenPostV";
    QTest::newRow("NP design flow -> add-on label") << 3 << "efNPDesignFlow"
                                                    << "efNPAddonLbl";
    // Pipes: the lists, never a bevel button.
    QTest::newRow("type list -> size list") << 4 << "lbPipeType"
                                            << "lbPipeSize";
    // General: update, metric, then the project type.
    QTest::newRow("update -> metric") << 1 << "cbUpdate"
                                      << "cbMetricFlag";
    // The window's own level: OK, Cancel, the pages, Restore Defaults.
    QTest::newRow("OK -> Cancel") << 0 << "pbOK"
                                  << "pbCancel";
}

void TestPrefsWindowLayout::focusOrder() {
    QFETCH(int, page);
    QFETCH(QString, from);
    QFETCH(QString, to);
    ShowPage(page);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget* start = w->findChild<QWidget*>(from);
    QWidget* target = w->findChild<QWidget*>(to);
    QVERIFY(start && target);
    start->setFocus(Qt::TabFocusReason);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused == start || focused == start->focusProxy());
    QTest::keyClick(focused, Qt::Key_Tab);
    focused = QApplication::focusWidget();
    QVERIFY2(focused == target || (focused && focused->parentWidget() == target),
             qPrintable(focused ? focused->objectName() + " has the focus" : QString("no focus")));
}

void TestPrefsWindowLayout::pipeLists() {
    prefs::PipeList* type = w->lbPipeType;
    prefs::PipeList* size = w->lbPipeSize;
    prefs::PipeList* coeff = w->lbPipeCoeff;
    for (prefs::PipeList* l : {type, size, coeff}) {
        QCOMPARE(l->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!l->isSortingEnabled());
        QVERIFY(l->editTriggers() & QAbstractItemView::SelectedClicked);
        QVERIFY(!l->showGrid());
        QVERIFY(!l->verticalHeader()->isVisible());
        QVERIFY(!l->horizontalHeader()->isHidden());
        QCOMPARE(l->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(l->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }
    // Type and size rows are dragged to a new place; coefficient rows are not.
    QCOMPARE(type->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(size->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(coeff->dragDropMode(), QAbstractItemView::NoDragDrop);
    QVERIFY(!type->showDropIndicator() && !size->showDropIndicator());
    // Only the single type column cannot be resized.
    QCOMPARE(type->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(size->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(coeff->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QVERIFY(type->SelectionRequired() && coeff->SelectionRequired() && !size->SelectionRequired());
    // A cell keeps its own background.
    size->setRowCount(1);
    size->setItem(0, 1, new QTableWidgetItem("0"));
    size->item(0, 1)->setBackground(Qt::red);
    QCOMPARE(size->item(0, 1)->background().color(), QColor(Qt::red));
    size->setRowCount(0);
}

// A click on empty space keeps the selected type row and coefficient row, and clears the size row.
void TestPrefsWindowLayout::selectionRequiredKeepsTheRow() {
    ShowPage(4);
    for (prefs::PipeList* l : {w->lbPipeType, w->lbPipeSize}) {
        l->setRowCount(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < l->columnCount(); ++c)
                l->setItem(r, c, new QTableWidgetItem(QString("r%1c%2").arg(r).arg(c)));
        l->selectRow(1);
        QCOMPARE(l->selectionModel()->selectedRows().size(), qsizetype(1));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(10, l->viewport()->height() - 5));
        const bool kept = l->selectionModel()->selectedRows().size() == 1;
        QVERIFY2(kept == (l == w->lbPipeType), qPrintable(l->objectName()));
        l->setRowCount(0);
    }
}

// Dropping a dragged row moves it, cells and all, unless the handler refuses the move.
void TestPrefsWindowLayout::droppedRowMoves() {
    ShowPage(4);
    prefs::PipeList* l = w->lbPipeSize;
    const QStringList sizes = {"1", "2", "3"};
    l->setRowCount(3);
    for (int r = 0; r < 3; ++r) {
        l->setItem(r, 0, new QTableWidgetItem(sizes[r]));
        l->setItem(r, 1, new QTableWidgetItem(sizes[r] + ".1"));
    }
    // (A drop from a real drag reaches the list through the drag manager, which a test cannot
    // drive offscreen; the list's drop handling is DropRow.)
    auto drop = [l](int from, int onto) { l->DropRow(from, onto); };
    // The window's own handler moves the sizes of a type of the working copy; these rows belong
    // to none, so a handler that lets every move happen stands in for it.
    auto windows = std::move(l->dragReorderRows);
    l->dragReorderRows = [](int, int) { return false; };
    drop(0, 2);
    QStringList now;
    for (int r = 0; r < l->rowCount(); ++r)
        now << l->item(r, 0)->text() + "/" + l->item(r, 1)->text();
    QCOMPARE(now, QStringList({"2/2.1", "3/3.1", "1/1.1"}));
    QCOMPARE(l->currentRow(), 2);

    auto keep = std::move(l->dragReorderRows);
    l->dragReorderRows = [](int, int) { return true; };
    drop(2, 0);
    QCOMPARE(l->item(0, 0)->text(), QString("2"));
    l->dragReorderRows = std::move(keep);
    l->dragReorderRows = std::move(windows);
    l->setRowCount(0);
}

// The working copy: two records of its own, filled from the file when the window opened; the
// window's own catalogue.
void TestPrefsWindowLayout::workingCopyAtCreation() {
    QVERIFY(w->PrefsTemp[0] && w->PrefsTemp[1]);
    QVERIFY(w->PrefsTemp[0] != w->PrefsTemp[1]);
    QVERIFY(w->PrefsTemp[0] != Globals::PrefValues[0]);
    QCOMPARE(w->PrefsTemp[0]->ManifoldLength, QString("0.00"));
    QCOMPARE(w->PrefsTemp[0]->Update, QString("0"));
    QCOMPARE(w->PrefsTemp[1]->AddonLbl, QString("'Add-On' Friction Losses"));
    QVERIFY(w->TempPipeData);
    QCOMPARE(w->TempPipeData->USPipeNames, QStringList({"40", "80", "125", "160", "200", "315"}));
    QVERIFY(w->TempPipeData != Globals::PipeData);
    QCOMPARE(w->P_US_MetricFlag, 0);
    QCOMPARE(w->NP_US_MetricFlag, 0);
    QCOMPARE(w->Pipe_US_MetricFlag, 0);
    QVERIFY(!w->SetupFlag);
    QVERIFY(w->LoadFlag);
}

void TestPrefsWindowLayout::frameAndResizing() {
    QVERIFY(w->isWindow());
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowTitle(), QString("Preferences"));
    QCOMPARE(w->minimumSize(), QSize(64, 64));
    QCOMPARE(w->maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window); // not a sheet, not a dialog

    // Resizing moves and stretches nothing.
    QMap<QWidget*, QRect> before;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (IsControl(c, w)) before[c] = c->geometry();
    for (QSize size : {QSize(1000, 800), QSize(300, 200), QSize(702, 496)}) {
        w->resize(size);
        QCoreApplication::processEvents();
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(it.key()->geometry() == it.value(), qPrintable(it.key()->objectName()));
    }
    QCOMPARE(w->size(), QSize(702, 496));
}

namespace {

// The controls the Tab key goes round, from start back to it, by name (a control's inner edit line
// by its control's).
QStringList tabRound(QWidget* start) {
    start->setFocus(Qt::TabFocusReason);
    QStringList round;
    for (int i = 0; i < 300; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) return round << "no focus";
        round << (focused->objectName().isEmpty() && focused->parentWidget()
                      ? focused->parentWidget()->objectName() + "/edit"
                      : focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
        if (QApplication::focusWidget() == start) break;
    }
    return round;
}

} // namespace

// The buttons follow the window's size: made smaller than the design, the window takes them into
// the strip below the page, which follows the page across; made as large as the design again, it
// puts them back on the content at their places. The button that had the focus keeps it, and the
// Tab key goes round the same controls in the same order either way.
void TestPrefsWindowLayout::buttonRowFollowsTheWindowSize() {
    ShowPage(1);
    w->resize(702, 496);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* page = w->findChild<QScrollArea*>(QStringLiteral("contentScroller"));
    QVERIFY(page);
    QPushButton* const buttons[] = {w->pbOK, w->pbCancel, w->pbDefaults};
    const QRect design[] = {{572, 456, 86, 20}, {455, 456, 86, 20}, {43, 456, 126, 20}};
    const QStringList round = tabRound(w->pbOK);
    QVERIFY2(round.size() > 3 && round[1] == "pbCancel" && round.contains("pbDefaults") &&
                 round.contains("cbUpdate") && QApplication::focusWidget() == w->pbOK,
             qPrintable(round.join(' ')));

    w->pbCancel->setFocus(Qt::TabFocusReason);
    w->resize(500, 300);
    QCoreApplication::processEvents();
    auto* strip = w->findChild<QWidget*>(QStringLiteral("buttonStrip"));
    QVERIFY(strip && strip->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->pbCancel));
    for (size_t i = 0; i < std::size(buttons); ++i) {
        QVERIFY(strip->isAncestorOf(buttons[i]) && buttons[i]->isVisible());
        QCOMPARE(InWindow(buttons[i], w), design[i].translated(0, 300 - 496));
    }
    QCOMPARE(tabRound(w->pbOK), round);
    // Across, the buttons keep their places under the page's controls.
    QScrollBar* across = page->horizontalScrollBar();
    QVERIFY(across->maximum() > 0);
    across->setValue(across->maximum());
    QCOMPARE(InWindow(w->pbDefaults, w).left(), 43 - across->maximum());
    QCOMPARE(InWindow(w->pbDefaults, w).left() - InWindow(w->TabPanel1, w).left(), 43 - 19);
    across->setValue(0);

    w->resize(702, 496);
    QCoreApplication::processEvents();
    QVERIFY(strip->isHidden());
    QCOMPARE(w->Content()->size(), QSize(702, 496));
    for (size_t i = 0; i < std::size(buttons); ++i) {
        QCOMPARE(buttons[i]->parentWidget(), w->Content());
        QCOMPARE(InWindow(buttons[i], w), design[i]);
    }
    QCOMPARE(tabRound(w->pbOK), round);
}

// Escape closes nothing and Return presses no button, from a field and from a combo box.
void TestPrefsWindowLayout::escapeAndReturnPressNothing() {
    ShowPage(2);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QSignalSpy ok(w->pbOK, &QPushButton::clicked);
    QSignalSpy cancel(w->pbCancel, &QPushButton::clicked);
    QSignalSpy defaults(w->pbDefaults, &QPushButton::clicked);
    for (QWidget* target :
         {static_cast<QWidget*>(w->efPManifoldLength), static_cast<QWidget*>(w->cboPOrificeSpacing)}) {
        target->setFocus(Qt::OtherFocusReason);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(focused, Qt::Key(key));
            QCoreApplication::processEvents();
        }
    }
    QCOMPARE(ok.count() + cancel.count() + defaults.count(), 0);
    QVERIFY(w->isVisible());
    QCOMPARE(Preferences::Existing(), w);
    // Every key reaches the field, letters included.
    w->efPAddonLbl->setFocus(Qt::OtherFocusReason);
    w->efPAddonLbl->selectAll();
    QTest::keyClicks(w->efPAddonLbl, "Pump Vault 2");
    QCOMPARE(w->efPAddonLbl->text(), QString("Pump Vault 2"));
    w->efPAddonLbl->setText("'Add-On' Friction Losses");
}

void TestPrefsWindowLayout::screenshots() {
    const QString dir = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::currentPath());
    QDir().mkpath(dir);
    // A fresh window: its design state, as Edit > Preferences first shows it.
    closeOpenWindow();
    w = &Preferences::Instance();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const char* names[] = {"general", "pressurized", "non_pressurized", "pipes"};
    for (int page = 0; page < 4; ++page) {
        ShowPage(page + 1);
        const QString path = dir + QStringLiteral("/prefs_window_%1.png").arg(names[page]);
        QVERIFY(w->grab().save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
    ShowPage(1);
}

// One window at a time: the getter makes it without showing it and answers it while it is open,
// unsaved edits and page kept; closing it ends it, and the next request builds a new one.
void TestPrefsWindowLayout::singleInstance() {
    closeOpenWindow();
    w = nullptr;
    QVERIFY(!Preferences::Existing());

    Preferences& first = Preferences::Instance();
    QVERIFY(!first.isVisible());
    first.show();
    first.efPManifoldLength->setText("123");
    first.TabPanel1->setCurrentIndex(2);
    Preferences& again = Preferences::Instance();
    QCOMPARE(&again, &first);
    QCOMPARE(again.efPManifoldLength->text(), QString("123"));
    QCOMPARE(again.TabPanel1->currentIndex(), 2);
    QCOMPARE(Preferences::Existing(), &first);

    QPointer<Preferences> closed = &first;
    first.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    QVERIFY(!Preferences::Existing());

    Preferences& fresh = Preferences::Instance();
    QCOMPARE(fresh.efPManifoldLength->text(), QString("0.00"));
    QCOMPARE(fresh.TabPanel1->currentIndex(), 0);
    closeOpenWindow();
}

// Edit > Preferences shows the window beside the main window, not modally; choosing it again
// brings the same window to the front with its edits.
void TestPrefsWindowLayout::preferencesCommand() {
    closeOpenWindow();
    Globals::SetMessageDialogHook([](const Globals::MessageRequest&) { return qint64(1); });
    Globals::SysVal = std::make_shared<SystemType>();
    wMain& main = wMain::Instance();
    main.Timer1->stop();
    QAction* item = main.Prefs();
    QVERIFY(item);
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    item->trigger();
    Preferences* open = Preferences::Existing();
    QVERIFY(open);
    QVERIFY(QTest::qWaitForWindowExposed(open));
    QVERIFY(open->isVisible());
    QVERIFY(!open->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(open->parentWidget(), static_cast<QWidget*>(&main));
    open->efNPDesignFlow->setText("12.5");

    item->trigger();
    QCOMPARE(Preferences::Existing(), open);
    QCOMPARE(open->efNPDesignFlow->text(), QString("12.5"));
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (dynamic_cast<Preferences*>(top)) ++windows;
    QCOMPARE(windows, 1);

    // Closing the main window ends the Preferences window with it.
    QPointer<Preferences> guard = open;
    delete &main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(!Preferences::Existing());
}

// The available area of a screen, in the window system's pixels (the screen's at its scale, less
// its panel): a laptop's at 125 % and 150 %, a desktop's at 200 % and at 100 %.
void TestPrefsWindowLayout::opensInsideTheScreen_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("scrolls");  // the page is taller than the window
    QTest::addColumn<QString>("press"); // the button the user clicks at the end
    QTest::newRow("1366 x 768 less a 40-px panel at 100 %") << QRect(0, 0, 1366, 728) << false << "pbOK";
    QTest::newRow("1366 x 768 less a 40-px panel at 125 %") << QRect(0, 0, 1093, 582) << false << "pbCancel";
    QTest::newRow("1366 x 768 less a 40-px panel at 150 %") << QRect(0, 0, 911, 485) << true << "pbOK";
    QTest::newRow("1366 x 768, panel on top, at 150 %") << QRect(0, 27, 911, 485) << true << "pbCancel";
    QTest::newRow("1920 x 1080 less a 40-px panel at 200 %") << QRect(0, 0, 960, 520) << true << "pbCancel";
    QTest::newRow("1366 x 768 less a 40-px panel at 200 %") << QRect(0, 0, 683, 364) << true << "pbOK";
    QTest::newRow("1920 x 1080 at 100 %") << QRect(0, 0, 1920, 1040) << false << "pbCancel";
}

// The window opens inside the available area. Where the area holds the design, the window is the
// design: the content whole, OK, Cancel and Restore Defaults on it at their places. Where it does
// not, the content scrolls without the buttons' band below the tab panel, and the buttons stand in
// a strip at the window's bottom, outside the page: in view without scrolling, at their places
// across and as far from the window's bottom as designed, and they stay there while the wheel
// scrolls the page to its end. A click where the user sees OK or Cancel presses it.
void TestPrefsWindowLayout::opensInsideTheScreen() {
    QFETCH(QRect, area);
    QFETCH(bool, scrolls);
    QFETCH(QString, press);
    closeOpenWindow();
    w = &Preferences::Instance();
    w->FitToScreen(area);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect frame = w->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    auto* page = w->findChild<QScrollArea*>(QStringLiteral("contentScroller"));
    QVERIFY(page);
    QCOMPARE(page->widget(), w->Content());
    QCOMPARE(page->verticalScrollBar()->isVisible(), scrolls);
    auto* strip = w->findChild<QWidget*>(QStringLiteral("buttonStrip"));
    QPushButton* const buttons[] = {w->pbOK, w->pbCancel, w->pbDefaults};
    const QRect design[] = {{572, 456, 86, 20}, {455, 456, 86, 20}, {43, 456, 126, 20}};
    const QRect seenPage(page->viewport()->mapTo(w, QPoint(0, 0)), page->viewport()->size());
    for (size_t i = 0; i < std::size(buttons); ++i) {
        QPushButton* button = buttons[i];
        const QString name = button->objectName();
        // Seen whole, inside the window and the area, and the one widget a click there reaches.
        QVERIFY2((QRegion(button->rect()) - button->visibleRegion()).isEmpty(), qPrintable(name));
        QVERIFY2(w->rect().contains(InWindow(button, w)), qPrintable(name));
        QVERIFY2(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())), qPrintable(name));
        QCOMPARE(w->childAt(InWindow(button, w).center()), button);
        if (!scrolls) {
            QCOMPARE(w->size(), QSize(702, 496));
            QCOMPARE(w->Content()->size(), QSize(702, 496));
            QCOMPARE(page->geometry(), w->rect());
            QVERIFY(!strip || strip->isHidden());
            QCOMPARE(button->parentWidget(), w->Content());
            QCOMPARE(InWindow(button, w->Content()), design[i]);
            QCOMPARE(InWindow(button, w), design[i]);
        } else {
            QCOMPARE(w->Content()->size(), QSize(702, 444));
            QVERIFY(strip && strip->isVisible());
            QCOMPARE(strip->geometry(), QRect(0, w->height() - 52, w->width(), 52));
            QCOMPARE(page->geometry(), QRect(0, 0, w->width(), w->height() - 52));
            QVERIFY2(!page->isAncestorOf(button), qPrintable(name));
            QVERIFY2(!InWindow(button, w).intersects(seenPage), qPrintable(name));
            // Its design rectangle where it stands, and as far from the window's bottom as designed.
            QCOMPARE(button->geometry(), design[i]);
            QCOMPARE(InWindow(button, w), design[i].translated(0, w->height() - 496));
        }
    }
    if (scrolls) {
        // The wheel over the page scrolls it to its end, the tab panel's bottom; the buttons stay.
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        const QRect ok = InWindow(w->pbOK, w);
        testing::turnWheel(w->GroupBox1, 10);
        QCoreApplication::processEvents();
        QVERIFY(page->verticalScrollBar()->maximum() > 0);
        QCOMPARE(page->verticalScrollBar()->value(), page->verticalScrollBar()->maximum());
        QCOMPARE(w->TabPanel1->mapTo(page->viewport(), QPoint(0, w->TabPanel1->height())).y(),
                 page->viewport()->height());
        QCOMPARE(InWindow(w->pbOK, w), ok);
    }
    if (press == "pbOK") {
        // OK commits a typed value and writes it to the file.
        for (PrefTypePtr& live : Globals::PrefValues)
            if (!live) live = std::make_shared<PrefType>();
        w->TabPanel1->setCurrentIndex(1);
        w->efPAddonLbl->setFocus(Qt::OtherFocusReason);
        w->efPAddonLbl->selectAll();
        QTest::keyClicks(w->efPAddonLbl, "Vault");
    }
    QPushButton* pressed = w->findChild<QPushButton*>(press);
    QVERIFY(pressed);
    const QPoint at = InWindow(pressed, w).center();
    QWidget* hit = w->childAt(at);
    QCOMPARE(hit, static_cast<QWidget*>(pressed));
    QPointer<Preferences> open = w;
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(w, at));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!open);
    w = nullptr;
    if (press == "pbOK") {
        std::array<PrefTypePtr, 2> back{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
        QCOMPARE(PrefsFile::ReadFile(PrefsFile::FilePath(), back).outcome, PrefsFile::ReadOutcome::Read);
        QCOMPARE(back[0]->AddonLbl, QString("Vault"));
        WriteDesignPrefsFile();
    }
}

QTEST_MAIN(TestPrefsWindowLayout)
#include "test_prefs_window_layout.moc"
