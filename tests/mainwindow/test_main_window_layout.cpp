// The main window's layout against the design: every control's class, parent, place in window
// coordinates, caption and initial list; the control sets; the design states (hidden, disabled,
// read-only, alignment, fonts, lists, focus order); and a screenshot of the three tabs.
//
// The expected values below are written out here from the design tables, page by page, and not
// taken from the table the window is built from.

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

#include "mainwindow/main_window_controls.h"
#include "mainwindow/window_fit.h"
#include "model/runtime_exception.h"
#include "platform/show_settled.h"

using namespace kestrolane;

namespace {

// The controls, with a picture source that records what it is asked for.
class Controls : public MainWindowControls {
public:
    // Records each requested name in asked and returns a 153 x 154 pixmap, the size of Canvas2 in
    // the table, filled with one colour. The canvases test can then check both which picture was
    // requested and that the logo canvas draws what it was given.
    QPixmap ProjectPicture(const QString& name) const override {
        asked << name;
        QPixmap picture(153, 154);
        picture.fill(QColor(0, 90, 160));
        return picture;
    }
    // Mutable because ProjectPicture is const. The canvases test expects exactly one entry, so any
    // extra request made while the controls are created fails that test.
    mutable QStringList asked;
};

// Window coordinates of a control: its place relative to the client area.
QRect WindowRect(const QWidget* widget, const QWidget* content) {
    // mapTo adds up the offsets of every parent between the widget and the client area. For
    // example, Canvas1 at (7, 8) inside GroupBox7 at (1200, 272) comes out at (1207, 280), the
    // value the table expects.
    return QRect(widget->mapTo(content, QPoint(0, 0)), widget->size());
}

// A control of the design, as opposed to the parts Qt widgets are made of: it has a name and
// lies directly in the client area, on a tab page or in a group box.
bool IsControl(const QWidget* w, const QWidget* content) {
    // Unnamed widgets and parentless widgets are never controls. This drops the inner parts Qt
    // builds inside tab panels, combo boxes and views.
    const QWidget* parent = w->parentWidget();
    if (w->objectName().isEmpty() || !parent) return false;
    // A named widget counts only when it sits directly in the client area, on a page whose name
    // starts with tabMainPage, or in any group box. A named widget nested inside another control,
    // such as a combo box's own editor, is excluded.
    return parent == content || parent->objectName().startsWith("tabMainPage") ||
           qobject_cast<const QGroupBox*>(parent);
}

// Collects the item texts in row order. An empty box gives an empty list, which compares equal to
// the table's none.
QStringList Rows(const QComboBox* box) {
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

} // namespace

// A data-driven layout test. initTestCase builds one client area and its controls, and most slots
// read that shared window. Slots that click, create set members or resize build their own
// controls, so the shared window keeps its design state and its control count.
class TestMainWindowLayout : public QObject {
    Q_OBJECT

private:
    // The client area the shared controls are created in. It is created in initTestCase and
    // deleted in cleanupTestCase, after the controls object has been reset.
    QWidget* content = nullptr;
    // The shared controls object. The data rows capture its member pointers, so it must exist
    // before controls_data runs.
    std::unique_ptr<Controls> c;
    // Holds names only, so the 17 cvAlert members add a single entry. allControlsAndNoOthers
    // checks for strays with this set and catches duplicates with its count.
    QSet<QString> expectedNames; // filled by controls_data

    // Finds a control by name (and member index for a set), failing the test unless exactly one
    // control answers.
    QWidget* Find(const QString& name, int index) {
        // Searches every descendant of the client area with that object name and keeps those whose
        // set index matches. A negative index stands for a control that belongs to no set, which
        // ControlIndex reports as kNoSetIndex.
        QWidget* found = nullptr;
        int hits = 0;
        for (QWidget* w : content->findChildren<QWidget*>(name)) {
            if (ControlIndex(w) == (index < 0 ? kNoSetIndex : index)) {
                found = w;
                ++hits;
            }
        }
        // Zero matches and two or more matches both give null. A control made twice under the same
        // name and index therefore fails just as a missing one does.
        return hits == 1 ? found : nullptr;
    }

    void ShowPage(int page) {
        // Page 0 marks controls that sit on no page and leaves the current tab as it is. Page n
        // selects tab n - 1, so 1 is Start, 2 Parameters and 3 Chart.
        if (page > 0) c->tabMain->setCurrentIndex(page - 1);
        // Lets the tab panel lay out the page it has just shown before any geometry is read.
        QCoreApplication::processEvents();
    }

    void AddRow(const char* name, int index, const char* kind, const char* parent, int page, QRect rect,
                const char* text, QStringList list, QWidget* member) {
        // Every row, set members included, registers its name for the stray check in
        // allControlsAndNoOthers.
        expectedNames << QString::fromLatin1(name);
        // Set members get tags such as cvAlert(3), so the 17 badge rows and the option-button rows
        // stay distinct in the test output.
        const QString tag =
            index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(name).arg(index);
        // The caption is read as UTF-8, while names, kinds and parents are read as Latin-1. The
        // values are pushed in the column order that controls_data declares.
        QTest::newRow(tag.toUtf8().constData())
            << QString::fromLatin1(name) << index << QString::fromLatin1(kind) << QString::fromLatin1(parent)
            << page << rect << QString::fromUtf8(text) << list << member;
    }

private slots:
    void initTestCase() {
        // The shared window is shown and exposed before any test runs, so fonts, sizes and the
        // first tab page are resolved when geometry is read.
        content = new QWidget();
        c = std::make_unique<Controls>();
        c->CreateControls(content);
        content->show();
        QVERIFY(QTest::qWaitForWindowExposed(content));
    }

    void cleanupTestCase() {
        // Resets the controls object before deleting the client area its widgets live in.
        c.reset();
        delete content;
    }

    void controls_data();
    void controls();
    void allControlsAndNoOthers();
    void everyControlLiesInsideItsParent();
    void controlSets();
    void axisLabelMadeAtRunTime();
    void designStates();
    void fontsAndCaptionsFit();
    void listsAndMenus();
    void optionButtonsExcludeWithinTheirGroup();
    void focusOrder_data();
    void focusOrder();
    void resultFieldsKeepTheTabKey();
    void canvases();
    void timer();
    void menuBoxRows();
    void frame();
    void smallerScreens_data();
    void smallerScreens();
    void smallScreenWindowIsPaintedOnce_data();
    void smallScreenWindowIsPaintedOnce();
    void screenshot();
};

// Builds one row per control from the design tables. Rectangles are in window coordinates and not
// relative to the parent, and page is 0 for controls that sit on no tab.
void TestMainWindowLayout::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QWidget*>("member");
    const QStringList none;
    // Alias so that each row can name the pointer member or set accessor it expects Find to
    // return.
    Controls& k = *c;

    // Controls on no page.
    AddRow("tabMain", -1, "tab", "", 0, {20, 14, 984, 685}, "", {"Start", "Parameters", "Chart"}, k.tabMain);
    // GroupBox7 and its canvas sit at x = 1200, outside the visible client area;
    // everyControlLiesInsideItsParent checks this.
    AddRow("GroupBox7", -1, "group", "", 0, {1200, 272, 174, 234}, "", none, k.GroupBox7);
    AddRow("Canvas1", -1, "canvas", "GroupBox7", 0, {1207, 280, 160, 219}, "", none, k.Canvas1);

