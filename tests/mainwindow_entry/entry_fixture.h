#pragma once
// Shared helpers of the parameter-entry and preference-applying tests: the real main window,
// opened as the program opens it (offscreen), every message and error report recorded.

#include "../common/message_recorder.h"
#include "app/wmain.h"
#include "calc/design_calculation.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/pipe_class_type.h"
#include "prefs/core/prefs_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace kestrolane::testing {

// Messages of the preferences (the only ones the preference tests make).
inline QStringList prefsMessages(const MessageRecorder& recorder) {
    return recorder.messages().filter(QStringLiteral("Pref"));
}

inline void resetProgramState() {
    if (wMain* old = wMain::Existing()) delete old;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Globals::ResetState();
    ErrorReportingProperties::ResetForTests();
    Globals::SysVal = std::make_shared<SystemType>();
}

// The main window as the program opens it, active, on the Parameters tab, its tab timer off.
inline wMain& openWindow() {
    wMain& w = wMain::Instance();
    w.Timer1->stop();
    w.tabMain->setCurrentIndex(1);
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
    return w;
}

// The text control that takes the keys of a field (an editable combo box's edit line).
inline QWidget* focusTarget(QWidget* control) {
    control->setFocus(Qt::OtherFocusReason);
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : control;
}

// Replaces the field's text by typing, as the user does: select all, then the keys.
inline void typeInto(QWidget* control, const QString& keys) {
    QWidget* target = focusTarget(control);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, keys);
}

inline QString textOf(const QWidget* control) {
    if (auto* f = qobject_cast<const QLineEdit*>(control)) return f->text();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    return QString();
}

// The window coordinates of a control (as the layout and the badges use them).
inline QRect windowRect(const wMain& w, const QWidget* control) {
    return QRect(control->mapTo(w.Content(), QPoint(0, 0)), control->size());
}

// The result texts the core gives for the project's current inputs, computed on a copy.
struct CoreResults {
    QString tdh, totalFlow, lateralHL, orificeFlow, orificesPerZone, transHLPreV;
};
inline CoreResults coreResults(const wMain& w) {
    const auto saved = Globals::SysVal;
    Globals::SysVal = std::make_shared<SystemType>(*saved);
    CalcContext ctx;
    ctx.PressurizedFlag = w.PressurizedFlag;
    ctx.CurrentCoeff = w.CurrentCoeff;
    ctx.LateralLengthText = w.efLateralLength->text();
    ctx.OrificeSpacingText = w.cboOrificeSpacing->currentText();
    ctx.ResidualHeadText = w.cboResidualHead->currentText();
    ctx.TransLenPostVText = w.efTransLenPostV->text();
    ctx.OrificeSizeText = w.cboOrificeSize->currentText();
    CalculateDesign(ctx);
    const SystemType& s = *Globals::SysVal;
    const QString p = QStringLiteral("-#.0###");
    CoreResults r{
        ResultNumberText(s.TDH, p, 1),
        ResultNumberText(s.ActualFlowRate, p, 1),
        ResultNumberText(s.LateralHL, p, 1),
        ResultNumberText(s.FlowRatePerOrifice, QStringLiteral("#.0###"), Globals::MetricFlag == 0 ? 2 : 3),
        PlainNumberText(static_cast<float>(s.OrificesPerZone)),
        ResultNumberText(s.TransHLPreV, p, 1)};
    Globals::SysVal = saved;
    return r;
}

} // namespace kestrolane::testing
