/*
 * Accepts or refuses an address by its form alone, without contacting anything; the loopback test
 * is consulted just for plain http.
 */
#include "platform/WebAddressRule.h"

#include <QHostAddress>

namespace ink {

bool WebAddressRule::allows(const QUrl& address)
{
    // Addresses carrying a user name or password are refused, whatever their scheme.
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(address.host());
}

bool WebAddressRule::isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress literal(host);
    return !literal.isNull() && literal.isLoopback();
}

} // namespace ink