    // Parameters: input parameters group, top to bottom.
    const char* gp = "gbParameters";
    // The group spans the whole left column of the Parameters page. Its rows follow, top to
    // bottom, each entry control next to its caption label.
    AddRow("gbParameters", -1, "group", "tabMain", 2, {32, 44, 328, 645}, "Input Parameters", none,
           k.gbParameters);
    AddRow("pmDischSize", -1, "popup", gp, 2, {261, 70, 65, 20}, "", none, k.pmDischSize);
    AddRow("stDischSize", -1, "label", gp, 2, {53, 72, 200, 16}, "Discharge Assembly Size (inches)", none,
           k.stDischSize);
    AddRow("efTransLenPreV", -1, "field", gp, 2, {261, 96, 65, 19}, "0.00", none, k.efTransLenPreV);
    AddRow("stTransLenPreV", -1, "label", gp, 2, {53, 98, 200, 16}, "Transport Length Before Valve (feet)",
           none, k.stTransLenPreV);
    AddRow("pmTransPCPreV", -1, "popup", gp, 2, {262, 123, 65, 20}, "", none, k.pmTransPCPreV);
    AddRow("stTransPCPreV", -1, "label", gp, 2, {53, 125, 200, 16}, "Transport Pipe Class/Schedule", none,
           k.stTransPCPreV);
    AddRow("pmTransSizePreV", -1, "popup", gp, 2, {262, 150, 65, 20}, "", none, k.pmTransSizePreV);
    AddRow("stTransSizePreV", -1, "label", gp, 2, {53, 152, 200, 16}, "Transport Line Size (inches)", none,
           k.stTransSizePreV);
    AddRow("sepParameters1", -1, "separator", gp, 2, {47, 176, 287, 2}, "", none, k.sepParameters1);
    // The only menu filled at design. listsAndMenus also checks its 11 rows and that none of them
    // is selected.
    AddRow("pmValveModel", -1, "popup", gp, 2, {262, 186, 65, 20}, "",
           {"None", "7202", "7203", "7204", "7405", "7406", "9202", "9203", "9204", "9405", "9406"},
           k.pmValveModel);
    AddRow("stValveModel", -1, "label", gp, 2, {53, 189, 200, 16}, "Distributing Valve Model", none,
           k.stValveModel);
    AddRow("sepParameters2", -1, "separator", gp, 2, {47, 211, 287, 2}, "", none, k.sepParameters2);
    AddRow("efTransLenPostV", -1, "field", gp, 2, {262, 222, 65, 19}, "0.00", none, k.efTransLenPostV);
    AddRow("stTransLenPostV", -1, "label", gp, 2, {53, 224, 200, 16}, "Transport Length After Valve (feet)",
           none, k.stTransLenPostV);
    AddRow("pmTransPCPostV", -1, "popup", gp, 2, {262, 249, 65, 20}, "", none, k.pmTransPCPostV);
    AddRow("stTransPCPostV", -1, "label", gp, 2, {53, 251, 200, 16}, "Transport Pipe Class/Schedule", none,
           k.stTransPCPostV);
    AddRow("pmTransSizePostV", -1, "popup", gp, 2, {262, 276, 65, 20}, "", none, k.pmTransSizePostV);
    AddRow("stTransSizePostV", -1, "label", gp, 2, {53, 278, 200, 16}, "Transport Line Size (inches)", none,
           k.stTransSizePostV);
    AddRow("sepParameters3", -1, "separator", gp, 2, {47, 303, 287, 2}, "", none, k.sepParameters3);
    AddRow("efManifoldLift", -1, "field", gp, 2, {262, 315, 65, 19}, "0.00", none, k.efManifoldLift);
    AddRow("stManifoldLift", -1, "label", gp, 2, {53, 317, 200, 16}, "Max Elevation Lift (feet)", none,
           k.stManifoldLift);
    AddRow("efManifoldLength", -1, "field", gp, 2, {262, 343, 65, 19}, "0.00", none, k.efManifoldLength);
    AddRow("stManifoldLength", -1, "label", gp, 2, {53, 344, 200, 16}, "Manifold Length (feet)", none,
           k.stManifoldLength);
    AddRow("pmManifoldPC", -1, "popup", gp, 2, {262, 370, 65, 20}, "", none, k.pmManifoldPC);
    AddRow("stManifoldPC", -1, "label", gp, 2, {53, 372, 200, 16}, "Manifold Pipe Class/Schedule", none,
           k.stManifoldPC);
    AddRow("pmManifoldSize", -1, "popup", gp, 2, {262, 397, 65, 20}, "", none, k.pmManifoldSize);
    AddRow("stManifoldSize", -1, "label", gp, 2, {53, 398, 200, 16}, "Manifold Line Size (inches)", none,
           k.stManifoldSize);
    AddRow("sepParameters4", -1, "separator", gp, 2, {47, 423, 287, 2}, "", none, k.sepParameters4);
    AddRow("efLateralsPerCell", -1, "field", gp, 2, {262, 437, 65, 19}, "0", none, k.efLateralsPerCell);
    AddRow("stLateralsPerCell", -1, "label", gp, 2, {53, 438, 200, 16}, "Number of Laterals per Cell", none,
           k.stLateralsPerCell);
    AddRow("efLateralLength", -1, "field", gp, 2, {262, 464, 65, 19}, "0.00", none, k.efLateralLength);
    AddRow("stLateralLength", -1, "label", gp, 2, {53, 465, 200, 16}, "Lateral Length (feet)", none,
           k.stLateralLength);
    AddRow("pmLateralPC", -1, "popup", gp, 2, {262, 491, 65, 20}, "", none, k.pmLateralPC);
    AddRow("stLateralPC", -1, "label", gp, 2, {53, 493, 200, 16}, "Lateral Pipe Class/Schedule", none,
           k.stLateralPC);
    AddRow("pmLateralSize", -1, "popup", gp, 2, {262, 518, 65, 20}, "", none, k.pmLateralSize);
    AddRow("stLateralSize", -1, "label", gp, 2, {53, 519, 200, 16}, "Lateral Line Size (inches)", none,
           k.stLateralSize);
    AddRow("cboOrificeSize", -1, "combo", gp, 2, {262, 544, 65, 19}, "", none, k.cboOrificeSize);
    AddRow("stOrificeSize", -1, "label", gp, 2, {53, 546, 200, 16}, "Orifice Size (inches)", none,
           k.stOrificeSize);
    AddRow("cboOrificeSpacing", -1, "combo", gp, 2, {262, 571, 65, 19}, "", none, k.cboOrificeSpacing);
    AddRow("stOrificeSpacing", -1, "label", gp, 2, {53, 573, 200, 16}, "Orifice Spacing (feet)", none,
           k.stOrificeSpacing);
    AddRow("cboResidualHead", -1, "combo", gp, 2, {262, 598, 65, 19}, "", none, k.cboResidualHead);
    AddRow("stResidualHead", -1, "label", gp, 2, {53, 600, 200, 16}, "Residual Head at Last Orifice (feet)",
           none, k.stResidualHead);
    // This label and the field after it overlap the orifice rows, and both are hidden at design,
    // as designStates checks.
    AddRow("stDesignFlowRate", -1, "label", gp, 2, {47, 616, 200, 16}, "Design Flow Rate (gal)", none,
           k.stDesignFlowRate);
    AddRow("efDesignFlowRate", -1, "field", gp, 2, {53, 616, 65, 19}, "0.00", none, k.efDesignFlowRate);
    AddRow("sepParameters5", -1, "separator", gp, 2, {47, 624, 287, 2}, "", none, k.sepParameters5);
    AddRow("pmFlowmeter", -1, "popup", gp, 2, {262, 634, 65, 20}, "", none, k.pmFlowmeter);
    AddRow("stFlowmeter", -1, "label", gp, 2, {53, 636, 200, 16}, "Flow Meter (inches)", none, k.stFlowmeter);
    // A text field that holds a caption as its text. It is one of the editable fields in
    // designStates.
    AddRow("efAddonLbl", -1, "field", gp, 2, {76, 661, 144, 19}, "'Add-on' Friction Losses", none,
           k.efAddonLbl);
    AddRow("efAddon", -1, "field", gp, 2, {262, 661, 65, 19}, "0.00", none, k.efAddon);
    AddRow("stAddOn", -1, "label", gp, 2, {203, 662, 50, 16}, "(feet)", none, k.stAddOn);

    // Parameters: result groups, message box, badges.
    AddRow("gbCalculation", -1, "group", "tabMain", 2, {376, 44, 322, 215}, "Calculations", none,
           k.gbCalculation);
    AddRow("gbStaticHead", -1, "group", "tabMain", 2, {714, 44, 279, 81}, "Static Heads", none,
           k.gbStaticHead);
    AddRow("gbFrictionalHeadLoss", -1, "group", "tabMain", 2, {376, 270, 323, 241}, "Frictional Head Losses",
           none, k.gbFrictionalHeadLoss);
    AddRow("gbPipeVolumes", -1, "group", "tabMain", 2, {714, 140, 279, 197}, "Pipe Volumes", none,
           k.gbPipeVolumes);
    AddRow("gbSizePump", -1, "group", "tabMain", 2, {714, 349, 279, 83}, "Minimum Pump Requirements", none,
           k.gbSizePump);
    AddRow("gbMsgBox", -1, "group", "tabMain", 2, {376, 532, 617, 156}, "", none, k.gbMsgBox);

    const char* gc = "gbCalculation";
    AddRow("stOrificeFlowRate", -1, "label", gc, 2, {389, 70, 215, 17}, "Minimum Flow Rate per Orifice (gpm)",
           none, k.stOrificeFlowRate);
    AddRow("efOrificeFlowRate", -1, "field", gc, 2, {613, 69, 49, 19}, "0.00", none, k.efOrificeFlowRate);
    AddRow("stOrificesperZone", -1, "label", gc, 2, {389, 97, 215, 17}, "Number of Orifices per Zone", none,
           k.stOrificesperZone);
    AddRow("efOrificesPerZone", -1, "field", gc, 2, {613, 96, 49, 19}, "0", none, k.efOrificesPerZone);
    AddRow("stActualFlowRate", -1, "label", gc, 2, {389, 124, 215, 17}, "Total Flow Rate per Zone (gpm)",
           none, k.stActualFlowRate);
    AddRow("efActualFlowRate", -1, "field", gc, 2, {613, 123, 49, 19}, "0.0", none, k.efActualFlowRate);
    AddRow("stLinesPerZone", -1, "label", gc, 2, {389, 151, 215, 17}, "Number of Laterals per Zone", none,
           k.stLinesPerZone);
    AddRow("efLinesPerZone", -1, "field", gc, 2, {613, 150, 49, 19}, "0", none, k.efLinesPerZone);
    AddRow("stPercentDiff", -1, "label", gc, 2, {389, 178, 215, 17},
           "% Flow Differential 1st and Last Orifice", none, k.stPercentDiff);
    AddRow("efPercentDiff", -1, "field", gc, 2, {613, 177, 49, 19}, "0", none, k.efPercentDiff);
    AddRow("stVelocityPreV", -1, "label", gc, 2, {376, 205, 228, 17},
           "Transport Pipe Velocity Before Valve (m/s)", none, k.stVelocityPreV);
    AddRow("efVelocityPreV", -1, "field", gc, 2, {613, 204, 49, 19}, "0", none, k.efVelocityPreV);
    AddRow("stVelocityPostV", -1, "label", gc, 2, {376, 232, 228, 17},
           "Transport Pipe Velocity After Valve (f/s)", none, k.stVelocityPostV);
    AddRow("efVelocityPostV", -1, "field", gc, 2, {613, 231, 49, 19}, "0", none, k.efVelocityPostV);

