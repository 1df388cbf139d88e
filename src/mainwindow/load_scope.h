#pragma once
// The load guard of the main window: while the program itself fills the controls, LoadFlag is
// set and the storing handlers do nothing. A LoadScope sets it for its lifetime and gives back
// the value it found on every way out, a failure included; so a load nested inside another
// keeps the flag set until the outermost one ends, and no failure leaves it stuck.

#include "mainwindow/main_window_host.h"

namespace kestrolane {

class LoadScope {
public:
    explicit LoadScope(MainWindowHost& window) : window_(window), previous_(window.LoadFlag) {
        window_.LoadFlag = true;
    }
    ~LoadScope() { window_.LoadFlag = previous_; }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    MainWindowHost& window_;
    bool previous_;
};

} // namespace kestrolane
