#pragma once
// The main window. One instance for the whole run, made on first reference. Its constructor
// creates the two preference records and the pipe catalogue before the window is built.

#include <QMainWindow>

namespace kestrolane {

class wMain : public QMainWindow {
    Q_OBJECT
public:
    static wMain& Instance();

private:
    wMain();
};

} // namespace kestrolane
