// Parameter entry on the real main window, offscreen: typing into the fields stores the record,
// recalculates and shows results and numbered badges; the key filters and the focus chain; the
// choice menus; the unit captions and lists; the layout of both modes and the mode switch; the
// project names and the title; Params_Load; and the faults mended on the way.

#include "entry_fixture.h"

#include "app/app.h"
#include "calc/warning_table.h"
#include "mainwindow/control_places.h"
#include "mainwindow/result_display.h"

#include <QClipboard>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextEdit>
#include <algorithm>

using namespace kestrolane;
using namespace kestrolane::testing;

class TestParameterEntry : public QObject {
    Q_OBJECT
    MessageRecorder rec_;

private slots:
    void init() {
        resetProgramState();
        rec_ = MessageRecorder{};
        rec_.install();
    }
    void cleanup() { resetProgramState(); }

    void startupShowsFactoryPressurizedDesign();
    void typingStoresRecalculatesAndRewrites();
    void keyFiltering_data();
    void keyFiltering();
    void pasteGoesThroughTheSameStore();
    void everyPasteAndDropPassesTheKeyFilter_data();
    void everyPasteAndDropPassesTheKeyFilter();
    void aNumberBeyondTheFloatRangeIsRefused_data();
    void aNumberBeyondTheFloatRangeIsRefused();
    void focusChain_data();
    void focusChain();
    void badgesNumberColourPlaceAndTooltip();
    void everyBadgeIsClearedAndNoneIsAddressedPastTheSet();
    void messageBoxEmptiedWhenACheckFails();
    void resultsOfAnEarlierDesignAreGreyed_data();
    void resultsOfAnEarlierDesignAreGreyed();
    void resultColoursAreSetOnlyOnChange_data();
    void resultColoursAreSetOnlyOnChange();
    void keysRecolourResultsAndRewriteMessagesOnlyOnChange_data();
    void keysRecolourResultsAndRewriteMessagesOnlyOnChange();
    void unknownPipeIsNamedInTheMessageBox_data();
    void unknownPipeIsNamedInTheMessageBox();
    void choiceMenus();
    void valveNoneDisablesTheLineAfterIt();
    void metricCaptionsListsAndTags();
    void addonCaptionKeepsItsUnit_data();
    void addonCaptionKeepsItsUnit();
    void layoutOfBothModes();
    void modeSwitch_data();
    void modeSwitch();
    void paramsLoad_data();
    void paramsLoad();
    void loadFlagIsClearedAfterAFailedLoad();
    void projectNamesTypeAndTitle();
    void newProjectDropsNamesAndType();
    void keyChordsTypeNothing_data();
    void keyChordsTypeNothing();
    void screenshots();
};

void TestParameterEntry::startupShowsFactoryPressurizedDesign() {
    wMain& w = openWindow();
    const SystemType& s = *Globals::SysVal;
    QVERIFY(w.PressurizedFlag);
    QVERIFY(w.rbPressurized(0)->isChecked());
    QVERIFY(w.rbProjectType(0)->isChecked());
    QCOMPARE(Globals::MetricFlag, 0);
    QCOMPARE(s.TransLengthPreV, 295.0f);
    QCOMPARE(s.LateralsPerCell, 24);
    QCOMPARE(s.OrificeSize, 0.125f);
    QCOMPARE(s.OrificeSizeStr, QStringLiteral("1/8"));
    QCOMPARE(w.CurrentCoeff, 150.0f);
    // The fields show the record; the combo box shows the fraction row.
    QCOMPARE(w.efTransLenPreV->text(), QStringLiteral("295"));
    QCOMPARE(w.cboOrificeSize->currentText(), QStringLiteral("1/8"));
    QCOMPARE(w.cboOrificeSize->currentIndex(), 2);
    QCOMPARE(w.pmTransSizePreV->currentText(), QStringLiteral("2.00"));
    // Results as the core computes them; the window title names the untitled project.
    const CoreResults core = coreResults(w);
    QCOMPARE(w.efTDH->text(), core.tdh);
    QVERIFY(!core.tdh.isEmpty());
    QCOMPARE(w.efTotalFlowRate->text(), core.totalFlow);
    QCOMPARE(w.stTDHChart->text(), w.efTDH->text());
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi"));
    QVERIFY(!w.LoadFlag);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QVERIFY(w.ChartingOK);
    QCOMPARE(w.Calculator.Warnings.WarningList.size(), size_t(26));
    QVERIFY(rec_.reportedModules.isEmpty());
    QVERIFY(prefsMessages(rec_).isEmpty());
}

void TestParameterEntry::typingStoresRecalculatesAndRewrites() {
    wMain& w = openWindow();
    const QString before = w.efTDH->text();
    typeInto(w.efLateralLength, QStringLiteral("12.34"));
    QCOMPARE(Globals::SysVal->LateralLength, 12.34f);
    QVERIFY(Globals::WeNeedToSaveFlag);
    const CoreResults core = coreResults(w);
    QCOMPARE(w.efTDH->text(), core.tdh);
    QCOMPARE(w.efLateralHL->text(), core.lateralHL);
    QCOMPARE(w.efOrificesPerZone->text(), core.orificesPerZone);
    QVERIFY(w.efTDH->text() != before);
    // Return moves on; leaving the field shows one place while the record keeps what was typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.efLateralLength->text(), QStringLiteral("12.3"));
    QCOMPARE(Globals::SysVal->LateralLength, 12.34f);
    QCOMPARE(QApplication::focusWidget()->objectName().isEmpty() ? QApplication::focusWidget()->parentWidget()
                                                                 : QApplication::focusWidget(),
             static_cast<QWidget*>(w.cboOrificeSize));
    // While the program fills the fields nothing is stored, marked or checked.
    {
        const SystemType before = *Globals::SysVal;
        Globals::WeNeedToSaveFlag = false;
        w.LoadFlag = true;
        for (QLineEdit* field :
             {w.efTransLenPreV, w.efTransLenPostV, w.efManifoldLift, w.efManifoldLength, w.efLateralsPerCell,
              w.efLateralLength, w.efAddon, w.efAddonLbl, w.efDesignFlowRate})
            field->setText(QStringLiteral("77"));
        for (QComboBox* combo : {w.cboOrificeSize, w.cboOrificeSpacing, w.cboResidualHead})
            combo->setEditText(QStringLiteral("7/8"));
        w.LoadFlag = false;
        QVERIFY(!Globals::WeNeedToSaveFlag);
        QCOMPARE(Globals::SysVal->LateralLength, before.LateralLength);
        QCOMPARE(Globals::SysVal->OrificeSizeStr, before.OrificeSizeStr);
        QCOMPARE(Globals::SysVal->AddonLbl, before.AddonLbl);
        w.Params_Load();
    }
    // A value with an exact 32-bit form typed over itself stores nothing; the lift field of
    // non-pressurized mode and an emptied field store 0.
    Globals::WeNeedToSaveFlag = false;
    w.efLateralLength->setText(QStringLiteral("12.5"));
    Globals::WeNeedToSaveFlag = false;
    w.efLateralLength->setText(QStringLiteral("12.50"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    typeInto(w.efTransLenPreV, QString());
    QCOMPARE(Globals::SysVal->TransLengthPreV, 0.0f);
    w.efTransLenPreV->clearFocus();
    QCOMPARE(w.efTransLenPreV->text(), QStringLiteral(".0"));
    // The laterals count truncates and keeps its text; a fraction is stored by its quotient.
    w.efLateralsPerCell->setText(QStringLiteral("2.9"));
    QCOMPARE(Globals::SysVal->LateralsPerCell, 2);
    typeInto(w.cboOrificeSize, QStringLiteral("3/16"));
    QCOMPARE(Globals::SysVal->OrificeSize, 0.1875f);
    QCOMPARE(Globals::SysVal->OrificeSizeStr, QStringLiteral("3/16"));
    typeInto(w.cboOrificeSize, QStringLiteral("0.1875"));
    QCOMPARE(Globals::SysVal->OrificeSizeStr, QStringLiteral("0.1875"));
    w.cboOrificeSize->clearFocus();
    QCOMPARE(w.cboOrificeSize->currentText(), QStringLiteral("0.188"));
    QCOMPARE(Globals::SysVal->OrificeSizeStr, QStringLiteral("0.188"));
    QCOMPARE(Globals::SysVal->OrificeSize, 0.1875f);
    // A denominator of 0 on the way to a fraction fails the orifice-size rule, never shows "NaN".
    typeInto(w.cboOrificeSize, QStringLiteral("1/"));
    QCOMPARE(Globals::SysVal->OrificeSize, 0.0f);
    QVERIFY(w.Calculator.Warnings.Raised(5) != 0);
    QVERIFY(rec_.reportedModules.isEmpty());
}

void TestParameterEntry::keyFiltering_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("modified");
    QTest::newRow("number keeps digits and points") << "efLateralLength"
                                                    << "1a2 +,e.5"
                                                    << "12.5" << true;
    QTest::newRow("letters alone mark nothing") << "efLateralLength"
                                                << "abc"
                                                << "" << false;
    QTest::newRow("minus only in the lift") << "efManifoldLift"
                                            << "-3-"
                                            << "-3-" << true;
    QTest::newRow("minus refused elsewhere") << "efAddon"
                                             << "-4"
                                             << "4" << true;
    QTest::newRow("laterals take no point") << "efLateralsPerCell"
                                            << "2.9"
                                            << "29" << true;
    QTest::newRow("orifice size takes a slash") << "cboOrificeSize"
                                                << "1/8"
                                                << "1/8" << true;
    QTest::newRow("spacing refuses a slash") << "cboOrificeSpacing"
                                             << "1/2"
                                             << "12" << true;
    QTest::newRow("add-on name takes anything") << "efAddonLbl"
                                                << "Pipe & co."
                                                << "Pipe & co." << true;
}

void TestParameterEntry::keyFiltering() {
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(bool, modified);
    wMain& w = openWindow();
    auto* control = w.findChild<QWidget*>(field);
    QVERIFY(control);
    QWidget* target = focusTarget(control);
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->clear();
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->clearEditText();
    Globals::WeNeedToSaveFlag = false;
    QTest::keyClicks(target, keys);
    QCOMPARE(textOf(control), shown);
    QCOMPARE(Globals::WeNeedToSaveFlag, modified);
    // Editing keys mark the project modified even when nothing changes; Tab never types a tab.
    Globals::WeNeedToSaveFlag = false;
    QTest::keyClick(target, Qt::Key_End);
    QVERIFY(field == QLatin1String("efAddonLbl") || Globals::WeNeedToSaveFlag);
    QVERIFY(!textOf(control).contains(QLatin1Char('\t')));
}

void TestParameterEntry::pasteGoesThroughTheSameStore() {
    wMain& w = openWindow();
    QWidget* target = focusTarget(w.efLateralsPerCell);
    QGuiApplication::clipboard()->setText(QStringLiteral("2.9"));
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.efLateralsPerCell->text(), QStringLiteral("29")); // the count takes no point
    QCOMPARE(Globals::SysVal->LateralsPerCell, 29);
    QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
    // Undo (of the corrected paste in one step), copy and cut work too, and what they change is
    // stored as well.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.efLateralsPerCell->text(), QStringLiteral("24"));
    QCOMPARE(Globals::SysVal->LateralsPerCell, 24);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("24"));
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w.efLateralsPerCell->text(), QString());
    QCOMPARE(Globals::SysVal->LateralsPerCell, 0);
    QVERIFY(w.Calculator.Warnings.Raised(2) != 0); // a count of 0 is an error
    // Paste into an editable combo box reaches the orifice-size store.
    QGuiApplication::clipboard()->setText(QStringLiteral("5/32"));
    QWidget* combo = focusTarget(w.cboOrificeSize);
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Globals::SysVal->OrificeSize, 0.15625f);
    QCOMPARE(Globals::SysVal->OrificeSizeStr, QStringLiteral("5/32"));
}

