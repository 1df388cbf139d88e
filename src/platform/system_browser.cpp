#include "platform/system_browser.h"

#include <QDesktopServices>

namespace kestrolane::platform {

namespace {
BrowserHook& hook() {
    static BrowserHook installed;
    return installed;
}
} // namespace

bool OpenInSystemBrowser(const QUrl& address) {
    if (hook()) return hook()(address);
    return QDesktopServices::openUrl(address);
}

BrowserHook InstallBrowserHook(BrowserHook replacement) {
    BrowserHook previous = std::move(hook());
    hook() = std::move(replacement);
    return previous;
}

} // namespace kestrolane::platform
