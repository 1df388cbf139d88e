#include "platform/window_fit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrolane {

namespace {

const char* const kScrollerName = "contentScroller";

QScrollArea* AsScroller(QWidget* holder) {
    auto* area = qobject_cast<QScrollArea*>(holder);
    return area && area->objectName() == QLatin1String(kScrollerName) ? area : nullptr;
}

// The widget that holds the content: a main window's central widget, or the one widget of
// another window's layout.
QWidget* Holder(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window)) return main->centralWidget();
    QLayout* layout = window->layout();
    QLayoutItem* item = layout && layout->count() == 1 ? layout->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

// Puts replacement where holder stands in the window.
void Replace(QWidget* window, QWidget* holder, QWidget* replacement) {
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        main->takeCentralWidget();
        main->setCentralWidget(replacement);
        return;
    }
    delete window->layout()->replaceWidget(holder, replacement);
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

// A scroll area for a window's content whose page follows the keyboard focus (Qt's scroll area
// does so only for its own Tab handling, not for the focus moves of the entry fields' key filters
// or of code).
QScrollArea* NewScroller() {
    auto* area = new QScrollArea();
    area->setObjectName(QLatin1String(kScrollerName));
    area->setFrameShape(QFrame::NoFrame);
    QObject::connect(qApp, &QApplication::focusChanged, area,
                     [area](QWidget*, QWidget* now) { ShowFocused(area, now); });
    return area;
}

QScrollArea* Scroll(QWidget* window, QWidget* content) {
    QScrollArea* area = NewScroller();
    area->setWidgetResizable(false); // the content keeps the design's size
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        area->setWidget(main->takeCentralWidget());
        main->setCentralWidget(area);
    } else {
        Replace(window, content, area);
        area->setWidget(content);
        content->show(); // a widget set on a shown scroll area is hidden until shown
    }
    return area;
}

// Moves a dialog's content into a scroll area that follows the dialog's size: every item of its
// layout but a button box at the end of a box layout, which stays below the scroll area so that
// its buttons are always in view. Null when the dialog has no layout.
QScrollArea* ScrollDialog(QWidget* dialog) {
    QLayout* layout = dialog->layout();
    if (!layout) return nullptr;
    const QMargins margins = layout->contentsMargins();
    const int spacing = layout->spacing();
    QDialogButtonBox* buttons = nullptr;
    if (qobject_cast<QBoxLayout*>(layout) && layout->count() > 1)
        buttons = qobject_cast<QDialogButtonBox*>(layout->itemAt(layout->count() - 1)->widget());
    if (buttons) layout->removeWidget(buttons);
    auto* page = new QWidget();
    page->setLayout(layout); // the layout and the widgets it holds move to the page
    layout->setContentsMargins(0, 0, 0, 0);
    QScrollArea* area = NewScroller();
    area->setWidgetResizable(true); // the page follows the dialog's size, down to its least size
    area->setWidget(page);
    auto* around = new QVBoxLayout(dialog);
    around->setContentsMargins(margins);
    around->setSpacing(spacing);
    around->addWidget(area);
    if (buttons) around->addWidget(buttons);
    // Moved widgets are hidden until shown again (a shown dialog would show them only later): a
    // hidden one is left out of the layouts' sizes and places.
    area->show();
    page->show();
    layout->invalidate();
    // The dialog's least size is the new layout's from now on, not the page's.
    around->activate();
    return area;
}

bool Holds(QSize room, QSize size) {
    return size.width() <= room.width() && size.height() <= room.height();
}

QScrollArea* DialogScroller(const QWidget* dialog) {
    return dialog->findChild<QScrollArea*>(QLatin1String(kScrollerName), Qt::FindDirectChildrenOnly);
}

// The size a dialog's layout asks for: its size hint, or where its content scrolls, the dialog
// around its page (margins, buttons) with the page seen whole, the same for any size of the dialog,
// so that fitting again never grows it by a scroll bar more.
QSize LayoutAsks(const QWidget* dialog) {
    const QScrollArea* scroller = DialogScroller(dialog);
    const QWidget* page = scroller ? scroller->widget() : nullptr;
    if (!page) return dialog->sizeHint();
    const QSize around = dialog->size() - scroller->maximumViewportSize();
    return around + page->sizeHint().expandedTo(page->minimumSizeHint());
}

