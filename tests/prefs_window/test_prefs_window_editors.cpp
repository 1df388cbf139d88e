// The Preferences window's editors, driven as a user drives them: every default-value field
// stores into its own element of the working copy, in the unit set its page shows; the keys and
// pastes the numeric fields take; the unit switches; the class pop-ups and their sizes; the pipe
// type and size editor; the coefficient editor; and the whole road from the window to a
// calculation of the main window, before and after the program is started again.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "../common/message_recorder.h"
#include "../common/pref_records.h"
#include "../common/wheel_events.h"
#include "app/wmain.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/pipe_class_type.h"
#include "model/system_type.h"
#include "prefs/core/pref_defaults.h"
#include "prefs/core/prefs_file.h"
#include "prefs/window/preferences.h"

#include <map>

using namespace kestrolane;
using namespace kestrolane::testing;

namespace {

// A file with a user type in each set, the US lateral on the user type, a user coefficient.
void writeCoefficients(const QStringList& names, const QStringList& values, const QString& currentName,
                       const QString& currentValue) {
    auto r = factoryRecords();
    r[0]->PipeCoeff_CurrentName = currentName;
    r[0]->PipeCoeff_CurrentValue = currentValue;
    PrefsFile::PrefsWriteOptions options;
    options.coeffNames = names;
    options.coeffValues = values;
    QString error;
    QVERIFY2(PrefsFile::Write(PrefsFile::FilePath(), r, options, &error), qPrintable(error));
}

void writePrefs(const QString& currentName = "Mine", const QString& currentValue = "135") {
    auto r = factoryRecords();
    r[0]->PipeType = {pipeType("Poly", {"1.5", "2"}, {"1.61", "2.05"}), pipeType("Bare", {}, {})};
    r[0]->LateralPC = "Poly";
    r[0]->LateralSize = "2";
    r[1]->PipeType = {pipeType("M1", {"50", "63"}, {"52.5", "60.0"})};
    r[0]->PipeCoeff_Names = QStringList{"Mine"};
    r[0]->PipeCoeff_Values = QStringList{"135"};
    r[0]->PipeCoeff_CurrentName = currentName;
    r[0]->PipeCoeff_CurrentValue = currentValue;
    PrefsFile::PrefsWriteOptions options;
    options.coeffNames = r[0]->PipeCoeff_Names;
    options.coeffValues = r[0]->PipeCoeff_Values;
    QString error;
    QVERIFY2(PrefsFile::Write(PrefsFile::FilePath(), r, options, &error), qPrintable(error));
}

void closeOpenWindow() {
    if (Preferences* open = Preferences::Existing()) open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList rows(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

QStringList column(const QTableWidget* list, int c) {
    QStringList texts;
    for (int r = 0; r < list->rowCount(); ++r)
        texts << (list->item(r, c) ? list->item(r, c)->text() : QString("<none>"));
    return texts;
}

const std::map<QString, QString PrefType::*> kFields = {
    {"TransLenPreV", &PrefType::TransLenPreV},
    {"TransLenPostV", &PrefType::TransLenPostV},
    {"ManifoldLength", &PrefType::ManifoldLength},
    {"ManifoldLift", &PrefType::ManifoldLift},
    {"LateralsPerCell", &PrefType::LateralsPerCell},
    {"LateralLength", &PrefType::LateralLength},
    {"Addon", &PrefType::Addon},
    {"AddonLbl", &PrefType::AddonLbl},
    {"NPTransLenPreV", &PrefType::NPTransLenPreV},
    {"NPTransLenPostV", &PrefType::NPTransLenPostV},
    {"NPDischargeLift", &PrefType::NPDischargeLift},
    {"NPDesignFlow", &PrefType::NPDesignFlow},
    {"NPAddon", &PrefType::NPAddon},
    {"NPAddonLbl", &PrefType::NPAddonLbl},
    {"DischSize", &PrefType::DischSize},
    {"ValveModel", &PrefType::ValveModel},
    {"Flowmeter", &PrefType::Flowmeter},
    {"ManifoldSize", &PrefType::ManifoldSize},
    {"NPDischSize", &PrefType::NPDischSize},
    {"NPFlowmeter", &PrefType::NPFlowmeter},
    {"NPValveModel", &PrefType::NPValveModel},
    {"ResidualHead", &PrefType::ResidualHead},
    {"OrificeSpacing", &PrefType::OrificeSpacing},
    {"OrificeSize", &PrefType::OrificeSize},
    {"OrificeSizeStr", &PrefType::OrificeSizeStr},
    {"LateralPC", &PrefType::LateralPC},
    {"LateralSize", &PrefType::LateralSize},
    {"NPTransSizePreV", &PrefType::NPTransSizePreV},
};

// The visible cell editors of a list (one closed by the list is hidden, then deleted).
QList<QLineEdit*> openEditors(QTableWidget* list) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QLineEdit*> open;
    for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible()) open << editor;
    return open;
}

// The field of the working copy each pop-up of the parameter pages stores into, and the page.
struct PopupField {
    int page;
    QString PrefType::*field;
};
const std::map<QString, PopupField> kPopups = {
    {"pmPDischSize", {1, &PrefType::DischSize}},
    {"pmPTransPCPreV", {1, &PrefType::TransPCPreV}},
    {"pmPTransSizePreV", {1, &PrefType::TransSizePreV}},
    {"pmPValveModel", {1, &PrefType::ValveModel}},
    {"pmPTransPCPostV", {1, &PrefType::TransPCPostV}},
    {"pmPTransSizePostV", {1, &PrefType::TransSizePostV}},
    {"pmPManifoldPC", {1, &PrefType::ManifoldPC}},
    {"pmPManifoldSize", {1, &PrefType::ManifoldSize}},
    {"pmPLateralPC", {1, &PrefType::LateralPC}},
    {"pmPLateralSize", {1, &PrefType::LateralSize}},
    {"cboPOrificeSize", {1, &PrefType::OrificeSizeStr}},
    {"cboPResidualHead", {1, &PrefType::ResidualHead}},
    {"cboPOrificeSpacing", {1, &PrefType::OrificeSpacing}},
    {"pmPFlowmeter", {1, &PrefType::Flowmeter}},
    {"pmNPDischSize", {2, &PrefType::NPDischSize}},
    {"pmNPTransPCPreV", {2, &PrefType::NPTransPCPreV}},
    {"pmNPTransSizePreV", {2, &PrefType::NPTransSizePreV}},
    {"pmNPValveModel", {2, &PrefType::NPValveModel}},
    {"pmNPTransPCPostV", {2, &PrefType::NPTransPCPostV}},
    {"pmNPTransSizePostV", {2, &PrefType::NPTransSizePostV}},
    {"pmNPFlowmeter", {2, &PrefType::NPFlowmeter}},
};

// Every text value of both records, by field name: what a stray key could have changed.
QStringList allValues(const std::array<PrefTypePtr, 2>& records) {
    QStringList values;
    for (const auto& record : records) {
        for (const auto& [name, field] : kFields)
            values << name + "=" + (*record).*field;
        for (const auto& [name, popup] : kPopups)
            values << name + "=" + (*record).*popup.field;
    }
    return values;
}

QString value(const PrefTypePtr& record, const QString& field) {
    return (*record).*kFields.at(field);
}

} // namespace

class TestPrefsWindowEditors : public QObject {
    Q_OBJECT
    MessageRecorder rec_;