void TestParameterEntry::everyPasteAndDropPassesTheKeyFilter_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown"); // after the field is left
    QTest::addColumn<float>("stored");
    QTest::newRow("Ctrl+V drops letters") << "efLateralLength"
                                          << "keys"
                                          << "12abc"
                                          << "12.0" << 12.0f;
    QTest::newRow("Edit > Paste drops letters") << "efLateralLength"
                                                << "menu"
                                                << "12abc"
                                                << "12.0" << 12.0f;
    QTest::newRow("context menu drops letters") << "efAddon"
                                                << "context"
                                                << "7x5"
                                                << "75.0" << 75.0f;
    QTest::newRow("drop drops letters") << "efTransLenPreV"
                                        << "drop"
                                        << "x150y"
                                        << "150.0" << 150.0f;
    QTest::newRow("exponent letter dropped") << "efAddon"
                                             << "keys"
                                             << "1e999"
                                             << "1999.0" << 1999.0f;
    QTest::newRow("minus refused in a length") << "efManifoldLength"
                                               << "menu"
                                               << "-8"
                                               << "8.0" << 8.0f;
    QTest::newRow("minus kept in the lift") << "efManifoldLift"
                                            << "keys"
                                            << "-2"
                                            << "-2.0" << -2.0f;
    QTest::newRow("combo box keeps a fraction") << "cboOrificeSize"
                                                << "keys"
                                                << "5/32\""
                                                << "5/32" << 0.15625f;
    QTest::newRow("combo box drop") << "cboOrificeSpacing"
                                    << "drop"
                                    << "2,5"
                                    << "25.0" << 25.0f;
    QTest::newRow("no number beyond the float range")
        << "efDesignFlowRate"
        << "keys" << QString(40, QLatin1Char('9')) << "keep" << 0.0f;
    QTest::newRow("nothing left to paste") << "efManifoldLength"
                                           << "menu"
                                           << "abc"
                                           << ".0" << 0.0f;
}

// Text that arrives other than by a typed key (paste by Ctrl+V, the Edit menu or the context
// menu, a drop) passes the field's key filter: refused characters are dropped, and a number that
// is not finite as stored is refused altogether.
void TestParameterEntry::everyPasteAndDropPassesTheKeyFilter() {
    QFETCH(QString, field);
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(float, stored);
    wMain& w = openWindow();
    if (field == QLatin1String("efDesignFlowRate")) w.rbPressurized(1)->setChecked(true);
    auto* control = w.findChild<QWidget*>(field);
    QVERIFY(control);
    auto* combo = qobject_cast<QComboBox*>(control);
    QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
    QVERIFY(line);
    const QString previous = line->text();
    const std::map<QString, float SystemType::*> values{
        {"efLateralLength", &SystemType::LateralLength},    {"efAddon", &SystemType::Addon},
        {"efTransLenPreV", &SystemType::TransLengthPreV},   {"efManifoldLength", &SystemType::ManifoldLength},
        {"efManifoldLift", &SystemType::ManifoldLift},      {"cboOrificeSize", &SystemType::OrificeSize},
        {"cboOrificeSpacing", &SystemType::OrificeSpacing}, {"efDesignFlowRate", &SystemType::DesignFlow}};
    float SystemType::*value = values.at(field);
    const float previousValue = (*Globals::SysVal).*value;

    focusTarget(control);
    line->selectAll();
    if (way == QLatin1String("drop")) {
        QMimeData data;
        data.setText(pasted);
        const QPointF at(2, line->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &enter);
        line->clear(); // a drop inserts at the point; an empty field takes it whole
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &drop);
        QVERIFY(drop.isAccepted());
    } else {
        QGuiApplication::clipboard()->setText(pasted);
        if (way == QLatin1String("keys")) {
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        } else if (way == QLatin1String("menu")) {
            w.EditPaste()->trigger();
        } else {
            std::unique_ptr<QMenu> menu(line->createStandardContextMenu());
            QAction* paste = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste")))
                    paste = action;
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
        }
    }
    if (shown == QLatin1String("keep")) {
        QCOMPARE(line->text(), previous);
        QCOMPARE((*Globals::SysVal).*value, previousValue);
    } else {
        QCOMPARE((*Globals::SysVal).*value, stored);
        QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
        w.efTransLenPostV->setEnabled(true);
        w.efAddonLbl->setFocus(); // leaving the field rewrites its text
        QCOMPARE(line->text(), shown);
    }
    QVERIFY(std::isfinite((*Globals::SysVal).*value));
    QVERIFY(rec_.reportedModules.isEmpty());
}

void TestParameterEntry::aNumberBeyondTheFloatRangeIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("lateral length") << "efLateralLength";
    QTest::newRow("add-on loss") << "efAddon";
    QTest::newRow("orifice spacing") << "cboOrificeSpacing";
    QTest::newRow("laterals count") << "efLateralsPerCell";
}

