/*
 * Posts a comic or reads the account's timeline with one signed request each. postComic and
 * readComics adapt the caller's callback and pass the work to postStatusWithMedia and
 * readUserTimeline. Those two check the address, sign a fresh set of protocol parameters and start
 * a BoundedReply, whose callback turns the HTTP answer into an outcome or a body. They differ in
 * where the signature travels: in the Authorization header for the post, in the query for the
 * read.
 */
#include "platform/RestTwitterClient.h"

#include "platform/ApiRequest.h"
#include "platform/BoundedReply.h"
#include "platform/LaterAnswer.h"
#include "platform/MultipartForm.h"
#include "platform/PercentEncoding.h"
#include "platform/RandomText.h"
#include "platform/Settings.h"
#include "platform/TimelineReader.h"
#include "platform/WebAddressRule.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ink {

namespace {

constexpr int nonceBytes = 16;

CommunityClient::PostOutcome postOutcome(const Result<BoundedReply::Answer>& answer)
{
    // The missing answer is tested first because there is no status to look at without one. A 503
    // is Failed, while a 403 or 429 is ClientError.
    if (!answer || answer->status >= 500)
        return CommunityClient::PostOutcome::Failed;
    if (answer->status >= 400)
        return CommunityClient::PostOutcome::ClientError;
    return CommunityClient::PostOutcome::Completed;
}

Result<QByteArray> timelineBody(Result<BoundedReply::Answer> answer)
{
    // A request that got no HTTP answer keeps its own error; a refusal by status is turned into
    // ReadFailed below.
    if (!answer)
        return answer.error();
    if (answer->status >= 400)
        return Error { Error::Code::ReadFailed,
            QStringLiteral("the timeline was refused with status %1").arg(answer->status) };
    // Moves the body out of the answer, which spares a copy of a timeline that may be megabytes
    // long.
    return std::move(answer).value().body;
}

QByteArray authorizationHeader(OAuthSigner::Parameters parameters)
{
    // Sorts the function's own copy, so the caller's list keeps its order and the appended
    // oauth_signature takes its place by name.
    std::sort(parameters.begin(), parameters.end());
    QByteArray header = "OAuth ";
    for (const auto& [name, value] : parameters) {
        // "OAuth " is 6 bytes long, so a longer header already holds a parameter and needs the
        // separator.
        if (header.size() > 6)
            header += ", ";
        header += PercentEncoding::encode(name) + "=\"" + PercentEncoding::encode(value) + '"';
    }
    return header;
}

} // namespace

// An empty apiBase selects the default address and an empty clock the system's. The network and
// the activity are kept as references, so both must outlive the client.
RestTwitterClient::RestTwitterClient(QNetworkAccessManager& network, NetworkActivity& activity,
    OAuthCredentials credentials, const QString& apiBase, SecondsClock now)
    : m_network(network)
    , m_activity(activity)
    , m_signer(std::move(credentials))
    , m_apiBase(apiBase.isEmpty() ? QString::fromLatin1(defaultApiBase) : apiBase)
    , m_now(now ? std::move(now) : [] { return QDateTime::currentSecsSinceEpoch(); })
{
}

CommunityClientFactory RestTwitterClient::factory(
    QNetworkAccessManager& network, NetworkActivity& activity, const Settings& settings)
{
    // The settings are copied here, when the factory is made, so later changes to them do not
    // reach the clients it creates. The network and the activity are captured by reference and
    // must outlive the factory.
    const OAuthCredentials credentials { settings.twitterConsumerKey(), settings.twitterConsumerSecret(),
        settings.twitterAccessToken(), settings.twitterAccessTokenSecret() };
    const QString apiBase = settings.twitterApiBase();
    return [&network, &activity, credentials, apiBase]() -> std::unique_ptr<CommunityClient> {
        if (!credentials.complete())
            return nullptr;
        return std::make_unique<RestTwitterClient>(network, activity, credentials, apiBase);
    };
}