    // The caption lies in the Static Heads area but belongs to the tab page, while its field
    // belongs to gbStaticHead. The parent check in controls tells the two apart.
    AddRow("stManifoldLift2", -1, "label", "tabMain", 2, {719, 71, 188, 17}, "Lift to Manifold (feet)", none,
           k.stManifoldLift2);
    AddRow("efManifoldLift2", -1, "field", "gbStaticHead", 2, {928, 69, 49, 19}, "0.0 ", none,
           k.efManifoldLift2);
    AddRow("stResidualhead2", -1, "label", "tabMain", 2, {719, 97, 188, 17},
           "Residual Head at Last Orifice (feet)", none, k.stResidualhead2);
    AddRow("efResidualHead2", -1, "field", "gbStaticHead", 2, {928, 96, 49, 19}, "0.0", none,
           k.efResidualHead2);

    const char* gf = "gbFrictionalHeadLoss";
    AddRow("stDischHL", -1, "label", gf, 2, {384, 300, 220, 17}, "Loss through Discharge (feet)", none,
           k.stDischHL);
    AddRow("efDischHL", -1, "field", gf, 2, {613, 297, 49, 19}, "0.0", none, k.efDischHL);
    AddRow("stTransHLPreV", -1, "label", gf, 2, {384, 326, 220, 17},
           "Loss in Transport Pipe before Valve (feet)", none, k.stTransHLPreV);
    AddRow("efTransHLPreV", -1, "field", gf, 2, {613, 324, 49, 19}, "0.0", none, k.efTransHLPreV);
    AddRow("stValveHL", -1, "label", gf, 2, {384, 352, 220, 17}, "Loss through Distributing Valve (feet)",
           none, k.stValveHL);
    AddRow("efValveHL", -1, "field", gf, 2, {613, 350, 49, 19}, "0.0", none, k.efValveHL);
    AddRow("stTransHLPostV", -1, "label", gf, 2, {384, 378, 220, 17},
           "Loss in transport pipe after valve (feet)", none, k.stTransHLPostV);
    AddRow("efTransHLPostV", -1, "field", gf, 2, {613, 376, 49, 19}, "0.0", none, k.efTransHLPostV);
    AddRow("stManifoldHL", -1, "label", gf, 2, {384, 404, 220, 17}, "Loss in Manifold (feet)", none,
           k.stManifoldHL);
    AddRow("efManifoldHL", -1, "field", gf, 2, {613, 402, 49, 19}, "0.0", none, k.efManifoldHL);
    AddRow("stLateralHL", -1, "label", gf, 2, {384, 431, 220, 17}, "Loss in Laterals (feet)", none,
           k.stLateralHL);
    AddRow("efLateralHL", -1, "field", gf, 2, {613, 429, 49, 19}, "0.0", none, k.efLateralHL);
    AddRow("stFlowmeterHL", -1, "label", gf, 2, {384, 458, 220, 17}, "Losses through Flow Meter (feet)", none,
           k.stFlowmeterHL);
    AddRow("efFlowmeterHL", -1, "field", gf, 2, {613, 456, 49, 19}, "0.0", none, k.efFlowmeterHL);
    AddRow("stAddonHL", -1, "label", gf, 2, {384, 485, 220, 17}, "'Add-on' Friction Losses (feet)", none,
           k.stAddonHL);
    AddRow("efAddonHL", -1, "field", gf, 2, {613, 483, 49, 19}, "0.0", none, k.efAddonHL);

    const char* gv = "gbPipeVolumes";
    AddRow("stVolTransPreV", -1, "label", gv, 2, {719, 165, 199, 20}, "Vol of Trans Line Before Valve (gals)",
           none, k.stVolTransPreV);
    AddRow("efVolTransPreV", -1, "field", gv, 2, {928, 164, 49, 19}, "0.0", none, k.efVolTransPreV);
    AddRow("stVolTransPostV", -1, "label", gv, 2, {719, 192, 199, 20}, "Vol of Trans Line After Valve (gals)",
           none, k.stVolTransPostV);
    AddRow("efVolTransPostV", -1, "field", gv, 2, {928, 192, 49, 19}, "0.0", none, k.efVolTransPostV);
    AddRow("stVolMan", -1, "label", gv, 2, {719, 219, 199, 20}, "Volume of Manifold (gals)", none,
           k.stVolMan);
    AddRow("efVolMan", -1, "field", gv, 2, {928, 219, 49, 19}, "0.0", none, k.efVolMan);
    AddRow("stVolLat", -1, "label", gv, 2, {719, 246, 199, 20}, "Volume of Laterals per zone (gals)", none,
           k.stVolLat);
    AddRow("efVolLat", -1, "field", gv, 2, {928, 246, 49, 19}, "0.0", none, k.efVolLat);
    AddRow("stTotalVolPreV", -1, "label", gv, 2, {719, 283, 199, 20}, "Total volume before valve (gals)",
           none, k.stTotalVolPreV);
    AddRow("efTotalVolPreV", -1, "field", gv, 2, {928, 282, 49, 19}, "0.0", none, k.efTotalVolPreV);
    AddRow("stTotalVolPostV", -1, "label", gv, 2, {719, 309, 199, 20}, "Total volume after valve (gals)",
           none, k.stTotalVolPostV);
    AddRow("efTotalVolPostV", -1, "field", gv, 2, {928, 309, 49, 19}, "0.0", none, k.efTotalVolPostV);
    AddRow("sepVol1", -1, "separator", gv, 2, {734, 273, 243, 1}, "", none, k.sepVol1);

    AddRow("stTotalFlowRate", -1, "label", "gbSizePump", 2, {719, 379, 187, 17}, "Design Flow Rate (gpm)",
           none, k.stTotalFlowRate);
    AddRow("efTotalFlowRate", -1, "field", "gbSizePump", 2, {928, 376, 49, 19}, "0.0", none,
           k.efTotalFlowRate);
    AddRow("stTDH", -1, "label", "gbSizePump", 2, {719, 408, 187, 16}, "Total Dynamic Head (feet)", none,
           k.stTDH);
    AddRow("efTDH", -1, "field", "gbSizePump", 2, {928, 404, 49, 19}, "0.0", none, k.efTDH);

    AddRow("efMsgBox", -1, "area", "gbMsgBox", 2, {384, 539, 602, 141}, "", none, k.efMsgBox);

    // Badges by index: left, top (all 17 x 24 on the Parameters page, on the tab panel).
    const int badge[17][2] = {{825, 495}, {705, 495}, {735, 495}, {765, 493}, {795, 495}, {973, 495},
                              {855, 495}, {855, 465}, {705, 464}, {735, 465}, {825, 465}, {885, 465},
                              {885, 495}, {944, 495}, {914, 495}, {795, 465}, {765, 465}};
    // The badge table is in index order, not in screen order. Each member is looked up by its
    // index, and every badge is checked to be 17 x 24 and parented to the Parameters page.
    for (int i = 0; i < 17; ++i)
        AddRow("cvAlert", i, "canvas", "tabMain", 2, {badge[i][0], badge[i][1], 17, 24}, "", none,
               k.cvAlert(i));

    // Start page.
    AddRow("GroupBox4", -1, "group", "tabMain", 1, {32, 56, 363, 625}, "News", none, k.GroupBox4);
    // A text browser; controls keeps it apart from the plain text areas used for "area".
    AddRow("HTMLViewer1", -1, "html", "GroupBox4", 1, {39, 79, 350, 595}, "", none, k.HTMLViewer1);
    AddRow("GroupBox3", -1, "group", "tabMain", 1, {422, 583, 368, 91}, "System Type", none, k.GroupBox3);
    // The option buttons of one set share a name and differ by index. Their accessors are checked
    // to return the same widgets Find returns.
    AddRow("rbPressurized", 0, "option", "GroupBox3", 1, {438, 612, 283, 20}, "Pressurized", none,
           k.rbPressurized(0));
    AddRow("rbPressurized", 1, "option", "GroupBox3", 1, {438, 636, 283, 20}, "Non-Pressurized", none,
           k.rbPressurized(1));
    AddRow("GroupBox2", -1, "group", "tabMain", 1, {422, 455, 368, 111}, "Project Type", none, k.GroupBox2);
    AddRow("rbProjectType", 0, "option", "GroupBox2", 1, {438, 487, 283, 20}, "Single Family Residence", none,
           k.rbProjectType(0));
    AddRow("rbProjectType", 1, "option", "GroupBox2", 1, {438, 510, 283, 20}, "Multiple Family Residence",
           none, k.rbProjectType(1));
    AddRow("rbProjectType", 2, "option", "GroupBox2", 1, {438, 532, 283, 20}, "Commercial", none,
           k.rbProjectType(2));
    AddRow("GroupBox1", -1, "group", "tabMain", 1, {422, 358, 368, 85}, "Project Name", none, k.GroupBox1);
    AddRow("efProjectName1", -1, "field", "GroupBox1", 1, {510, 384, 236, 19}, "", none, k.efProjectName1);
    AddRow("efProjectName2", -1, "field", "GroupBox1", 1, {510, 415, 236, 19}, "", none, k.efProjectName2);
    AddRow("stProjectName2", -1, "label", "GroupBox1", 1, {432, 417, 66, 16}, "Line 2", none,
           k.stProjectName2);
    AddRow("stProjectName1", -1, "label", "GroupBox1", 1, {432, 387, 66, 16}, "Line 1", none,
           k.stProjectName1);
    AddRow("GroupBox5", -1, "group", "tabMain", 1, {422, 56, 368, 290}, "Recent Projects", none, k.GroupBox5);
    AddRow("pbNew", -1, "push", "GroupBox5", 1, {462, 310, 80, 20}, "New", none, k.pbNew);
    AddRow("pbOpen", -1, "push", "GroupBox5", 1, {566, 310, 80, 20}, "Open", none, k.pbOpen);
    // The list's expected value here is its two column headings; rows must be empty at design.
    AddRow("lbRecents", -1, "list", "GroupBox5", 1, {429, 80, 354, 206}, "", {"File", "Project Name"},
           k.lbRecents);
    AddRow("pbBrowse", -1, "push", "GroupBox5", 1, {672, 310, 80, 20}, "Browse", none, k.pbBrowse);
    AddRow("GroupBox9", -1, "group", "tabMain", 1, {816, 66, 168, 172}, "", none, k.GroupBox9);
    // The logo canvas, the same size as the pixmap the stub returns.
    AddRow("Canvas2", -1, "canvas", "tabMain", 1, {824, 75, 153, 154}, "", none, k.Canvas2);