// Forty nines typed: from the thirty-ninth on each is refused like a key the field does not take
// (the number would be infinite as a 32-bit value, saved as "INF" and read back as 0); the field
// and the record keep thirty-eight. Set by code, such a text is not stored either.
void TestParameterEntry::aNumberBeyondTheFloatRangeIsRefused() {
    QFETCH(QString, field);
    wMain& w = openWindow();
    auto* control = w.findChild<QWidget*>(field);
    QVERIFY(control);
    const QString nines(38, QLatin1Char('9'));
    typeInto(control, nines + QStringLiteral("99"));
    QCOMPARE(textOf(control), nines);
    const SystemType& s = *Globals::SysVal;
    if (field == QLatin1String("efLateralsPerCell")) {
        QCOMPARE(s.LateralsPerCell, std::numeric_limits<qint64>::max()); // the count's own limit
    } else {
        const float stored = field == QLatin1String("efLateralLength") ? s.LateralLength
                             : field == QLatin1String("efAddon")       ? s.Addon
                                                                       : s.OrificeSpacing;
        QCOMPARE(stored, static_cast<float>(LeadingNumber(nines)));
    }
    QVERIFY(std::isfinite(s.LateralLength) && std::isfinite(s.Addon) && std::isfinite(s.OrificeSpacing));
    // From code: nothing stored, the value stays.
    auto* line = qobject_cast<QLineEdit*>(control);
    if (!line) line = qobject_cast<QComboBox*>(control)->lineEdit();
    typeInto(control, QStringLiteral("12"));
    line->setText(QStringLiteral("1e999"));
    QVERIFY(std::isfinite(s.LateralLength) && std::isfinite(s.Addon) && std::isfinite(s.OrificeSpacing));
    QVERIFY(s.LateralLength == 12.0f || s.Addon == 12.0f || s.OrificeSpacing == 12.0f ||
            s.LateralsPerCell == 12);
    QVERIFY(rec_.reportedModules.isEmpty());
}

void TestParameterEntry::focusChain_data() {
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<bool>("valve");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("chain");
    const auto backwards = [](QStringList chain) {
        std::reverse(chain.begin(), chain.end());
        return chain;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    const QStringList pressurized{"efTransLenPreV",    "efManifoldLift",  "efManifoldLength",
                                  "efLateralsPerCell", "efLateralLength", "cboOrificeSize",
                                  "cboOrificeSpacing", "cboResidualHead", "efAddonLbl",
                                  "efAddon",           "efTransLenPreV"};
    QTest::newRow("pressurized, no valve, Return") << true << false << Qt::Key_Return << none << pressurized;
    QStringList withValve = pressurized;
    withValve.insert(1, QStringLiteral("efTransLenPostV"));
    QTest::newRow("pressurized, valve, Tab") << true << true << Qt::Key_Tab << none << withValve;
    QTest::newRow("pressurized, keypad Enter") << true << false << Qt::Key_Enter << none << pressurized;
    const QStringList nonPressurized{"efTransLenPreV",   "efTransLenPostV", "efManifoldLift",
                                     "efDesignFlowRate", "efAddonLbl",      "efAddon",
                                     "efTransLenPreV"};
    QTest::newRow("non-pressurized") << false << true << Qt::Key_Return << none << nonPressurized;
    // Shift+Tab walks the same chain backwards, whether the platform sends it as Backtab or as
    // Tab with Shift held.
    QTest::newRow("pressurized, no valve, Backtab")
        << true << false << Qt::Key_Backtab << shift << backwards(pressurized);
    QTest::newRow("pressurized, valve, Backtab")
        << true << true << Qt::Key_Backtab << shift << backwards(withValve);
    QTest::newRow("pressurized, valve, Shift+Tab")
        << true << true << Qt::Key_Tab << shift << backwards(withValve);
    QTest::newRow("non-pressurized, valve, Backtab")
        << false << true << Qt::Key_Backtab << shift << backwards(nonPressurized);
    QStringList nonPressurizedNoValve = nonPressurized;
    nonPressurizedNoValve.removeAll(QStringLiteral("efTransLenPostV"));
    QTest::newRow("non-pressurized, no valve, Backtab")
        << false << false << Qt::Key_Backtab << shift << backwards(nonPressurizedNoValve);
}

void TestParameterEntry::focusChain() {
    QFETCH(bool, pressurized);
    QFETCH(bool, valve);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, chain);
    wMain& w = openWindow();
    if (!pressurized) w.rbPressurized(1)->setChecked(true);
    w.pmValveModel->setCurrentIndex(valve ? 2 : 0);
    QCOMPARE(w.efTransLenPostV->isEnabled(), valve);
    QWidget* first = w.findChild<QWidget*>(chain.first());
    focusTarget(first);
    for (int i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // An editable combo box gives its edit line the focus.
        QWidget* control = qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
        QCOMPARE(control->objectName(), chain.at(i));
    }
}

void TestParameterEntry::badgesNumberColourPlaceAndTooltip() {
    wMain& w = openWindow();
    const QString startMessages = w.efMsgBox->toPlainText();
    const bool startBadge = w.cvAlert(1)->isVisible();
    // An orifice of 0.3" (caution, row 4), a spacing of 0 (error, row 7), a lateral of 600 feet
    // (error, row 22): badges 1, 2 and 3 in row order.
    typeInto(w.cboOrificeSize, QStringLiteral("0.3"));
    typeInto(w.cboOrificeSpacing, QStringLiteral("0"));
    typeInto(w.efLateralLength, QStringLiteral("600"));
    const QRect size = windowRect(w, w.cboOrificeSize), spacing = windowRect(w, w.cboOrificeSpacing),
                length = windowRect(w, w.efLateralLength);
    struct Expect {
        qint64 row, level;
        QPoint place;
        QColor colour;
    };
    const Expect expected[] = {
        {4, kCaution, QPoint(spacing.left() + spacing.width() + 7, size.top() + 4), QColor(0xFF, 0xE8, 0x00)},
        {7, kError, QPoint(spacing.left() + spacing.width() + 7, spacing.top() + 4), QColor(0xFF, 0, 0)},
        {22, kError, QPoint(length.left() + length.width() + 7, length.top() + 2), QColor(0xFF, 0, 0)},
    };
    QString messages;
    for (qint64 n = 1; n <= 3; ++n) {
        const Expect& e = expected[n - 1];
        AlertCanvas* badge = w.cvAlert(n);
        QVERIFY(badge->isVisible());
        QCOMPARE(windowRect(w, badge).topLeft(), e.place);
        QCOMPARE(badge->toolTip(), WarningTable::Text(e.row, 0));
        QCOMPARE(w.AlertColor[static_cast<size_t>(n)], e.level);
        const QImage picture = badge->grab().toImage();
        QCOMPARE(picture.pixelColor(2, 7).rgb(), e.colour.rgb()); // left of the number
        messages +=
            QString::number(n) + QStringLiteral(". ") + WarningTable::Text(e.row, 0) + QStringLiteral("\n\n");
    }
    for (qint64 n = 4; n <= 16; ++n)
        QVERIFY(!w.cvAlert(n)->isVisible());
    QCOMPARE(w.efMsgBox->toPlainText(), messages);
    // The same numbering as the core's.
    const auto raised = w.Calculator.Warnings.RaisedRows();
    QCOMPARE(raised.size(), size_t(3));
    QCOMPARE(raised[2].Row, 22);
    // An input error stops the calculation: the results stay those of the last calculation.
    QVERIFY(!w.ChartingOK);
    // Putting things right takes badges and messages back to those of the start.
    typeInto(w.cboOrificeSpacing, QStringLiteral("4"));
    typeInto(w.efLateralLength, QStringLiteral("56"));
    typeInto(w.cboOrificeSize, QStringLiteral("1/8"));
    QCOMPARE(w.efMsgBox->toPlainText(), startMessages);
    QCOMPARE(w.cvAlert(1)->isVisible(), startBadge);
    QVERIFY(!w.cvAlert(2)->isVisible());
    QVERIFY(w.ChartingOK);
}

void TestParameterEntry::everyBadgeIsClearedAndNoneIsAddressedPastTheSet() {
    wMain& w = openWindow();
    // Badge 16 shown by anyone is parked by the next check, like the others.
    w.cvAlert(16)->move(10, 10);
    w.cvAlert(16)->show();
    w.Check_Parameters();
    QVERIFY(!w.cvAlert(16)->isVisible());
    QCOMPARE(windowRect(w, w.cvAlert(16)), QRect(692, 446, 20, 24));
    // Every row raised at once: 25 messages, badges 1 to 16, no failure.
    for (qint64 row = 0; row < 25; ++row)
        w.Calculator.Warnings.Raise(row);
    w.Warning_Show();
    QVERIFY(rec_.reportedModules.isEmpty());
    for (qint64 n = 1; n <= 16; ++n)
        QVERIFY(w.cvAlert(n)->isVisible());
    QCOMPARE(w.cvAlert(12)->width(), 24); // two digits: a pill
    QVERIFY(w.efMsgBox->toPlainText().startsWith(QStringLiteral("1. ")));
    QVERIFY(w.efMsgBox->toPlainText().contains(QStringLiteral("\n\n25. ")));
}

void TestParameterEntry::messageBoxEmptiedWhenACheckFails() {
    wMain& w = openWindow();
    typeInto(w.cboOrificeSpacing, QStringLiteral("0"));
    QVERIFY(!w.efMsgBox->toPlainText().isEmpty());
    // A check that fails after clearing (no project record) leaves no stale message behind.
    const auto saved = Globals::SysVal;
    Globals::SysVal.reset();
    w.Check_Parameters();
    Globals::SysVal = saved;
    QCOMPARE(rec_.reportedModules, QStringList{"Check_Parameters"});
    QCOMPARE(w.efMsgBox->toPlainText(), QString());
    QVERIFY(!w.cvAlert(1)->isVisible());
}

