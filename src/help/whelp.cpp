/*
 * Shows help pages in one help window that Instance() makes on demand and tracks through a pointer
 * that clears itself when the window is deleted. Construction installs the bar from MenuBarHook,
 * sizes the window to its screen, adds an HTML viewer that does not follow links itself and wires
 * the bar's Close and Edit items. Event_Open then names the bar and rebuilds its Help menu.
 * GotoURL loads a page found by name. A clicked link goes through followLink, which asks
 * HTMLViewer1_CancelLoad for the policy and loads only local files that exist.
 */
#include "help/whelp.h"

#include "help/core/help_files.h"
#include "help/core/link_policy.h"
#include "help/help_menus.h"
#include "help/help_viewer.h"
#include "model/error_reporting.h"
#include "model/globals.h"
#include "model/runtime_exception.h"
#include "platform/system_browser.h"
#include "platform/window_fit.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kestrolane {

namespace {
// A function-local static, built on first use; the QPointer reads null once the window is deleted,
// which is how Instance() knows to build a new one.
QPointer<wHelp>& current() {
    static QPointer<wHelp> instance;
    return instance;
}

void message(QWidget* parent, const char* text) {
    Globals::DisplayMessage(QString::fromLatin1(text), QString(), QStringLiteral("OK"), QString(), QString(),
                            0, parent);
}
} // namespace

std::function<QMenuBar*()> wHelp::MenuBarHook;

// The pointer is stored before Event_Open and show run, so Existing() already returns the new
// window while its Help menu is built; later calls return the open window as it is.
wHelp& wHelp::Instance() {
    if (!current()) {
        auto* window = new wHelp();
        window->setAttribute(Qt::WA_DeleteOnClose);
        current() = window;
        window->Event_Open();
        window->show();
    }
    return *current();
}

wHelp* wHelp::Existing() {
    return current();
}

// No parent, so the window is top-level. Layout runs first because FitToScreen measures the
// installed bar, and CreateControls must precede AddMenuHandlers, which connects Edit items to
// viewer_.
wHelp::wHelp() : QMainWindow(nullptr) {
    setObjectName(QStringLiteral("wHelp"));
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void wHelp::Layout() {
    if (MenuBarHook)
        if (QMenuBar* bar = MenuBarHook()) setMenuBar(bar);
    setWindowTitle(QStringLiteral("Help"));
    // A document window with close and minimise boxes, without maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    FitToScreen(AvailableRect(this));
}

void wHelp::FitToScreen(QRect area) {
    // The bar's height is added so the content keeps its 583 pixels under the bar: with a 22-pixel
    // bar the wanted size is 763 by 605; with no menu widget it adds 0.
    const int barHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    // The viewer scrolls its page: on a screen smaller than the design the window opens smaller.
    FitFreeWindowToArea(this, QSize(763, 583 + barHeight), RoomIn(this, area));
    PlaceInArea(this, area);
}

void wHelp::CreateControls() {
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    // The viewer keeps 20 pixels to the left, right and bottom edges and 14 to the top.
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 14, 20, 20);
    viewer_ = new HelpViewer(content); // keeps the pages' pictures for the whole run
    viewer_->setObjectName(QStringLiteral("HTMLViewer1"));
    // With both off, a click does not navigate; anchorClicked reaches followLink, which decides
    // every link.
    viewer_->setOpenLinks(false);
    viewer_->setOpenExternalLinks(false);
    viewer_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(viewer_);
    connect(viewer_, &QTextBrowser::anchorClicked, this, &wHelp::followLink);
}

void wHelp::AddMenuHandlers() {
    if (QAction* close = FileClose())
        connect(close, &QAction::triggered, this, [this] { _FileClose_Action(); });
    // The page's own Edit commands; the page is read-only, so Cut and Paste change nothing.
    if (QAction* copy = EditCopy()) connect(copy, &QAction::triggered, viewer_, &QTextBrowser::copy);
    if (QAction* cut = EditCut()) connect(cut, &QAction::triggered, viewer_, &QTextBrowser::cut);
    if (QAction* paste = EditPaste()) connect(paste, &QAction::triggered, viewer_, &QTextBrowser::paste);
}

