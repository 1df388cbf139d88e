#pragma once
// The maker's news page: http://<news host>/directlinks/KLNews/index.html.
//
// The news host is fixed when the program is built (CMake cache variable KESTROLANE_NEWS_HOST, a
// host name with an optional ":port"; by default on the reserved .example domain). The
// environment variable of the same name, when set, takes its place for the run: the test harness
// points it at the loopback address so that no test reaches any other.

#include <QString>
#include <QUrl>

namespace kestrolane::News {

inline constexpr const char* kNewsPath = "/directlinks/KLNews/index.html";

// The host (and port) built in.
QString BuiltInHost();
// The host in force: the environment's KESTROLANE_NEWS_HOST, else the built-in one.
QString Host();
// http://Host() + kNewsPath
QUrl Address();

} // namespace kestrolane::News