void TestParameterEntry::resultsOfAnEarlierDesignAreGreyed_data() {
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("right");
    QTest::newRow("no orifice spacing") << true << "cboOrificeSpacing"
                                        << "0"
                                        << "3";
    QTest::newRow("no laterals") << true << "efLateralsPerCell"
                                 << "0"
                                 << "12";
    QTest::newRow("lateral too long") << true << "efLateralLength"
                                      << "600"
                                      << "40";
    QTest::newRow("no design flow") << false << "efDesignFlowRate"
                                    << "0"
                                    << "35";
}

// While an input error stops the calculation, the figures of the last design stay on show but
// greyed; the next calculation shows its own in the normal colours.
void TestParameterEntry::resultsOfAnEarlierDesignAreGreyed() {
    QFETCH(bool, pressurized);
    QFETCH(QString, field);
    QFETCH(QString, wrong);
    QFETCH(QString, right);
    wMain& w = openWindow();
    if (!pressurized) {
        w.rbPressurized(1)->setChecked(true);
        typeInto(w.efDesignFlowRate, QStringLiteral("20"));
    }
    auto* control = w.findChild<QWidget*>(field);
    QVERIFY(control);
    // One edit replaces the whole text, so no half-typed value is calculated on the way.
    QLineEdit* edit = qobject_cast<QComboBox*>(control) ? static_cast<QComboBox*>(control)->lineEdit()
                                                        : qobject_cast<QLineEdit*>(control);
    QVERIFY(edit);
    const QList<QWidget*> results{w.efTDH,          w.efTotalFlowRate, w.efActualFlowRate,  w.efDischHL,
                                  w.efTransHLPreV,  w.efVolTransPreV,  w.efOrificeFlowRate, w.efLateralHL,
                                  w.efTransHLPostV, w.stGPMChart,      w.stTDHChart};
    // The text colour a field draws with now, and the one it would draw with disabled.
    const auto greyed = [](const QWidget* result) {
        const QPalette::ColorRole role =
            qobject_cast<const QLabel*>(result) ? QPalette::WindowText : QPalette::Text;
        return result->palette().color(QPalette::Active, role) ==
               result->palette().color(QPalette::Disabled, role);
    };
    for (QWidget* result : results)
        QVERIFY2(!greyed(result), qPrintable(result->objectName()));

    const QString tdh = w.efTDH->text(), flow = w.efTotalFlowRate->text();
    edit->selectAll();
    edit->insert(wrong);
    QVERIFY(!w.Calculator.CalculatingOK);
    for (QWidget* result : results)
        QVERIFY2(greyed(result), qPrintable(result->objectName()));
    QCOMPARE(w.efTDH->text(), tdh); // the texts stay
    QCOMPARE(w.stGPMChart->text(), flow);
    QVERIFY(w.efTDH->isEnabled());

    edit->selectAll();
    edit->insert(right);
    QVERIFY(w.Calculator.CalculatingOK);
    for (QWidget* result : results)
        QVERIFY2(!greyed(result), qPrintable(result->objectName()));
    QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
    QVERIFY(w.efTDH->text() != tdh);
    QVERIFY(rec_.reportedModules.isEmpty());
}

// The results are greyed and coloured again only when their state changes: each call answers how
// many of the 27 result fields it recoloured, and the fields show the state asked for last.
void TestParameterEntry::resultColoursAreSetOnlyOnChange_data() {
    QTest::addColumn<QString>("states"); // one call each: "c" current, "g" greyed
    QTest::addColumn<QList<int>>("recoloured");
    QTest::newRow("current again") << "cc" << QList<int>{0, 0};
    QTest::newRow("greyed, then again") << "gg" << QList<int>{27, 0};
    QTest::newRow("greyed and back") << "gcc" << QList<int>{27, 27, 0};
    QTest::newRow("back and forth") << "gcgcg" << QList<int>{27, 27, 27, 27, 27};
    QTest::newRow("greyed thrice, then current") << "gggc" << QList<int>{27, 0, 0, 27};
}

void TestParameterEntry::resultColoursAreSetOnlyOnChange() {
    QFETCH(QString, states);
    QFETCH(QList<int>, recoloured);
    wMain& w = openWindow();
    QVERIFY(w.Calculator.CalculatingOK); // the start-up design's results are current
    QList<int> answers;
    for (const QChar state : states)
        answers << MarkResultsCurrent(w, state == u'c');
    QCOMPARE(answers, recoloured);
    const bool greyed = states.endsWith(u'g');
    for (QWidget* result : {static_cast<QWidget*>(w.efTDH), static_cast<QWidget*>(w.efOrificeFlowRate),
                            static_cast<QWidget*>(w.stGPMChart)}) {
        const QPalette::ColorRole role =
            qobject_cast<const QLabel*>(result) ? QPalette::WindowText : QPalette::Text;
        QCOMPARE(result->palette().color(QPalette::Active, role) ==
                     result->palette().color(QPalette::Disabled, role),
                 greyed);
    }
}

void TestParameterEntry::keysRecolourResultsAndRewriteMessagesOnlyOnChange_data() {
    QTest::addColumn<QString>("start"); // the lateral length typed first
    QTest::addColumn<QString>("keys");  // then these keys: "<" Backspace, "{" Shift+Left
    QTest::addColumn<QString>("ends");  // the field's text afterwards
    QTest::addColumn<int>("recolours"); // palette changes of each result field
    QTest::addColumn<int>("rewrites");  // changes of the message box's text
    // 56 ft calculates (and cautions about the transport pipe's loss), and so does 57 ft; 560 ft
    // is too long (an error, and the error's message alone).
    QTest::newRow("calculating, the same message")
        << QStringLiteral("56") << QStringLiteral("{7{6") << QStringLiteral("56") << 0 << 0;
    QTest::newRow("into the error and back")
        << QStringLiteral("56") << QStringLiteral("0<") << QStringLiteral("56") << 2 << 2;
    QTest::newRow("into the error") << QStringLiteral("56") << QStringLiteral("0") << QStringLiteral("560")
                                    << 1 << 1;
    QTest::newRow("staying in the error")
        << QStringLiteral("560") << QStringLiteral("1<2<") << QStringLiteral("560") << 0 << 0;
    QTest::newRow("out of the error")
        << QStringLiteral("560") << QStringLiteral("<") << QStringLiteral("56") << 1 << 1;
}

// Every key recalculates, but the result fields' colours and the message box's text are set only
// when they change: setting them again costs most of a key and repaints what did not change.
void TestParameterEntry::keysRecolourResultsAndRewriteMessagesOnlyOnChange() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, ends);
    QFETCH(int, recolours);
    QFETCH(int, rewrites);
    wMain& w = openWindow();
    typeInto(w.efLateralLength, start);
    const QList<QWidget*> results{w.efOrificeFlowRate, w.efActualFlowRate, w.efPercentDiff,   w.efDischHL,
                                  w.efLateralHL,       w.efVolLat,         w.efTotalFlowRate, w.efTDH,
                                  w.stGPMChart,        w.stTDHChart};
    struct PaletteChanges : QObject {
        QHash<QObject*, int> count;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::PaletteChange) ++count[watched];
            return false;
        }
    } changes;
    for (QWidget* result : results)
        result->installEventFilter(&changes);
    QSignalSpy messages(w.efMsgBox, &QTextEdit::textChanged); // every set, an equal text too
    const QString tdh = w.efTDH->text();

    QWidget* target = focusTarget(w.efLateralLength);
    for (const QChar key : keys)
        if (key == u'<')
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (key == u'{')
            QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier); // a typed key replaces it
        else
            QTest::keyClicks(target, QString(key));

    for (QWidget* result : results)
        QVERIFY2(changes.count.value(result) == recolours, qPrintable(QStringLiteral("%1: %2 palette changes")
                                                                          .arg(result->objectName())
                                                                          .arg(changes.count.value(result))));
    QCOMPARE(int(messages.count()), rewrites);
    // The keys did reach the design: the error shows its message, a calculation its results.
    const bool inError = Globals::SysVal->LateralLength > 500;
    QCOMPARE(w.Calculator.CalculatingOK, !inError);
    QCOMPARE(w.efMsgBox->toPlainText().startsWith(QStringLiteral("1. Error:")), inError);
    QVERIFY(!w.efMsgBox->toPlainText().isEmpty());
    QCOMPARE(w.efLateralLength->text(), ends);
    if (!inError) QCOMPARE(w.efTDH->text(), tdh);
    QVERIFY(rec_.reportedModules.isEmpty());
}