    // Chart page.
    AddRow("stNetDisch", -1, "label", "tabMain", 3, {485, 672, 144, 20}, "Net Discharge (gpm)", none,
           k.stNetDisch);
    AddRow("cvChart", -1, "canvas", "tabMain", 3, {346, 67, 423, 581}, "", none, k.cvChart);
    // Index 0 of each axis-label set is the template that axisLabelMadeAtRunTime copies.
    AddRow("stYAxis", 0, "label", "tabMain", 3, {312, 635, 30, 20}, "400", none, k.stYAxis(0));
    AddRow("stXaxis", 0, "label", "tabMain", 3, {334, 656, 30, 20}, "0", none, k.stXaxis(0));
    AddRow("cvTDH", -1, "canvas", "tabMain", 3, {286, 237, 21, 210}, "", none, k.cvTDH);
    AddRow("GroupBox8", -1, "group", "tabMain", 3, {789, 67, 202, 333}, "", none, k.GroupBox8);
    AddRow("efPumpDesc", -1, "area", "GroupBox8", 3, {796, 73, 188, 321}, "", none, k.efPumpDesc);
    AddRow("StaticText19", -1, "label", "tabMain", 3, {796, 49, 100, 16}, "Pump Descriptions", none,
           k.StaticText19);
    AddRow("gbSizePump1", -1, "group", "tabMain", 3, {50, 53, 217, 70}, "Size Pump For", none, k.gbSizePump1);
    AddRow("stTDH1", -1, "label", "gbSizePump1", 3, {61, 100, 150, 16}, "Total Dynamic Head (feet)", none,
           k.stTDH1);
    AddRow("stTotalFlowRate1", -1, "label", "gbSizePump1", 3, {61, 78, 150, 17}, "Design Flow Rate (gpm)",
           none, k.stTotalFlowRate1);
    AddRow("stGPMChart", -1, "label", "gbSizePump1", 3, {211, 78, 42, 17}, "000.0", none, k.stGPMChart);
    AddRow("stTDHChart", -1, "label", "gbSizePump1", 3, {211, 100, 42, 17}, "000.0", none, k.stTDHChart);
    AddRow("GroupBox10", -1, "group", "tabMain", 3, {50, 135, 217, 335}, "Choose Pumps", none, k.GroupBox10);
    AddRow("lbCharts", -1, "list", "GroupBox10", 3, {58, 157, 202, 305}, "", none, k.lbCharts);
    AddRow("GroupBox11", -1, "group", "tabMain", 3, {802, 488, 174, 158}, "Find Pumps", none, k.GroupBox11);
    AddRow("StaticText20", -1, "label", "GroupBox11", 3, {807, 525, 39, 20}, "GPM:", none, k.StaticText20);
    AddRow("StaticText21", -1, "label", "GroupBox11", 3, {807, 556, 39, 20}, "TDH:", none, k.StaticText21);
    // A bevel is a push button that takes no focus; controls tells it apart from "push" by that
    // alone.
    AddRow("bbMarkSpecs1", -1, "bevel", "GroupBox11", 3, {893, 597, 60, 22}, "Clear", none, k.bbMarkSpecs1);
    AddRow("bbMarkSpecs11", -1, "bevel", "GroupBox11", 3, {821, 597, 60, 22}, "Find", none, k.bbMarkSpecs11);
    AddRow("StaticText22", -1, "label", "GroupBox11", 3, {959, 556, 12, 20}, "%", none, k.StaticText22);
    AddRow("efFindPumpGPM", -1, "field", "GroupBox11", 3, {854, 523, 48, 19}, "", none, k.efFindPumpGPM);
    AddRow("efFindPumpTDH", -1, "field", "GroupBox11", 3, {854, 556, 48, 19}, "", none, k.efFindPumpTDH);
    AddRow("efFindPumpTDHPercent", -1, "field", "GroupBox11", 3, {918, 556, 35, 19}, "", none,
           k.efFindPumpTDHPercent);
    AddRow("StaticText221", -1, "label", "GroupBox11", 3, {906, 555, 12, 20}, "+", none, k.StaticText221);
    AddRow("GroupBox12", -1, "group", "tabMain", 3, {50, 479, 217, 165}, "Legend", none, k.GroupBox12);
    AddRow("StaticText1", -1, "label", "GroupBox12", 3, {73, 585, 120, 20}, "Design Point:", none,
           k.StaticText1);
    AddRow("StaticText2", -1, "label", "GroupBox12", 3, {73, 545, 120, 20}, "Pump Optimal Range:", none,
           k.StaticText2);
    AddRow("StaticText3", -1, "label", "GroupBox12", 3, {73, 505, 120, 20}, "System Curve:", none,
           k.StaticText3);
    AddRow("StaticText4", -1, "label", "GroupBox12", 3, {73, 525, 120, 20}, "Pump Curve:", none,
           k.StaticText4);
    AddRow("StaticText5", -1, "label", "GroupBox12", 3, {73, 565, 120, 20}, "Curve Intersection:", none,
           k.StaticText5);
    AddRow("cvLegend", -1, "canvas", "GroupBox12", 3, {205, 505, 36, 122}, "", none, k.cvLegend);
    AddRow("StaticText23", -1, "label", "GroupBox12", 3, {73, 605, 120, 20}, "Pump Spec:", none,
           k.StaticText23);
}

// Runs once per table row: finds the control, checks its class, its caption or list, its parent
// and its place. QTest's data-driven mechanism calls it with each row's values.
void TestMainWindowLayout::controls() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(int, page);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(QStringList, list);
    QFETCH(QWidget*, member);

    // Looks the widget up by name and index independently of the pointer member, so a member
    // pointing at the wrong widget cannot pass unnoticed.
    QWidget* w = Find(name, index);
    QVERIFY2(w, "no control, or more than one, answers to this name and index");
    QCOMPARE(member, w); // the pointer member (or set accessor) answers this very control

    // Class.
    QString actualText;
    QStringList actualList;
    // Each branch checks the class the kind requires and reads what the table compares. Branches
    // that read no caption or list leave them empty, which matches the rows' "" and none.
    if (kind == "tab") {
        auto* tab = dynamic_cast<TabPanel*>(w);
        QVERIFY(tab);
        for (int i = 0; i < tab->count(); ++i)
            actualList << tab->tabText(i);
    } else if (kind == "group") {
        QVERIFY(qobject_cast<QGroupBox*>(w));
        actualText = static_cast<QGroupBox*>(w)->title();
    } else if (kind == "label") {
        QVERIFY(qobject_cast<QLabel*>(w));
        actualText = static_cast<QLabel*>(w)->text();
    } else if (kind == "field") {
        QVERIFY(qobject_cast<QLineEdit*>(w));
        actualText = static_cast<QLineEdit*>(w)->text();
    } else if (kind == "area") {
        // QTextBrowser derives from QTextEdit, so it is excluded here to keep "area" and "html"
        // distinct.
        QVERIFY(qobject_cast<QTextEdit*>(w) && !qobject_cast<QTextBrowser*>(w));
        actualText = static_cast<QTextEdit*>(w)->toPlainText();
    } else if (kind == "popup" || kind == "combo") {
        auto* box = dynamic_cast<MenuBox*>(w);
        QVERIFY(box);
        // popup and combo share the MenuBox class and differ only in being editable. A popup's
        // caption is compared as empty because its current text is not part of the design.
        QCOMPARE(box->isEditable(), kind == "combo");
        actualText = kind == "combo" ? box->currentText() : QString();
        actualList = Rows(box);
    } else if (kind == "separator") {
        auto* line = qobject_cast<QFrame*>(w);
        // QLabel derives from QFrame, so a label drawn as a line would otherwise pass as a
        // separator.
        QVERIFY(line && !qobject_cast<QLabel*>(w));
        QCOMPARE(line->frameShape(), QFrame::HLine);
    } else if (kind == "push" || kind == "bevel") {
        auto* button = qobject_cast<QPushButton*>(w);
        QVERIFY(button);
        // Push and bevel buttons share QPushButton; a bevel must be exactly the one with NoFocus.
        QCOMPARE(button->focusPolicy() == Qt::NoFocus, kind == "bevel");
        actualText = button->text();
    } else if (kind == "list") {
        auto* tree = qobject_cast<QTreeWidget*>(w);
        QVERIFY(tree);
        // Lists must hold no rows at design. Headings count only when the header is shown, so
        // lbCharts, whose header is hidden, yields an empty list.
        QCOMPARE(tree->topLevelItemCount(), 0);
        if (!tree->isHeaderHidden())
            for (int i = 0; i < tree->columnCount(); ++i)
                actualList << tree->headerItem()->text(i);
    } else if (kind == "html") {
        QVERIFY(qobject_cast<QTextBrowser*>(w));
        actualText = static_cast<QTextBrowser*>(w)->toPlainText();
    } else if (kind == "canvas") {
        QVERIFY(dynamic_cast<Canvas*>(w));
        // A canvas row's index must also be the canvas's own set index; ordinary canvases report
        // kNoSetIndex.
        QCOMPARE(ControlIndex(w), index < 0 ? kNoSetIndex : index);
    } else if (kind == "option") {
        QVERIFY(qobject_cast<QRadioButton*>(w));
        actualText = static_cast<QRadioButton*>(w)->text();
    } else {
        // Catches a kind misspelt in the table, which would otherwise pass with empty text and
        // list.
        QFAIL("unknown kind in the test table");
    }
    QCOMPARE(actualText, text);
    QCOMPARE(actualList, list);

    // Parent.
    if (parent.isEmpty()) {
        QCOMPARE(w->parentWidget(), content);
    } else if (parent == "tabMain") {
        QCOMPARE(w->parentWidget(), c->tabMain->widget(page - 1));
    } else {
        QVERIFY(w->parentWidget());
        QCOMPARE(w->parentWidget()->objectName(), parent);
    }

    // Place in window coordinates, with its page shown (the tab panel lays out only what it shows).
    ShowPage(page);
    QCOMPARE(WindowRect(w, content), rect);
}

