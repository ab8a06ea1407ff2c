#include "platform/BoundedReply.h"

#include <QNetworkReply>

namespace ink {

BoundedReply::BoundedReply(
    QNetworkReply* reply, NetworkActivity::Ticket ticket, qint64 maxBytes, Body body, Done done)
    : m_reply(reply)
    , m_ticket(std::move(ticket))
    , m_maxBytes(maxBytes)
    , m_keep(body)
    , m_done(std::move(done))
    , m_receiver(std::make_unique<QObject>())
{
    m_reply->setReadBufferSize(readBufferBytes);
    QObject::connect(
        m_reply, &QNetworkReply::metaDataChanged, m_receiver.get(), [this] { checkDeclaredLength(); });
    QObject::connect(m_reply, &QNetworkReply::readyRead, m_receiver.get(), [this] { takeArrived(); });
    QObject::connect(m_reply, &QNetworkReply::finished, m_receiver.get(), [this] { finished(); });
}

BoundedReply::~BoundedReply()
{
    // Goes before abort(), which emits finished() and would otherwise run the completion from
    // inside the destructor.
    m_receiver.reset();
    if (m_reply)
        m_reply->abort();
    letGoOfReply();
}

// Refuses an oversized body before it arrives. A reply without the header passes here and is held
// to the limit by the count in takeArrived().
void BoundedReply::checkDeclaredLength()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxBytes)
        fail({ Error::Code::TooLarge,
            QStringLiteral("the answer declares %1 bytes").arg(length.toLongLong()) });
}

// False once the body has gone over the limit: the request has then failed, and this object may be
// gone.
bool BoundedReply::takeArrived()
{
    // A reply aborted before its body, as at a refused redirect, is closed: nothing to read.
    const QByteArray chunk = m_reply->isOpen() ? m_reply->readAll() : QByteArray();
    m_received += chunk.size();
    if (m_received > m_maxBytes) {
        fail({ Error::Code::TooLarge, QStringLiteral("the answer is over %1 bytes").arg(m_maxBytes) });
        return false;
    }
    if (m_keep == Body::Keep)
        m_body.append(chunk);
    return true;
}

void BoundedReply::finished()
{
    if (!takeArrived())
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        return fail({ Error::Code::ReadFailed,
            QStringLiteral("no answer (network error %1)").arg(int(m_reply->error())) });
    if (const std::optional<Error> broken = cutShort())
        return fail(*broken);
    complete(
        Answer { status, std::move(m_body), m_reply->rawHeader("Retry-After"), m_reply->rawHeader("ETag") });
}

// An answer's own status (404, 500) is an answer; a transfer that broke off (errors below the
// content errors' range), or that ended before its declared length, is not.
std::optional<Error> BoundedReply::cutShort() const
{
    const QNetworkReply::NetworkError error = m_reply->error();
    if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        return Error { Error::Code::ReadFailed,
            QStringLiteral("the answer broke off (network error %1)").arg(int(error)) };
    return std::nullopt;
}

void BoundedReply::fail(Error error)
{
    // abort() emits finished(), which would complete the request a second time if the receiver
    // were still there.
    m_receiver.reset();
    m_reply->abort();
    complete(std::move(error));
}

// The completion may drop this object, so everything it needs is moved out first.
void BoundedReply::complete(Result<Answer> result)
{
    m_receiver.reset();
    letGoOfReply();
    // Held in a local until done returns, even if done destroys this object.
    NetworkActivity::Ticket ticket = std::move(m_ticket);
    const Done done = std::move(m_done);
    if (done)
        done(std::move(result));
}

// Clearing the pointer makes a second call harmless and tells the destructor there is nothing to
// abort. Deletion is deferred because this can run inside one of the reply's own signals.
void BoundedReply::letGoOfReply()
{
    if (m_reply)
        std::exchange(m_reply, nullptr)->deleteLater();
}

} // namespace ink
