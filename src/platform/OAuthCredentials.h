#pragma once

#include <QString>

namespace ink {

// The four secrets-and-names an OAuth 1.0a client signs with. Held in memory only; never logged.
struct OAuthCredentials {
    QString consumerKey;
    QString consumerSecret;
    QString token;
    QString tokenSecret;

    bool complete() const
    {
        return !consumerKey.isEmpty() && !consumerSecret.isEmpty() && !token.isEmpty()
            && !tokenSecret.isEmpty();
    }
};

} // namespace ink