    Preferences& open() {
        Preferences& w = Preferences::Instance();
        w.show();
        return w;
    }
    static void choose(QRadioButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 10)); }
    // Types text into a field as a user does: the old text selected, then the keys.
    static void type(QWidget* field, const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        if (auto* box = qobject_cast<QComboBox*>(field)) box->lineEdit()->selectAll();
        QTest::keyClicks(field, text);
    }
    // Edits a cell in place as a user does: the cell's editor opened, its text replaced by typing.
    static void editCell(QTableWidget* list, int row, int c, const QString& text) {
        list->setCurrentCell(row, c);
        list->editItem(list->item(row, c));
        auto* editor = qobject_cast<QLineEdit*>(list->viewport()->focusWidget());
        if (!editor) editor = list->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Escape); // the text is written back already
    }
    // Clicks a list's "+" and types into whatever has the focus then: the new row's cells, Tab
    // between them, Return after. Answers the row the keys went into (-1: no editor opened).
    static void typeNewRow(QPushButton* plus, prefs::PipeList* list, const QStringList& cells, int& row) {
        row = -1;
        QVERIFY(plus->isEnabled());
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(openEditors(list).size(), 1);
        row = list->rowCount() - 1;
        QCOMPARE(list->currentRow(), row);
        for (int c = 0; c < cells.size(); ++c) {
            if (c > 0) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            QWidget* editor = QApplication::focusWidget();
            QVERIFY2(editor && list->viewport()->isAncestorOf(editor), qPrintable(cells[c]));
            QCOMPARE(list->currentColumn(), c);
            QTest::keyClicks(editor, cells[c]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(openEditors(list).isEmpty());
        for (int c = 0; c < cells.size(); ++c)
            QCOMPARE(list->item(row, c)->text(), cells[c]);
    }
    static QColor cellColour(Preferences& w, prefs::PipeList* list, int row, int c) {
        QImage image(40, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        if (list == w.lbPipeSize)
            w.lbPipeSize_CellBackgroundPaint(list, painter, row, c);
        else
            w.lbPipeCoeff_CellBackgroundPaint(list, painter, row, c);
        painter.end();
        return image.pixelColor(2, 2);
    }

private slots:
    void init() {
        closeOpenWindow();
        if (wMain* main = wMain::Existing()) delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Globals::ResetState();
        ErrorReportingProperties::ResetForTests();
        Globals::SysVal = std::make_shared<SystemType>();
        Globals::PrefValues = factoryRecords();
        QDir(QFileInfo(PrefsFile::FilePath()).absolutePath()).removeRecursively();
        rec_ = MessageRecorder{};
        rec_.install();
        writePrefs();
    }
    void cleanup() {
        closeOpenWindow();
        if (wMain* main = wMain::Existing()) delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rec_.reports, 0);
    }

    void textFieldsStoreIntoTheirPagesSet_data();
    void textFieldsStoreIntoTheirPagesSet();
    void choicesStoreIntoTheirPagesSet_data();
    void choicesStoreIntoTheirPagesSet();
    void orificeSizeKeepsValueAndText_data();
    void orificeSizeKeepsValueAndText();
    void generalPage();
    void keysOfTheNumericFields_data();
    void keysOfTheNumericFields();
    void pasteIsFilteredLikeKeys();
    void unitSwitchesSwapListsCaptionsAndSets();
    void classMenusRefillSizesAndReselect();
    void pipeTypeAndSizeEditor();
    void pipeEditsKeepTheStoredClassesAndSizes();
    void dragReordersTheWorkingCopy();
    void cellKeysAndColours();
    void coefficientEditor();
    void coefficientEditsSurviveReloads();
    void currentCoefficientFollowsItsRowAndZeroIsRefused();
    void unmatchedCurrentCoefficientIsShownAsStored();
    void endToEndThroughTheMainWindowAndARestart();
    void refillKeepsTheChosenCoefficient_data();
    void refillKeepsTheChosenCoefficient();
    void pipesRestoreDefaultsGivesTheFactoryCoefficient();
    void addedCoefficientIsInSightAndReadyToType();
    void pasteIntoCellsFollowsTheKeyRule_data();
    void pasteIntoCellsFollowsTheKeyRule();
    void storedListTextsShowAtOpening_data();
    void storedListTextsShowAtOpening();
    void deletedClassFallsBackToTheFactoryRun();
    void sizeListColumnsFitItsWidth_data();
    void sizeListColumnsFitItsWidth();
    void wheelStepsOnlyAFocusedPopup_data();
    void wheelStepsOnlyAFocusedPopup();
    void keyChordsTypeNothing_data();
    void keyChordsTypeNothing();
    void returnEndsACellEditAndTheTypesPlusNamesItsRow();
    void eachPlusOpensItsNewRowForTyping_data();
    void eachPlusOpensItsNewRowForTyping();
};

void TestPrefsWindowEditors::textFieldsStoreIntoTheirPagesSet_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("P trans pre US") << "efPTransLenPreV" << false << "123"
                                    << "TransLenPreV";
    QTest::newRow("P trans post metric") << "efPTransLenPostV" << true << "4.5"
                                         << "TransLenPostV";
    QTest::newRow("P manifold metric") << "efPManifoldLength" << true << "8.25"
                                       << "ManifoldLength";
    QTest::newRow("P lift negative") << "efPManifoldLift" << false << "-2.5"
                                     << "ManifoldLift";
    QTest::newRow("P laterals") << "efPLateralsPerCell" << false << "12"
                                << "LateralsPerCell";
    QTest::newRow("P lateral length") << "efPLateralLength" << true << "17.5"
                                      << "LateralLength";
    QTest::newRow("P add-on") << "efPAddon" << false << "3.5"
                              << "Addon";
    QTest::newRow("P add-on label free text") << "efPAddonLbl" << true << "Filter & -/x"
                                              << "AddonLbl";
    QTest::newRow("NP trans pre") << "efNPTransLenPreV" << false << "250"
                                  << "NPTransLenPreV";
    QTest::newRow("NP trans post metric") << "efNPTransLenPostV" << true << "30"
                                          << "NPTransLenPostV";
    QTest::newRow("NP lift negative metric") << "efNPDischargeLift" << true << "-1.5"
                                             << "NPDischargeLift";
    QTest::newRow("NP flow metric") << "efNPDesignFlow" << true << "0.9"
                                    << "NPDesignFlow";
    QTest::newRow("NP add-on") << "efNPAddon" << false << "1.25"
                               << "NPAddon";
    QTest::newRow("NP add-on label metric") << "efNPAddonLbl" << true << "Meter <x>"
                                            << "NPAddonLbl";
    QTest::newRow("residual head combo") << "cboPResidualHead" << true << "1.75"
                                         << "ResidualHead";
    QTest::newRow("spacing combo") << "cboPOrificeSpacing" << false << "2.75"
                                   << "OrificeSpacing";
}

void TestPrefsWindowEditors::textFieldsStoreIntoTheirPagesSet() {
    QFETCH(QString, control);
    QFETCH(bool, metric);
    QFETCH(QString, text);
    QFETCH(QString, field);
    Preferences& w = open();
    if (metric) {
        choose(w.rbPUSMetric(1));
        choose(w.rbNPUSMetric(1));
    }
    const int set = metric ? 1 : 0;
    const QString other = value(w.PrefsTemp[1 - set], field);
    QWidget* widget = w.findChild<QWidget*>(control);
    QVERIFY(widget);
    type(widget, text);
    QCOMPARE(value(w.PrefsTemp[set], field), text);
    // The other set keeps its value, and nothing live changes before OK.
    QCOMPARE(value(w.PrefsTemp[1 - set], field), other);
    QCOMPARE(value(Globals::PrefValues[set], field), value(factoryRecords()[set], field));
}

void TestPrefsWindowEditors::choicesStoreIntoTheirPagesSet_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::newRow("P discharge US") << "pmPDischSize" << false << 3 << "DischSize"
                                    << "1.50";
    QTest::newRow("P discharge metric") << "pmPDischSize" << true << 1 << "DischSize"
                                        << "25FC";
    QTest::newRow("P valve") << "pmPValveModel" << false << 1 << "ValveModel"
                             << "";
    QTest::newRow("P flow meter US") << "pmPFlowmeter" << false << 3 << "Flowmeter"
                                     << "1.0";
    QTest::newRow("P flow meter metric") << "pmPFlowmeter" << true << 3 << "Flowmeter"
                                         << "25";
    QTest::newRow("P manifold size") << "pmPManifoldSize" << false << 1 << "ManifoldSize"
                                     << "";
    QTest::newRow("NP discharge metric") << "pmNPDischSize" << true << 4 << "NPDischSize"
                                         << "50";
    QTest::newRow("NP flow meter metric") << "pmNPFlowmeter" << true << 5 << "NPFlowmeter"
                                          << "50";
    QTest::newRow("NP valve") << "pmNPValveModel" << false << 1 << "NPValveModel"
                              << "";
    QTest::newRow("NP size metric") << "pmNPTransSizePreV" << true << 1 << "NPTransSizePreV"
                                    << "";
    QTest::newRow("residual head row metric") << "cboPResidualHead" << true << 2 << "ResidualHead"
                                              << "0.90";
    QTest::newRow("spacing row") << "cboPOrificeSpacing" << false << 5 << "OrificeSpacing"
                                 << "3.5";
}

void TestPrefsWindowEditors::choicesStoreIntoTheirPagesSet() {
    QFETCH(QString, control);
    QFETCH(bool, metric);
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    Preferences& w = open();
    if (metric) {
        choose(w.rbPUSMetric(1));
        choose(w.rbNPUSMetric(1));
    }
    const int set = metric ? 1 : 0;
    auto* menu = w.findChild<QComboBox*>(control);
    QVERIFY(menu);
    QVERIFY(menu->count() > row);
    const QString other = value(w.PrefsTemp[1 - set], field);
    menu->setCurrentIndex(row);
    // An empty expectation: whatever the row reads (valve models and sizes come from lists).
    QCOMPARE(value(w.PrefsTemp[set], field), stored.isEmpty() ? menu->itemText(row) : stored);
    QCOMPARE(value(w.PrefsTemp[1 - set], field), other);
}

void TestPrefsWindowEditors::orificeSizeKeepsValueAndText_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("typed"); // empty: choose the row instead
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reshown"); // the list's row of that text, else the value
    QTest::newRow("US row") << false << QString() << 4 << "0.1875"
                            << "3/16"
                            << "3/16";
    QTest::newRow("US typed fraction") << false << "5/32" << -1 << "0.15625"
                                       << "5/32"
                                       << "5/32";
    QTest::newRow("US typed decimal") << false << ".2" << -1 << ".2"
                                      << ".2"
                                      << ".2";
    QTest::newRow("US no divisor") << false << "1/0" << -1 << "0"
                                   << "1/0"
                                   << "0";
    QTest::newRow("metric row") << true << QString() << 3 << "4.00"
                                << "4.00"
                                << "4.00";
}

