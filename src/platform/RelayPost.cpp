/*
 * Sends one comic to the relay as a chain of requests, with the answer to one deciding the next.
 * The constructor picks the first step: a failure when there is no key, a registration when no
 * install id is known, otherwise the signed post. m_step holds the step in progress, so starting a
 * new one replaces the last. A post refused for an unknown id goes back to registration, and
 * m_registeredNow keeps that from going round in a circle. The chain ends in finish, which hands
 * over the outcome.
 */
#include "platform/RelayPost.h"

#include "RelayProtocol.h"
#include "platform/ApiRequest.h"
#include "platform/LaterAnswer.h"
#include "platform/MultipartForm.h"
#include "platform/NetworkActivity.h"
#include "platform/RelayIdentity.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRegularExpression>

namespace ink {

namespace protocol = inkvale::relay_protocol;

namespace {

using PostOutcome = CommunityClient::PostOutcome;
using Refusal = CommunityClient::Refusal;

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Borrows the array's bytes without a copy, so the array must outlive the view.
std::string_view view(const QByteArray& text)
{
    return { text.constData(), std::size_t(text.size()) };
}

// The short code of a refusal's body, {"error": CODE, "message": TEXT}.
QString errorCode(const QByteArray& body)
{
    // A body that is not a JSON object reads as an empty object here, which gives an empty code
    // that matches no named refusal.
    return QJsonDocument::fromJson(body).object()[QLatin1StringView("error")].toString();
}

bool isRefusal(const Result<BoundedReply::Answer>& answer, int status, const char* code)
{
    return answer && answer->status == status && errorCode(answer->body) == QLatin1StringView(code);
}

// Over a limit, the wait in seconds; a Retry-After given as a date is not told.
CommunityClient::PostAnswer overLimit(const BoundedReply::Answer& answer)
{
    bool number = false;
    // "120" gives 120 seconds; a date does not parse as a number and, like a negative wait,
    // becomes 0.
    const qint64 seconds = answer.retryAfter.trimmed().toLongLong(&number);
    return { PostOutcome::ClientError, Refusal::PostLimit, number && seconds > 0 ? seconds : 0 };
}

CommunityClient::PostAnswer postAnswer(const Result<BoundedReply::Answer>& answer)
{
    // The statuses are sorted out by range: 503 or no answer at all is Failed, 201 is Completed,
    // and 429 has its own reason whatever its body says.
    if (!answer || answer->status >= 500)
        return PostOutcome::Failed;
    if (answer->status < 400)
        return PostOutcome::Completed;
    if (answer->status == 429)
        return overLimit(*answer);
    // What is left is a status from 400 to 499 other than 429, where the body's code tells which
    // reason can be given.
    const QString code = errorCode(answer->body);
    if (code == QLatin1StringView("bad_title"))
        return { PostOutcome::ClientError, Refusal::Title };
    if (code == QLatin1StringView("clock_skew"))
        return { PostOutcome::ClientError, Refusal::Clock };
    return PostOutcome::ClientError;
}

// The id goes into a header, so only the relay's own form is taken: 32 lower-case hex digits.
QString installIdOf(const QByteArray& body)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    const QString id = QJsonDocument::fromJson(body).object()[QLatin1StringView("install")].toString();
    return form.match(id).hasMatch() ? id : QString();
}

} // namespace

RelayPost::RelayPost(Peer peer, const QString& title, const QByteArray& png, CommunityClient::PostDone done)
    : m_peer(std::move(peer))
    , m_title(title)
    , m_png(png)
    , m_done(std::move(done))
{
    // The key is tested first because registerInstall and send both dereference it without a check
    // of their own.
    if (!m_peer.identity.key())
        m_step = std::make_unique<LaterAnswer>([this] { finish(PostOutcome::Failed); });
    else if (m_peer.identity.installId(relayName()).isEmpty())
        registerInstall();
    else
        send();
}