// Fits its dialog as it is shown, before the window system maps it: laid out with its style's
// fonts and filled in by then (sized earlier, a dialog would keep a size taken from what it was
// before); and again whenever its layout has settled while it is shown: the layout has then grown
// the dialog to what it needs (a layout answers the request before any event filter), or needs
// less again (the print dialog hiding its options). A window manager places a window after it is
// shown and may hand back another size or place (the size it had before it was fitted, the
// screen's corner): whatever the window system does that leaves the dialog past the area is
// fitted again, and the window manager is told the largest size that fits. What the user does
// inside the area stays: a size the user gives is kept from then on.
class DialogKeeper : public QObject {
public:
    explicit DialogKeeper(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
        setObjectName(QStringLiteral("dialogKeeper"));
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_) return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous()) {
                userSized_ = false;
                Fit(QSize());
            }
            break;
        case QEvent::LayoutRequest:
            // A layout that asks for another size than at the last fit (the print dialog's options
            // shown or hidden) is followed, down as well as up. One that asks for the same (its
            // widgets polished, the frame come, as the window manager takes the dialog in) leaves
            // its size alone: resized then, the dialog would race the window manager's configure
            // of the size it mapped, and where that comes last Qt, told that size before, keeps the
            // layout at the size asked while the window keeps the other.
            if (dialog_->isVisible())
                Fit(userSized_ ? chosen_ : LayoutAsks(dialog_) != asked_ ? QSize(0, 0) : QSize());
            break;
        case QEvent::Resize:
        case QEvent::Move:
            if (!event->spontaneous()) {
                if (event->type() == QEvent::Resize) setByCode_ = dialog_->size();
            } else if (dialog_->isVisible()) {
                Followed();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window system moved or resized the dialog: past the area it is fitted again, once the
    // events of the change are all in, at its size where the room holds that (a window manager
    // placing it moves it, and a resize then races its configure); inside, a size other than the
    // last one set from here is the user's.
    void Followed() {
        if (!Inside()) {
            if (!refitQueued_) {
                refitQueued_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        refitQueued_ = false;
                        if (dialog_->isVisible() && !Inside()) Fit(userSized_ ? chosen_ : QSize());
                    },
                    Qt::QueuedConnection);
            }
        } else if (UserSized()) {
            userSized_ = true;
            chosen_ = dialog_->size();
        }
    }

    // A size the window system hands back that is not the one last set from here. At a fractional
    // scale the window system's whole device pixels come back rounded, a pixel either way, and
    // that is still ours.
    bool UserSized() const {
        const QSize given = dialog_->size();
        if (dialog_->devicePixelRatioF() == std::floor(dialog_->devicePixelRatioF()))
            return given != setByCode_;
        return std::abs(given.width() - setByCode_.width()) > 1 ||
               std::abs(given.height() - setByCode_.height()) > 1;
    }

    bool Inside() const {
        const QRect frame(dialog_->pos(), dialog_->size().grownBy(FrameMargins(dialog_)));
        return AvailableRect(dialog_).contains(frame);
    }

    void Fit(QSize kept) {
        const QRect area = AvailableRect(dialog_);
        // Told before the fit, so that a larger room (the real frame known) lets the fit grow it.
        dialog_->setMaximumSize(RoomIn(dialog_, area).expandedTo(dialog_->minimumSize()));
        const bool scrolled = DialogScroller(dialog_);
        asked_ = LayoutAsks(dialog_);
        FitDialogToArea(dialog_, area, kept);
        // Its content put in a scroll area just now, it asks by its page from now on.
        if (!scrolled && DialogScroller(dialog_)) asked_ = LayoutAsks(dialog_);
    }

    QWidget* dialog_;
    QSize setByCode_;        // the size last given by code (ours, Qt's, the dialog's)
    QSize chosen_;           // the size the user gave, once userSized_
    QSize asked_;            // the size the dialog's layout asked for at the last fit
    bool userSized_ = false; // the user resized the dialog while shown
    bool refitQueued_ = false;
};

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

