#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>

#include "mainwindow/main_window_controls.h"
#include "mainwindow/window_fit.h"
#include "platform/chord_rule.h"
#include "platform/wheel_rule.h"

namespace kestrolane {

// ---- Canvas ----

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // Transparent (it fills no background of its own) and taking no focus.
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetBackdrop(const QPixmap& picture) {
    backdrop_ = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!backdrop_.isNull()) painter.drawPixmap(0, 0, backdrop_);
    if (paintHook) paintHook(*this, painter);
}

// ---- Set members ----

int ControlIndex(const QWidget* control) {
    if (auto* badge = dynamic_cast<const AlertCanvas*>(control)) return badge->Index();
    if (auto* label = dynamic_cast<const AxisLabel*>(control)) return label->Index();
    if (auto* button = dynamic_cast<const OptionButton*>(control)) return button->Index();
    return kNoSetIndex;
}

// ---- Frame and pictures ----

void MainWindowControls::ApplyFrame(QMainWindow* window) {
    window->setWindowTitle(QString::fromLatin1(kInitialTitle));
    window->setWindowFlags((window->windowFlags() | Qt::Window | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                            Qt::CustomizeWindowHint) &
                           ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint));
    // Not resizable: the window is its menu bar plus the client area, no more and no less.
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // menuWidget(), unlike menuBar(), does not make a menu bar where there is none.
    const QWidget* menu = window->menuWidget();
    const int menuHeight = menu && !menu->isHidden() ? menu->sizeHint().height() : 0;
    window->setFixedSize(kClientWidth, kClientHeight + menuHeight);
    FitWindowToArea(window, AvailableArea(window));
    PlaceInArea(window, AvailableRect(window));
    // The wheel scrolls the page, whether or not it scrolls, and steps only a focused input.
    WheelRule::Install(window);
    // An Alt or Ctrl chord that nothing takes types no letter into a field.
    ChordRule::Install(window);
}

QPixmap MainWindowControls::ProjectPicture(const QString& name) const {
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const QString& dir : {appDir, appDir + QStringLiteral("/../share/kestrolane")}) {
        for (const char* ext : {".jpg", ".png"}) {
            const QString path = QDir(dir).filePath(name + QLatin1String(ext));
            if (QFileInfo::exists(path)) {
                QPixmap picture(path);
                if (!picture.isNull()) return picture;
            }
        }
    }
    return QPixmap();
}

} // namespace kestrolane
