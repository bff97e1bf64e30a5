#pragma once

#include <QString>
#include <QUrl>

namespace tallowin::ui {

// The program's own web site: the build's TALLOWIN_SITE_URL, empty unless the build names one.
// At run time the environment variable TALLOWIN_SITE_URL replaces it (set but empty: no site);
// TALLOWIN_SITE, its older name, is still read when TALLOWIN_SITE_URL is not set. Only an
// http or https address with a host is taken; anything else means no site.
QUrl siteBaseUrl();
// Whether there is a site: without one no version check runs and no web link is shown.
bool hasSite();

// An address on the site from its page path ("/products/errorreport.asp"); empty without a site.
QUrl siteUrl(const QString &path);

// How long any request to the web site may take before it is given up.
inline constexpr int SiteTimeoutMs = 5000;

} // namespace tallowin::ui