void TestPrefsWindowEditors::orificeSizeKeepsValueAndText() {
    QFETCH(bool, metric);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QString, reshown);
    Preferences& w = open();
    if (metric) choose(w.rbPUSMetric(1));
    if (typed.isEmpty())
        w.cboPOrificeSize->setCurrentIndex(row);
    else
        type(w.cboPOrificeSize, typed);
    const int set = metric ? 1 : 0;
    QCOMPARE(w.PrefsTemp[set]->OrificeSize, value);
    QCOMPARE(w.PrefsTemp[set]->OrificeSizeStr, text);
    // Shown again as chosen after a reload of the page.
    choose(w.rbPUSMetric(1 - set));
    choose(w.rbPUSMetric(set));
    QCOMPARE(w.cboPOrificeSize->currentText(), reshown);
}

void TestPrefsWindowEditors::generalPage() {
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(0);
    w.cbUpdate->setChecked(!w.cbUpdate->isChecked());
    QCOMPARE(w.PrefsTemp[0]->Update, w.cbUpdate->isChecked() ? QString("1") : QString("0"));
    w.cbMetricFlag->setChecked(true);
    QCOMPARE(w.PrefsTemp[0]->MetricFlag, QString("1"));
    // The metric option switches no page.
    QCOMPARE(w.P_US_MetricFlag, 0);
    QVERIFY(w.rbPUSMetric(0)->isChecked());
    choose(w.rbProjectType(2));
    QCOMPARE(w.PrefsTemp[0]->ProjectType, QString("2"));
    choose(w.rbPressurized(1));
    QCOMPARE(w.PrefsTemp[0]->PressurizedFlag, QString("1"));
    // The General page writes element 0 only.
    QCOMPARE(w.PrefsTemp[1]->ProjectType, QString());
}

void TestPrefsWindowEditors::keysOfTheNumericFields_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters dropped") << "efPTransLenPreV"
                                     << "12a.5e"
                                     << "12.5";
    QTest::newRow("no minus in a length") << "efPLateralLength"
                                          << "-3"
                                          << "3";
    QTest::newRow("minus in a lift") << "efPManifoldLift"
                                     << "-3"
                                     << "-3";
    QTest::newRow("minus in the discharge lift") << "efNPDischargeLift"
                                                 << "-1.5"
                                                 << "-1.5";
    QTest::newRow("digits only in a count") << "efPLateralsPerCell"
                                            << "1.5x"
                                            << "15";
    QTest::newRow("fraction in the orifice size") << "cboPOrificeSize"
                                                  << "1/8x"
                                                  << "1/8";
    QTest::newRow("no fraction in the spacing") << "cboPOrificeSpacing"
                                                << "1/2"
                                                << "12";
    QTest::newRow("no letters in the residual head") << "cboPResidualHead"
                                                     << "x2,5"
                                                     << "25";
    QTest::newRow("design flow") << "efNPDesignFlow"
                                 << "+0.5"
                                 << "0.5";
    QTest::newRow("add-on label takes all") << "efNPAddonLbl"
                                            << "a-/b 1"
                                            << "a-/b 1";
}

void TestPrefsWindowEditors::keysOfTheNumericFields() {
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    Preferences& w = open();
    QWidget* widget = w.findChild<QWidget*>(control);
    QVERIFY(widget);
    type(widget, keys);
    auto* box = qobject_cast<QComboBox*>(widget);
    QCOMPARE(box ? box->currentText() : qobject_cast<QLineEdit*>(widget)->text(), shown);
}

void TestPrefsWindowEditors::pasteIsFilteredLikeKeys() {
    Preferences& w = open();
    // Editing and navigation keys work: "12", Left, "3", Backspace... gives "13" -> "132" -> "12".
    type(w.efPManifoldLength, "12");
    QTest::keyClick(w.efPManifoldLength, Qt::Key_Left);
    QTest::keyClicks(w.efPManifoldLength, "3");
    QCOMPARE(w.efPManifoldLength->text(), QString("132"));
    QTest::keyClick(w.efPManifoldLength, Qt::Key_Backspace);
    QCOMPARE(w.efPManifoldLength->text(), QString("12"));
    QApplication::clipboard()->setText("4x5");
    w.efPManifoldLength->selectAll();
    QTest::keyClick(w.efPManifoldLength, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.efPManifoldLength->text(), QString("45"));
    QCOMPARE(w.PrefsTemp[0]->ManifoldLength, QString("45"));
    QApplication::clipboard()->setText("7/64in");
    w.cboPOrificeSize->lineEdit()->selectAll();
    QTest::keyClick(w.cboPOrificeSize->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.PrefsTemp[0]->OrificeSizeStr, QString("7/64"));
    // The free-text label takes what is pasted as it stands.
    QApplication::clipboard()->setText("Pump & Co.");
    w.efPAddonLbl->selectAll();
    QTest::keyClick(w.efPAddonLbl, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.PrefsTemp[0]->AddonLbl, QString("Pump & Co."));
}

void TestPrefsWindowEditors::unitSwitchesSwapListsCaptionsAndSets() {
    Preferences& w = open();
    w.PrefsTemp[1]->Flowmeter = "25";
    w.pmPFlowmeter->setCurrentIndex(2); // "0.75" in the US set
    choose(w.rbPUSMetric(1));
    QCOMPARE(rows(w.pmPFlowmeter), QStringList({"None", "18", "20", "25", "40", "50"}));
    QCOMPARE(w.pmPFlowmeter->currentText(), QString("25"));
    QCOMPARE(w.stPFlowmeter->text(), QString("Flow Meter (mm)"));
    QCOMPARE(rows(w.pmPDischSize), QStringList({"25", "25FC", "32", "40", "50"}));
    QCOMPARE(w.stPManifoldLength->text(), QString("Manifold Length (m)"));
    QCOMPARE(w.efPManifoldLength->text(), w.PrefsTemp[1]->ManifoldLength);
    // The other page keeps its set.
    QCOMPARE(rows(w.pmNPFlowmeter), QStringList({"None", "0.625", "0.75", "1.0", "1.5", "2.0"}));
    QCOMPARE(w.stNPFlowmeter->text(), QString("Flow Meter (inches)"));
    QCOMPARE(w.PrefsTemp[0]->Flowmeter, QString("0.75"));
    // A metric flow meter with no stored match keeps the selected position.
    w.PrefsTemp[0]->NPFlowmeter = "1.5";
    w.PrefsTemp[1]->NPFlowmeter = "no such";
    w.pmNPFlowmeter->setCurrentIndex(4);
    choose(w.rbNPUSMetric(1));
    QCOMPARE(rows(w.pmNPFlowmeter), QStringList({"None", "18", "20", "25", "40", "50"}));
    QCOMPARE(w.stNPDesignFlowRate->text(), QString("Design Flow Rate (L/s)"));
    QCOMPARE(w.stNPManifoldLift->text(), QString("Lift to Discharge (m)"));
    w.pmNPFlowmeter->setCurrentIndex(4);
    QCOMPARE(w.PrefsTemp[1]->NPFlowmeter, QString("40"));
    choose(w.rbNPUSMetric(0));
    QCOMPARE(w.pmNPFlowmeter->currentText(), QString("1.5"));
    QCOMPARE(w.stNPFlowmeter->text(), QString("Flow Meter (inches)"));
    // The Pipes page shows the other set's types; the coefficients are the same.
    choose(w.rbUSMetricPipe(1));
    QCOMPARE(column(w.lbPipeType, 0), QStringList({"M1"}));
    QCOMPARE(column(w.lbPipeSize, 1), QStringList({"52.5", "60.0"}));
    QCOMPARE(w.lbPipeSize->horizontalHeaderItem(1)->text(), QString("ID (mm)"));
    QVERIFY(!w.SetupFlag);
}

void TestPrefsWindowEditors::classMenusRefillSizesAndReselect() {
    Preferences& w = open();
    // The user class with its sizes, the stored size selected.
    QCOMPARE(w.pmPLateralPC->currentText(), QString("Poly"));
    QCOMPARE(rows(w.pmPLateralSize), QStringList({"1.5", "2"}));
    QCOMPARE(w.pmPLateralSize->currentText(), QString("2"));
    // A class without that size: its first size becomes the stored one.
    w.pmPLateralPC->setCurrentIndex(w.pmPLateralPC->findText("80"));
    QCOMPARE(w.PrefsTemp[0]->LateralPC, QString("80"));
    QCOMPARE(w.pmPLateralSize->currentIndex(), 0);
    QCOMPARE(w.PrefsTemp[0]->LateralSize, w.pmPLateralSize->itemText(0));
    // A class that offers the stored size keeps it.
    w.pmPLateralSize->setCurrentIndex(w.pmPLateralSize->findText("2.00"));
    w.pmPLateralPC->setCurrentIndex(w.pmPLateralPC->findText("40"));
    QCOMPARE(w.PrefsTemp[0]->LateralSize, QString("2.00"));
    QCOMPARE(w.pmPLateralSize->currentText(), QString("2.00"));
    // The metric page lists the metric classes, its user class last.
    choose(w.rbNPUSMetric(1));
    QCOMPARE(rows(w.pmNPTransPCPreV).last(), QString("M1"));
    w.pmNPTransPCPreV->setCurrentIndex(w.pmNPTransPCPreV->count() - 1);
    QCOMPARE(rows(w.pmNPTransSizePreV), QStringList({"50", "63"}));
    QCOMPARE(w.PrefsTemp[1]->NPTransPCPreV, QString("M1"));
    QCOMPARE(w.PrefsTemp[1]->NPTransSizePreV, QString("50"));
}