QByteArray RelayPost::signedText(
    const QByteArray& method, const QByteArray& target, const QByteArray& time, const QByteArray& body)
{
    // The body enters the signed text as the 64 hex digits of its hash, so the text stays short
    // however large the picture is.
    const QByteArray bodyHash = QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
    return bytes(protocol::signedText(view(method), view(target), view(time), view(bodyHash)));
}

// Only the public half of the key is sent.
void RelayPost::registerInstall()
{
    // Set before the request goes out, so that an unknown_install refusal of the post that follows
    // ends the chain instead of registering again.
    m_registeredNow = true;
    const QByteArray body = QJsonDocument(
        QJsonObject { { "publicKey", QString::fromLatin1(m_peer.identity.key()->publicKey().toBase64()) } })
                                .toJson(QJsonDocument::Compact);
    QNetworkRequest request
        = ApiRequest::to(ApiRequest::address(m_peer.relay, QStringLiteral("/v1/installs")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    m_step = postTo(request, body, &RelayPost::registered);
}

void RelayPost::registered(const Answer& answer)
{
    const QString id = answer && answer->status < 300 ? installIdOf(answer->body) : QString();
    // postAnswer would count a 200 without a usable id as Completed although no comic has gone
    // out, so that case is made Failed here.
    if (id.isEmpty())
        return finish(answer && answer->status < 300 ? PostOutcome::Failed : postAnswer(answer));
    // Stored before send, which reads the id back from the identity for its header.
    m_peer.identity.setInstallId(relayName(), id);
    send();
}

// A fresh boundary for every post: the signature is deterministic, and the relay refuses one it has
// seen before.
void RelayPost::send()
{
    MultipartForm form;
    form.addField("title", m_title.toUtf8());
    form.addField("picture", m_png);
    // Encoded once and used for both the signature and the request: the boundary is part of the
    // hashed bytes, so a second encoding would not match the signature.
    const MultipartForm::Encoded body = form.encode();

    const QUrl address = ApiRequest::address(m_peer.relay, QStringLiteral("/v1/comics"));
    // The clock is read once, so the signed time and the time header cannot differ when a second
    // passes in between.
    const QByteArray time = QByteArray::number(m_peer.now());
    const QByteArray text = signedText("POST", address.path(QUrl::FullyEncoded).toUtf8(), time, body.body);
    QNetworkRequest request = ApiRequest::to(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, body.contentType);
    request.setRawHeader(bytes(protocol::installHeader), m_peer.identity.installId(relayName()).toLatin1());
    request.setRawHeader(bytes(protocol::timeHeader), time);
    request.setRawHeader(bytes(protocol::signatureHeader), m_peer.identity.key()->sign(text).toBase64());
    m_step = postTo(request, body.body, &RelayPost::sent);
}

void RelayPost::sent(const Answer& answer)
{
    // The stale id is dropped and the whole post is built again after a new registration. If this
    // object has already registered, the refusal falls through to postAnswer and ends as a plain
    // ClientError.
    if (isRefusal(answer, 401, "unknown_install") && !m_registeredNow) {
        m_peer.identity.forgetInstallId(relayName());
        return registerInstall();
    }
    finish(postAnswer(answer));
}

// The answer may drop this object, so nothing of it is used after.
void RelayPost::finish(const CommunityClient::PostAnswer& answer)
{
    // Moved to a local so that the callback outlives m_done if calling it destroys this object.
    const CommunityClient::PostDone done = std::move(m_done);
    if (done)
        done(answer);
}

NetworkRequestPtr RelayPost::postTo(
    const QNetworkRequest& request, const QByteArray& body, void (RelayPost::*then)(const Answer&))
{
    // The lambda takes the answer by value, so the reference given to the step stays good even
    // when that step replaces m_step, and with it the reply that made the call.
    return std::make_unique<BoundedReply>(m_peer.network.post(request, body), m_peer.activity.begin(),
        maxAnswerBytes, BoundedReply::Body::Keep, [this, then](Answer answer) { (this->*then)(answer); });
}

} // namespace ink
