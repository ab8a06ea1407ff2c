#pragma once

#include <QUrl>

namespace ink {

// Which web addresses the app talks to: https ones, so that credentials and pictures travel
// encrypted and checked, and plain http only to the loopback host, where a local server stands in
// for the real one in tests and trials.
class WebAddressRule {
public:
    static bool allows(const QUrl& address);
    static bool isLoopbackHost(const QString& host);
};

} // namespace ink