void TestPrefsWindowEditors::pipeTypeAndSizeEditor() {
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    // Opening shows the first type's sizes with its buttons enabled.
    QCOMPARE(column(w.lbPipeType, 0), QStringList({"Poly", "Bare"}));
    QCOMPARE(column(w.lbPipeSize, 0), QStringList({"1.5", "2"}));
    QVERIFY(w.bbPipeTypeDel->isEnabled() && w.bbPipeSizeAdd->isEnabled());
    QVERIFY(!w.bbPipeSizeDel->isEnabled());

    // Add a type: its name open for typing, not selected, not yet offered.
    QTest::mouseClick(w.bbPipeTypeAdd, Qt::LeftButton);
    QCOMPARE(column(w.lbPipeType, 0), QStringList({"Poly", "Bare", "NewType"}));
    QCOMPARE(w.PrefsTemp[0]->PipeType.back()->Name, QString("NewType"));
    QCOMPARE(openEditors(w.lbPipeType).size(), 1);
    QCOMPARE(w.lbPipeType->selectionModel()->selectedRows().value(0).row(), 0);
    QVERIFY(!rows(w.pmPTransPCPreV).contains("NewType"));
    QTest::keyClick(openEditors(w.lbPipeType).front(), Qt::Key_Escape);

    // Select it, rename it in place: offered at once.
    w.lbPipeType->selectRow(2);
    QCOMPARE(w.lbPipeSize->rowCount(), 0);
    editCell(w.lbPipeType, 2, 0, "Steel");
    QCOMPARE(w.PrefsTemp[0]->PipeType[2]->Name, QString("Steel"));
    QCOMPARE(rows(w.pmPTransPCPreV).last(), QString("Steel"));

    // Two sizes; a new size is "NewSize" with the red diameter "0" and is not offered.
    QTest::mouseClick(w.bbPipeSizeAdd, Qt::LeftButton);
    QTest::mouseClick(w.bbPipeSizeAdd, Qt::LeftButton);
    QCOMPARE(column(w.lbPipeSize, 0), QStringList({"NewSize", "NewSize"}));
    QCOMPARE(column(w.lbPipeSize, 1), QStringList({"0", "0"}));
    QCOMPARE(cellColour(w, w.lbPipeSize, 0, 1), QColor(255, 0, 0));
    editCell(w.lbPipeSize, 0, 0, "3");
    editCell(w.lbPipeSize, 0, 1, "3.07");
    editCell(w.lbPipeSize, 1, 0, "4");
    editCell(w.lbPipeSize, 1, 1, "4.03");
    QCOMPARE(cellColour(w, w.lbPipeSize, 0, 1), QColor(255, 255, 255));
    QCOMPARE(w.PrefsTemp[0]->PipeType[2]->Size, QStringList({"3", "4"}));
    QCOMPARE(w.PrefsTemp[0]->PipeType[2]->ID, QStringList({"3.07", "4.03"}));
    QCOMPARE(w.TempPipeData->PipeID("Steel", "4", 0), 4.03f);
    w.pmPTransPCPreV->setCurrentIndex(w.pmPTransPCPreV->findText("Steel"));
    QCOMPARE(rows(w.pmPTransSizePreV), QStringList({"3", "4"}));

    // Delete a size: it leaves the list, the copy and the pop-up.
    w.lbPipeSize->selectRow(0);
    QVERIFY(w.bbPipeSizeDel->isEnabled());
    QTest::mouseClick(w.bbPipeSizeDel, Qt::LeftButton);
    QCOMPARE(column(w.lbPipeSize, 0), QStringList({"4"}));
    QCOMPARE(w.PrefsTemp[0]->PipeType[2]->ID, QStringList({"4.03"}));
    QCOMPARE(rows(w.pmPTransSizePreV), QStringList({"4"}));

    // Delete the type: the first type is selected again, and the class is offered no more.
    QTest::mouseClick(w.bbPipeTypeDel, Qt::LeftButton);
    QCOMPARE(column(w.lbPipeType, 0), QStringList({"Poly", "Bare"}));
    QCOMPARE(w.lbPipeType->currentRow(), 0);
    QVERIFY(!rows(w.pmPTransPCPreV).contains("Steel"));
    // Deleting every type empties both lists and disables the buttons.
    QTest::mouseClick(w.bbPipeTypeDel, Qt::LeftButton);
    QTest::mouseClick(w.bbPipeTypeDel, Qt::LeftButton);
    QCOMPARE(w.lbPipeType->rowCount(), 0);
    QCOMPARE(w.lbPipeSize->rowCount(), 0);
    QVERIFY(!w.bbPipeTypeDel->isEnabled() && !w.bbPipeSizeAdd->isEnabled());
    QVERIFY(w.PrefsTemp[0]->PipeType.empty());
    // A heading click sorts nothing.
    QVERIFY(w.lbPipeType_SortColumn(w.lbPipeType, 0));
    QVERIFY(!w.lbPipeType->isSortingEnabled());
}

void TestPrefsWindowEditors::pipeEditsKeepTheStoredClassesAndSizes() {
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    w.PrefsTemp[0]->TransPCPreV = "Poly";
    w.PrefsTemp[0]->TransSizePreV = "1.5";
    const auto before = *w.PrefsTemp[0];
    // Renaming another type, editing a size of it, adding and deleting sizes refill every
    // class pop-up: the stored classes and sizes stay, and are shown again.
    w.lbPipeType->selectRow(1);
    editCell(w.lbPipeType, 1, 0, "Bare2");
    QTest::mouseClick(w.bbPipeSizeAdd, Qt::LeftButton);
    editCell(w.lbPipeSize, 0, 1, "1.1");
    w.lbPipeSize->selectRow(0);
    QTest::mouseClick(w.bbPipeSizeDel, Qt::LeftButton);
    for (const auto field :
         {&PrefType::TransPCPreV, &PrefType::TransSizePreV, &PrefType::LateralPC, &PrefType::LateralSize,
          &PrefType::ManifoldPC, &PrefType::ManifoldSize, &PrefType::TransPCPostV, &PrefType::TransSizePostV,
          &PrefType::NPTransPCPreV, &PrefType::NPTransSizePreV})
        QCOMPARE(w.PrefsTemp[0].get()->*field, before.*field);
    QCOMPARE(w.pmPLateralPC->currentText(), QString("Poly"));
    QCOMPARE(w.pmPLateralSize->currentText(), QString("2"));
    QCOMPARE(w.pmPTransSizePreV->currentText(), QString("1.5"));
    QCOMPARE(w.pmPManifoldPC->currentText(), before.ManifoldPC);
    QVERIFY(!w.SetupFlag);
}

void TestPrefsWindowEditors::dragReordersTheWorkingCopy() {
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    QTest::mouseClick(w.bbPipeTypeAdd, Qt::LeftButton);
    // Dragging row 0 of three to place 2: 1, 2, 0 in the list and the copy alike.
    QVERIFY(w.lbPipeType_DragRow(w.lbPipeType, 0));
    w.lbPipeType->DropRow(0, 2);
    QCOMPARE(column(w.lbPipeType, 0), QStringList({"Bare", "NewType", "Poly"}));
    QStringList names;
    for (const auto& t : w.PrefsTemp[0]->PipeType)
        names << t->Name;
    QCOMPARE(names, QStringList({"Bare", "NewType", "Poly"}));
    // Back up from 2 to 0.
    QVERIFY(w.lbPipeType_DragRow(w.lbPipeType, 2));
    w.lbPipeType->DropRow(2, 0);
    QCOMPARE(w.PrefsTemp[0]->PipeType[0]->Name, QString("Poly"));
    // Sizes move with their diameters, on the metric set only.
    choose(w.rbUSMetricPipe(1));
    QVERIFY(w.lbPipeSize_DragRow(w.lbPipeSize, 1));
    w.lbPipeSize->DropRow(1, 0);
    QCOMPARE(column(w.lbPipeSize, 0), QStringList({"63", "50"}));
    QCOMPARE(w.PrefsTemp[1]->PipeType[0]->Size, QStringList({"63", "50"}));
    QCOMPARE(w.PrefsTemp[1]->PipeType[0]->ID, QStringList({"60.0", "52.5"}));
    QCOMPARE(w.PrefsTemp[0]->PipeType[0]->Size, QStringList({"1.5", "2"}));
    // A drop above the list moves nothing.
    QVERIFY(w.lbPipeSize_DragReorderRows(w.lbPipeSize, -1, -1));
}

