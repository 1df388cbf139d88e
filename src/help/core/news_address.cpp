/*
 * Builds the news page's http address from the host in force: the environment's value when set,
 * else the one built in.
 */
#include "help/core/news_address.h"

#ifndef KESTROLANE_NEWS_HOST
#define KESTROLANE_NEWS_HOST "www.vemrix.example"
#endif

namespace kestrolane::News {

QString BuiltInHost() {
    return QStringLiteral(KESTROLANE_NEWS_HOST);
}

QString Host() {
    // A value of only blanks trims to empty, so the built-in host is used.
    const QString configured = qEnvironmentVariable("KESTROLANE_NEWS_HOST").trimmed();
    return configured.isEmpty() ? BuiltInHost() : configured;
}

QUrl Address() {
    return QUrl(QStringLiteral("http://") + Host() + QLatin1String(kNewsPath));
}

} // namespace kestrolane::News
