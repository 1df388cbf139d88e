#include "mainwindow/main_window_controls.h"

namespace kestrolane {

void MainWindowControls::CreateControls(QWidget* content) {
    content_ = content;
    content->setFixedSize(kClientWidth, kClientHeight);
    tabMain = new TabPanel(content);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabMain->setGeometry(20, 14, 984, 685);
}

} // namespace kestrolane
