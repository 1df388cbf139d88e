#pragma once
// The splash window, which doubles as the About box. It shows the splash picture, the program
// version and the version of the pump catalogue, and closes at the first click anywhere on it or
// when its single-shot timer fires (2000 ms after it was made). Closing it shows the main
// window, making it when there is none yet. As the About box the timer is off and only a click
// closes it. It handles no key and has no close box. It opens inside the available area of its
// screen: at its design size where the area holds that, else drawn smaller as a whole.
//
// One instance at a time: Get() makes one when there is none; a closed instance is gone.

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

    // Shows the window within a parent window, as the About box does.
    void ShowWithin(QWidget* parent);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    wSplash();
    void Layout();
    void CreateControls();
    // The design size where the room in area (screen coordinates) holds it; else the whole window
    // smaller by the one factor that fits it, the picture and the texts (places and fonts) alike:
    // a splash is no page to scroll. Places nothing.
    void FitInto(QRect area);

    QTimer* tmrSplash_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblPDV_ = nullptr;
};

} // namespace kestrolane
