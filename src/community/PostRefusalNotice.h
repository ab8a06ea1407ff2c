#pragma once

#include "platform/CommunityClient.h"

#include <QString>
#include <optional>

namespace ink {

// What the user is told when the community refused a post for a reason they can act on: posting
// too often (and how long to wait), a title it does not take, the device's clock far off. Other
// failures tell nothing, as the failure run says all there is to know.
class PostRefusalNotice {
public:
    static std::optional<QString> text(const CommunityClient::PostAnswer& answer);
    // Whole minutes, rounded up, and at least one.
    static qint64 minutesToWait(qint64 retryAfterSeconds);
};

} // namespace ink
