#pragma once

#include "platform/NetworkActivity.h"
#include "platform/WebPictures.h"

#include <deque>
#include <memory>

class QNetworkAccessManager;

namespace ink {

class PngCodec;

// Pictures (PNG or JPEG) loaded over QNetworkAccessManager and decoded on the codec's threads.
// Completions run in the order the bodies arrived, whichever decoding finishes first. The loader
// outlives its requests (the app drops them with the editor, before its services).
class NetworkWebPictures : public WebPictures {
public:
    NetworkWebPictures(QNetworkAccessManager& network, NetworkActivity& activity, PngCodec& codec);

    NetworkRequestPtr load(const QUrl& address, Done done) override;

    struct Arrival; // a body that arrived, waiting for its decoding and then its turn

private:
    class Deliveries;
    void arrived(const std::shared_ptr<Arrival>& arrival, Result<QByteArray> body);

    QNetworkAccessManager& m_network;
    NetworkActivity& m_activity;
    PngCodec& m_codec;
    std::shared_ptr<Deliveries> m_deliveries;
};

} // namespace ink
