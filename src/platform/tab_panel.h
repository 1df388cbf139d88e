#pragma once
// A tab panel that knows where its pages lie before it has ever been shown, so that controls can
// be placed on a page in window coordinates while the window is being built.

#include <QPoint>
#include <QTabWidget>

namespace kestrolane {

class TabPanel : public QTabWidget {
public:
    explicit TabPanel(QWidget* parent = nullptr);
    // Top left corner of the page area, in the panel's own coordinates.
    QPoint PageOrigin() const;
};

} // namespace kestrolane
