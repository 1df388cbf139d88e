#pragma once
// The help window: one page of the help folder at a time in an HTML viewer that fills the window,
// beside the main window (not modal). One instance, made by Instance() when the first help entry
// is chosen; closing it (close box or File > Close) ends it, and the next entry makes a new one.
// It opens inside the available area of its screen, smaller than its design where that is smaller.
//
// Its menu bar is MB_Help, which the application layer hands over through MenuBarHook (the help
// folder does not know the application's bars). Each opening names the bar "MB_Help" and rebuilds
// its Help menu from the help index.
//
// The viewer goes nowhere by itself: every link is resolved against the page shown and handed to
// HTMLViewer1_CancelLoad, which keeps help pages in the window, sends web and mail addresses to the
// system browser and ignores the rest (HelpLinkPolicy).
//
// The handlers catch their failures and report them under their labels ("Help-GotoURL",
// "Help-Open", "Help-MH-FileClose", "Help-HTMLViewer1-CancelLoad"); Instance() and the accessors
// catch nothing.

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>

class QAction;
class QMenuBar;
class QTextBrowser;
class QUrl;

namespace kestrolane {

class wHelp : public QMainWindow {
    Q_OBJECT
public:
    // The bar every help window shows (MB_Help); installed by the application.
    static std::function<QMenuBar*()> MenuBarHook;

    // The open help window; made, opened and shown when there is none.
    static wHelp& Instance();
    // The open help window, or null.
    static wHelp* Existing();

    wHelp();

    // Shows the page file of that name from the help folder. A missing page (an empty name
    // included) says "Can't find Help Page."; a name that leaves the folder says "Error Loading
    // Help Page."; after either the viewer keeps what it showed.
    void GotoURL(const QString& name);
    // Answers true to cancel the navigation to address (the viewer then keeps its page).
    bool HTMLViewer1_CancelLoad(QTextBrowser& viewer, const QString& address);
    bool _FileClose_Action();
    void Event_Open();
    // Sizes and places the window inside area, the available area of a screen (the window's own
    // when it is made): the design size, or smaller on a smaller screen.
    void FitToScreen(QRect area);

    QTextBrowser* HTMLViewer1() const { return viewer_; }
    // Menu-item accessors: the item of that name in the window's bar, or null.
    QAction* HelpMenu() const;
    QAction* UntitledMenu2() const;
    QAction* UntitledMenu3() const;
    QAction* EditMenu() const;
    QAction* UntitledMenu4() const;
    QAction* Prefs() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* FileMenu() const;
    QAction* UntitledMenu5() const;
    QAction* FileClose() const;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    QAction* Item(const char* name) const;
    // A link of the page shown was clicked.
    void followLink(const QUrl& link);
    // Shows a local page file, or says it cannot be found; answers whether it showed it.
    bool showFile(const QString& path);

    QTextBrowser* viewer_ = nullptr;
};

} // namespace kestrolane
