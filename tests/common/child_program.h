#pragma once
// What the real program run as a child process of a test (startup_child, news_quit_child) shares:
// it tells the test what it sees as lines on stdout, looks for its windows by name, and watches
// the program on a timer.

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace kestrolane::testing {

// One line to the test, at once (the child may end abruptly after it).
inline void Say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The shown top-level window of that object name, if any.
inline QWidget* VisibleTopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == QLatin1String(name)) return widget;
    return nullptr;
}

// Looks at the program every interval milliseconds (Look()). Should nothing settle within
// kGiveUpMilliseconds, it says "gave up" and ends the program with 3.
class ChildWatcher : public QObject {
public:
    static constexpr int kGiveUpMilliseconds = 30000;

    ChildWatcher(QObject* parent, int interval) : QObject(parent) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (all_.elapsed() > kGiveUpMilliseconds) {
                Say(QStringLiteral("gave up"));
                std::_Exit(3);
            }
            Look();
        });
        poll_.start(interval);
        all_.start();
    }

protected:
    virtual void Look() = 0;

private:
    QTimer poll_;
    QElapsedTimer all_;
};

} // namespace kestrolane::testing
