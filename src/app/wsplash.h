#pragma once
// The splash window, which doubles as the About box. It shows the splash picture, the program
// version and the version of the pump catalogue, and closes at the first click anywhere on it or
// when its single-shot timer fires (2000 ms after it was made). Closing it shows the main
// window, making it when there is none yet. As the About box the timer is off and only a click
// closes it. It handles no key and has no close box. It opens inside the available area of its
// screen: at its design size where the area holds that, else drawn smaller as a whole.
//
// It is shown once, with its parent and modality set, fitted and placed before that show, and
// never reparented while shown: hidden and shown again at once, a window races the window manager,
// which can withdraw it while it still holds its parent modal (the program takes no input then).
// A window manager may still minimise it (some offer it on every dialog): minimised, it closes as
// a click closes it, and so never holds the main window modal out of sight.
//
// One instance at a time: Get() or GetWithin() makes one when there is none; a closed instance is
// gone.

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace kestrolane {

class wSplash : public QWidget {
    Q_OBJECT
public:
    // The open splash window, or a new one (made, opened and shown) when there is none.
    static wSplash* Get();
    // The About box: the open splash window, raised, or a new one made within parent (its window-
    // modal child, fitted to parent's screen and centred over it) and shown once.
    static wSplash* GetWithin(QWidget* parent);
    // The open splash window, or null: for callers that must not make one.
    static wSplash* Existing();
    // Hides the splash window when one is open; makes none (the preference-file messages).
    static void HideIfOpen();

    // The timer's designed period.
    static constexpr int kTimerMilliseconds = 2000;
    // The period the next window's timer gets: the designed one, unless the start-up benchmark
    // or a test shortens it.
    static int TimerMilliseconds;

    QTimer* tmrSplash() const { return tmrSplash_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblPDV() const { return lblPDV_; }

    void Bailnow();
    void DrawPumpDataVersion();

    void tmrSplash_Action();
    bool lblVersion_MouseDown(int x, int y);
    bool lblPDV_MouseDown(int x, int y);
    bool Event_MouseDown(int x, int y);
    void Event_Open();
    void Event_Close();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Made, fitted and placed, not shown: within parent (window-modal) or, without one, on its own
    // (application-modal, centred on its screen).
    explicit wSplash(QWidget* parent);
    static wSplash* Make(QWidget* parent);
    void Layout();
    void CreateControls();
    // The design size where room (the area less the window's frame) holds it; else the whole
    // window smaller by the one factor that fits it, the picture and the texts (places and fonts)
    // alike: a splash is no page to scroll. Places nothing.
    void FitInto(QSize room);

    QTimer* tmrSplash_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblPDV_ = nullptr;
};

} // namespace kestrolane
