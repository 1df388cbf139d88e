#include "app/wsplash.h"

#include "app/app.h"
#include "app/project_pictures.h"
#include "app/wmain.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "platform/window_fit.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>

namespace kestrolane {

namespace Err = ErrorReportingProperties;

namespace {
QPointer<wSplash>& current() {
    static QPointer<wSplash> instance;
    return instance;
}

constexpr int kWidth = 639;
constexpr int kHeight = 477;

// The texts' design places and font sizes (pixels), from which a smaller window scales them.
constexpr QRect kVersionPlace(96, 202, 324, 40);
constexpr int kVersionPixels = 24;
constexpr QRect kPDVPlace(96, 244, 241, 26);
constexpr int kPDVPixels = 14;
// The least factor a window is drawn at: on a screen smaller still it stands past the area, its
// title bar inside.
constexpr double kLeastScale = 0.25;

// A design rectangle at the scale, its edges rounded so that neighbours stay neighbours.
QRect Scaled(const QRect& design, double scale) {
    const auto at = [scale](int value) { return qRound(value * scale); };
    return QRect(QPoint(at(design.left()), at(design.top())),
                 QPoint(at(design.right() + 1) - 1, at(design.bottom() + 1) - 1));
}
} // namespace

int wSplash::TimerMilliseconds = kTimerMilliseconds;

wSplash* wSplash::Make(QWidget* parent) {
    auto* window = new wSplash(parent);
    current() = window;
    window->Event_Open();
    window->show();
    return window;
}

wSplash* wSplash::Get() {
    if (!current()) Make(nullptr);
    return current();
}

wSplash* wSplash::GetWithin(QWidget* parent) {
    // One that is open already (the start-up splash still up) stays as it is: a shown window is
    // never reparented.
    if (wSplash* open = current()) {
        open->show();
        open->raise();
        return open;
    }
    wSplash* window = Make(parent);
    window->raise();
    return window;
}

wSplash* wSplash::Existing() {
    return current();
}

void wSplash::HideIfOpen() {
    if (wSplash* window = current()) window->hide();
}

wSplash::wSplash(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    // Within a window the box holds that window alone; on its own (at start-up) it holds the
    // program.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    CreateControls();
    if (parent && parent->isVisible()) {
        // Fitted before it is shown, so by the frame the window system gave its parent: the one
        // frame known by then, and the same window manager frames both. Centred over the parent,
        // inside the area.
        const QRect area = AvailableRect(parent);
        const QMargins frameMargins = FrameMargins(parent->window());
        FitInto(area.marginsRemoved(frameMargins).size());
        QRect frame(QPoint(0, 0), size().grownBy(frameMargins));
        frame.moveCenter(parent->window()->frameGeometry().center());
        frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
        frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
        move(frame.topLeft());
    } else {
        const QRect area = AvailableRect(this);
        FitInto(RoomIn(this, area));
        // Centred in the available area of its screen.
        PlaceInArea(this, area);
    }
}

void wSplash::Layout() {
    setObjectName(QStringLiteral("wSplash"));
    setWindowTitle(QStringLiteral("Splash"));
    // A modal dialog frame without close, minimise, maximise or full-screen buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);
}

void wSplash::CreateControls() {
    tmrSplash_ = new QTimer(this);
    tmrSplash_->setObjectName(QStringLiteral("tmrSplash"));
    tmrSplash_->setSingleShot(true);
    tmrSplash_->setInterval(TimerMilliseconds);
    connect(tmrSplash_, &QTimer::timeout, this, &wSplash::tmrSplash_Action);
    tmrSplash_->start();

    auto makeLabel = [this](const char* name, const QRect& geometry, const QString& text, const QFont& font) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(geometry);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setFont(font);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->installEventFilter(this);
        return label;
    };
    // Design font sizes are points at 72 to the inch, i.e. pixels.
    QFont systemFont = QGuiApplication::font();
    systemFont.setPixelSize(kVersionPixels);
    systemFont.setBold(true);
    lblVersion_ =
        makeLabel("lblVersion", kVersionPlace, QStringLiteral("Kestrolane Version 2.18"), systemFont);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(kPDVPixels);
    arial.setBold(true);
    lblPDV_ = makeLabel("lblPDV", kPDVPlace, QStringLiteral("Pump Data File Version 2.0"), arial);
}

