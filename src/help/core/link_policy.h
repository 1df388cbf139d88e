#pragma once
// What the two HTML viewers do with an address before they go to it. The address is parsed, never
// searched as text: "http://x/?u=file://y" is a web address, whatever its query carries.
//
//   help viewer: a file address of a file inside the help folder loads in the viewer;
//   news viewer: an http or https address on the news host (letter case aside; the port too when
//                the news address names one) whose path, with "." and ".." folded, starts with the
//                news folder (letter case aside) loads in the viewer;
//   both:        any other http, https or mailto address goes to the system browser, and
//                everything else (other schemes, other local files) is ignored.

#include <QString>
#include <QUrl>

namespace kestrolane {

enum class LinkAction { Load, Browser, Ignore };

// address must be absolute (resolved against the page that holds the link).
LinkAction HelpLinkPolicy(const QUrl& address);
// newsAddress: the news start page; its folder is the news area.
LinkAction NewsLinkPolicy(const QUrl& address, const QUrl& newsAddress);

// The news area's folder path of a news address: its path up to and including the last "/".
QString NewsFolderPath(const QUrl& newsAddress);

} // namespace kestrolane
