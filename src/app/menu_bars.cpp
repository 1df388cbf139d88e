/*
 * Builds the menu bars in code and finds their entries again by name. MenuBarBase appends menus,
 * submenus and items, giving each the object name it is later looked up by. A parent is found by
 * its name, so a menu must be added before anything is placed in it. MB_Main and MB_Help each fill
 * a File, an Edit and a Help menu from their constructors. Each hands out one bar through
 * Instance, which builds a new bar once the earlier one has been destroyed.
 */
#include "app/menu_bars.h"

#include "model/runtime_exception.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace kestrolane {

MenuBarBase::MenuBarBase(QWidget* parent) : QMenuBar(parent) {
    // One bar for every platform: no global (system) menu bar that would move the items.
    setNativeMenuBar(false);
}

// findChild searches recursively by default, so an item inside a submenu, such as ExportChart
// under FileExport, is found from the bar itself.
QAction* MenuBarBase::Lookup(const QString& name) const {
    return findChild<QAction*>(name);
}

// Also recursive, so a submenu such as FileExport is found as well as a top-level menu.
QMenu* MenuBarBase::LookupMenu(const QString& name) const {
    return findChild<QMenu*>(name);
}

QMenu* MenuBarBase::AddMenu(const QString& name, const QString& text) {
    auto* menu = new QMenu(text, this);
    menu->setObjectName(name);
    // The title action takes the menu's name too, so Lookup with the menu's name answers the
    // action that stands for the menu in the bar, as wMain::FileMenu relies on.
    menu->menuAction()->setObjectName(name);
    // NoRole replaces Qt's default text-heuristic role, under which a title could be matched by
    // its text alone.
    menu->menuAction()->setMenuRole(QAction::NoRole);
    addMenu(menu);
    return menu;
}

QMenu* MenuBarBase::AddSubmenu(const QString& parentName, const QString& name, const QString& text) {
    // The parent must have been added earlier: for an unknown name LookupMenu answers null, which
    // is what Deref then receives.
    QMenu& parent = Deref(LookupMenu(parentName));
    // Parented to its parent menu, not to the bar, so it is deleted with that menu and the bar's
    // recursive lookups still find it.
    auto* menu = new QMenu(text, &parent);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setMenuRole(QAction::NoRole);
    parent.addMenu(menu);
    return menu;
}

QAction* MenuBarBase::AddItem(const QString& parentName, const QString& name, const QString& text,
                              const QString& shortcut, Kind kind) {
    QMenu& parent = Deref(LookupMenu(parentName));
    // A separator has no text: some styles draw a separator's text beside its line.
    const bool separator = text == QLatin1String("-");
    // Example: AddItem(file, "MenuSep1", "-", QString()) makes an action with empty text and
    // setSeparator(true); any other text, the empty text included, makes an ordinary item.
    auto* item = new QAction(separator ? QString() : text, &parent);
    item->setObjectName(name);
    item->setSeparator(separator);
    item->setVisible(true);
    item->setEnabled(true);
    // An empty shortcut leaves the item without one; PortableText parses strings such as
    // "Ctrl+Shift+S" in Qt's platform-neutral notation.
    if (!shortcut.isEmpty()) item->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    // Every Kind has a case; the role set here is what wMain::Item compares when an accessor asks
    // for an expected role.
    switch (kind) {
    case Kind::Plain:
        item->setMenuRole(QAction::NoRole);
        break;
    case Kind::Quit:
        item->setMenuRole(QAction::QuitRole);
        break;
    case Kind::Preferences:
        item->setMenuRole(QAction::PreferencesRole);
        break;
    case Kind::ApplicationMenu:
        item->setMenuRole(QAction::AboutRole);
        break;
    }
    // Appended last, so items show in the order the Untitled methods add them.
    parent.addAction(item);
    return item;
}

// ---- MB_Main ---------------------------------------------------------------------------------

MB_Main* MB_Main::Instance() {
    // QPointer becomes null when the bar is destroyed, for instance with a window that took it
    // over, so the next call builds a new bar rather than answering a dangling pointer.
    static QPointer<MB_Main> instance;
    if (!instance) instance = new MB_Main();
    return instance;
}

MB_Main::MB_Main(QWidget* parent) : MenuBarBase(parent) {
    // The calls set the menus' order on the bar, File, Edit, then Help, because AddMenu appends.
    Untitled0();
    Untitled1();
    Untitled2();
}

