/*
 * Builds call addresses, and requests that bypass the cache and leave redirects unfollowed.
 */
#include "platform/ApiRequest.h"

namespace ink {

QUrl ApiRequest::address(const QUrl& base, const QString& path)
{
    // Stripping the slash keeps the join single: base path /v1/ with /posts gives /v1/posts, not
    // /v1//posts.
    QUrl address = base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    address.setPath(address.path() + path);
    return address;
}

QNetworkRequest ApiRequest::to(const QUrl& address)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

} // namespace ink