// The design's controls and no others: no stray control, none made twice.
void TestMainWindowLayout::allControlsAndNoOthers() {
    QVERIFY(!expectedNames.isEmpty()); // filled by controls_data, which runs first
    int controls = 0;
    QStringList strays;
    // Walks every descendant, counting the ones IsControl accepts and collecting any whose name
    // the table never used.
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (!IsControl(w, content)) continue;
        ++controls;
        if (!expectedNames.contains(w->objectName())) strays << w->objectName();
    }
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(", ")));
    // 183 controls with a place, and the timer, which is no widget.
    QCOMPARE(controls, 183);
    // Timer1 is a QTimer child of the client area, found by name, and must exist exactly once.
    QCOMPARE(content->findChildren<QTimer*>("Timer1").size(), qsizetype(1));
}

// A control is clipped by its parent: each one must lie wholly inside its group box or tab page
// (which also tells that the tab bar leaves room for the controls at the top of the pages).
// GroupBox7 lies beyond the client area by design, in the client area itself.
void TestMainWindowLayout::everyControlLiesInsideItsParent() {
    // Each page is shown before it is measured. Only widgets under the page are checked, so
    // GroupBox7 and Canvas1, which lie on no page, are checked separately.
    for (int page = 1; page <= 3; ++page) {
        ShowPage(page);
        for (QWidget* w : c->tabMain->widget(page - 1)->findChildren<QWidget*>()) {
            if (!IsControl(w, content)) continue;
            // Compares window rectangles, so a control inside a group box is tested against the
            // group's own rectangle and not against the page's.
            const QRect parent = WindowRect(w->parentWidget(), content);
            QVERIFY2(parent.contains(WindowRect(w, content)), qPrintable(w->objectName()));
        }
    }
    QVERIFY(WindowRect(c->GroupBox7, content).contains(WindowRect(c->Canvas1, content)));
    // GroupBox7 must not overlap the client area's rectangle at all, not even in part.
    QVERIFY(!content->rect().intersects(WindowRect(c->GroupBox7, content))); // never seen
}

// Checks each control set's accessor against its member count. Every valid index must return a
// member carrying the set's name and its own index, and the index one past the end and -1 must
// both return null.
void TestMainWindowLayout::controlSets() {
    struct SetCase {
        const char* name;
        size_t size;
        std::function<QWidget*(qint64)> at;
    };
    // Sizes come from the design: 17 badges, one template each for the two axis-label sets, and 2
    // and 3 option buttons.
    const SetCase sets[] = {
        {"cvAlert", 17, [&](qint64 i) { return c->cvAlert(i); }},
        {"stYAxis", 1, [&](qint64 i) { return c->stYAxis(i); }},
        {"stXaxis", 1, [&](qint64 i) { return c->stXaxis(i); }},
        {"rbPressurized", 2, [&](qint64 i) { return c->rbPressurized(i); }},
        {"rbProjectType", 3, [&](qint64 i) { return c->rbProjectType(i); }},
    };
    for (const SetCase& set : sets) {
        for (size_t i = 0; i < set.size; ++i) {
            QWidget* member = set.at(static_cast<qint64>(i));
            QVERIFY2(member, set.name);
            QCOMPARE(member->objectName(), QString::fromLatin1(set.name));
            QCOMPARE(ControlIndex(member), static_cast<int>(i));
        }
        QVERIFY2(!set.at(static_cast<qint64>(set.size)), set.name); // one past the last: none
        QVERIFY2(!set.at(-1), set.name);
    }
    // Besides lookup by index, the badge set reports its size directly.
    QCOMPARE(c->cvAlert.size(), size_t(17));
    QCOMPARE(ControlIndex(c->cvChart), kNoSetIndex);
    // ControlIndex accepts null and reports no set for it, just as it does for a control outside
    // every set.
    QCOMPARE(ControlIndex(nullptr), kNoSetIndex);
}

