#pragma once
// The Help menus built from the help index: the main window's (once, at its opening, after the
// About entry) and the help window's (emptied and rebuilt at each opening of a help window).
//
// Each page entry is a HelpMenu item; each group a submenu, or a HelpMenu item when it holds no
// entry. Menu texts show an ampersand as an ampersand, never as a keyboard mnemonic.
// Choosing an entry opens the help window on the entry's page (HelpMenu::Action).

#include "help/core/help_index.h"

#include <QAction>
#include <QString>

class QMenu;
class QMenuBar;

namespace kestrolane {

// A help entry (or an empty group) of a Help menu. Its objectName is its item name "HM" + id.
class HelpMenu : public QAction {
    Q_OBJECT
public:
    HelpMenu(const QString& name, const QString& text, QObject* parent);
    // The item enables itself whenever the menus are brought up to date.
    void EnableMenu();
    // Shows the help window and its page for this item (Globals::HelpMenuFileFor). Catches
    // nothing: a failure goes to the application's unhandled-exception event. Answers false.
    bool Action();
};

// Fills a QMenu from the index.
class HelpQMenuTarget : public HelpMenuTarget {
public:
    explicit HelpQMenuTarget(QMenu& menu) : menu_(menu) {}
    void AddEntry(const QString& name, const QString& text) override;
    std::unique_ptr<HelpMenuTarget> AddGroup(const QString& name, const QString& text) override;
    // A group that got no entry becomes a plain HelpMenu item, so that choosing it does something.
    void EndGroup() override;

private:
    QMenu& menu_;
};

// A menu text shown as written: "&" doubled so that Qt shows it and makes no mnemonic of it.
QString LiteralMenuText(const QString& text);

namespace Globals {

// Builds the bar's Help menu (the QMenu named "HelpMenu") from the help index. The bar named
// "MB_Help" is emptied first; any other keeps its items and gets the entries after them.
// Failures are reported under "Global-Setup-HelpMenu" (markers: 0 finding and emptying the menu,
// 1 locating the index, 2 testing it exists, 3 loading and walking it); the menu keeps what it
// holds by then.
void Setup_HelpMenu(QMenuBar& bar);

} // namespace Globals

} // namespace kestrolane
