#include "platform/NetworkWebPictures.h"

#include "platform/BoundedReply.h"
#include "platform/LaterAnswer.h"
#include "platform/PngCodec.h"
#include "platform/PngReader.h"
#include "platform/WebAddressRule.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ink {

struct NetworkWebPictures::Arrival {
    Done done;
    std::optional<Result<QImage>> picture; // set once decoded or failed
    bool dropped = false;
};

// The arrivals in order; the head is delivered once its picture is ready, then the next.
class NetworkWebPictures::Deliveries {
public:
    void enqueue(std::shared_ptr<Arrival> arrival) { m_queue.push_back(std::move(arrival)); }

    // A completion may drop other requests or load new ones, so each is taken off the queue
    // before it runs.
    void deliverReady()
    {
        while (!m_queue.empty() && (m_queue.front()->picture || m_queue.front()->dropped)) {
            const std::shared_ptr<Arrival> arrival = std::move(m_queue.front());
            m_queue.pop_front();
            if (!arrival->dropped)
                std::exchange(arrival->done, nullptr)(std::move(*arrival->picture));
        }
    }

private:
    std::deque<std::shared_ptr<Arrival>> m_queue;
};

namespace {

const PictureReader::Limits webLimits {
    .maxInputBytes = WebPictures::maxBytes,
    .maxWidth = WebPictures::maxSide,
    .maxHeight = WebPictures::maxSide,
    .allocationLimitMb = 128, // a picture at the largest side, 4 bytes a pixel, with room
    .exactSize = std::nullopt,
};

// JPEG or PNG as the content says; any other format is refused.
Result<QImage> decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PngReader::decode(bytes, webLimits);
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return PictureReader::decode(bytes, "jpeg", webLimits);
    return Error { Error::Code::BadData, QStringLiteral("neither a PNG nor a JPEG picture") };
}

// Owns the transfer while it runs; dropping it also keeps an arrived picture from being delivered.
class PictureRequest : public NetworkRequest {
public:
    explicit PictureRequest(std::shared_ptr<NetworkWebPictures::Arrival> arrival)
        : m_arrival(std::move(arrival))
    {
    }
    ~PictureRequest() override { m_arrival->dropped = true; }
    void watch(std::unique_ptr<BoundedReply> reply) { m_reply = std::move(reply); }

private:
    std::shared_ptr<NetworkWebPictures::Arrival> m_arrival;
    std::unique_ptr<BoundedReply> m_reply;
};

// Redirects are followed only to addresses the rule allows.
QNetworkReply* get(QNetworkAccessManager& network, const QUrl& address)
{
    QNetworkRequest request(address);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (WebAddressRule::allows(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    return reply;
}

} // namespace

NetworkWebPictures::NetworkWebPictures(
    QNetworkAccessManager& network, NetworkActivity& activity, PngCodec& codec)
    : m_network(network)
    , m_activity(activity)
    , m_codec(codec)
    , m_deliveries(std::make_shared<Deliveries>())
{
}

NetworkRequestPtr NetworkWebPictures::load(const QUrl& address, Done done)
{
    if (!WebAddressRule::allows(address))
        return std::make_unique<LaterAnswer>([done] {
            done(Error { Error::Code::InvalidArgument, QStringLiteral("only https pictures are loaded") });
        });
    auto arrival = std::make_shared<Arrival>(Arrival { std::move(done), std::nullopt, false });
    auto request = std::make_unique<PictureRequest>(arrival);
    request->watch(std::make_unique<BoundedReply>(get(m_network, address), m_activity.begin(), maxBytes,
        BoundedReply::Body::Keep, [this, arrival](Result<BoundedReply::Answer> answer) {
            if (answer && answer->status >= 400)
                return arrived(arrival,
                    Error { Error::Code::ReadFailed,
                        QStringLiteral("refused with status %1").arg(answer->status) });
            if (!answer)
                return arrived(arrival, answer.error());
            arrived(arrival, std::move(answer).value().body);
        }));
    return request;
}

// The decoding outlives neither the loader nor the request: its completion finds the queue gone,
// or the arrival dropped.
void NetworkWebPictures::arrived(const std::shared_ptr<Arrival>& arrival, Result<QByteArray> body)
{
    if (arrival->dropped)
        return;
    m_deliveries->enqueue(arrival);
    if (!body) {
        arrival->picture = Result<QImage>(body.error());
        return m_deliveries->deliverReady();
    }
    m_codec.decodeWith([bytes = std::move(body).value()] { return decode(bytes); },
        [deliveries = std::weak_ptr<Deliveries>(m_deliveries), arrival](Result<QImage> picture) {
            arrival->picture = std::move(picture);
            if (const auto queue = deliveries.lock())
                queue->deliverReady();
        });
}

} // namespace ink
