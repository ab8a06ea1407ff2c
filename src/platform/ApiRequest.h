#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

namespace ink {

// Requests to a web API of ours (the Twitter account, the relay), made alike: the call's path
// after the API's base address, and no redirect followed, so that a signed request goes nowhere
// else and an answer always comes from the API itself.
class ApiRequest {
public:
    // The base's path (without a trailing slash) followed by path; the base's query and fragment
    // are dropped.
    static QUrl address(const QUrl& base, const QString& path);
    static QNetworkRequest to(const QUrl& address);
};

} // namespace ink