// The chart drawing makes axis labels as it needs them: a new member takes the template's
// settings and becomes the next index at once.
void TestMainWindowLayout::axisLabelMadeAtRunTime() {
    // A separate window, because Create adds members, which would change the shared window's
    // control and label counts. Showing tab 2, the Chart page, lets the new labels be laid out.
    Controls controls;
    QWidget window;
    controls.CreateControls(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    controls.tabMain->setCurrentIndex(2);
    QCoreApplication::processEvents();

    // Before Create, the set holds only index 0.
    QVERIFY(!controls.stXaxis(1));
    // Create must return the new member and register it at once under the next index, 1.
    AxisLabel* made = controls.stXaxis.Create();
    QVERIFY(made);
    QCOMPARE(controls.stXaxis(1), made);
    QCOMPARE(made->Index(), 1);
    QCOMPARE(made->objectName(), QString("stXaxis"));
    QCOMPARE(made->text(), QString("0"));
    QCOMPARE(made->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(made->parentWidget(), controls.stXaxis(0)->parentWidget());
    // The new label takes the template's rectangle, parent, text and centred alignment, and it is
    // visible without any further call.
    QCOMPARE(WindowRect(made, &window), QRect(334, 656, 30, 20));
    QVERIFY(made->isVisible());

    // Two creates on the y-axis set yield indices 1 and 2. They copy the template's right
    // alignment, its text "400" and its rectangle, and index 3 is still empty.
    AxisLabel* y1 = controls.stYAxis.Create();
    AxisLabel* y2 = controls.stYAxis.Create();
    QCOMPARE(controls.stYAxis(2), y2);
    QCOMPARE(y1->text(), QString("400"));
    QCOMPARE(y1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(WindowRect(y2, &window), QRect(312, 635, 30, 20));
    QVERIFY(!controls.stYAxis(3));

    // A badge made at run time takes badge 6's design and the next number.
    AlertCanvas* badge = controls.cvAlert.Create();
    QCOMPARE(badge->Index(), 17);
    QVERIFY(badge->isHidden());
    QCOMPARE(badge->size(), QSize(17, 24));
}

void TestMainWindowLayout::designStates() {
    // Hidden at design: the design-flow-rate row and badges 2 to 16.
    QVERIFY(c->stDesignFlowRate->isHidden());
    QVERIFY(c->efDesignFlowRate->isHidden());
    for (int i = 0; i < 17; ++i)
        QCOMPARE(c->cvAlert(i)->isHidden(), i >= 2);
    QVERIFY(!c->gbParameters->isHidden());

    // Disabled: pbOpen only.
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (!IsControl(w, content)) continue;
        // isEnabled is false under any disabled ancestor too, so this also shows that no group box
        // or page is disabled.
        QVERIFY2(w->isEnabled() == (w != c->pbOpen), qPrintable(w->objectName()));
    }

    // Text fields: read-only except these, right-aligned except the name and find fields.
    const QStringList editable = {
        "efTransLenPreV",  "efTransLenPostV", "efManifoldLift", "efManifoldLength",    "efLateralsPerCell",
        "efLateralLength", "efAddonLbl",      "efAddon",        "efDesignFlowRate",    "efProjectName1",
        "efProjectName2",  "efFindPumpGPM",   "efFindPumpTDH",  "efFindPumpTDHPercent"};
    const QStringList leftAligned = {"efProjectName1", "efProjectName2", "efFindPumpGPM", "efFindPumpTDH",
                                     "efFindPumpTDHPercent"};
    int fields = 0;
    // Every other text field must be read-only and right-aligned: 39 fields, of which 14 are
    // editable and 25 read-only.
    for (QLineEdit* field : content->findChildren<QLineEdit*>()) {
        // An editable combo box's line edit is a QLineEdit too; skipping it keeps the count at the
        // design's 39 fields.
        if (qobject_cast<QComboBox*>(field->parentWidget())) continue; // a combo box's own edit
        ++fields;
        QVERIFY2(field->isReadOnly() != editable.contains(field->objectName()),
                 qPrintable(field->objectName()));
        const Qt::Alignment h = field->alignment() & Qt::AlignHorizontal_Mask;
        QVERIFY2((h == Qt::AlignLeft) == leftAligned.contains(field->objectName()),
                 qPrintable(field->objectName()));
        // Only left and right alignment are allowed, so a centred field fails even if it is not in
        // the left list.
        QVERIFY2(h == Qt::AlignLeft || h == Qt::AlignRight, qPrintable(field->objectName()));
    }
    QCOMPARE(fields, 39);

    // Text areas: the message box is editable, the pump descriptions are not.
    QVERIFY(!c->efMsgBox->isReadOnly());
    QVERIFY(c->efPumpDesc->isReadOnly());
    QCOMPARE(c->efMsgBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(c->efMsgBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Both are rewritten as the design changes: text that needs no shaping is laid out without
    // it. The one-line fields keep the default.
    for (const QWidget* w : std::initializer_list<const QWidget*>{c->efMsgBox, c->efPumpDesc, c->efTDH})
        QCOMPARE(bool(w->font().styleStrategy() & QFont::PreferNoShaping), w != c->efTDH);

    // Labels: right-aligned except four left and one centred; single line where the design says.
    const QStringList left = {"stNetDisch", "StaticText19", "StaticText22", "StaticText221"};
    const QStringList singleLine = {"stNetDisch",      "stTotalVolPreV", "stVolLat",        "stVolMan",
                                    "stVolTransPostV", "stVolTransPreV", "stTotalVolPostV", "stYAxis",
                                    "stXaxis",         "StaticText1",    "StaticText2",     "StaticText3",
                                    "StaticText4",     "StaticText5",    "StaticText19",    "StaticText20",
                                    "StaticText21",    "StaticText22",   "StaticText23",    "StaticText221"};
    int labels = 0;
    // Labels with no name or a qt_ name are parts Qt creates, so they are skipped.
    for (QLabel* label : content->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (name.isEmpty() || name.startsWith("qt_")) continue;
        ++labels;
        const Qt::Alignment h = label->alignment() & Qt::AlignHorizontal_Mask;
        // stXaxis is centred, the four names in left are left-aligned, and every other label is
        // right-aligned.
        const Qt::Alignment expected = name == "stXaxis"     ? Qt::AlignHCenter
                                       : left.contains(name) ? Qt::AlignLeft
                                                             : Qt::AlignRight;
        QVERIFY2(h == expected, qPrintable(name));
        // Word wrap must be on exactly for the labels that are not in the single-line list.
        QVERIFY2(label->wordWrap() != singleLine.contains(name), qPrintable(name));
        // Labels must show their captions as plain text, so characters such as % and & are shown
        // as typed.
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(name));
    }
    QCOMPARE(labels, 67);

    // No option button is chosen at design; the Start page shows first.
    for (OptionButton* b : c->rbPressurized)
        QVERIFY(!b->isChecked());
    for (OptionButton* b : c->rbProjectType)
        QVERIFY(!b->isChecked());
}

void TestMainWindowLayout::fontsAndCaptionsFit() {
    // Bold: group boxes except five; among the others only four labels.
    const QStringList plainGroups = {"GroupBox4", "GroupBox5", "GroupBox7", "GroupBox8", "GroupBox9"};
    const QStringList boldLabels = {"stNetDisch", "StaticText19", "stGPMChart", "stTDHChart"};
    for (QGroupBox* g : content->findChildren<QGroupBox*>())
        QVERIFY2(g->font().bold() != plainGroups.contains(g->objectName()), qPrintable(g->objectName()));
    for (QLabel* l : content->findChildren<QLabel*>()) {
        if (l->objectName().isEmpty()) continue;
        QVERIFY2(l->font().bold() == boldLabels.contains(l->objectName()), qPrintable(l->objectName()));
    }
    for (QLineEdit* f : content->findChildren<QLineEdit*>())
        QVERIFY(!f->font().bold());
    // Restricted to controls, so Qt's own buttons, such as the tab bar's scroll arrows, are not
    // checked.
    for (QAbstractButton* b : content->findChildren<QAbstractButton*>()) {
        if (!IsControl(b, content)) continue;
        QVERIFY2(!b->font().bold(), qPrintable(b->objectName()));
    }

    // "System" is larger than "SmallSystem"; the pipe volumes caption is 12 point.
    QVERIFY(QFontInfo(c->gbCalculation->font()).pixelSize() > QFontInfo(c->stDischSize->font()).pixelSize());
    QCOMPARE(c->gbPipeVolumes->font().pointSize(), 12);
    QCOMPARE(QFontInfo(c->stNetDisch->font()).pixelSize(), QFontInfo(c->gbCalculation->font()).pixelSize());
    QCOMPARE(QFontInfo(c->gbSizePump1->font()).pixelSize(), QFontInfo(c->stDischSize->font()).pixelSize());
    QCOMPARE(QFontInfo(c->lbRecents->font()).pixelSize(), QFontInfo(c->pbNew->font()).pixelSize());
    QCOMPARE(QFontInfo(c->lbCharts->font()).pixelSize(), QFontInfo(c->stDischSize->font()).pixelSize());

    // Every caption fits its width on one line and its height.
    for (QLabel* l : content->findChildren<QLabel*>()) {
        if (l->objectName().isEmpty()) continue;
        const QFontMetrics fm(l->font());
        QVERIFY2(fm.horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
        QVERIFY2(fm.height() <= l->height(), qPrintable(l->objectName()));
    }
    // A group title must be strictly narrower than its box, because the frame takes part of the
    // width.
    for (QGroupBox* g : content->findChildren<QGroupBox*>())
        QVERIFY2(QFontMetrics(g->font()).horizontalAdvance(g->title()) < g->width(),
                 qPrintable(g->objectName()));
}

void TestMainWindowLayout::listsAndMenus() {
    // Only the valve model menu has rows at design, and none of them is selected.
    QCOMPARE(c->pmValveModel->count(), 11);
    QCOMPARE(c->pmValveModel->currentIndex(), -1);
    int menus = 0;
    // Eleven popup menus and three editable combos make the 14 boxes counted below; apart from the
    // valve model, all of them must be empty.
    for (QComboBox* combo : content->findChildren<QComboBox*>()) {
        auto* box = dynamic_cast<MenuBox*>(combo);
        QVERIFY2(box, qPrintable(combo->objectName())); // every menu and combo box can be filled by the core
        ++menus;
        if (box == c->pmValveModel) continue;
        QVERIFY2(box->count() == 0, qPrintable(box->objectName()));
        if (box->isEditable()) {
            // Editable boxes neither complete nor insert typed text as rows, so the rows stay as
            // the core fills them.
            QVERIFY2(!box->completer(), qPrintable(box->objectName())); // no automatic completion
            QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        }
    }
    QCOMPARE(menus, 14);

    // Recent projects: two headed columns, the first 100 wide; one row at a time.
    QCOMPARE(c->lbRecents->columnCount(), 2);
    // Recent projects: two headed columns, the first exactly 100 wide and resizable by the user,
    // no tree decoration, no sorting, and one row selected at a time.
    QCOMPARE(c->lbRecents->columnWidth(0), 100);
    QCOMPARE(c->lbRecents->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!c->lbRecents->rootIsDecorated());
    QVERIFY(!c->lbRecents->isSortingEnabled());
    QCOMPARE(c->lbRecents->header()->sectionResizeMode(0), QHeaderView::Interactive);

    // Pump tree: one column without heading, folders, several rows selectable.
    QCOMPARE(c->lbCharts->columnCount(), 1);
    QVERIFY(c->lbCharts->isHeaderHidden());
    QVERIFY(c->lbCharts->rootIsDecorated());
    QCOMPARE(c->lbCharts->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Neither tree shows a horizontal scroll bar.
    for (QTreeWidget* t : {c->lbRecents, c->lbCharts})
        QCOMPARE(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The news view shows no page and follows no link by itself.
    QVERIFY(c->HTMLViewer1->toPlainText().isEmpty());
    QVERIFY(!c->HTMLViewer1->openLinks());
    QVERIFY(!c->HTMLViewer1->openExternalLinks());
}

// Clicks change the checked state, so they are made on a separate window and the shared one stays
// as designed.
void TestMainWindowLayout::optionButtonsExcludeWithinTheirGroup() {
    Controls controls;
    QWidget window;
    controls.CreateControls(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The click lands at (5, 10), near the left edge of the 283 x 20 button, where the indicator
    // is drawn.
    QTest::mouseClick(controls.rbPressurized(1), Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(controls.rbPressurized(1)->isChecked());
    QTest::mouseClick(controls.rbProjectType(2), Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(controls.rbProjectType(2)->isChecked());
    QVERIFY(controls.rbPressurized(1)->isChecked()); // the other set keeps its choice
    // Choosing the other button of the same set unchecks its sibling while the project-type choice
    // stays. Buttons in one group box exclude each other, and buttons in different boxes do not.
    QTest::mouseClick(controls.rbPressurized(0), Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(controls.rbPressurized(0)->isChecked());
    QVERIFY(!controls.rbPressurized(1)->isChecked());
    QVERIFY(controls.rbProjectType(2)->isChecked());
}

// Each row names a page and two controls: pressing Tab on the first must move focus to the second.
void TestMainWindowLayout::focusOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Parameters page: the entry controls by their focus order, not by their order of making.
    QTest::newRow("disch size -> transport length") << 2 << "pmDischSize"
                                                    << "efTransLenPreV";
    QTest::newRow("transport length -> class") << 2 << "efTransLenPreV"
                                               << "pmTransPCPreV";
    QTest::newRow("valve -> length after") << 2 << "pmValveModel"
                                           << "efTransLenPostV";
    QTest::newRow("lift -> manifold length") << 2 << "efManifoldLift"
                                             << "efManifoldLength";
    QTest::newRow("manifold size -> laterals per cell") << 2 << "pmManifoldSize"
                                                        << "efLateralsPerCell";
    QTest::newRow("lateral size -> orifice size") << 2 << "pmLateralSize"
                                                  << "cboOrificeSize";
    QTest::newRow("orifice size -> spacing") << 2 << "cboOrificeSize"
                                             << "cboOrificeSpacing";
    QTest::newRow("residual head -> flow meter") << 2 << "cboResidualHead"
                                                 << "pmFlowmeter";
    QTest::newRow("flow meter -> add-on name") << 2 << "pmFlowmeter"
                                               << "efAddonLbl";
    QTest::newRow("add-on name -> add-on") << 2 << "efAddonLbl"
                                           << "efAddon";
    // Start page.
    QTest::newRow("project name 1 -> 2") << 1 << "efProjectName1"
                                         << "efProjectName2";
    QTest::newRow("recent list -> new") << 1 << "lbRecents"
                                        << "pbNew";
    // pbOpen is disabled at design, so the Tab key passes over it from New to Browse.
    QTest::newRow("new -> browse (open disabled)") << 1 << "pbNew"
                                                   << "pbBrowse";
    // Chart page.
    QTest::newRow("find GPM -> TDH") << 3 << "efFindPumpGPM"
                                     << "efFindPumpTDH";
    QTest::newRow("TDH -> percent") << 3 << "efFindPumpTDH"
                                    << "efFindPumpTDHPercent";
}

void TestMainWindowLayout::focusOrder() {
    QFETCH(int, page);
    QFETCH(QString, from);
    QFETCH(QString, to);
    ShowPage(page);
    // Keyboard focus goes only to an active window, so the shared window is activated before focus
    // is set.
    content->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(content));
    QWidget* start = content->findChild<QWidget*>(from);
    QWidget* target = content->findChild<QWidget*>(to);
    QVERIFY(start && target);
    start->setFocus(Qt::TabFocusReason);
    QWidget* focused = QApplication::focusWidget();
    // The focus may land on the control or on its focus proxy, and the Tab key is sent to
    // whichever one holds it.
    QVERIFY(focused == start || focused == start->focusProxy());
    QTest::keyClick(focused, Qt::Key_Tab);
    focused = QApplication::focusWidget();
    // The target may be the widget that gained focus or that widget's direct parent. When nothing
    // has focus, the message says so rather than naming a widget.
    QVERIFY2(focused == target || (focused && focused->parentWidget() == target),
             qPrintable(focused ? focused->objectName() + " has the focus" : QString("no focus")));
}

// The read-only result fields of four groups take the Tab key themselves; the volumes do not.
void TestMainWindowLayout::resultFieldsKeepTheTabKey() {
    // Tab must stay inside each of the four fields, one from each of four result groups. The
    // volume field has no such handling, so Tab leaves it.
    ShowPage(2);
    content->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(content));
    for (QLineEdit* kept : {c->efOrificeFlowRate, c->efManifoldLift2, c->efAddonHL, c->efTDH}) {
        kept->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), kept);
        QTest::keyClick(kept, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == kept, qPrintable(kept->objectName()));
    }
    c->efVolLat->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c->efVolLat, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != c->efVolLat);
}

void TestMainWindowLayout::canvases() {
    // The logo carries its picture from the start.
    QCOMPARE(c->asked, QStringList{"VemrixLogo_01"});
    QVERIFY(!c->Canvas2->Backdrop().isNull());
    // Called through the base class, a missing picture yields a null pixmap rather than an
    // exception.
    QVERIFY(
        c->MainWindowControls::ProjectPicture("NoSuchPicture").isNull()); // missing: no picture, no failure
    ShowPage(1);
    const QImage logo = c->Canvas2->grab().toImage();
    // (70, 70) lies inside the 153 x 154 logo, so its colour must be the stub's fill colour.
    QCOMPARE(logo.pixelColor(70, 70), QColor(0, 90, 160));

    // The chart canvas draws an empty frame until the chart drawing takes over; a hook replaces it.
    ShowPage(3);
    QImage chart = c->cvChart->grab().toImage();
    // The chart canvas is 423 x 581, so (0, 0) and (422, 580) are its first and last pixels, both
    // on the black frame. Its centre, (211, 290), is white.
    QCOMPARE(chart.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(chart.pixelColor(422, 580), QColor(Qt::black));
    QCOMPARE(chart.pixelColor(211, 290), QColor(Qt::white));
    int calls = 0;
    // The hook is restored before the results are compared, so the lambda, which holds references
    // to this function's locals, is no longer installed when the function returns, even if a check
    // fails.
    const Canvas::PaintHook saved = c->cvChart->paintHook;
    c->cvChart->paintHook = [&](Canvas& sender, QPainter& painter) {
        ++calls;
        QCOMPARE(&sender, c->cvChart);
        painter.fillRect(sender.rect(), Qt::green);
    };
    chart = c->cvChart->grab().toImage();
    c->cvChart->paintHook = saved;
    // One grab causes exactly one paint, which the hook takes over entirely: the centre becomes
    // green.
    QCOMPARE(calls, 1);
    QCOMPARE(chart.pixelColor(211, 290), QColor(Qt::green));

    // Canvases take no focus.
    int canvases = 0;
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (!dynamic_cast<Canvas*>(w)) continue;
        ++canvases;
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    }
    // Five single canvases plus 17 badges make 22, and none of them may take focus.
    QCOMPARE(canvases, 22);
}

void TestMainWindowLayout::timer() {
    // Built without being shown, so the timer's start at creation is checked on its own.
    Controls controls;
    QWidget window;
    controls.CreateControls(&window);
    QCOMPARE(controls.tabMain->currentIndex(), 0); // the Start page shows first
    QVERIFY(controls.Timer1);
    QCOMPARE(controls.Timer1->objectName(), QString("Timer1"));
    QVERIFY(controls.Timer1->isSingleShot());
    QCOMPARE(controls.Timer1->interval(), 1000);
    // Timer1 starts when it is created, fires once after 1000 ms and stops. Waiting up to 3000 ms
    // leaves room for a slow machine.
    QVERIFY(controls.Timer1->isActive()); // runs from its creation
    QSignalSpy fired(controls.Timer1, &QTimer::timeout);
    QVERIFY(fired.wait(3000));
    QCOMPARE(fired.count(), 1);
    QVERIFY(!controls.Timer1->isActive());
}

// The core fills the menus through PopupMenu: refilling raises no change, an empty menu gains
// rows without a selection, and a row outside the list is an error, not a blank.
void TestMainWindowLayout::menuBoxRows() {
    // MenuBox is driven here only through its PopupMenu interface, as the core drives it.
    MenuBox menu;
    QSignalSpy changed(&menu, &QComboBox::currentIndexChanged);
    PopupMenu& rows = menu;
    rows.AddRows({"1/8", "3/16", "1/4"});
    QCOMPARE(rows.ListCount(), qint64(3));
    QCOMPARE(rows.List(2), QString("1/4"));
    // Adding rows to an empty menu selects none of them.
    QCOMPARE(menu.currentIndex(), -1);
    menu.setCurrentIndex(1);
    // Cleared after row 1 is selected, so only signals from DeleteAllRows are counted, and a
    // selection is present when the rows are removed.
    changed.clear();
    rows.DeleteAllRows();
    QCOMPARE(rows.ListCount(), qint64(0));
    QCOMPARE(changed.count(), 0);
    // Both an index past the end of the now empty list and -1 throw OutOfBoundsException.
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, rows.List(0));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, rows.List(-1));
}

// A main window as the program frames it: a menu bar over the client area with every control.
struct FramedWindow {
    // Members are built in order. setCentralWidget reparents client to the window, which then
    // deletes it; controls, declared last, is destroyed first.
    QMainWindow window;
    QWidget* client = new QWidget();
    Controls controls;
    FramedWindow() {
        window.menuBar()->addMenu("&File");
        window.setCentralWidget(client);
        controls.CreateControls(client);
        // ApplyFrame runs last, once the menu bar and the client area with its controls exist.
        MainWindowControls::ApplyFrame(&window);
    }
};

// The window: "Untitled", close and minimise boxes without a maximise box, and exactly its
// menu bar over the client area, which it cannot be resized away from.
void TestMainWindowLayout::frame() {
    FramedWindow framed;
    QMainWindow& window = framed.window;
    QWidget* client = framed.client;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Title, buttons and fixed size. Equal minimum and maximum sizes make the window impossible to
    // resize.
    QCOMPARE(window.windowTitle(), QString("Untitled"));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(client->size(), QSize(MainWindowControls::kClientWidth, MainWindowControls::kClientHeight));
    // The client area sits directly below the menu bar, and the window is exactly as wide as the
    // client area and as tall as the menu bar plus the client area.
    QCOMPARE(client->pos(), QPoint(0, window.menuBar()->height()));
    QCOMPARE(window.height(), MainWindowControls::kClientHeight + window.menuBar()->height());
    QCOMPARE(window.width(), MainWindowControls::kClientWidth);
    // Because the minimum and maximum sizes are equal, this resize leaves the client area's size
    // unchanged.
    window.resize(1200, 900); // refused
    QCoreApplication::processEvents();
    QCOMPARE(client->size(), QSize(MainWindowControls::kClientWidth, MainWindowControls::kClientHeight));

    // Without a menu bar the frame makes none.
    QMainWindow bare;
    bare.setCentralWidget(new QWidget());
    MainWindowControls::ApplyFrame(&bare);
    QVERIFY(!bare.menuWidget());
    QCOMPARE(bare.maximumSize(), QSize(MainWindowControls::kClientWidth, MainWindowControls::kClientHeight));
}

void TestMainWindowLayout::smallerScreens_data() {
    QTest::addColumn<QSize>("available"); // the screen's room less a panel and the window frame
    QTest::addColumn<bool>("scrolls");
    // Rows that scroll are narrower or shorter than the framed design. "Too narrow only" is tall
    // enough but narrower than the design.
    QTest::newRow("1366 x 768 at 125 %") << QSize(1093, 550) << true;
    QTest::newRow("1920 x 1080 at 150 %") << QSize(1280, 656) << true;
    QTest::newRow("too narrow only") << QSize(1000, 1000) << true;
    QTest::newRow("1920 x 1080 at 100 %") << QSize(1920, 1010) << false;
    QTest::newRow("1280 x 800 at 100 %") << QSize(1280, 770) << false;
}

// On a screen too small for the window, the window takes the room and its content scrolls, the
// controls keeping their places in the content; on a large one the frame stays as designed.
void TestMainWindowLayout::smallerScreens() {
    // Fits a framed window to the given room and checks that the controls never move inside the
    // client area. Either the window stays as designed, or a scroll area takes the client area as
    // its widget.
    QFETCH(QSize, available);
    QFETCH(bool, scrolls);
    FramedWindow framed;
    QMainWindow& window = framed.window;
    QWidget* client = framed.client;
    Controls& controls = framed.controls;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    controls.tabMain->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QSize design = window.size();
    QHash<QWidget*, QRect> places;
    // Control places are recorded on the designed window before the fit, so any control moved by
    // the fit fails afterwards.
    for (QWidget* w : client->findChildren<QWidget*>())
        if (IsControl(w, client)) places.insert(w, WindowRect(w, client));

    FitWindowToArea(&window, available);
    QCoreApplication::processEvents();

    QCOMPARE(window.minimumSize(), window.maximumSize()); // not resizable either way
    // Whether or not it scrolls, the client area keeps its designed size.
    QCOMPARE(client->size(), QSize(MainWindowControls::kClientWidth, MainWindowControls::kClientHeight));
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        QVERIFY2(WindowRect(it.key(), client) == it.value(), qPrintable(it.key()->objectName()));
    if (!scrolls) {
        QCOMPARE(window.centralWidget(), client);
        QCOMPARE(window.size(), design);
        QCOMPARE(client->mapTo(&window, QPoint(0, 0)), QPoint(0, window.menuBar()->height()));
        return;
    }
    // A scrolling window fits within the room and is smaller than the design in at least one
    // direction.
    QVERIFY(window.width() <= available.width() && window.height() <= available.height());
    QVERIFY(window.width() < design.width() || window.height() < design.height());
    auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
    QVERIFY(area);
    QCOMPARE(area->widget(), client);
    // The lowest inputs, the message list and the right-most results can all be brought into view.
    for (QWidget* w : std::initializer_list<QWidget*>{controls.efAddon, controls.efMsgBox, controls.efTDH}) {
        // With zero margins, each chosen widget must come wholly inside the viewport once it has
        // been scrolled to.
        area->ensureWidgetVisible(w, 0, 0);
        QCoreApplication::processEvents();
        const QRect seen(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        QVERIFY2(area->viewport()->rect().contains(seen), qPrintable(w->objectName()));
    }
    // Back on a large screen the window is as designed again.
    FitWindowToArea(&window, QSize(4000, 3000));
    QCoreApplication::processEvents();
    QCOMPARE(window.centralWidget(), client);
    QCOMPARE(window.size(), design);
    QCOMPARE(client->mapTo(&window, QPoint(0, 0)), QPoint(0, window.menuBar()->height()));
    QVERIFY(client->isVisible());
}

void TestMainWindowLayout::smallScreenWindowIsPaintedOnce_data() {
    QTest::addColumn<QSize>("available");
    // across and down are the scroll bars expected to show: the first room is only too short, the
    // second only too narrow, and the third too small both ways.
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::newRow("1366 x 768 at 125 %") << QSize(1093, 550) << false << true;
    QTest::newRow("too narrow only") << QSize(1000, 1000) << true << false;
    QTest::newRow("both ways") << QSize(900, 500) << true << true;
}

// On a small screen the page scrolls, and the scroll area places its bars through calls it queues
// to itself. Shown settled from inside another event (as the splash window opens the main window),
// the window shows the bars the fit decided on in its first paint and is painted once, not again
// when the bars and the tab widget's layout settle after it.
void TestMainWindowLayout::smallScreenWindowIsPaintedOnce() {
    QFETCH(QSize, available);
    QFETCH(bool, across);
    QFETCH(bool, down);
    FramedWindow framed;
    QMainWindow& window = framed.window;
    Controls& controls = framed.controls;
    // Fitted before the window is shown, so the scroll area exists when the first paint happens.
    FitWindowToArea(&window, available);
    auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
    QVERIFY(area);

    // The tab widget spans the page: it is painted with the page, all of it that is in view (a
    // blinking cursor's corner does not count).
    int paints = 0;
    // Counts a paint of the tab panel only when the painted region covers all of the panel's
    // visible part. A small repaint such as a cursor blink is therefore not counted.
    class Counter : public QObject {
    public:
        Counter(QWidget* watched, int& count) : watched_(watched), count_(count) {
            watched->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint &&
                static_cast<QPaintEvent*>(event)->region().boundingRect().contains(
                    watched_->visibleRegion().boundingRect()))
                ++count_;
            // Returns false so that each paint still reaches the widget.
            return false;
        }

    private:
        QWidget* watched_;
        int& count_;
    } counter(controls.tabMain, paints);

    // A zero-delay timer calls ShowSettled from inside an event handler, as the opening comment
    // describes.
    QTimer::singleShot(0, &window, [&window] { platform::ShowSettled(&window); });
    QTRY_VERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waits after exposure so that any queued relayout and a second full paint would already have
    // happened and been counted.
    QTest::qWait(200);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), across);
    QCOMPARE(area->verticalScrollBar()->isVisible(), down);
    // Exactly one full paint, with the scroll bars the fit chose already present in it.
    QCOMPARE(paints, 1);
}

