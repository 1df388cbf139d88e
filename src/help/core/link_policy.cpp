/*
 * Decides what a viewer does with a clicked address. Both policies fall back to outside(), which
 * sends http, https and mailto to the browser and ignores everything else. HelpLinkPolicy loads
 * only host-less file addresses that InsideFolder accepts. NewsLinkPolicy loads web addresses on
 * the news host whose port matches, when the news address names one, and whose folded path lies
 * under the news folder.
 */
#include "help/core/link_policy.h"

#include "help/core/help_files.h"

#include <QDir>

namespace kestrolane {

namespace {
LinkAction outside(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        return LinkAction::Browser;
    return LinkAction::Ignore;
}

// The path as a server sees it: decoded, with "." and ".." folded (a trailing "/" kept).
QString foldedPath(const QUrl& address) {
    const QString path = address.path(QUrl::FullyDecoded);
    QString folded = QDir::cleanPath(path.isEmpty() ? QStringLiteral("/") : path);
    // cleanPath drops a trailing slash ("/news/" becomes "/news"); putting it back lets "/news/"
    // still start with the folder "/news/".
    if (path.endsWith(QLatin1Char('/')) && !folded.endsWith(QLatin1Char('/'))) folded += QLatin1Char('/');
    return folded;
}

bool isWeb(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
} // namespace

LinkAction HelpLinkPolicy(const QUrl& address) {
    if (!address.isValid()) return LinkAction::Ignore;
    // A file address with a host, such as a network share, is ignored even when its path would
    // pass.
    if (address.isLocalFile() && address.host().isEmpty())
        return HelpFiles::InsideFolder(address.toLocalFile()) ? LinkAction::Load : LinkAction::Ignore;
    return outside(address);
}

QString NewsFolderPath(const QUrl& newsAddress) {
    const QString path = newsAddress.path();
    // For "/news/index.html" this gives "/news/"; with no "/" at all, lastIndexOf gives -1, the
    // result is empty, and every path starts with it.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

LinkAction NewsLinkPolicy(const QUrl& address, const QUrl& newsAddress) {
    if (!address.isValid()) return LinkAction::Ignore;
    if (isWeb(address) && !address.host().isEmpty() &&
        address.host().compare(newsAddress.host(), Qt::CaseInsensitive) == 0 &&
        (newsAddress.port() < 0 ||
         address.port(address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                          ? 443
                          : 80) == newsAddress.port()) &&
        foldedPath(address).startsWith(NewsFolderPath(newsAddress), Qt::CaseInsensitive))
        return LinkAction::Load;
    return outside(address);
}

} // namespace kestrolane
