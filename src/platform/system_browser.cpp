#include "platform/system_browser.h"

#include <QDesktopServices>
#include <QStringList>

namespace kestrolane::platform {

namespace {
BrowserHook& hook() {
    static BrowserHook installed;
    return installed;
}

// A mail link as the mail program gets it: the addresses, the subject and the body, nothing
// else. Some mail programs act on further fields ("attach=/etc/passwd" attaches that file, "cc"
// and "bcc" add recipients the page chose); an address that hides a query ("%3F") loses it. Each
// kept value goes on percent-encoded, so that no program reads a field into it.
QUrl mailLinkHandedOn(const QUrl& link) {
    QString addresses = link.path(QUrl::FullyDecoded);
    const qsizetype hiddenQuery = addresses.indexOf(QLatin1Char('?'));
    if (hiddenQuery >= 0) addresses.truncate(hiddenQuery);
    QStringList fields;
    const QString query = link.query(QUrl::FullyEncoded);
    for (const QString& field : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        const QString name =
            QUrl::fromPercentEncoding(field.left(equals < 0 ? field.size() : equals).toLatin1()).toLower();
        if (name != QLatin1String("to") && name != QLatin1String("subject") && name != QLatin1String("body"))
            continue;
        const QString value =
            equals < 0 ? QString() : QUrl::fromPercentEncoding(field.mid(equals + 1).toLatin1());
        fields << name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    QUrl handedOn;
    handedOn.setScheme(QStringLiteral("mailto"));
    handedOn.setPath(QString::fromLatin1(QUrl::toPercentEncoding(addresses, "@,+")), QUrl::StrictMode);
    if (!fields.isEmpty()) handedOn.setQuery(fields.join(QLatin1Char('&')), QUrl::StrictMode);
    return handedOn;
}
} // namespace

bool OpenInSystemBrowser(const QUrl& address) {
    const QUrl handedOn = address.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0
                              ? mailLinkHandedOn(address)
                              : address;
    if (hook()) return hook()(handedOn);
    return QDesktopServices::openUrl(handedOn);
}

BrowserHook InstallBrowserHook(BrowserHook replacement) {
    BrowserHook previous = std::move(hook());
    hook() = std::move(replacement);
    return previous;
}

} // namespace kestrolane::platform