void TestParameterEntry::unknownPipeIsNamedInTheMessageBox_data() {
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("classField"); // the record's class and size of the run made unknown
    QTest::addColumn<QString>("pipeClass");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("menu"); // the menu the designer changes to put it right
    QTest::addColumn<QString>("message");
    QTest::newRow("lateral size") << true << "Lateral"
                                  << "40"
                                  << "1.3"
                                  << "pmLateralSize"
                                  << "Unknown inside diameter for the lateral: class 40, size 1.3";
    QTest::newRow("manifold class") << true << "Manifold"
                                    << "90"
                                    << "2.00"
                                    << "pmManifoldPC"
                                    << "Unknown inside diameter for the manifold: class 90, size 2.00";
    QTest::newRow("transport line, no pressure")
        << false << "TransPreV"
        << "40"
        << "7.77"
        << "pmTransSizePreV"
        << "Unknown inside diameter for the transport line before the valve: class 40, size 7.77";
    QTest::newRow("lateral unused without pressure") << false << "Lateral"
                                                     << "40"
                                                     << "1.3"
                                                     << ""
                                                     << "";
}

// A design whose pipe class or size the catalogue lacks (from a file) leaves the TDH empty; the
// message box names the run with its class and size until the designer changes it.
void TestParameterEntry::unknownPipeIsNamedInTheMessageBox() {
    QFETCH(bool, pressurized);
    QFETCH(QString, classField);
    QFETCH(QString, pipeClass);
    QFETCH(QString, size);
    QFETCH(QString, menu);
    QFETCH(QString, message);
    wMain& w = openWindow();
    if (!pressurized) {
        w.rbPressurized(1)->setChecked(true);
        typeInto(w.efDesignFlowRate, QStringLiteral("20"));
    }
    SystemType& s = *Globals::SysVal;
    if (classField == QLatin1String("Lateral")) {
        s.LateralPC = pipeClass;
        s.LateralSize = size;
    } else if (classField == QLatin1String("Manifold")) {
        s.ManifoldPC = pipeClass;
        s.ManifoldSize = size;
    } else {
        s.TransPCPreV = pipeClass;
        s.TransSizePreV = size;
    }
    w.Params_Load(); // as a project file is opened
    const QString messages = w.efMsgBox->toPlainText();
    if (message.isEmpty()) {
        QVERIFY(!messages.contains(QLatin1String("Unknown")));
        QVERIFY(!w.efTDH->text().isEmpty());
        return;
    }
    QVERIFY2(messages.contains(message + QStringLiteral("\n\n")), qPrintable(messages));
    QCOMPARE(messages.count(QLatin1String("Unknown inside diameter")), 1);
    QCOMPARE(w.efTDH->text(), QString());
    QVERIFY(!w.ChartingOK);
    // Another row of the named menu puts it right, and the message goes.
    auto* named = w.findChild<QComboBox*>(menu);
    QVERIFY(named && named->count() > 2);
    named->setCurrentIndex(named->currentIndex() == 1 ? 2 : 1);
    QVERIFY(!w.efMsgBox->toPlainText().contains(QLatin1String("Unknown")));
    QVERIFY(!w.efTDH->text().isEmpty());
    QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
    QVERIFY(rec_.reportedModules.isEmpty());
}

void TestParameterEntry::choiceMenus() {
    wMain& w = openWindow();
    SystemType& s = *Globals::SysVal;
    // The same row again (also differing in case) changes nothing.
    Globals::WeNeedToSaveFlag = false;
    s.DischSize = QStringLiteral("2.00");
    w.pmDischSize->setCurrentIndex(0);
    QCOMPARE(s.DischSize, QStringLiteral("1.00"));
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
    // "Other" raises the note (row 23): a green badge.
    w.pmDischSize->setCurrentIndex(5);
    QCOMPARE(w.Calculator.Warnings.Raised(23), kNote);
    const auto raised = w.Calculator.Warnings.RaisedRows();
    QVERIFY(!raised.empty());
    QCOMPARE(raised.back().Row, 23);
    QCOMPARE(w.AlertColor[static_cast<size_t>(raised.back().Number)], kNote);
    // A class that has the current size keeps it; one without it falls back to its first size.
    const int sizeBefore = w.pmLateralSize->currentIndex();
    QVERIFY(sizeBefore >= 0);
    QStringList classes;
    for (int i = 0; i < w.pmLateralPC->count(); ++i)
        classes << w.pmLateralPC->itemText(i);
    bool sawFallback = false, sawKeep = false;
    for (int i = 0; i < classes.size(); ++i) {
        const QString keptSize = s.LateralSize;
        w.pmLateralPC->setCurrentIndex(i);
        QCOMPARE(s.LateralPC, w.pmLateralPC->currentText());
        QCOMPARE(s.LateralSize, w.pmLateralSize->currentText());
        if (w.pmLateralSize->currentText() == keptSize)
            sawKeep = true;
        else {
            QCOMPARE(w.pmLateralSize->currentIndex(), 0);
            sawFallback = true;
        }
    }
    QVERIFY(sawKeep);
    Q_UNUSED(sawFallback);
    // Under the load flag a choice stores nothing and refills nothing.
    w.LoadFlag = true;
    const QString cls = s.LateralPC;
    w.pmLateralPC->setCurrentIndex((w.pmLateralPC->currentIndex() + 1) % w.pmLateralPC->count());
    QCOMPARE(s.LateralPC, cls);
    w.LoadFlag = false;
}

void TestParameterEntry::valveNoneDisablesTheLineAfterIt() {
    wMain& w = openWindow();
    SystemType& s = *Globals::SysVal;
    w.pmValveModel->setCurrentIndex(2); // "7203": three zones, 24 laterals split evenly
    QCOMPARE(s.ValveModel, QStringLiteral("7203"));
    QVERIFY(w.efTransLenPostV->isEnabled() && w.efVelocityPostV->isEnabled());
    QVERIFY(w.Calculator.Warnings.Raised(24) != 0); // no length after a valve of several zones
    typeInto(w.efTransLenPostV, QStringLiteral("40"));
    QCOMPARE(s.TransLengthPostV, 40.0f);
    QCOMPARE(w.Calculator.Warnings.Raised(24), 0);
    w.pmValveModel->setCurrentIndex(0); // "None"
    QCOMPARE(s.ValveModel, QStringLiteral("None"));
    QVERIFY(!w.efTransLenPostV->isEnabled() && !w.pmTransPCPostV->isEnabled() &&
            !w.stVolTransPostV->isEnabled());
    QCOMPARE(w.efTransLenPostV->text(), QStringLiteral("0"));
    QCOMPARE(s.TransLengthPostV, 0.0f);
    QCOMPARE(w.efVelocityPostV->text(), QStringLiteral(".0"));
}

void TestParameterEntry::metricCaptionsListsAndTags() {
    wMain& w = openWindow();
    QCOMPARE(w.stTransLenPreV->text(), QStringLiteral("Transport Length Before Valve (feet)"));
    QCOMPARE(w.stTDH1->text(), QStringLiteral("Total Dynamic Head (feet)"));
    QVERIFY(w.cboOrificeSize->toolTip().contains(QStringLiteral("1/8\"")));
    // The preferences name metric units: a project without changes follows them.
    Globals::PrefValues[0]->MetricFlag = QStringLiteral("1");
    w.Prefs_Load(false);
    QCOMPARE(Globals::MetricFlag, 1);
    const std::pair<QLabel*, const char*> captions[] = {
        {w.stTransLenPreV, "Transport Length Before Valve (m)"},
        {w.stVelocityPreV, "Transport Pipe Velocity before Valve (m/s)"},
        {w.stVolLat, "Volume of Laterals per zone (L)"},
        {w.stAddOn, "(m)"},
        {w.stAddonHL, "'Add-on' Friction Losses (m)"},
        {w.stTotalFlowRate1, "Design Flow Rate (L/s)"},
        {w.stTDH1, "Total Dynamic Head (m)"},
    };
    for (const auto& [label, text] : captions)
        QCOMPARE(label->text(), QString::fromUtf8(text));
    QCOMPARE(w.pmDischSize->count(), 6);
    QCOMPARE(w.pmDischSize->itemText(1), QStringLiteral("25FC"));
    QCOMPARE(w.cboOrificeSize->itemText(2), QStringLiteral("3.20"));
    QCOMPARE(w.pmFlowmeter->itemText(5), QStringLiteral("50"));
    QCOMPARE(w.cboResidualHead->count(), 5);
    // The fields show the metric defaults, unconverted; the orifice-size text is a decimal.
    QCOMPARE(Globals::SysVal->TransLengthPreV, 100.0f);
    QCOMPARE(w.cboOrificeSize->currentText(), QStringLiteral("3.2"));
    QCOMPARE(w.pmTransSizePreV->currentText(), QStringLiteral("50"));
    // The help tags and the warning texts follow the unit system at once, without a mode switch.
    QVERIFY(w.cboOrificeSize->toolTip().contains(QStringLiteral("3mm to 6mm")));
    QVERIFY(w.stOrificeSpacing->toolTip().contains(QStringLiteral("0.60m")));
    QCOMPARE(
        w.Calculator.Warnings.WarningText.at(6),
        QStringLiteral(
            "Caution: The value for the orifice spacing should not be less than 0.3m, or greater than 2.4m."));
    // And again after a mode switch.
    w.rbPressurized(1)->setChecked(true);
    w.rbPressurized(0)->setChecked(true);
    QVERIFY(w.cboOrificeSize->toolTip().contains(QStringLiteral("3mm to 6mm")));
    QCOMPARE(w.stResidualhead2->toolTip(), w.cboResidualHead->toolTip());
    // The add-on caption's tag: its whole caption, then the result's own tag.
    QCOMPARE(w.stAddonHL->toolTip(), w.stAddonHL->text() + "\n\n" + w.efAddonHL->toolTip());
    // A metric design shows metric results (the add-on name keeps the unit of the system).
    typeInto(w.efAddonLbl, QStringLiteral("Filter"));
    QCOMPARE(w.stAddonHL->text(), QStringLiteral("Filter (m)"));
    QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
    QCOMPARE(w.efOrificeFlowRate->text(), coreResults(w).orificeFlow);
    // Refills keep the row by position and never accumulate rows.
    w.cboOrificeSpacing->setCurrentIndex(3);
    Globals::MetricFlag = 0;
    w.Setup_USMetric();
    QCOMPARE(w.cboOrificeSpacing->currentText(), QStringLiteral("4"));
    QCOMPARE(w.pmFlowmeter->count(), 6);
}

