#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QSettings;

// The addresses of the maker's web service and web site, in one place for the
// web service client and the window's web-page buttons.
//
// Both bases are settings of the group "WebService" in the application's
// settings store: "apiBaseAddress" (the service, its path ending in "/Api/")
// and "siteBaseAddress" (the site the pages hang off). A stored address is
// used only when it is safe: https with a host and no user name, or plain
// http to a loopback address (127.0.0.1, ::1; what the tests' local server
// uses). Anything else is logged and the built-in default is used instead,
// so a bad setting never sends requests or the user's browser to a plain
// http or otherwise unexpected address.
//
// Pages open through openPage(), which hands the address to the system
// browser; tests replace the opener with setPageOpener() so no browser runs.
class WebAddresses
{
public:
    static const char *const SettingsGroup;      // "WebService"
    static const char *const ApiBaseKey;         // "apiBaseAddress"
    static const char *const SiteBaseKey;        // "siteBaseAddress"
    static const char *const DefaultApiBase;     // https://api.tarselaudio.com/Api/
    static const char *const DefaultSiteBase;    // https://www.tarselaudio.com

    // Paths of the site's pages.
    static const char *const ManualsPath;        // "/manuals"
    static const char *const SupportPath;        // "/support"
    static const char *const SubscriptionsPath;  // "/subscriptions"
    static const char *const DownloadsPath;      // "/downloads"

    // True for https with a host and no user info, or http to a loopback
    // address.
    static bool isAcceptable(const QUrl &url);

    // The service's base address, ending in "/". Read from the application's
    // default settings store, or from the one given.
    static QUrl apiBase();
    static QUrl apiBase(QSettings &store);
    // The site's base address, without a trailing "/".
    static QUrl siteBase();
    static QUrl siteBase(QSettings &store);

    // The site's page with the given path (one of the *Path constants).
    static QUrl pageUrl(const QString &path);

    // Opens the site's page in the system browser. False (and logged) when
    // no browser could be started; the caller tells the user.
    static bool openPage(const QString &path);

    using PageOpener = std::function<bool(const QUrl &)>;
    // Replaces the system browser; an empty function restores it.
    static void setPageOpener(PageOpener opener);
};
