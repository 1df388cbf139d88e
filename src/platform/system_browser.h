#pragma once
// The system browser (or mail program): an address handed to the desktop. Behind a seam so that
// tests see what would be opened instead of starting a browser.

#include <QUrl>
#include <functional>

namespace kestrolane::platform {

// Answers whether the desktop took the address.
using BrowserHook = std::function<bool(const QUrl& address)>;

// Opens address with the desktop's handler (QDesktopServices::openUrl), or the installed hook.
// A mailto address goes on with its addresses, subject and body only.
bool OpenInSystemBrowser(const QUrl& address);
// Installs hook (an empty one: back to the desktop) and answers the one it replaced.
BrowserHook InstallBrowserHook(BrowserHook hook);

} // namespace kestrolane::platform
