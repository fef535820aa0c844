/*
 * Resolves the web service's and web site's base addresses from the settings store, and builds and
 * opens site pages from them. A stored address that fails isAcceptable is replaced by the built-in
 * default. apiBase() and siteBase() both read through storedBase() and differ only in how they
 * normalize the trailing slash. pageUrl() appends a page path to siteBase(). openPage() hands the
 * result to a replaceable opener kept in a function-local static, or to the desktop services when
 * none is set.
 */
#include "webclient/webaddresses.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHostAddress>
#include <QSettings>

const char *const WebAddresses::SettingsGroup = "WebService";
const char *const WebAddresses::ApiBaseKey = "apiBaseAddress";
const char *const WebAddresses::SiteBaseKey = "siteBaseAddress";
const char *const WebAddresses::DefaultApiBase = "https://api.tarselaudio.com/Api/";
const char *const WebAddresses::DefaultSiteBase = "https://www.tarselaudio.com";
const char *const WebAddresses::ManualsPath = "/manuals";
const char *const WebAddresses::SupportPath = "/support";
const char *const WebAddresses::SubscriptionsPath = "/subscriptions";
const char *const WebAddresses::DownloadsPath = "/downloads";

namespace {

// One opener for the whole process, created on first use and empty until setPageOpener() stores
// one.
WebAddresses::PageOpener &pageOpener()
{
    static WebAddresses::PageOpener opener;
    return opener;
}

// The stored base under key when it is acceptable, else the default.
QUrl storedBase(QSettings &store, const char *key, const char *defaultAddress)
{
    // The group is closed again before returning, so the caller's store is left in whatever group
    // it was in.
    store.beginGroup(QLatin1String(WebAddresses::SettingsGroup));
    const QVariant stored = store.value(QLatin1String(key));
    store.endGroup();
    const QUrl fallback(QString::fromLatin1(defaultAddress));
    // A missing key takes the default silently; only a value that is present but rejected is
    // logged.
    if (!stored.isValid())
        return fallback;
    // Parsed in strict mode, so malformed text gives an invalid URL, which isAcceptable then
    // rejects.
    const QUrl url(stored.toString().trimmed(), QUrl::StrictMode);
    if (!WebAddresses::isAcceptable(url)) {
        qWarning() << "Web address setting" << key << "is not a safe address; using"
                   << fallback.toString();
        return fallback;
    }
    return url;
}

} // namespace

bool WebAddresses::isAcceptable(const QUrl &url)
{
    // User info, a query or a fragment rejects the address whatever its scheme.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

QUrl WebAddresses::apiBase()
{
    QSettings store;
    return apiBase(store);
}

QUrl WebAddresses::apiBase(QSettings &store)
{
    QUrl url = storedBase(store, ApiBaseKey, DefaultApiBase);
    // The request paths are appended to it.
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

QUrl WebAddresses::siteBase()
{
    QSettings store;
    return siteBase(store);
}

QUrl WebAddresses::siteBase(QSettings &store)
{
    QUrl url = storedBase(store, SiteBaseKey, DefaultSiteBase);
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    return url;
}

QUrl WebAddresses::pageUrl(const QString &path)
{
    QUrl url = siteBase();
    url.setPath(url.path() + path);
    return url;
}

bool WebAddresses::openPage(const QString &path)
{
    const QUrl url = pageUrl(path);
    const PageOpener &opener = pageOpener();
    // An empty std::function tests false, so clearing the opener falls back to the system browser.
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        qDebug() << "Could not open" << url.toString() << "in the browser";
    return opened;
}

void WebAddresses::setPageOpener(PageOpener opener)
{
    pageOpener() = std::move(opener);
}