NetworkRequestPtr RestTwitterClient::postComic(const QString& title, const QByteArray& png, PostDone done)
{
    // StatusDone takes a bare PostOutcome, so the caller's callback is wrapped and gets the
    // outcome without a Refusal.
    return postStatusWithMedia(title, png, [done = std::move(done)](PostOutcome outcome) { done(outcome); });
}

NetworkRequestPtr RestTwitterClient::readComics(int count, ComicsDone done)
{
    return readUserTimeline(count, [done = std::move(done)](Result<QByteArray> body) {
        if (!body)
            return done(body.error());
        done(TimelineReader::read(*body));
    });
}

// The multipart parts are not form-encoded, so the signature covers the OAuth parameters only.
NetworkRequestPtr RestTwitterClient::postStatusWithMedia(
    const QString& status, const QByteArray& png, StatusDone done)
{
    const QUrl address = endpoint(QStringLiteral("/1.1/statuses/update_with_media.json"));
    // Tested before the parameters are made, so nothing is signed for a refused address; the
    // caller still hears of it, through the LaterAnswer.
    if (!WebAddressRule::allows(address))
        return std::make_unique<LaterAnswer>([done] { done(PostOutcome::Failed); });

    OAuthSigner::Parameters oauth = protocolParameters();
    // The signature is computed over the list before it is appended to it, since it cannot cover
    // itself.
    oauth.append({ "oauth_signature", m_signer.signature("POST", address, oauth) });
    MultipartForm form;
    form.addField("status", status.toUtf8());
    form.addField("media[]", png);
    form.addField("possibly_sensitive", "false");
    form.addField("display_coordinates", "false");
    const MultipartForm::Encoded body = form.encode();

    QNetworkRequest request = ApiRequest::to(address);
    request.setRawHeader("Authorization", authorizationHeader(oauth));
    request.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType);
    // postOutcome looks at the status alone, so the body is discarded.
    return std::make_unique<BoundedReply>(m_network.post(request, body.body), m_activity.begin(),
        maxPostAnswerBytes, BoundedReply::Body::Discard,
        [done = std::move(done)](Result<BoundedReply::Answer> answer) { done(postOutcome(answer)); });
}

// No Authorization header: the OAuth parameters go in the query with the others, sorted, and the
// signature, which covers all of them, last.
NetworkRequestPtr RestTwitterClient::readUserTimeline(int count, TimelineDone done)
{
    QUrl address = endpoint(QStringLiteral("/1.1/statuses/user_timeline.json"));
    if (!WebAddressRule::allows(address))
        return std::make_unique<LaterAnswer>([done] {
            done(Error { Error::Code::InvalidArgument, QStringLiteral("the API address is refused") });
        });

    // The request's own parameters join the protocol ones before signing, because those in the
    // query must be covered by the signature too.
    OAuthSigner::Parameters parameters = protocolParameters();
    parameters.append({ { "count", QByteArray::number(count) }, { "exclude_replies", "false" },
        { "contributor_details", "false" }, { "include_rts", "true" } });
    const QByteArray signature = m_signer.signature("GET", address, parameters);
    // The text is percent-encoded already. StrictMode keeps QUrl from correcting it, as the query
    // sent has to match the one signed.
    address.setQuery(QString::fromLatin1(OAuthSigner::normalisedParameters(parameters)
                         + "&oauth_signature=" + PercentEncoding::encode(signature)),
        QUrl::StrictMode);

    return std::make_unique<BoundedReply>(m_network.get(ApiRequest::to(address)), m_activity.begin(),
        maxTimelineBytes, BoundedReply::Body::Keep,
        [done = std::move(done)](
            Result<BoundedReply::Answer> answer) { done(timelineBody(std::move(answer))); });
}

QUrl RestTwitterClient::endpoint(const QString& path) const
{
    return ApiRequest::address(m_apiBase, path);
}

// The nonce and the time are new on every call, so a request must call this once and use the same
// list for signing and sending.
OAuthSigner::Parameters RestTwitterClient::protocolParameters() const
{
    return m_signer.protocolParameters(RandomText::hex(nonceBytes), m_now());
}

} // namespace ink
