#pragma once

#include "platform/NetworkActivity.h"
#include "platform/NetworkRequest.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>

class QNetworkReply;

namespace ink {

// Watches one reply of a QNetworkAccessManager: reads its body as it arrives up to a limit,
// aborting it at once past the limit, and reports the status and the body when it has finished.
// The reply holds at most readBufferBytes that were not read yet, so a peer sending faster than
// this thread reads waits for it rather than filling memory. A body cut short (a reset, a lost
// connection, fewer bytes than declared) is a failure, never a shorter answer.
// Dropping it aborts the transfer and silences the completion. The ticket counts it as in flight
// until then. Error messages never quote the address, whose query may hold a signed request.
class BoundedReply : public NetworkRequest {
public:
    static constexpr qint64 readBufferBytes = 64 * 1024;
    enum class Body { Keep, Discard };
    struct Answer {
        int status = 0;
        QByteArray body;
        QByteArray retryAfter = {}; // the Retry-After header, when there was one
        QByteArray etag = {}; // the ETag header, when there was one
    };
    using Done = std::function<void(Result<Answer>)>;

    BoundedReply(QNetworkReply* reply, NetworkActivity::Ticket ticket, qint64 maxBytes, Body body, Done done);
    ~BoundedReply() override;
    BoundedReply(const BoundedReply&) = delete;
    BoundedReply& operator=(const BoundedReply&) = delete;

private:
    void checkDeclaredLength();
    bool takeArrived();
    void finished();
    std::optional<Error> cutShort() const;
    void fail(Error error);
    void complete(Result<Answer> result);
    void letGoOfReply();

    QNetworkReply* m_reply; // deleted later by the event loop, or with its manager
    NetworkActivity::Ticket m_ticket;
    qint64 m_maxBytes;
    Body m_keep;
    Done m_done;
    QByteArray m_body;
    qint64 m_received = 0;
    std::unique_ptr<QObject> m_receiver; // the reply's signals reach this object only while it lives
};

} // namespace ink
