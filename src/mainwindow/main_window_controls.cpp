#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include "mainwindow/main_window_controls.h"
#include "mainwindow/window_fit.h"
#include "model/runtime_exception.h"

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

// ---- TabPanel ----

TabPanel::TabPanel(QWidget* parent) : QTabWidget(parent) {}

QPoint TabPanel::PageOrigin() const {
    // The same computation QTabWidget makes when it lays out its stack, which it does only once
    // it is visible.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

// ---- MenuBox ----

MenuBox::MenuBox(QWidget* parent) : QComboBox(parent) {}

void MenuBox::DeleteAllRows() {
    const QSignalBlocker block(this);
    clear();
}

void MenuBox::AddRows(const QStringList& rows) {
    const QSignalBlocker block(this);
    const bool wasEmpty = count() == 0;
    const QString text = isEditable() ? currentText() : QString();
    addItems(rows);
    if (wasEmpty) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(text);
    }
}

qint64 MenuBox::ListCount() const {
    return count();
}

QString MenuBox::List(qint64 row) const {
    if (row < 0 || row >= count())
        throw OutOfBoundsException(QStringLiteral("List index %1 out of bounds").arg(row));
    return itemText(static_cast<int>(row));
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
