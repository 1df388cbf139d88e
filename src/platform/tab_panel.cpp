#include "platform/tab_panel.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace kestrolane {

TabPanel::TabPanel(QWidget* parent) : QTabWidget(parent) {}

QPoint TabPanel::PageOrigin() const {
    // The same computation QTabWidget makes when it lays out its stack, which it does only once
    // it is visible.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

} // namespace kestrolane