// Renders the client area with each of the three pages into one picture for a reviewer to look at.
void TestMainWindowLayout::screenshot() {
    // TEST_OUTPUT_DIR chooses the folder, or the current directory when it is unset; the folder is
    // created if it does not exist.
    const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::currentPath());
    QVERIFY(QDir().mkpath(folder));
    // A white sheet three client areas tall: page n is drawn at y = (n - 1) * kClientHeight, so
    // page 3 starts at twice the height.
    QImage sheet(MainWindowControls::kClientWidth, MainWindowControls::kClientHeight * 3,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QList<QImage> pages;
    // Other slots leave focus on a control, and its focus frame would otherwise appear in the
    // picture.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus(); // no focus frame left from other tests
    for (int page = 1; page <= 3; ++page) {
        ShowPage(page);
        const QImage shot = content->grab().toImage();
        // The grab must be exactly the client area's size, so the pages stack without gaps or
        // overlap.
        QCOMPARE(shot.size(), QSize(MainWindowControls::kClientWidth, MainWindowControls::kClientHeight));
        painter.drawImage(0, (page - 1) * MainWindowControls::kClientHeight, shot);
        pages << shot;
    }
    painter.end();
    // Adjacent pages must differ, which shows that each tab switch really changed what was drawn.
    QVERIFY(pages[0] != pages[1] && pages[1] != pages[2]);
    const QString path = QDir(folder).filePath("main_window_layout.png");
    QVERIFY(sheet.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// Runs the private slots in their declaration order. controls_data therefore fills expectedNames
// before allControlsAndNoOthers reads it.
QTEST_MAIN(TestMainWindowLayout)
#include "test_main_window_layout.moc"
