// Reference for the start-up benchmark: a bare Qt program that shows a main window of the same
// size with a menu bar of 26 items and 184 controls of the same kinds on three tabs, and exits
// once it is shown. "bench_bare_window --runs N" times N runs of itself.

#include "bench_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--runs")
        return RunAndReport(argv[0], QByteArray(argv[2]).toInt());
    QApplication app(argc, argv);
    QMainWindow window;
    QMenuBar* bar = window.menuBar();
    for (const char* title : {"&File", "&Edit", "Help"}) {
        QMenu* menu = bar->addMenu(title);
        for (int i = 0; i < 7; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    auto* content = new QWidget;
    content->setFixedSize(1024, 719);
    window.setCentralWidget(content);
    auto* tabs = new QTabWidget(content);
    tabs->setGeometry(20, 14, 984, 685);
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i)
        tabs->addTab(pages[i] = new QWidget, QStringLiteral("Tab %1").arg(i));
    // The same kinds in about the same numbers as the real window's 184 controls.
    int made = 1;
    auto place = [&](QWidget* w, int i) {
        w->setGeometry(10 + (i % 8) * 115, 10 + (i / 8) * 26, 110, 22);
        ++made;
    };
    for (int i = 0; i < 66; ++i)
        place(new QLabel(QStringLiteral("Label %1").arg(i), pages[i % 3]), i);
    for (int i = 0; i < 45; ++i)
        place(new QLineEdit(pages[i % 3]), 70 + i);
    for (int i = 0; i < 16; ++i) {
        auto* combo = new QComboBox(pages[1]);
        combo->addItems({"1", "2", "3"});
        place(combo, 115 + i);
    }
    for (int i = 0; i < 22; ++i)
        place(new QGroupBox(QStringLiteral("Group %1").arg(i), pages[i % 3]), 131 + i);
    for (int i = 0; i < 20; ++i)
        place(new QWidget(pages[i % 3]), 153 + i);
    for (int i = 0; i < 5; ++i)
        place(new QRadioButton(QStringLiteral("Option %1").arg(i), pages[0]), 173 + i);
    for (int i = 0; i < 5; ++i)
        place(new QPushButton(QStringLiteral("Button %1").arg(i), pages[i % 3]), 178 + i);
    place(new QTreeWidget(pages[0]), 183);
    place(new QTreeWidget(pages[2]), 184);
    place(new QTextBrowser(pages[0]), 185);
    place(new QTextEdit(pages[1]), 186);
    window.show();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    return made > 0 ? app.exec() : 1;
}
