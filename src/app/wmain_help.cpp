// The main window's side of help and news: the help window gets the help bar from here, and the
// Start tab's news page is made here; the window's news handlers forward to it.

#include "app/menu_bars.h"
#include "app/wmain.h"
#include "help/news_page.h"
#include "help/whelp.h"
#include "model/runtime_exception.h"

namespace kestrolane {

void wMain::ConnectHelp() {
    wHelp::MenuBarHook = [] { return MB_Help::Instance(); };
    newsPage_ = new NewsPage(*this, features_);
    Deref(newsPage_).Connect();
}

void wMain::HTMLViewer1_Open(QTextBrowser& viewer) {
    Deref(newsPage_).HTMLViewer1_Open(viewer);
}
bool wMain::HTMLViewer1_CancelLoad(QTextBrowser& viewer, const QString& address) {
    return Deref(newsPage_).HTMLViewer1_CancelLoad(viewer, address);
}
bool wMain::Canvas2_MouseDown(Canvas& canvas, int x, int y) {
    return Deref(newsPage_).Canvas2_MouseDown(canvas, x, y);
}

} // namespace kestrolane
