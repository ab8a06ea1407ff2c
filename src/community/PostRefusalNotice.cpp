/*
 * Turns the answer to a post into the sentence shown to the user, or into nothing when no refusal
 * was given; a refusal for posting too often can also name a wait in minutes.
 */
#include "community/PostRefusalNotice.h"

#include <algorithm>

namespace ink {

std::optional<QString> PostRefusalNotice::text(const CommunityClient::PostAnswer& answer)
{
    using Refusal = CommunityClient::Refusal;
    switch (answer.refusal) {
    case Refusal::None:
        return std::nullopt;
    case Refusal::PostLimit: {
        // Zero or less gives no time to name, so the message goes without one.
        if (answer.retryAfterSeconds <= 0)
            return QStringLiteral("You have posted as many comics as you can for now. Try again later.");
        const qint64 minutes = minutesToWait(answer.retryAfterSeconds);
        return QStringLiteral("You have posted as many comics as you can for now. Try again in %1 %2.")
            .arg(minutes)
            .arg(minutes == 1 ? QStringLiteral("minute") : QStringLiteral("minutes"));
    }
    case Refusal::Title:
        return QStringLiteral("That title cannot be posted. Try another one.");
    case Refusal::Clock:
        return QStringLiteral("Your device's clock is wrong, so the comic could not be sent. Set the "
                              "clock and try again.");
    }
    return std::nullopt;
}

qint64 PostRefusalNotice::minutesToWait(qint64 retryAfterSeconds)
{
    // Adding 59 before the division rounds up: 60 seconds give 1, 61 give 2.
    return std::max<qint64>(1, (retryAfterSeconds + 59) / 60);
}

} // namespace ink
