/*
 * Fills the Help menu of a menu bar from the help index and makes each page entry a HelpMenu
 * action that opens the help window on that entry's page. Setup_HelpMenu finds the bar's QMenu
 * named "HelpMenu", empties it for the bar "MB_Help", and hands a HelpQMenuTarget on that menu to
 * Setup_HelpMenuRead. AddGroup adds a submenu and returns a target of its own for it. EndGroup,
 * called on a group's own target, turns a submenu that got no entry into a HelpMenu item in the
 * same place.
 */
#include "help/help_menus.h"

#include "help/whelp.h"
#include "model/error_reporting.h"
#include "model/runtime_exception.h"

#include <QMenu>
#include <QMenuBar>

namespace kestrolane {

QString LiteralMenuText(const QString& text) {
    QString shown = text;
    // replace() changes shown in place and returns it: "R&D" becomes "R&&D", which Qt shows as
    // "R&D".
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

HelpMenu::HelpMenu(const QString& name, const QString& text, QObject* parent)
    : QAction(LiteralMenuText(text), parent) {
    setObjectName(name);
    // With NoRole, Qt does not move the item into another menu because of its text, as it may on
    // macOS for texts like "About".
    setMenuRole(QAction::NoRole);
    // Action's bool answer is dropped here.
    connect(this, &QAction::triggered, this, [this] { Action(); });
    if (auto* menu = qobject_cast<QMenu*>(parent))
        connect(menu, &QMenu::aboutToShow, this, &HelpMenu::EnableMenu);
    // Enabled at once as well as at each aboutToShow of a parent QMenu.
    EnableMenu();
}

void HelpMenu::EnableMenu() {
    setEnabled(true);
}

bool HelpMenu::Action() {
    const QString file = Globals::HelpMenuFileFor(objectName());
    wHelp& window = wHelp::Instance();
    window.show();
    window.raise();
    window.activateWindow();
    wHelp::Instance().GotoURL(file);
    return false;
}

void HelpQMenuTarget::AddEntry(const QString& name, const QString& text) {
    menu_.addAction(new HelpMenu(name, text, &menu_));
}

std::unique_ptr<HelpMenuTarget> HelpQMenuTarget::AddGroup(const QString& name, const QString& text) {
    auto* group = new QMenu(LiteralMenuText(text), &menu_);
    group->setObjectName(name);
    group->menuAction()->setObjectName(name);
    group->menuAction()->setMenuRole(QAction::NoRole);
    menu_.addMenu(group);
    return std::make_unique<HelpQMenuTarget>(*group);
}

void HelpQMenuTarget::EndGroup() {
    if (!menu_.actions().isEmpty()) return;
    // An empty submenu would open on nothing: put an entry of the same name and text in its place.
    auto* parent = qobject_cast<QMenu*>(menu_.parent());
    if (!parent) return;
    QAction* place = menu_.menuAction();
    // The text is set afterwards from the title, which AddGroup already doubled: passing it
    // through LiteralMenuText again would turn "A&&B" into "A&&&&B".
    auto* item = new HelpMenu(menu_.objectName(), QString(), parent);
    item->setText(menu_.title()); // already shown literally
    // Inserted before the submenu's own action, then that action is removed, so the item takes the
    // submenu's position.
    parent->insertAction(place, item);
    parent->removeAction(place);
    delete &menu_; // this target is not used again
}

namespace Globals {

void Setup_HelpMenu(QMenuBar& bar) {
    ErrorReportingProperties::Guard(QStringLiteral("Global-Setup-HelpMenu"), [&](qint64& spot) {
        QMenu& help = Deref(bar.findChild<QMenu*>(QStringLiteral("HelpMenu")));
        // The name is compared without case, so "mb_help" matches as well.
        if (bar.objectName().compare(QLatin1String("MB_Help"), Qt::CaseInsensitive) == 0) {
            const QList<QAction*> items = help.actions();
            // Walks a list of the actions taken before any removal, so removing items does not
            // disturb the loop.
            for (qsizetype i = items.size() - 1; i >= 0; --i) {
                help.removeAction(items[i]);
                // Items made from the index belong to the menu; the bar's own are deleted too,
                // as removing an item ends it.
                if (QMenu* sub = items[i]->menu(); sub && sub->parent() == &help)
                    delete sub;
                else if (items[i]->parent() == &help)
                    delete items[i];
            }
        }
        // Entries are appended after whatever the menu still holds.
        HelpQMenuTarget target(help);
        Setup_HelpMenuRead(target, spot);
    });
}

} // namespace Globals

} // namespace kestrolane