void TestParameterEntry::addonCaptionKeepsItsUnit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("shortened");
    const std::pair<QString, bool> names[] = {
        {QStringLiteral("Filter and tank"), false},
        {QStringLiteral("Effluent filter and risers at a pump tank"), false}, // the widest that fits
        {QStringLiteral("Effluent filters and screen vault at the pump tank outlet"), true},
    };
    for (const auto& [name, shortened] : names)
        for (const bool metric : {false, true})
            QTest::addRow("%d characters, %s", int(name.size()), metric ? "metric" : "US")
                << name << metric << shortened;
}

// The result caption is one line of fixed width: a long add-on name is shortened, never its unit,
// and the tooltip gives the whole caption, also after a mode switch sets the tags again.
void TestParameterEntry::addonCaptionKeepsItsUnit() {
    QFETCH(QString, name);
    QFETCH(bool, metric);
    QFETCH(bool, shortened);
    wMain& w = openWindow();
    if (metric) {
        Globals::PrefValues[0]->MetricFlag = QStringLiteral("1");
        w.Prefs_Load(false);
        QCOMPARE(Globals::MetricFlag, 1);
    }
    const QString unit = metric ? QStringLiteral(" (m)") : QStringLiteral(" (feet)");
    const QString whole = name + unit;
    typeInto(w.efAddonLbl, name);
    QCOMPARE(Globals::SysVal->AddonLbl, name);
    QLabel& caption = *w.stAddonHL;
    const auto check = [&] {
        const QString shown = caption.text();
        // One line, as high and as wide as the label draws it: the unit whole at its end.
        QVERIFY(!caption.wordWrap());
        QVERIFY(caption.fontMetrics().height() <= caption.contentsRect().height());
        QVERIFY2(caption.fontMetrics().horizontalAdvance(shown) <= caption.contentsRect().width(),
                 qPrintable(shown));
        QVERIFY2(shown.endsWith(unit), qPrintable(shown));
        if (shortened) {
            const QString kept = shown.chopped(unit.size());
            QVERIFY2(kept.endsWith(QChar(0x2026)) && name.startsWith(kept.chopped(1)), qPrintable(shown));
            QVERIFY(kept.size() > 10); // as much of the name as the line holds
        } else {
            QCOMPARE(shown, whole);
        }
        QCOMPARE(caption.toolTip(), whole + "\n\n" + w.efAddonHL->toolTip());
    };
    check();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(caption.size(), QSize(220, 17)); // the design's label, unchanged
    // A mode switch and back sets the help tags again and shows the project's caption again.
    QTest::mouseClick(w.rbPressurized(1), Qt::LeftButton, {}, QPoint(5, 10));
    check();
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(w.rbPressurized(0), Qt::LeftButton, {}, QPoint(5, 10));
    check();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rec_.reports, 0);
}

void TestParameterEntry::layoutOfBothModes() {
    wMain& w = openWindow();
    const auto top = [&](QWidget* c) { return windowRect(w, c).top(); };
    const auto left = [&](QWidget* c) { return windowRect(w, c).left(); };
    QWidget* const values[] = {
        w.pmDischSize,     w.efTransLenPreV, w.pmTransPCPreV,     w.pmTransSizePreV, w.pmValveModel,
        w.efTransLenPostV, w.pmTransPCPostV, w.pmTransSizePostV,  w.efManifoldLift,  w.efManifoldLength,
        w.pmManifoldPC,    w.pmManifoldSize, w.efLateralsPerCell, w.efLateralLength, w.pmLateralPC,
        w.pmLateralSize,   w.cboOrificeSize, w.cboOrificeSpacing, w.cboResidualHead, w.pmFlowmeter,
        w.efAddon};
    const int tops[] = {70,  96,  123, 150, 186, 222, 249, 276, 315, 343, 370,
                        397, 437, 464, 491, 518, 544, 571, 598, 634, 661};
    for (size_t i = 0; i < std::size(values); ++i) {
        QCOMPARE(top(values[i]), tops[i]);
        QCOMPARE(left(values[i]), 262);
        QVERIFY(values[i]->isVisibleTo(w.gbParameters));
    }
    QCOMPARE(windowRect(w, w.gbParameters), QRect(32, 44, 328, 645));
    QCOMPARE(windowRect(w, w.gbMsgBox), QRect(376, 530, 617, 159));
    QCOMPARE(windowRect(w, w.efMsgBox), QRect(384, 537, 601, 147));
    QCOMPARE(windowRect(w, w.gbSizePump), QRect(714, 338, 279, 81));
    QCOMPARE(windowRect(w, w.stManifoldLength).topLeft(), QPoint(53, 345));
    QVERIFY(!w.efDesignFlowRate->isVisibleTo(w.gbParameters));

    w.rbPressurized(1)->setChecked(true);
    QCOMPARE(windowRect(w, w.gbParameters), QRect(32, 44, 328, 390));
    QCOMPARE(top(w.efDesignFlowRate), 342);
    QCOMPARE(top(w.stDesignFlowRate), 344);
    QCOMPARE(top(w.pmFlowmeter), 379);
    QCOMPARE(top(w.efAddon), 406);
    QCOMPARE(windowRect(w, w.efAddonLbl).topLeft(), QPoint(76, 406));
    QCOMPARE(windowRect(w, w.stAddOn).topLeft(), QPoint(203, 408));
    QVERIFY(!w.efLateralLength->isVisibleTo(w.gbParameters) &&
            !w.sepParameters4->isVisibleTo(w.gbParameters));
    QVERIFY(!w.gbStaticHead->isVisibleTo(w.tabMain));
    QCOMPARE(windowRect(w, w.gbCalculation), QRect(376, 44, 322, 81));
    QCOMPARE(windowRect(w, w.gbPipeVolumes), QRect(376, 330, 323, 104));
    QCOMPARE(windowRect(w, w.gbSizePump), QRect(714, 44, 279, 81));
    QCOMPARE(windowRect(w, w.efTotalFlowRate).topLeft(), QPoint(928, 70));
    QCOMPARE(windowRect(w, w.gbMsgBox), QRect(32, 456, 667, 233));
    QCOMPARE(windowRect(w, w.efMsgBox), QRect(40, 463, 651, 221));
    QCOMPARE(windowRect(w, w.efVolTransPreV).topLeft(), QPoint(633, 356));
    // The badge of a result-field warning follows the field's new place.
    const auto& row12 = w.Calculator.Warnings.WarningList.at(12);
    QCOMPARE(row12[kColTop], top(w.efDischHL) + 2);
    QCOMPARE(row12[kColLeft], left(w.efDischHL) + 56);

    // Back: exactly the first pressurized geometry, every row shown again.
    w.rbPressurized(0)->setChecked(true);
    for (size_t i = 0; i < std::size(values); ++i) {
        QCOMPARE(top(values[i]), tops[i]);
        QVERIFY(values[i]->isVisibleTo(w.gbParameters));
    }
    QCOMPARE(windowRect(w, w.gbMsgBox), QRect(376, 530, 617, 159));
    QVERIFY(w.gbStaticHead->isVisibleTo(w.tabMain));
}

