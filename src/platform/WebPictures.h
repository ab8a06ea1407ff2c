#pragma once

#include "platform/NetworkRequest.h"
#include "platform/Result.h"

#include <QImage>
#include <QUrl>
#include <functional>

namespace ink {

// Loads pictures from web addresses. Only https addresses are loaded, and http ones on the loopback
// host; bodies above maxBytes and pictures larger than maxSide on either side are refused. The
// completion runs later on the UI thread, never inside load(), and never once the request has been
// dropped.
class WebPictures {
public:
    static constexpr qint64 maxBytes = 20 * 1024 * 1024;
    static constexpr int maxSide = 4096;
    using Done = std::function<void(Result<QImage>)>;

    virtual ~WebPictures() = default;

    [[nodiscard]] virtual NetworkRequestPtr load(const QUrl& address, Done done) = 0;
};

} // namespace ink
