#pragma once
// The window's display of a design: the check and its warnings (badges and message box), the
// warning table's anchors and the help tags, the results and the inputs shown in the fields, the
// unit captions and lists, the pipe-class menus and the Parameters tab's layout for the mode.
//
// Made by the window under its feature parent; the constructor touches no control. Connect()
// installs the badges' paint hooks; the first check installs the calculator's hooks. Both capture
// this object, so the destructor clears them while the controls and the calculator still exist.
// Calls to the window's operations go through the host, so an override of them on the window runs
// as it would when the window called itself. Every operation reports its own failures; none is
// thrown to the caller.

#include "mainwindow/main_window_host.h"

#include <QObject>

class QPainter;

namespace kestrolane {

class ParameterDisplay : public QObject {
public:
    ParameterDisplay(MainWindowHost& host, QObject* owner) : QObject(owner), host_(host) {}
    ~ParameterDisplay() override;
    ParameterDisplay(const ParameterDisplay&) = delete;
    ParameterDisplay& operator=(const ParameterDisplay&) = delete;

    // The badges draw themselves.
    void Connect();

    // Check_Parameters runs the calculator and leaves ChartingOK as the calculator's after every
    // check and every Setup_Help; the warning state is the calculator's own.
    void Check_Parameters();
    void Warning_Clear();
    void Warning_Show();
    void cvAlert_Paint(AlertCanvas& sender, QPainter& g);
    void Setup_Help();
    void Params_DisplayCalculations();
    void Params_Load();
    void Setup_USMetric();
    void Setup_PopulatePipeMenus();
    void Setup_Locations();

private:
    MainWindowHost& host_;
    bool checking_ = false;      // a check is running: the box is emptied after it, if at all
    bool messagesStale_ = false; // the badges were parked within the check and no text shown yet
};

} // namespace kestrolane