// findChild searches the whole bar, submenus included, and gives the first match; with no item of
// that name the answer is null.
QAction* wHelp::Item(const char* name) const {
    QMenuBar* bar = menuBar();
    return bar ? bar->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
}

QAction* wHelp::HelpMenu() const {
    return Item("HelpMenu");
}
QAction* wHelp::UntitledMenu2() const {
    return Item("UntitledMenu2");
}
QAction* wHelp::UntitledMenu3() const {
    return Item("UntitledMenu3");
}
QAction* wHelp::EditMenu() const {
    return Item("EditMenu");
}
QAction* wHelp::UntitledMenu4() const {
    return Item("UntitledMenu4");
}
QAction* wHelp::Prefs() const {
    return Item("Prefs");
}
QAction* wHelp::EditClear() const {
    return Item("EditClear");
}
QAction* wHelp::EditPaste() const {
    return Item("EditPaste");
}
QAction* wHelp::EditCopy() const {
    return Item("EditCopy");
}
QAction* wHelp::EditCut() const {
    return Item("EditCut");
}
QAction* wHelp::FileMenu() const {
    return Item("FileMenu");
}
QAction* wHelp::UntitledMenu5() const {
    return Item("UntitledMenu5");
}
QAction* wHelp::FileClose() const {
    return Item("FileClose");
}

void wHelp::Event_Open() {
    ErrorReportingProperties::Guard(QStringLiteral("Help-Open"), [&] {
        QMenuBar& bar = Deref(menuWidget() ? menuBar() : nullptr);
        bar.setObjectName(QStringLiteral("MB_Help"));
        Globals::Setup_HelpMenu(bar);
    });
}

bool wHelp::_FileClose_Action() {
    return ErrorReportingProperties::GuardOr(false, QStringLiteral("Help-MH-FileClose"), [&] {
        close();
        return false;
    });
}

void wHelp::GotoURL(const QString& name) {
    ErrorReportingProperties::Guard(QStringLiteral("Help-GotoURL"), [&] {
        const HelpFiles::PageLookup page = HelpFiles::FindPage(name);
        switch (page.outcome) {
        case HelpFiles::PageLookup::Outcome::NotFormed:
            message(this, "Error Loading Help Page.");
            return;
        case HelpFiles::PageLookup::Outcome::Missing:
            message(this, "Can't find Help Page.");
            return;
        case HelpFiles::PageLookup::Outcome::Found:
            Deref(viewer_).setSource(QUrl::fromLocalFile(page.path));
            return;
        }
    });
}

// The viewer argument is not read; only HelpLinkPolicy for the address decides. Every action but
// Load cancels, while a failure caught by the guard answers false, so followLink goes on to its
// local-file check.
bool wHelp::HTMLViewer1_CancelLoad(QTextBrowser&, const QString& address) {
    return ErrorReportingProperties::GuardOr(false, QStringLiteral("Help-HTMLViewer1-CancelLoad"), [&] {
        const QUrl url(address);
        switch (HelpLinkPolicy(url)) {
        case LinkAction::Load:
            return false;
        case LinkAction::Browser:
            platform::OpenInSystemBrowser(url);
            return true;
        case LinkAction::Ignore:
            return true;
        }
        return true;
    });
}

void wHelp::followLink(const QUrl& link) {
    const QUrl target = Deref(viewer_).source().resolved(link);
    if (HTMLViewer1_CancelLoad(*viewer_, target.toString(QUrl::FullyEncoded))) return;
    // Only a help page is ever shown here, whatever the answer above.
    if (!target.isLocalFile()) return;
    const QString path = target.toLocalFile();
    if (!QFileInfo(path).isFile()) {
        message(this, "Can't find Help Page.");
        return;
    }
    // toLocalFile() drops the fragment, so it is put back to keep the jump to the anchor.
    QUrl page = QUrl::fromLocalFile(path);
    page.setFragment(target.fragment());
    viewer_->setSource(page);
}

} // namespace kestrolane
