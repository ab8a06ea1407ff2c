/*
 * Turns a timeline body into a flat list of comics, one for each distinct picture address that is
 * allowed, in the order of the tweets. Addresses and title are taken from a tweet separately and
 * paired as the list is built. Only the body as a whole can fail; a missing or mistyped field
 * inside a tweet counts as empty.
 */
#include "platform/TimelineReader.h"

#include "platform/WebAddressRule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

namespace ink {

namespace {

QStringList pictures(const QJsonObject& tweet)
{
    QStringList addresses;
    // A missing key or a value of another type becomes an empty array here, so a tweet without
    // media adds no address.
    for (const char* entities : { "extended_entities", "entities" }) {
        const QJsonArray media = tweet[QLatin1StringView(entities)][QLatin1StringView("media")].toArray();
        for (const QJsonValue& item : media) {
            const QString address = item[QLatin1StringView("media_url_https")].toString();
            if (!address.isEmpty())
                addresses.append(address);
        }
    }
    return addresses;
}

// Twitter ends the text of a tweet with a picture with the picture's link.
QString titleOf(const QJsonObject& tweet)
{
    const QJsonValue text = tweet.contains(QLatin1StringView("text")) ? tweet[QLatin1StringView("text")]
                                                                      : tweet[QLatin1StringView("full_text")];
    const QString whole = text.toString();
    // "Cat http..." has the link at 4 and gives "Cat "; without "http" the index is -1 and the
    // text stays whole.
    const qsizetype link = whole.indexOf(QLatin1StringView("http"));
    return link < 0 ? whole : whole.left(link);
}

} // namespace

Result<std::vector<CommunityComic>> TimelineReader::read(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        return Error { Error::Code::BadData, QStringLiteral("the timeline is not a JSON array") };

    std::vector<CommunityComic> comics;
    // Shared by all tweets, so a picture found twice keeps the title of the tweet read first.
    QSet<QString> seen;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject tweet = value.toObject();
        for (const QString& address : pictures(tweet)) {
            if (!WebAddressRule::allows(QUrl(address)) || seen.contains(address))
                continue;
            seen.insert(address);
            comics.push_back({ address, titleOf(tweet) });
        }
    }
    return comics;
}

} // namespace ink