void TestParameterEntry::modeSwitch_data() {
    QTest::addColumn<bool>("toNonPressurized");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("to non-pressurized, saved") << true << false;
    QTest::newRow("to non-pressurized, unsaved") << true << true;
    QTest::newRow("back to pressurized, saved") << false << false;
    QTest::newRow("back to pressurized, unsaved") << false << true;
}

void TestParameterEntry::modeSwitch() {
    QFETCH(bool, toNonPressurized);
    QFETCH(bool, unsaved);
    wMain& w = openWindow();
    SystemType& s = *Globals::SysVal;
    if (!toNonPressurized) {
        w.rbPressurized(1)->setChecked(true);
        Globals::WeNeedToSaveFlag = false;
    }
    w.efProjectName1->setText(QStringLiteral("Lake House"));
    w.rbProjectType(2)->setChecked(true);
    Globals::WeNeedToSaveFlag = unsaved;
    if (unsaved) {
        w.efTransLenPreV->setText(QStringLiteral("123"));
        s.DesignFlow = 7;
        s.ManifoldLength = 33;
    }
    Globals::WeNeedToSaveFlag = unsaved;
    QTest::mouseClick(w.rbPressurized(toNonPressurized ? 1 : 0), Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(w.PressurizedFlag, !toNonPressurized);
    QVERIFY(Globals::WeNeedToSaveFlag); // the mode is saved with the project
    if (unsaved) {
        QCOMPARE(s.TransLengthPreV, 123.0f);
        QCOMPARE(w.efTransLenPreV->text(), QStringLiteral("123"));
        QCOMPARE(s.DesignFlow, 7.0f);
        QCOMPARE(s.ManifoldLength, 33.0f);
    } else {
        // The defaults of the mode now in force.
        QCOMPARE(s.TransLengthPreV, 295.0f);
        QCOMPARE(s.DesignFlow, 10.0f);
        QCOMPARE(s.ManifoldLength, 20.0f);
    }
    if (toNonPressurized) {
        QCOMPARE(w.efManifoldLift->text(), PlainNumberText(s.DischargeLift));
        // The lift field of this mode feeds the discharge lift; the manifold lift keeps its value.
        const float manifoldLift = s.ManifoldLift;
        typeInto(w.efManifoldLift, QStringLiteral("-3"));
        QCOMPARE(s.DischargeLift, -3.0f);
        QCOMPARE(s.ManifoldLift, manifoldLift);
        w.efManifoldLift->clearFocus();
        QCOMPARE(w.efManifoldLift->text(), QStringLiteral("-3.0"));
        QVERIFY(Globals::WeNeedToSaveFlag);
        Globals::WeNeedToSaveFlag = unsaved;
    } else {
        QCOMPARE(w.efManifoldLift->text(), PlainNumberText(s.ManifoldLift));
    }
    // Names and type survive a switch; the results are those of the mode.
    QCOMPARE(s.ProjectName, QStringLiteral("Lake House"));
    QCOMPARE(s.ProjectType, 2);
    QVERIFY(w.rbProjectType(2)->isChecked());
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi  -  Lake House"));
    QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
    QVERIFY(!w.LoadFlag);
    // Clicking the chosen member again changes nothing.
    const QString tdh = w.efTDH->text();
    QTest::mouseClick(w.rbPressurized(toNonPressurized ? 1 : 0), Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(w.efTDH->text(), tdh);
    QVERIFY(rec_.reportedModules.isEmpty());
}

void TestParameterEntry::paramsLoad_data() {
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<int>("metric");
    QTest::newRow("pressurized US") << true << 0;
    QTest::newRow("pressurized metric") << true << 1;
    QTest::newRow("non-pressurized US") << false << 0;
    QTest::newRow("non-pressurized metric") << false << 1;
}

void TestParameterEntry::paramsLoad() {
    QFETCH(bool, pressurized);
    QFETCH(int, metric);
    wMain& w = openWindow();
    Globals::PrefValues[0]->MetricFlag = QString::number(metric);
    Globals::PrefValues[0]->PressurizedFlag = pressurized ? QStringLiteral("0") : QStringLiteral("1");
    w.Prefs_Load(false);
    SystemType& s = *Globals::SysVal;
    const bool us = metric == 0;
    s.TransLengthPreV = 12.5f;
    s.ValveModel = QStringLiteral("7204");
    s.TransLengthPostV = 30;
    s.TransSizePostV = us ? QStringLiteral("1.50") : QStringLiteral("40");
    s.ManifoldLift = 5;
    s.DischargeLift = 8;
    s.DesignFlow = 25;
    s.LateralsPerCell = 8;
    s.OrificeSize = us ? 0.2f : 4.0f;
    s.OrificeSizeStr = us ? QStringLiteral("1/5") : QStringLiteral("4");
    s.OrificeSpacing = us ? 3 : 0.9f;
    s.ResidualHead = us ? 2 : 0.6f;
    s.Flowmeter = QStringLiteral("no such meter");
    s.AddonLbl = QStringLiteral("Filter <1>");
    s.ProjectName = QStringLiteral("A");
    s.ProjectName2 = QStringLiteral("B");
    s.ProjectType = 1;
    const SystemType before = s;
    Globals::WeNeedToSaveFlag = false;
    w.Params_Load();
    QVERIFY(!w.LoadFlag);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(w.efTransLenPreV->text(), QStringLiteral("12.5"));
    QCOMPARE(w.pmValveModel->currentText(), QStringLiteral("7204"));
    QCOMPARE(w.efTransLenPostV->text(), QStringLiteral("30"));
    QVERIFY(w.efTransLenPostV->isEnabled());
    QCOMPARE(w.pmTransSizePostV->currentText(), s.TransSizePostV);
    QCOMPARE(w.pmFlowmeter->currentText(), QStringLiteral("None")); // row 0 for an unknown text
    QCOMPARE(w.efAddonLbl->text(), QStringLiteral("Filter <1>"));
    QVERIFY(w.rbProjectType(1)->isChecked());
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi  -  A/B"));
    if (pressurized) {
        QCOMPARE(w.efManifoldLift->text(), QStringLiteral("5"));
        QCOMPARE(w.efLateralsPerCell->text(), QStringLiteral("8"));
        // A fraction the list lacks shows the number; a decimal is never searched.
        QCOMPARE(w.cboOrificeSize->currentText(), us ? QStringLiteral("0.2") : QStringLiteral("4"));
        QCOMPARE(w.cboOrificeSize->currentIndex(), -1);
        QCOMPARE(w.cboOrificeSpacing->currentText(), us ? QStringLiteral("3") : QStringLiteral("0.9"));
        QCOMPARE(w.cboOrificeSpacing->currentIndex(), us ? 2 : -1); // "0.90" is another text than "0.9"
    } else {
        QCOMPARE(w.efManifoldLift->text(), QStringLiteral("8"));
        QCOMPARE(w.efDesignFlowRate->text(), QStringLiteral("25"));
    }
    // The record's inputs are untouched by loading.
    QCOMPARE(s.TransLengthPreV, before.TransLengthPreV);
    QCOMPARE(s.OrificeSizeStr, before.OrificeSizeStr);
    QCOMPARE(s.Flowmeter, before.Flowmeter);
    QCOMPARE(s.ManifoldLift, before.ManifoldLift);
    QCOMPARE(s.AddonLbl, before.AddonLbl);
    QCOMPARE(s.ProjectType, before.ProjectType);
    QCOMPARE(w.efTDH->text(), coreResults(w).tdh);
    QVERIFY(rec_.reportedModules.isEmpty());
}

void TestParameterEntry::loadFlagIsClearedAfterAFailedLoad() {
    wMain& w = openWindow();
    // Params_Load fails half-way (no pipe catalogue): reported, and the flag is down again.
    const auto pipes = Globals::PipeData;
    Globals::PipeData.reset();
    w.Params_Load();
    Globals::PipeData = pipes;
    QCOMPARE(rec_.reportedModules, QStringList{"Params_Load"});
    QVERIFY(!w.LoadFlag);
    typeInto(w.efAddon, QStringLiteral("3"));
    QCOMPARE(Globals::SysVal->Addon, 3.0f);
    // The same for a failure while applying the preferences.
    rec_.reportedModules.clear();
    const auto prefs = Globals::PrefValues[1];
    Globals::PrefValues[0]->MetricFlag = QStringLiteral("1");
    Globals::PrefValues[1].reset();
    w.Prefs_Load(true);
    Globals::PrefValues[1] = prefs;
    QCOMPARE(rec_.reportedModules, QStringList{"Prefs_Load"});
    QVERIFY(!w.LoadFlag);
    typeInto(w.efAddon, QStringLiteral("4"));
    QCOMPARE(Globals::SysVal->Addon, 4.0f);
    // Nested loads keep the flag up until the outermost ends: applying the preferences with a
    // change of mode stores nothing from the steps after the nested switch.
    Globals::PrefValues[0]->MetricFlag = QStringLiteral("0");
    Globals::PrefValues[0]->PressurizedFlag = QStringLiteral("1");
    Globals::PrefValues[0]->ProjectType = QStringLiteral("2");
    Globals::WeNeedToSaveFlag = false;
    w.Prefs_Load(false);
    QVERIFY(!w.PressurizedFlag);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QVERIFY(!w.LoadFlag);
    QCOMPARE(Globals::SysVal->ProjectType, 2);
    QVERIFY(w.rbProjectType(2)->isChecked());
}

void TestParameterEntry::projectNamesTypeAndTitle() {
    wMain& w = openWindow();
    SystemType& s = *Globals::SysVal;
    typeInto(w.efProjectName1, QStringLiteral("Lake"));
    QCOMPARE(s.ProjectName, QStringLiteral("Lake"));
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi  -  Lake"));
    typeInto(w.efProjectName2, QStringLiteral("Lot 4"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi  -  Lake/Lot 4"));
    w.efProjectName1->clear();
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi  -  Lot 4"));
    // A change of letter case alone is a change of the name.
    w.efProjectName2->setText(QStringLiteral("LOT 4"));
    QCOMPARE(s.ProjectName2, QStringLiteral("LOT 4"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi  -  LOT 4"));
    // The project type is stored by a click, and marks the project modified.
    Globals::WeNeedToSaveFlag = false;
    QTest::mouseClick(w.rbProjectType(2), Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(s.ProjectType, 2);
    QVERIFY(Globals::WeNeedToSaveFlag);
    // A name set while loading is stored by leaving the field.
    w.LoadFlag = true;
    w.efProjectName1->setText(QStringLiteral("Later"));
    w.LoadFlag = false;
    QCOMPARE(s.ProjectName, QString());
    focusTarget(w.efProjectName1);
    w.efProjectName2->setFocus();
    QCOMPARE(s.ProjectName, QStringLiteral("Later"));
}

void TestParameterEntry::newProjectDropsNamesAndType() {
    wMain& w = openWindow();
    w.efProjectName1->setText(QStringLiteral("Old"));
    w.efProjectName2->setText(QStringLiteral("Job"));
    w.rbProjectType(1)->setChecked(true);
    w.efTransLenPreV->setText(QStringLiteral("77"));
    Globals::WeNeedToSaveFlag = false;
    // What New does after its save question: the stored defaults once more.
    w.Prefs_ReadFile();
    const SystemType& s = *Globals::SysVal;
    QCOMPARE(s.ProjectName, QString());
    QCOMPARE(s.ProjectName2, QString());
    QCOMPARE(s.ProjectType, 0);
    QVERIFY(w.rbProjectType(0)->isChecked());
    QCOMPARE(w.efProjectName1->text(), QString());
    QCOMPARE(s.TransLengthPreV, 295.0f);
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi"));
    // The same through the New command.
    w.efProjectName1->setText(QStringLiteral("Old"));
    w.rbProjectType(2)->setChecked(true);
    Globals::WeNeedToSaveFlag = false;
    QVERIFY(w._FileNew_Action());
    QCOMPARE(s.ProjectName, QString());
    QCOMPARE(s.ProjectType, 0);
    QVERIFY(w.rbProjectType(0)->isChecked());
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.vxi"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
}

namespace {

// Every control of the window's tabs that the user can type text into: the editable line edits
// (not a combo box's, which goes with its box), the editable combo boxes and the editable
// multi-line fields.
QList<QWidget*> typedFields(wMain& w) {
    QList<QWidget*> fields;
    for (QWidget* control : w.Content()->findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            if (!line->isReadOnly() && !qobject_cast<QComboBox*>(line->parentWidget())) fields << line;
        } else if (auto* box = qobject_cast<QComboBox*>(control)) {
            if (box->isEditable()) fields << box;
        } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
            if (!text->isReadOnly()) fields << text;
        }
    }
    return fields;
}

QString fieldText(const QWidget* field) {
    if (auto* text = qobject_cast<const QTextEdit*>(field)) return text->toPlainText();
    return textOf(field);
}

} // namespace

void TestParameterEntry::keyChordsTypeNothing_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Alt+H (Help has no access key)") << Qt::Key_H << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Alt+K") << Qt::Key_K << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+Alt+H") << Qt::Key_H << (Qt::ControlModifier | Qt::AltModifier);
}

// With a field's whole text selected, as after a click into it or a Tab, an Alt chord that no
// menu takes leaves the text, the title and the project as they were, on both tabs; the menus'
// own access keys still open them.
void TestParameterEntry::keyChordsTypeNothing() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    wMain& w = openWindow();
    w.efProjectName1->setText(QStringLiteral("Lake"));
    w.efAddonLbl->setText(QStringLiteral("Filter"));
    QSet<int> tabs;
    int fields = 0;
    for (QWidget* field : typedFields(w)) {
        for (int page = 0; page < w.tabMain->count(); ++page)
            if (w.tabMain->widget(page)->isAncestorOf(field)) {
                w.tabMain->setCurrentIndex(page);
                tabs << page;
            }
        QCoreApplication::processEvents();
        if (!field->isVisible() || !field->isEnabled()) continue;
        ++fields;
        const QString name = field->objectName();
        QWidget* target = focusTarget(field);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier); // the whole text selected
        const QString before = fieldText(field);
        const QString title = w.windowTitle();
        const SystemType record = *Globals::SysVal;
        Globals::WeNeedToSaveFlag = false;

        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();

        QVERIFY2(fieldText(field) == before, qPrintable(name + ": " + fieldText(field)));
        QVERIFY2(!Globals::WeNeedToSaveFlag, qPrintable(name));
        QVERIFY2(w.windowTitle() == title, qPrintable(name));
        QVERIFY2(Globals::SysVal->ProjectName == record.ProjectName, qPrintable(name));
        QVERIFY2(Globals::SysVal->AddonLbl == record.AddonLbl, qPrintable(name));
        // The selection is still whole: the next key typed replaces the text as the user meant.
        if (auto* line = qobject_cast<QLineEdit*>(target))
            QVERIFY2(line->selectedText() == line->text(), qPrintable(name));
    }
    QVERIFY(tabs.contains(0) && tabs.contains(1)); // the Start tab's names, the Parameters tab's fields
    QVERIFY(fields >= 12);
    // The File and Edit menus keep their access keys, from a text field that has the focus too.
    for (QLineEdit* field : {w.efAddonLbl, w.efProjectName1}) {
        w.tabMain->setCurrentIndex(field == w.efProjectName1 ? 0 : 1);
        for (const auto& [access, menuName] :
             {std::pair{Qt::Key_F, "FileMenu"}, std::pair{Qt::Key_E, "EditMenu"}}) {
            QMenu* menu = w.menuBar()->findChild<QMenu*>(QString::fromLatin1(menuName));
            QVERIFY(menu);
            // Offscreen, a closed menu leaves no window active: the user's window is active again.
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
            const QString before = textOf(field);
            QTest::keyClick(focusTarget(field), access, Qt::AltModifier);
            QTRY_VERIFY2(menu->isVisible(), menuName);
            QCOMPARE(textOf(field), before);
            // Escape closes the menu, a second one leaves the menu bar.
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
            if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Escape);
            QCoreApplication::processEvents();
            QCOMPARE(textOf(field), before);
        }
    }
    QCOMPARE(rec_.reports, 0);
}