void TestPrefsWindowEditors::cellKeysAndColours() {
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    // The diameter takes digits and points; the size label any key.
    w.lbPipeSize->setCurrentCell(0, 1);
    w.lbPipeSize->editItem(w.lbPipeSize->item(0, 1));
    auto* editor = w.lbPipeSize->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "-1a.5");
    QCOMPARE(w.lbPipeSize->item(0, 1)->text(), QString("1.5"));
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(w.lbPipeSize->item(0, 1)->text(), QString("15"));
    // Tab moves editing to the size label of the row.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(w.lbPipeSize->currentColumn(), 0);
    auto* label = qobject_cast<QLineEdit*>(w.lbPipeSize->viewport()->focusWidget());
    QVERIFY(label);
    label->selectAll();
    QTest::keyClicks(label, "1-1/2\"");
    QCOMPARE(w.PrefsTemp[0]->PipeType[0]->Size[0], QString("1-1/2\""));
    // Return ends the edit: no cell is left open, the text is kept.
    QTest::keyClick(label, Qt::Key_Return);
    QVERIFY(openEditors(w.lbPipeSize).isEmpty());
    QCOMPARE(w.lbPipeSize->currentColumn(), 0);
    QCOMPARE(w.PrefsTemp[0]->PipeType[0]->Size[0], QString("1-1/2\""));
    // Colours: red for no diameter, yellow for a coefficient outside 100 to 200.
    struct Case {
        QString id;
        QColor colour;
    };
    for (const Case& c : {Case{"0", Qt::red}, Case{"0.0", Qt::red}, Case{"", Qt::red}, Case{"abc", Qt::red},
                          Case{"0.5", Qt::white}, Case{"12.75", Qt::white}}) {
        w.lbPipeSize->item(0, 1)->setText(c.id);
        QCOMPARE(cellColour(w, w.lbPipeSize, 0, 1), c.colour);
    }
    QCOMPARE(cellColour(w, w.lbPipeSize, 0, 0), QColor(Qt::black)); // left alone
    const QColor yellow(255, 232, 0);
    for (const Case& c : {Case{"99.9", yellow}, Case{"200.1", yellow}, Case{"", yellow}, Case{"x", yellow},
                          Case{"100", Qt::white}, Case{"200", Qt::white}}) {
        w.lbPipeCoeff->item(6, 1)->setText(c.id);
        QCOMPARE(cellColour(w, w.lbPipeCoeff, 6, 1), c.colour);
    }
    QCOMPARE(cellColour(w, w.lbPipeCoeff, 0, 1), QColor(Qt::white));
    QCOMPARE(cellColour(w, w.lbPipeCoeff, 99, 1), QColor(Qt::black));
}

void TestPrefsWindowEditors::coefficientEditor() {
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    QCOMPARE(column(w.lbPipeCoeff, 0).mid(5), QStringList({"Alt100", "Mine"}));
    QCOMPARE(w.lbPipeCoeff->currentRow(), 6);
    QCOMPARE(w.stCurrentCoeff->text(), QString("Mine / 135"));
    QVERIFY(w.bbPipeCoeffDel->isEnabled());
    // Built-in rows cannot be edited or deleted.
    QVERIFY(!(w.lbPipeCoeff->item(0, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(w.lbPipeCoeff->item(6, 1)->flags() & Qt::ItemIsEditable);
    w.lbPipeCoeff->selectRow(2);
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Alt130"));
    QCOMPARE(w.stCurrentCoeff->text(), QString("Alt130 / 130"));
    QVERIFY(!w.bbPipeCoeffDel->isEnabled());
    // "+" twice: two new rows, the selection stays on the current coefficient.
    QTest::mouseClick(w.bbPipeCoeffAdd, Qt::LeftButton);
    QTest::mouseClick(w.bbPipeCoeffAdd, Qt::LeftButton);
    QCOMPARE(column(w.lbPipeCoeff, 0).mid(6), QStringList({"Mine", "New Coeff", "New Coeff"}));
    QCOMPARE(w.lbPipeCoeff->selectionModel()->selectedRows().value(0).row(), 2);
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Alt130"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_Names, QStringList({"Mine", "New Coeff", "New Coeff"}));
    // Rename and revalue the last row in place; select it: it becomes current.
    w.lbPipeCoeff->selectRow(8);
    QVERIFY(w.bbPipeCoeffDel->isEnabled());
    editCell(w.lbPipeCoeff, 8, 0, "Pvc & co");
    editCell(w.lbPipeCoeff, 8, 1, "145");
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Pvc & co"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentValue, QString("145"));
    QCOMPARE(w.stCurrentCoeff->text(), QString("Pvc & co / 145"));
    QCOMPARE(w.TempPipeData->PipeCoeff_Values.last(), QString("145"));
    // Delete the selected current row: "Default" becomes current.
    QTest::mouseClick(w.bbPipeCoeffDel, Qt::LeftButton);
    QCOMPARE(w.lbPipeCoeff->rowCount(), 8);
    QCOMPARE(w.lbPipeCoeff->currentRow(), 0);
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Default"));
    QCOMPARE(w.stCurrentCoeff->text(), QString("Default / 150"));
    QVERIFY(!w.bbPipeCoeffDel->isEnabled());
    // The current name is matched without regard to case, with its value; the refill selects the
    // row and makes nothing current (the stored name keeps its own letter case).
    w.PrefsTemp[0]->PipeCoeff_CurrentName = "new coeff";
    w.PrefsTemp[0]->PipeCoeff_CurrentValue = "0";
    w.PopulatePipeCoeff();
    QCOMPARE(w.lbPipeCoeff->currentRow(), 7);
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("new coeff"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentValue, QString("0"));
    // A heading click sorts nothing.
    QCOMPARE(column(w.lbPipeCoeff, 0).first(), QString("Default"));
}

void TestPrefsWindowEditors::coefficientEditsSurviveReloads() {
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    QTest::mouseClick(w.bbPipeCoeffAdd, Qt::LeftButton);
    editCell(w.lbPipeCoeff, 7, 0, "Added");
    editCell(w.lbPipeCoeff, 7, 1, "125");
    editCell(w.lbPipeCoeff, 6, 1, "137");
    // Restore Defaults on the Pipes page, on another page after a Cancel, and a unit switch.
    QTest::mouseClick(w.pbDefaults, Qt::LeftButton);
    w.TabPanel1->setCurrentIndex(1);
    rec_.answer = 0;
    QTest::mouseClick(w.pbDefaults, Qt::LeftButton);
    choose(w.rbPUSMetric(1));
    QCOMPARE(column(w.lbPipeCoeff, 0).mid(6), QStringList({"Mine", "Added"}));
    QCOMPARE(column(w.lbPipeCoeff, 1).mid(6), QStringList({"137", "125"}));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_Values, QStringList({"137", "125"}));
    // And they reach the file on OK.
    rec_.answer = 1;
    QTest::mouseClick(w.pbOK, Qt::LeftButton);
    std::array<PrefTypePtr, 2> read{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    QCOMPARE(PrefsFile::ReadFile(PrefsFile::FilePath(), read).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(read[0]->PipeCoeff_Names, QStringList({"Mine", "Added"}));
    QCOMPARE(read[0]->PipeCoeff_Values, QStringList({"137", "125"}));
}

void TestPrefsWindowEditors::currentCoefficientFollowsItsRowAndZeroIsRefused() {
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    // Editing the current row's value: the current value follows it.
    QCOMPARE(w.lbPipeCoeff->currentRow(), 6);
    editCell(w.lbPipeCoeff, 6, 1, "128");
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentValue, QString("128"));
    QCOMPARE(w.stCurrentCoeff->text(), QString("Mine / 128"));
    // A new row of "0" made current is refused at OK, naming the row; nothing is committed.
    QTest::mouseClick(w.bbPipeCoeffAdd, Qt::LeftButton);
    w.lbPipeCoeff->selectRow(7);
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentValue, QString("0"));
    QPointer<Preferences> guard(&w);
    QTest::mouseClick(w.pbOK, Qt::LeftButton);
    QCOMPARE(rec_.messages().size(), qsizetype(1));
    QVERIFY(rec_.messages().front().contains("New Coeff / 0"));
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentValue, QString("150"));
    QVERIFY(guard && w.isVisible());
    // An empty value is refused as well; a proper one goes through.
    editCell(w.lbPipeCoeff, 7, 1, "");
    QTest::mouseClick(w.pbOK, Qt::LeftButton);
    QCOMPARE(rec_.messages().size(), qsizetype(2));
    editCell(w.lbPipeCoeff, 7, 1, "118.5");
    QTest::mouseClick(w.pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentName, QString("New Coeff"));
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentValue, QString("118.5"));
}

void TestPrefsWindowEditors::unmatchedCurrentCoefficientIsShownAsStored() {
    writePrefs("Gone", "128");
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    QCOMPARE(w.stCurrentCoeff->text(), QString("Gone / 128"));
    QCOMPARE(w.lbPipeCoeff->selectionModel()->selectedRows().size(), qsizetype(0));
    // A reload (Restore Defaults of another page) does not make row 0 current on its own.
    w.TabPanel1->setCurrentIndex(0);
    QTest::mouseClick(w.pbDefaults, Qt::LeftButton);
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Gone"));
    QCOMPARE(w.stCurrentCoeff->text(), QString("Gone / 128"));
    QTest::mouseClick(w.pbOK, Qt::LeftButton);
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentName, QString("Gone"));
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentValue, QString("128"));
}

