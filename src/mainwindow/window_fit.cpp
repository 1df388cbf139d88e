#include "mainwindow/window_fit.h"

#include "mainwindow/main_window_controls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace kestrolane {

namespace {

const char* const kScrollerName = "contentScroller";

QScrollArea* Scroller(QMainWindow* window) {
    auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
    return area && area->objectName() == QLatin1String(kScrollerName) ? area : nullptr;
}

// Room kept around a control brought into view, so that its caption or neighbours show too.
constexpr int kFocusMargin = 24;

// Brings the control that got the keyboard focus into view when it lies in the page, or partly
// outside the visible part of it: typing must never go into a field the user cannot see. A
// control already in full view (one just clicked) keeps the page where it is.
void ShowFocused(QScrollArea* area, QWidget* focused) {
    QWidget* page = area->widget();
    if (!focused || !page || !page->isAncestorOf(focused)) return;
    // The whole control, not only the edit line of a combo or spin box that holds the focus.
    QWidget* control = focused;
    if (QWidget* parent = focused->parentWidget())
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) control = parent;
    const QRect seen(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    if (area->viewport()->rect().contains(seen)) return;
    // By the control's own rectangle: the scroll area's widget rule would show only the part
    // around a line edit's text cursor.
    const QRect onPage(control->mapTo(page, QPoint(0, 0)), control->size());
    area->ensureVisible(onPage.center().x(), onPage.center().y(), onPage.width() / 2 + kFocusMargin,
                        onPage.height() / 2 + kFocusMargin);
}

} // namespace

WindowFit FitWindow(QSize designSize, QSize available, int scrollBar) {
    bool across = designSize.width() > available.width();
    bool down = designSize.height() > available.height();
    if (!across && !down) return {designSize, false};
    // A scroll bar in one direction takes room from the other.
    if (down && !across) across = designSize.width() + scrollBar > available.width();
    if (across && !down) down = designSize.height() + scrollBar > available.height();
    const QSize needed(designSize.width() + (down ? scrollBar : 0),
                       designSize.height() + (across ? scrollBar : 0));
    return {needed.boundedTo(available), true};
}

void FitWindowToArea(QMainWindow* window, QSize available) {
    if (!window) return;
    QScrollArea* area = Scroller(window);
    QWidget* content = area ? area->widget() : window->centralWidget();
    if (!content) return;
    const QWidget* menu = window->menuWidget();
    const int menuHeight = menu && !menu->isHidden() ? menu->sizeHint().height() : 0;
    const QSize design(MainWindowControls::kClientWidth, MainWindowControls::kClientHeight + menuHeight);
    const WindowFit fit =
        FitWindow(design, available, window->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    if (!fit.scrolls) {
        if (area) {
            window->setCentralWidget(area->takeWidget()); // the empty scroll area goes
            content->show();
        }
        if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetFixedSize);
        window->setFixedSize(design);
        return;
    }
    if (!area) {
        area = new QScrollArea();
        area->setObjectName(QLatin1String(kScrollerName));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(false); // the content keeps the design's size
        area->setWidget(window->takeCentralWidget());
        window->setCentralWidget(area);
        // The page follows the keyboard focus (Qt's scroll area does so only for its own Tab
        // handling, not for the focus moves of the entry fields' key filters or of code).
        QObject::connect(qApp, &QApplication::focusChanged, area,
                         [area](QWidget*, QWidget* now) { ShowFocused(area, now); });
    }
    // The fixed-size constraint would size the window to the scroll area's hint instead.
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    window->setFixedSize(fit.size);
}

QSize AvailableArea(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.isNull()) frame = QSize(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return screen->availableGeometry().size() - frame;
}

} // namespace kestrolane
