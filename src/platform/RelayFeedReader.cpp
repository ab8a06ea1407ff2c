/*
 * Parses the feed's JSON and keeps the comics whose pictures have an allowed address, in the order
 * of the list. Damage to the whole body is an error, damage to one entry only drops that entry, so
 * an empty list is a valid result.
 */
#include "platform/RelayFeedReader.h"

#include "platform/WebAddressRule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ink {

Result<std::vector<CommunityComic>> RelayFeedReader::read(const QByteArray& body, const QUrl& relay)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const QJsonValue list = document.object()[QLatin1StringView("comics")];
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || !list.isArray())
        return Error { Error::Code::BadData,
            QStringLiteral("the feed is not an object with a list of comics") };

    std::vector<CommunityComic> comics;
    for (const QJsonValue& value : list.toArray()) {
        const QString picture = value[QLatin1StringView("picture")].toString();
        const QUrl address = relay.resolved(QUrl(picture, QUrl::StrictMode));
        // An empty reference resolves to the relay's own address, which could pass the rule, so
        // emptiness is tested on the text itself.
        if (picture.isEmpty() || !WebAddressRule::allows(address))
            continue;
        comics.push_back({ address.toString(), value[QLatin1StringView("title")].toString() });
    }
    return comics;
}

} // namespace ink