void FitContentToArea(QWidget* window, QSize contentSize, QSize available, WindowSizing sizing) {
    if (!window) return;
    QWidget* holder = Holder(window);
    QScrollArea* area = AsScroller(holder);
    QWidget* content = area ? area->widget() : holder;
    if (!content) return;
    const auto* main = qobject_cast<QMainWindow*>(window);
    const QWidget* menu = main ? main->menuWidget() : nullptr;
    const int menuHeight = menu && !menu->isHidden() ? menu->sizeHint().height() : 0;
    const QSize design(contentSize.width(), contentSize.height() + menuHeight);
    const WindowFit fit =
        FitWindow(design, available, window->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    if (sizing == WindowSizing::Resizable) {
        // The page scrolls at any size the user gives the window later, too.
        if (!area) Scroll(window, content);
        window->resize(fit.size);
        return;
    }
    if (!fit.scrolls) {
        if (area) {
            Replace(window, area, area->takeWidget());
            delete area; // the empty scroll area goes
            content->show();
        }
        if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetFixedSize);
        window->setFixedSize(design);
        return;
    }
    if (!area) Scroll(window, content);
    // The fixed-size constraint would size the window to the scroll area's hint instead.
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    window->setFixedSize(fit.size);
}

void FitFreeWindowToArea(QWidget* window, QSize designSize, QSize available) {
    if (window) window->resize(FitWindow(designSize, available, 0).size);
}

void FitDialogToArea(QWidget* dialog, QRect area, QSize kept) {
    if (!dialog) return;
    const QSize room = RoomIn(dialog, area);
    // Before it is shown a dialog would open at its size hint unless it was given a size.
    const bool sized = dialog->testAttribute(Qt::WA_Resized);
    // The size it keeps where its layout lets it; none (empty): the one its layout asks for.
    const QSize own = kept.isValid() ? kept : sized ? dialog->size() : QSize(0, 0);
    QScrollArea* scroller = DialogScroller(dialog);
    if (!scroller && !Holds(room, dialog->minimumSizeHint())) scroller = ScrollDialog(dialog);
    const QWidget* page = scroller ? scroller->widget() : nullptr;
    if (!page) {
        const QSize opening = own.isEmpty() ? dialog->sizeHint() : own;
        dialog->resize(opening.expandedTo(dialog->minimumSizeHint()).boundedTo(room));
    } else {
        const QSize design = LayoutAsks(dialog);
        const int scrollBar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize fitted = FitWindow(design, room, scrollBar).size;
        const QSize size = own.isEmpty()    ? fitted
                           : kept.isValid() ? own.expandedTo(dialog->minimumSizeHint())
                                            : fitted.expandedTo(own);
        dialog->resize(size.boundedTo(room));
    }
    PlaceInArea(dialog, area);
}

void KeepDialogInArea(QWidget* dialog) {
    if (dialog &&
        !dialog->findChild<DialogKeeper*>(QStringLiteral("dialogKeeper"), Qt::FindDirectChildrenOnly))
        new DialogKeeper(dialog);
}

QMargins FrameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins given(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
    // While a window manager takes the window in, Qt can report a frame that does not hold the
    // window (a margin below zero): that is no frame, and would make the room larger than the area.
    if (frame != inner && given.left() >= 0 && given.top() >= 0 && given.right() >= 0 &&
        given.bottom() >= 0) {
        // At a fractional scale the frame's device pixels come rounded to whole ones, down as
        // often as not: a pixel more on each side keeps the frame's border inside the area.
        const qreal ratio = window->devicePixelRatioF();
        return ratio == std::floor(ratio) ? given : given + QMargins(1, 1, 1, 1);
    }
    // As an inner window's frame is drawn: a border around, the title bar above.
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return QMargins(border, border + style->pixelMetric(QStyle::PM_TitleBarHeight), border, border);
}

QRect AvailableRect(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) return QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry();
}

QSize RoomIn(const QWidget* window, QRect area) {
    return area.marginsRemoved(FrameMargins(window)).size();
}

QSize AvailableArea(const QWidget* window) {
    if (!window || !window->screen()) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return RoomIn(window, AvailableRect(window));
}

void PlaceInArea(QWidget* window, QRect area) {
    if (!window) return;
    // A window's position is its frame's.
    QRect frame(window->pos(), window->size().grownBy(FrameMargins(window)));
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        frame.moveCenter(parent && parent->isVisible() ? parent->frameGeometry().center() : area.center());
    }
    // Past the right or bottom edge first, then past the left or top one: the title bar stays in.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    window->move(frame.topLeft());
}

} // namespace kestrolane