// Rows may share a name (letter case aside). A refill of the coefficient list selects the row of
// the current name and value, the first such row, and makes no row current on its own; OK then
// writes the coefficient the user chose.
void TestPrefsWindowEditors::refillKeepsTheChosenCoefficient_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("currentName");
    QTest::addColumn<QString>("currentValue");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("trigger");
    struct Fixture {
        const char* tag;
        QStringList names, values;
        QString name, value;
        int row;
    };
    const Fixture fixtures[] = {
        {"two PVC rows", {"PVC", "PVC"}, {"140", "130"}, "PVC", "140", 6},
        {"user default beside Default", {"default"}, {"140"}, "Default", "150", 0},
        {"user row named as a built-in one", {"alt140"}, {"135"}, "alt140", "135", 6},
    };
    for (const Fixture& f : fixtures)
        for (const char* trigger :
             {"Pressurized Restore Defaults, Cancel", "Non-Pressurized Restore Defaults, Cancel",
              "General Restore Defaults", "unit switch", "Non-Pressurized unit switch", "coefficient added"})
            QTest::addRow("%s, %s", f.tag, trigger)
                << f.names << f.values << f.name << f.value << f.row << QString(trigger);
}

void TestPrefsWindowEditors::refillKeepsTheChosenCoefficient() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, currentName);
    QFETCH(QString, currentValue);
    QFETCH(int, currentRow);
    QFETCH(QString, trigger);
    writeCoefficients(names, values, currentName, currentValue);
    QPointer<Preferences> w = &open();
    w->TabPanel1->setCurrentIndex(3);
    QCOMPARE(w->lbPipeCoeff->currentRow(), currentRow);
    const QString shown = currentName + " / " + currentValue;
    QCOMPARE(w->stCurrentCoeff->text(), shown);
    if (trigger.contains("Restore Defaults")) {
        w->TabPanel1->setCurrentIndex(trigger.startsWith("General")       ? 0
                                      : trigger.startsWith("Pressurized") ? 1
                                                                          : 2);
        rec_.answer = 0;
        QTest::mouseClick(w->pbDefaults, Qt::LeftButton);
        rec_.answer = 1;
    } else if (trigger == "unit switch") {
        w->TabPanel1->setCurrentIndex(1);
        choose(w->rbPUSMetric(1));
    } else if (trigger == "Non-Pressurized unit switch") {
        w->TabPanel1->setCurrentIndex(2);
        choose(w->rbNPUSMetric(1));
    } else {
        QTest::mouseClick(w->bbPipeCoeffAdd, Qt::LeftButton);
        if (QWidget* editor = w->lbPipeCoeff->viewport()->focusWidget())
            QTest::keyClick(editor, Qt::Key_Escape);
        // The new row needs a value above 0 for OK to take it.
        const int row = w->lbPipeCoeff->rowCount() - 1;
        w->lbPipeCoeff->item(row, 1)->setText("120");
        w->lbPipeCoeff_CellTextChange(w->lbPipeCoeff, row, 1);
    }
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, currentName);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, currentValue);
    QCOMPARE(w->stCurrentCoeff->text(), shown);
    QCOMPARE(w->lbPipeCoeff->selectionModel()->selectedRows().value(0).row(), currentRow);
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    std::array<PrefTypePtr, 2> back{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    QCOMPARE(PrefsFile::ReadFile(PrefsFile::FilePath(), back).outcome, PrefsFile::ReadOutcome::Read);
    QCOMPARE(back[0]->PipeCoeff_CurrentName, currentName);
    QCOMPARE(back[0]->PipeCoeff_CurrentValue, currentValue);
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentValue, currentValue);
}

