#include "ui/site.h"

#ifndef TALLOWIN_SITE_URL
#define TALLOWIN_SITE_URL ""
#endif

namespace tallowin::ui {

QUrl siteBaseUrl() {
    QString configured = QStringLiteral(TALLOWIN_SITE_URL);
    if (qEnvironmentVariableIsSet("TALLOWIN_SITE_URL"))
        configured = qEnvironmentVariable("TALLOWIN_SITE_URL");
    else if (qEnvironmentVariableIsSet("TALLOWIN_SITE"))
        configured = qEnvironmentVariable("TALLOWIN_SITE");
    configured = configured.trimmed();
    if (configured.isEmpty())
        return {};
    // Requests go nowhere but to a web server: no file, no other scheme, no address without a
    // host.
    const QUrl base(configured, QUrl::StrictMode);
    const bool web =
        base.scheme() == QLatin1String("http") || base.scheme() == QLatin1String("https");
    if (!base.isValid() || !web || base.host().isEmpty())
        return {};
    return base;
}

bool hasSite() {
    return !siteBaseUrl().isEmpty();
}

QUrl siteUrl(const QString &path) {
    QUrl url = siteBaseUrl();
    if (url.isEmpty())
        return {};
    QString basePath = url.path();
    while (basePath.endsWith(u'/'))
        basePath.chop(1);
    url.setPath(basePath + (path.startsWith(u'/') ? path : u'/' + path));
    return url;
}

} // namespace tallowin::ui
