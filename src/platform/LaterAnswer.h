#pragma once

#include "platform/NetworkRequest.h"

#include <QObject>
#include <functional>

namespace ink {

// A request that was answered without the network (an address refused): the answer runs from the
// event loop, never inside the call that made the request, and not at all once it was dropped.
class LaterAnswer : public NetworkRequest {
public:
    explicit LaterAnswer(std::function<void()> answer);

private:
    QObject m_receiver; // the queued answer dies with it
};

} // namespace ink