// Restore Defaults on the Pipes page gives the factory coefficient, whatever rows share its name.
void TestPrefsWindowEditors::pipesRestoreDefaultsGivesTheFactoryCoefficient() {
    writeCoefficients({"default", "DEFAULT"}, {"140", "150"}, "default", "140");
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    QCOMPARE(w.lbPipeCoeff->currentRow(), 6);
    QTest::mouseClick(w.pbDefaults, Qt::LeftButton);
    QCOMPARE(w.stCurrentCoeff->text(), QString("Default / 150"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Default"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentValue, QString("150"));
    QCOMPARE(w.lbPipeCoeff->currentRow(), 0);
    QVERIFY(!w.bbPipeCoeffDel->isEnabled());
}

// "+" brings the new row into sight, its name ready to be typed; it is not made current.
void TestPrefsWindowEditors::addedCoefficientIsInSightAndReadyToType() {
    writeCoefficients({"A", "B", "C", "D"}, {"101", "102", "103", "104"}, "Default", "150");
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.bbPipeCoeffAdd, Qt::LeftButton);
    const int row = w.lbPipeCoeff->rowCount() - 1;
    QCOMPARE(row, 10);
    const QRect cell = w.lbPipeCoeff->visualItemRect(w.lbPipeCoeff->item(row, 0));
    QVERIFY2(w.lbPipeCoeff->viewport()->rect().contains(cell), "the new row is out of sight");
    auto* editor = qobject_cast<QLineEdit*>(w.lbPipeCoeff->viewport()->focusWidget());
    if (!editor) editor = w.lbPipeCoeff->viewport()->findChild<QLineEdit*>();
    QVERIFY2(editor && editor->isVisible(), "the name cell is not being edited");
    QCOMPARE(editor->geometry().center().y(), cell.center().y());
    editor->selectAll();
    QTest::keyClicks(editor, "Cast iron");
    QCOMPARE(w.lbPipeCoeff->item(row, 0)->text(), QString("Cast iron"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_Names.last(), QString("Cast iron"));
    // Tab goes on to the value of the same row.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    auto* value = qobject_cast<QLineEdit*>(w.lbPipeCoeff->viewport()->focusWidget());
    QVERIFY(value);
    QCOMPARE(w.lbPipeCoeff->currentColumn(), 1);
    value->selectAll();
    QTest::keyClicks(value, "120");
    QCOMPARE(w.lbPipeCoeff->item(row, 0)->text(), QString("Cast iron"));
    QCOMPARE(w.lbPipeCoeff->item(row, 1)->text(), QString("120"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_Values.last(), QString("120"));
    // Neither "+" nor editing made the new row the current coefficient.
    QCOMPARE(w.stCurrentCoeff->text(), QString("Default / 150"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_CurrentName, QString("Default"));
    QCOMPARE(w.lbPipeCoeff->selectionModel()->selectedRows().value(0).row(), 0);
}

// A paste into a cell being edited keeps what typing would: the diameter and coefficient cells
// take digits and the point, the labels any text.
void TestPrefsWindowEditors::pasteIntoCellsFollowsTheKeyRule_data() {
    QTest::addColumn<bool>("sizes");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("diameter") << true << 1 << "1x2.5 in"
                              << "12.5";
    QTest::newRow("diameter, minus and letters") << true << 1 << "-abc"
                                                 << "";
    QTest::newRow("coefficient") << false << 1 << "C=135"
                                 << "135";
    QTest::newRow("size label") << true << 0 << "1-1/2\" x"
                                << "1-1/2\" x";
    QTest::newRow("coefficient name") << false << 0 << "Pvc & co"
                                      << "Pvc & co";
}

void TestPrefsWindowEditors::pasteIntoCellsFollowsTheKeyRule() {
    QFETCH(bool, sizes);
    QFETCH(int, column);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    prefs::PipeList* list = sizes ? w.lbPipeSize : w.lbPipeCoeff;
    const int row = sizes ? 0 : 6;
    list->setCurrentCell(row, column);
    list->editItem(list->item(row, column));
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text(), kept);
    QCOMPARE(list->item(row, column)->text(), kept);
    if (sizes)
        QCOMPARE((column == 0 ? w.PrefsTemp[0]->PipeType[0]->Size : w.PrefsTemp[0]->PipeType[0]->ID)[0],
                 kept);
    else
        QCOMPARE((column == 0 ? w.TempPipeData->PipeCoeff_Names : w.TempPipeData->PipeCoeff_Values)[row],
                 kept);
}

// At opening each page offers the lists of the unit set it shows, so a stored text is shown and
// selected, and OK keeps it.
void TestPrefsWindowEditors::storedListTextsShowAtOpening_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("row");
    QTest::newRow("US discharge 1.0FC") << false << "pmPDischSize"
                                        << "DischSize"
                                        << "1.0FC" << 1;
    QTest::newRow("US NP discharge 1.0FC") << false << "pmNPDischSize"
                                           << "NPDischSize"
                                           << "1.0FC" << 1;
    QTest::newRow("US residual head") << false << "cboPResidualHead"
                                      << "ResidualHead"
                                      << "3" << 2;
    QTest::newRow("US orifice spacing") << false << "cboPOrificeSpacing"
                                        << "OrificeSpacing"
                                        << "4.5" << 7;
    QTest::newRow("metric discharge 25FC") << true << "pmPDischSize"
                                           << "DischSize"
                                           << "25FC" << 1;
}

void TestPrefsWindowEditors::storedListTextsShowAtOpening() {
    QFETCH(bool, metric);
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(int, row);
    auto r = factoryRecords();
    r[0]->MetricFlag = metric ? "1" : "0";
    (*r[metric ? 1 : 0]).*kFields.at(field) = stored;
    QString error;
    QVERIFY2(PrefsFile::Write(PrefsFile::FilePath(), r, {}, &error), qPrintable(error));
    QPointer<Preferences> w = &open();
    auto* box = w->findChild<QComboBox*>(control);
    QVERIFY(box);
    QCOMPARE(box->currentText(), stored);
    QCOMPARE(box->currentIndex(), row);
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(value(Globals::PrefValues[metric ? 1 : 0], field), stored);
}

// Deleting the class a default uses: the default takes the factory class and size of its run, on
// the page at once and in what OK commits; a default on a class gone otherwise falls back at OK.
void TestPrefsWindowEditors::deletedClassFallsBackToTheFactoryRun() {
    Preferences& w = open();
    w.PrefsTemp[0]->ManifoldPC = "Bare";
    w.PrefsTemp[0]->ManifoldSize = "9";
    w.TabPanel1->setCurrentIndex(3);
    w.lbPipeType->selectRow(0);
    QCOMPARE(w.lbPipeType->item(0, 0)->text(), QString("Poly"));
    QTest::mouseClick(w.bbPipeTypeDel, Qt::LeftButton);
    QCOMPARE(w.PrefsTemp[0]->LateralPC, QString("40"));
    QCOMPARE(w.PrefsTemp[0]->LateralSize, QString("1.25"));
    QCOMPARE(w.pmPLateralPC->currentText(), QString("40"));
    QCOMPARE(w.pmPLateralSize->currentText(), QString("1.25"));
    // "Bare" still exists: its default stays.
    QCOMPARE(w.PrefsTemp[0]->ManifoldPC, QString("Bare"));
    // A class no longer there by other ways is caught at OK.
    w.PrefsTemp[1]->NPTransPCPostV = "Gone";
    w.PrefsTemp[1]->NPTransSizePostV = "63";
    QPointer<Preferences> guard(&w);
    QTest::mouseClick(w.pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QCOMPARE(Globals::PrefValues[0]->LateralPC, QString("40"));
    QCOMPARE(Globals::PrefValues[0]->LateralSize, QString("1.25"));
    QCOMPARE(Globals::PrefValues[0]->ManifoldPC, QString("Bare"));
    QCOMPARE(Globals::PrefValues[1]->NPTransPCPostV, QString("40"));
    QCOMPARE(Globals::PrefValues[1]->NPTransSizePostV, QString("50"));
}

// The size list's columns fit its width: a click on a diameter does not scroll the labels away,
// and the diameter's heading is not cut.
void TestPrefsWindowEditors::sizeListColumnsFitItsWidth_data() {
    QTest::addColumn<bool>("metric");
    QTest::newRow("US") << false;
    QTest::newRow("metric") << true;
}

void TestPrefsWindowEditors::sizeListColumnsFitItsWidth() {
    QFETCH(bool, metric);
    Preferences& w = open();
    w.TabPanel1->setCurrentIndex(3);
    if (metric) choose(w.rbUSMetricPipe(1));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // More sizes than the list shows at once: the vertical scroll bar takes its share.
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(w.bbPipeSizeAdd, Qt::LeftButton);
    QCoreApplication::processEvents();
    prefs::PipeList* list = w.lbPipeSize;
    QHeaderView* header = list->horizontalHeader();
    // The scroll bar is shown by a queued call once the rows are laid out.
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    QCOMPARE(header->sectionSize(0) + header->sectionSize(1), list->viewport()->width());
    QVERIFY2(header->sectionSize(1) >= header->sectionSizeHint(1), "the diameter's heading is cut");
    QVERIFY(header->sectionSize(0) > 0);
    // Click on a diameter, then again on it, as the page says.
    const QRect id = list->visualRect(list->model()->index(1, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, id.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, id.center());
    QCoreApplication::processEvents();
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
    QCOMPARE(list->columnViewportPosition(0), 0);
    QCOMPARE(list->currentColumn(), 1);
    QCOMPARE(list->visualRect(list->model()->index(1, 1)), id);
}

void TestPrefsWindowEditors::endToEndThroughTheMainWindowAndARestart() {
    QDir(QFileInfo(PrefsFile::FilePath()).absolutePath()).removeRecursively();
    Globals::PrefValues = {};
    wMain& main = wMain::Instance();
    main.Timer1->stop();
    QVERIFY(main._Prefs_Action());
    QPointer<Preferences> w = Preferences::Existing();
    QVERIFY(w);
    w->TabPanel1->setCurrentIndex(3);
    // A class "Poly" with two sizes, and a coefficient of 130 made current.
    QTest::mouseClick(w->bbPipeTypeAdd, Qt::LeftButton);
    w->lbPipeType->selectRow(0);
    editCell(w->lbPipeType, 0, 0, "Poly");
    QTest::mouseClick(w->bbPipeSizeAdd, Qt::LeftButton);
    QTest::mouseClick(w->bbPipeSizeAdd, Qt::LeftButton);
    editCell(w->lbPipeSize, 0, 0, "1.5");
    editCell(w->lbPipeSize, 0, 1, "1.55");
    editCell(w->lbPipeSize, 1, 0, "2");
    editCell(w->lbPipeSize, 1, 1, "2.05");
    QTest::mouseClick(w->bbPipeCoeffAdd, Qt::LeftButton);
    editCell(w->lbPipeCoeff, 6, 0, "Poly C");
    editCell(w->lbPipeCoeff, 6, 1, "130");
    w->lbPipeCoeff->selectRow(6);
    // The laterals of a new project on that class and size.
    w->TabPanel1->setCurrentIndex(1);
    w->pmPLateralPC->setCurrentIndex(w->pmPLateralPC->findText("Poly"));
    w->pmPLateralSize->setCurrentIndex(w->pmPLateralSize->findText("2"));
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);

    const auto check = [](wMain& m) {
        QVERIFY(rows(m.pmLateralPC).contains("Poly"));
        QCOMPARE(m.pmLateralPC->currentText(), QString("Poly"));
        QCOMPARE(rows(m.pmLateralSize), QStringList({"1.5", "2"}));
        QCOMPARE(m.pmLateralSize->currentText(), QString("2"));
        QCOMPARE(Globals::SysVal->LateralPipeID, 2.05f);
        QCOMPARE(m.CurrentCoeff, 130.0f);
        QVERIFY(Globals::PipeData->PipeCoeff_Names.contains("Poly C"));
        QVERIFY(Globals::SysVal->TDH > 0);
    };
    QVERIFY(main._FileNew_Action());
    check(main);
    const float tdh = Globals::SysVal->TDH;
    // The same design with the built-in coefficient loses more head: the 130 was used.
    main.CurrentCoeff = 100;
    main.efLateralLength->setText("57");
    main.efLateralLength->setText("56");
    QVERIFY(Globals::SysVal->TDH > tdh);

    // The program started again: a new main window reads the file.
    delete &main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Globals::ResetState();
    Globals::SysVal = std::make_shared<SystemType>();
    Globals::PrefValues = {};
    wMain& again = wMain::Instance();
    again.Timer1->stop();
    check(again);
    QCOMPARE(Globals::SysVal->TDH, tdh);
}

void TestPrefsWindowEditors::wheelStepsOnlyAFocusedPopup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("focused"); // the user clicked into the pop-up first
    for (const auto& [name, popup] : kPopups) {
        QTest::addRow("%s, not focused", qPrintable(name)) << name << false;
        QTest::addRow("%s, focused", qPrintable(name)) << name << true;
    }
}

// Three notches over a pop-up of the Pressurized or Non-Pressurized page: one the user has not
// clicked into keeps its row, and OK stores the default it showed; a focused one steps as before.
void TestPrefsWindowEditors::wheelStepsOnlyAFocusedPopup() {
    QFETCH(QString, name);
    QFETCH(bool, focused);
    const PopupField popup = kPopups.at(name);
    Preferences& w = open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.TabPanel1->setCurrentIndex(popup.page);
    auto* box = w.findChild<QComboBox*>(name);
    QVERIFY(box && box->isVisible() && box->isEnabled());
    QVERIFY(box->count() > 1);
    box->setCurrentIndex(0); // at the first row, so that a step down shows
    QCOMPARE(w.PrefsTemp[0].get()->*popup.field, box->currentText());
    QWidget* elsewhere = popup.page == 1 ? static_cast<QWidget*>(w.efPTransLenPreV) : w.efNPTransLenPreV;
    elsewhere->setFocus(Qt::OtherFocusReason);
    if (focused) box->setFocus(Qt::MouseFocusReason);
    QWidget* focusBefore = QApplication::focusWidget();
    QVERIFY(focusBefore);
    const QString shown = box->currentText();
    const QStringList before = allValues(w.PrefsTemp);

    turnWheel(wheelTarget(box), 3);
    QCoreApplication::processEvents();

    QCOMPARE(QApplication::focusWidget(), focusBefore); // the wheel takes no focus
    if (focused) {
        QVERIFY(box->currentIndex() > 0);
        QCOMPARE(w.PrefsTemp[0].get()->*popup.field, box->currentText());
        return;
    }
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(allValues(w.PrefsTemp), before);
    QTest::mouseClick(w.pbOK, Qt::LeftButton);
    QVERIFY(!Preferences::Existing() || !Preferences::Existing()->isVisible());
    QCOMPARE(Globals::PrefValues[0].get()->*popup.field, shown); // the default of new projects
}

void TestPrefsWindowEditors::keyChordsTypeNothing_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Alt+H") << Qt::Key_H << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Alt+K") << Qt::Key_K << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+Alt+H") << Qt::Key_H << (Qt::ControlModifier | Qt::AltModifier);
}

