#pragma once
// The two menu bars: MB_Main of the main window and MB_Help of the help window. Each holds a
// File, an Edit and a Help menu built in code. A bar carries no behaviour: the window that
// shows it binds its commands to the items by name.
//
// Every item is a QAction whose objectName is the item's name; a menu title is its QMenu's
// menuAction(), and the QMenu carries the same name. AddItem makes the text "-" a separator,
// which has no text of its own.
// The special item kinds map to Qt's menu roles: the quit item QAction::QuitRole, the
// preferences item PreferencesRole, the application-menu item AboutRole; plain items NoRole.

#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

namespace kestrolane {

class MenuBarBase : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBarBase(QWidget* parent = nullptr);

    // The item of that name at any depth below the bar, or null.
    QAction* Lookup(const QString& name) const;
    // The menu of that name at any depth below the bar, or null.
    QMenu* LookupMenu(const QString& name) const;

protected:
    enum class Kind { Plain, Quit, Preferences, ApplicationMenu };
    // A top-level menu appended to the bar.
    QMenu* AddMenu(const QString& name, const QString& text);
    // A submenu appended to the menu found by name among the bar's menus (any depth).
    QMenu* AddSubmenu(const QString& parentName, const QString& name, const QString& text);
    // An item appended to the menu found by name; a missing parent throws NilObjectException.
    QAction* AddItem(const QString& parentName, const QString& name, const QString& text,
                     const QString& shortcut, Kind kind = Kind::Plain);
};

class MB_Main : public MenuBarBase {
    Q_OBJECT
public:
    // The one main bar: made on the first call; a new one after the window owning it is gone.
    static MB_Main* Instance();
    explicit MB_Main(QWidget* parent = nullptr);

    void Untitled0(); // File menu
    void Untitled1(); // Edit menu
    void Untitled2(); // Help menu
};

class MB_Help : public MenuBarBase {
    Q_OBJECT
public:
    static MB_Help* Instance();
    explicit MB_Help(QWidget* parent = nullptr);

    void Untitled0();
    void Untitled1();
    void Untitled2();
};

} // namespace kestrolane
