#pragma once
// What the real program run as a child process of a test (startup_child, news_quit_child) shares:
// it tells the test what it sees as lines on stdout, and looks for its windows by name.

#include <QApplication>
#include <QString>
#include <QWidget>
#include <cstdio>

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

} // namespace kestrolane::testing