void TestParameterEntry::screenshots() {
    const QString dir = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::currentPath());
    QDir().mkpath(dir);
    wMain& w = openWindow();
    typeInto(w.efLateralLength, QStringLiteral("60"));
    typeInto(w.efProjectName1, QStringLiteral("Pressurized US design"));
    w.tabMain->setCurrentIndex(1);
    QVERIFY(w.grab().save(dir + QStringLiteral("/parameter_entry_pressurized_us.png")));

    Globals::PrefValues[0]->MetricFlag = QStringLiteral("1");
    Globals::PrefValues[0]->PressurizedFlag = QStringLiteral("1");
    Globals::WeNeedToSaveFlag = false;
    w.Prefs_Load(false);
    QVERIFY(!w.PressurizedFlag);
    QCOMPARE(Globals::MetricFlag, 1);
    // Discharge assembly "Other" (a note) and no design flow (an error).
    w.pmDischSize->setCurrentIndex(5);
    typeInto(w.efDesignFlowRate, QStringLiteral("0"));
    QVERIFY(w.cvAlert(1)->isVisible() && w.cvAlert(2)->isVisible());
    w.tabMain->setCurrentIndex(1);
    QVERIFY(w.grab().save(dir + QStringLiteral("/parameter_entry_nonpressurized_metric.png")));
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestParameterEntry test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_parameter_entry.moc"