// An Alt chord in any field of the window, or in a cell being edited, leaves its text and the
// working copy as they were; the selected text stays selected for the next key.
void TestPrefsWindowEditors::keyChordsTypeNothing() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Preferences& w = open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    int fields = 0;
    for (QWidget* control : w.findChildren<QWidget*>()) {
        auto* line = qobject_cast<QLineEdit*>(control);
        auto* box = qobject_cast<QComboBox*>(control);
        if (!(line && !qobject_cast<QComboBox*>(line->parentWidget())) && !(box && box->isEditable()))
            continue;
        for (int page = 0; page < w.TabPanel1->count(); ++page)
            if (w.TabPanel1->widget(page)->isAncestorOf(control)) w.TabPanel1->setCurrentIndex(page);
        if (!control->isVisible()) continue;
        ++fields;
        control->setFocus(Qt::OtherFocusReason);
        QLineEdit* edit = line ? line : box->lineEdit();
        edit->selectAll();
        const QString text = edit->text();
        const QStringList before = allValues(w.PrefsTemp);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QVERIFY2(edit->text() == text, qPrintable(control->objectName() + ": " + edit->text()));
        QVERIFY2(edit->selectedText() == text, qPrintable(control->objectName()));
        QVERIFY2(allValues(w.PrefsTemp) == before, qPrintable(control->objectName()));
    }
    QCOMPARE(fields, 17); // the fourteen text fields and the three combo boxes
    // The name of a user coefficient being edited.
    w.TabPanel1->setCurrentIndex(3);
    w.lbPipeCoeff->setCurrentCell(6, 0);
    w.lbPipeCoeff->editItem(w.lbPipeCoeff->item(6, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, key, modifiers);
    QCOMPARE(editor->text(), QString("Mine"));
    QCOMPARE(w.lbPipeCoeff->item(6, 0)->text(), QString("Mine"));
    QCOMPARE(w.PrefsTemp[0]->PipeCoeff_Names, QStringList({"Mine"}));
}

// A new coefficient typed in, Tab, its value, Return: the edit ends there. The types' "+" then
// opens its new row's name, so the next text typed names the new type and no coefficient.
void TestPrefsWindowEditors::returnEndsACellEditAndTheTypesPlusNamesItsRow() {
    Preferences& w = open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.TabPanel1->setCurrentIndex(3);
    const QString current = w.stCurrentCoeff->text();
    QTest::mouseClick(w.bbPipeCoeffAdd, Qt::LeftButton);
    const int row = w.lbPipeCoeff->rowCount() - 1;
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, "Class 200");
    QTest::keyClick(name, Qt::Key_Tab);
    QCoreApplication::processEvents();
    auto* value = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(value);
    QCOMPARE(w.lbPipeCoeff->currentColumn(), 1);
    value->selectAll();
    QTest::keyClicks(value, "150");
    QTest::keyClick(value, Qt::Key_Return);
    QVERIFY(openEditors(w.lbPipeCoeff).isEmpty());
    QCOMPARE(w.lbPipeCoeff->item(row, 0)->text(), QString("Class 200"));
    QCOMPARE(w.lbPipeCoeff->item(row, 1)->text(), QString("150"));
    const QStringList names = w.TempPipeData->PipeCoeff_Names;
    const QStringList values = w.TempPipeData->PipeCoeff_Values;

    // The types' "+" takes no focus itself: the text typed next goes into its new row's name.
    QTest::mouseClick(w.bbPipeTypeAdd, Qt::LeftButton);
    QWidget* typed = QApplication::focusWidget();
    QVERIFY(typed && w.lbPipeType->viewport()->isAncestorOf(typed));
    QTest::keyClicks(typed, "PE 100");
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(openEditors(w.lbPipeType).isEmpty());
    QCOMPARE(column(w.lbPipeType, 0), QStringList({"Poly", "Bare", "PE 100"}));
    QCOMPARE(w.PrefsTemp[0]->PipeType.size(), size_t(3));
    QCOMPARE(w.PrefsTemp[0]->PipeType[0]->Name, QString("Poly")); // the type selected before keeps its name
    QCOMPARE(w.PrefsTemp[0]->PipeType[2]->Name, QString("PE 100"));
    QCOMPARE(w.lbPipeType->selectionModel()->selectedRows().value(0).row(), 2); // the type just named
    QCOMPARE(w.TempPipeData->PipeCoeff_Names, names);
    QCOMPARE(w.TempPipeData->PipeCoeff_Values, values);
    QCOMPARE(w.stCurrentCoeff->text(), current);

    // OK stores both as typed.
    QTest::mouseClick(w.pbOK, Qt::LeftButton);
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_Names, QStringList({"Mine", "Class 200"}));
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentName, QString("Mine"));
    QCOMPARE(Globals::PrefValues[0]->PipeType.back()->Name, QString("PE 100"));
}

// Each list's "+" opens its new row for typing, so that the keys a user types next ("+", the size,
// Tab, the inside diameter, Return) fill that row. A type just named through its "+" is the
// selected type: the sizes' "+" is ready for it at once, also when the list held no type before.
void TestPrefsWindowEditors::eachPlusOpensItsNewRowForTyping_data() {
    QTest::addColumn<QString>("plus");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("noTypes");      // every type deleted first
    QTest::addColumn<QString>("namedType"); // named through the types' "+" first; empty: none
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("owner"); // the type whose sizes are shown after
    QTest::newRow("types") << "bbPipeTypeAdd"
                           << "lbPipeType" << false << "" << QStringList{"PE 100"} << "PE 100";
    QTest::newRow("sizes of the selected type")
        << "bbPipeSizeAdd"
        << "lbPipeSize" << false << "" << QStringList{"40", "35.2"} << "Poly";
    QTest::newRow("sizes of a type just named")
        << "bbPipeSizeAdd"
        << "lbPipeSize" << false << "PE 100" << QStringList{"40", "35.2"} << "PE 100";
    QTest::newRow("sizes of the first type named")
        << "bbPipeSizeAdd"
        << "lbPipeSize" << true << "PE 100" << QStringList{"40", "35.2"} << "PE 100";
    QTest::newRow("coefficients") << "bbPipeCoeffAdd"
                                  << "lbPipeCoeff" << false << "" << QStringList{"40", "35.2"} << "Poly";
}

void TestPrefsWindowEditors::eachPlusOpensItsNewRowForTyping() {
    QFETCH(QString, plus);
    QFETCH(QString, list);
    QFETCH(bool, noTypes);
    QFETCH(QString, namedType);
    QFETCH(QStringList, cells);
    QFETCH(QString, owner);
    Preferences& w = open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.TabPanel1->setCurrentIndex(3);
    const QString current = w.stCurrentCoeff->text();
    auto* button = w.findChild<QPushButton*>(plus);
    auto* target = w.findChild<prefs::PipeList*>(list);
    QVERIFY(button && target);
    if (noTypes) {
        while (w.lbPipeType->rowCount() > 0)
            QTest::mouseClick(w.bbPipeTypeDel, Qt::LeftButton);
        QVERIFY(!w.bbPipeSizeAdd->isEnabled());
    }
    int row = -1;
    if (!namedType.isEmpty()) {
        typeNewRow(w.bbPipeTypeAdd, w.lbPipeType, {namedType}, row);
        if (QTest::currentTestFailed()) return;
    }
    typeNewRow(button, target, cells, row);
    if (QTest::currentTestFailed()) return;

    // What the keys filled is in the working copy, in the row they were typed into.
    const auto& types = w.PrefsTemp[0]->PipeType;
    const int selected = w.lbPipeType->selectionModel()->selectedRows().value(0).row();
    QVERIFY(selected >= 0 && size_t(selected) < types.size());
    QCOMPARE(types[size_t(selected)]->Name, owner);
    QVERIFY(w.bbPipeSizeAdd->isEnabled());
    if (list == "lbPipeType") {
        QCOMPARE(types.back()->Name, cells[0]);
        QCOMPARE(selected, row);
        QCOMPARE(w.lbPipeSize->rowCount(), 0); // the new type's sizes: none yet
    } else if (list == "lbPipeSize") {
        QCOMPARE(types[size_t(selected)]->Size.last(), cells[0]);
        QCOMPARE(types[size_t(selected)]->ID.last(), cells[1]);
        QCOMPARE(w.TempPipeData->PipeID(owner, cells[0], 0), cells[1].toFloat());
    } else {
        QCOMPARE(w.TempPipeData->PipeCoeff_Names.last(), cells[0]);
        QCOMPARE(w.TempPipeData->PipeCoeff_Values.last(), cells[1]);
        QCOMPARE(w.stCurrentCoeff->text(), current); // chosen only by the user
    }
    // The other types keep their names and sizes.
    for (const auto& type : types)
        if (type->Name == QStringLiteral("Poly") && owner != type->Name)
            QCOMPARE(type->Size, QStringList({"1.5", "2"}));
}

QTEST_MAIN(TestPrefsWindowEditors)
#include "test_prefs_window_editors.moc"