void wSplash::FitInto(QSize room) {
    const double scale = std::clamp(std::min(double(room.width()) / kWidth, double(room.height()) / kHeight),
                                    kLeastScale, 1.0);
    setFixedSize(Scaled(QRect(0, 0, kWidth, kHeight), scale).size());
    const auto fit = [scale](QLabel* label, const QRect& place, int pixels) {
        label->setGeometry(Scaled(place, scale));
        QFont font = label->font();
        // Rounded down: the version text fills its label's width at the design size.
        font.setPixelSize(std::max(1, qFloor(pixels * scale)));
        label->setFont(font);
    };
    fit(lblVersion_, kVersionPlace, kVersionPixels);
    fit(lblPDV_, kPDVPlace, kPDVPixels);
}

void wSplash::Event_Open() {
    Err::Guard("Splash-Open", [this] {
        lblVersion_->setText(QStringLiteral("Kestrolane Version ") + App::Get().ShortVersion);
        DrawPumpDataVersion();
    });
}

void wSplash::DrawPumpDataVersion() {
    Err::Guard("Splash-DrawPumpDataVersion", [this] {
        const QString path = ResourceFilePath(QStringLiteral("PumpData.xml"));
        // A missing catalogue is no failure: the design text stays, the reader tells the user.
        if (!QFileInfo(path).isFile()) return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw IOException(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw IOException(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        file.close();
        // A plain text search of the whole file, not the catalogue reader or its XML document:
        // the splash opens before the catalogue is read, and it shows the first Version tag's
        // text exactly as written, so no entity is decoded (no XMLClean) and no blank trimmed.
        const QString version = Globals::ParseKey(QStringLiteral("Version"), QString::fromUtf8(bytes), 1);
        lblPDV_->setText(QStringLiteral("Pump Data File ") + version);
    });
}

void wSplash::tmrSplash_Action() {
    Err::Guard("Splash-tmrSplash-Action", [this] { Bailnow(); });
}

bool wSplash::lblVersion_MouseDown(int, int) {
    Err::Guard("Splash-lblVersion-MouseDown", [this] { Bailnow(); });
    return false;
}

bool wSplash::lblPDV_MouseDown(int, int) {
    Err::Guard("Splash-lblPDV-MouseDown", [this] { Bailnow(); });
    return false;
}

bool wSplash::Event_MouseDown(int, int) {
    Err::Guard("Splash-MouseDown", [this] { Bailnow(); });
    return false;
}

void wSplash::Bailnow() {
    Err::Guard("Splash-BailNow", [this] { close(); });
}

void wSplash::Event_Close() {
    // The window may be under way already (a document opened at start whose messages run
    // their own event loops): it is then shown once it is complete, not made a second time.
    Err::Guard("Splash-Close", [] {
        wMain::WhenComplete([](wMain& window) { Err::Guard("Splash-Close", [&] { window.show(); }); });
    });
}

void wSplash::paintEvent(QPaintEvent*) {
    // The backdrop, at the window's scale as its texts are; nothing when the picture is missing.
    if (auto picture = KLSplash_2018()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(double(width()) / kWidth, double(height()) / kHeight);
        painter.drawImage(QPoint(0, 0), *picture);
    }
}

void wSplash::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}

bool wSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == lblVersion_) return lblVersion_MouseDown(at.x(), at.y());
        if (watched == lblPDV_) return lblPDV_MouseDown(at.x(), at.y());
    }
    return QWidget::eventFilter(watched, event);
}

void wSplash::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimised by the window manager, out of the user's sight, it would still hold its parent (or
    // the program) modal: it closes, as a click closes it. Once the state change is through.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && isMinimized()) Bailnow();
            },
            Qt::QueuedConnection);
}

void wSplash::closeEvent(QCloseEvent* event) {
    // Only the timer and a click close the window (through Bailnow); a close request of the
    // window system (it has no close box, but a key may still ask) is refused.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    tmrSplash_->stop();
    event->accept();
    // The main window is made while this window still counts as open, so that a message of
    // its opening can hide it first. Afterwards it is gone: the next reference makes a new one.
    Event_Close();
    if (current() == this) current() = nullptr;
}

} // namespace kestrolane