void MB_Main::Untitled0() {
    AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    const QString file = QStringLiteral("FileMenu");
    AddItem(file, QStringLiteral("FileNew"), QStringLiteral("New"), QStringLiteral("Ctrl+N"));
    AddItem(file, QStringLiteral("FileOpen"), QStringLiteral("Open"), QStringLiteral("Ctrl+O"));
    // Open Recent is added empty; no entries for it are made here.
    AddSubmenu(file, QStringLiteral("FileOpenRecent"), QStringLiteral("Open Recent"));
    AddItem(file, QStringLiteral("FileSave"), QStringLiteral("Save"), QStringLiteral("Ctrl+S"));
    AddItem(file, QStringLiteral("FileSaveAs"), QStringLiteral("Save As..."), QStringLiteral("Ctrl+Shift+S"));
    AddItem(file, QStringLiteral("MenuSep1"), QStringLiteral("-"), QString());
    AddItem(file, QStringLiteral("FilePrint"), QStringLiteral("Print Chart"), QStringLiteral("Ctrl+P"));
    AddItem(file, QStringLiteral("FilePageSetup"), QStringLiteral("Page Setup"),
            QStringLiteral("Ctrl+Shift+P"));
    AddItem(file, QStringLiteral("UntitledSeparator0"), QStringLiteral("-"), QString());
    AddItem(file, QStringLiteral("FilePrintPumpCurve"), QStringLiteral("Print Pump Curve"), QString());
    AddItem(file, QStringLiteral("MenuSep"), QStringLiteral("-"), QString());
    AddSubmenu(file, QStringLiteral("FileExport"), QStringLiteral("Export"));
    // The Export items come only after AddSubmenu, since they name FileExport as their parent.
    const QString exportMenu = QStringLiteral("FileExport");
    AddItem(exportMenu, QStringLiteral("ExportChartValues"), QStringLiteral("Chart w/Values"), QString());
    AddItem(exportMenu, QStringLiteral("ExportChart"), QStringLiteral("Chart Only"), QString());
    AddItem(exportMenu, QStringLiteral("ExportPumpCurve"), QStringLiteral("Pump Curve"), QString());
    AddItem(file, QStringLiteral("UntitledSeparator"), QStringLiteral("-"), QString());
    // The Quit kind gives QuitRole, which wMain::FileQuit checks on lookup.
    AddItem(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Ctrl+Q"), Kind::Quit);
}

void MB_Main::Untitled1() {
    AddMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    const QString edit = QStringLiteral("EditMenu");
    AddItem(edit, QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Ctrl+X"));
    AddItem(edit, QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    AddItem(edit, QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Ctrl+V"));
    AddItem(edit, QStringLiteral("EditClear"), QStringLiteral("Clear"), QString());
    // The Preferences kind gives PreferencesRole, which wMain::Prefs checks.
    AddItem(edit, QStringLiteral("Prefs"), QStringLiteral("Preferences..."), QStringLiteral("Ctrl+,"),
            Kind::Preferences);
}

void MB_Main::Untitled2() {
    AddMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    // The ApplicationMenu kind gives this item AboutRole, as wMain::KestrolaneAbout expects.
    AddItem(QStringLiteral("HelpMenu"), QStringLiteral("KestrolaneAbout"),
            QStringLiteral("About Kestrolane..."), QString(), Kind::ApplicationMenu);
}

// ---- MB_Help ---------------------------------------------------------------------------------

MB_Help* MB_Help::Instance() {
    static QPointer<MB_Help> instance;
    if (!instance) instance = new MB_Help();
    return instance;
}

MB_Help::MB_Help(QWidget* parent) : MenuBarBase(parent) {
    Untitled0();
    Untitled1();
    Untitled2();
}

void MB_Help::Untitled0() {
    AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    AddItem(QStringLiteral("FileMenu"), QStringLiteral("FileClose"), QStringLiteral("Close"),
            QStringLiteral("Ctrl+W"));
    // Empty text is not "-", so this is an ordinary item with no text and no shortcut, not a
    // separator.
    AddItem(QStringLiteral("FileMenu"), QStringLiteral("UntitledMenu5"), QString(), QString());
}

void MB_Help::Untitled1() {
    AddMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    const QString edit = QStringLiteral("EditMenu");
    AddItem(edit, QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Ctrl+X"));
    AddItem(edit, QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    AddItem(edit, QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Ctrl+V"));
    AddItem(edit, QStringLiteral("EditClear"), QStringLiteral("Clear"), QString());
    AddItem(edit, QStringLiteral("Prefs"), QStringLiteral("Preferences..."), QStringLiteral("Ctrl+,"),
            Kind::Preferences);
    AddItem(edit, QStringLiteral("UntitledMenu4"), QString(), QString());
}

void MB_Help::Untitled2() {
    AddMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    AddItem(QStringLiteral("HelpMenu"), QStringLiteral("UntitledMenu3"), QString(), QString());
    // An item with empty text that still carries AboutRole through the ApplicationMenu kind.
    AddItem(QStringLiteral("HelpMenu"), QStringLiteral("UntitledMenu2"), QString(), QString(),
            Kind::ApplicationMenu);
}

} // namespace kestrolane
