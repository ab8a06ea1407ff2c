#include "platform/PngCodec.h"

#include "platform/PngWriter.h"

namespace ink {

PngCodec::PngCodec(int threads)
    : m_receiver(std::make_unique<QObject>())
{
    m_pool.setMaxThreadCount(threads);
}

PngCodec::~PngCodec()
{
    m_pool.waitForDone();
}

void PngCodec::encode(const QImage& image, EncodeDone done)
{
    m_pool.start([this, image, done = std::move(done)]() mutable {
        deliver(std::move(done), PngWriter::encode(image));
    });
}

void PngCodec::decode(const QByteArray& bytes, DecodeDone done, const PngReader::Limits& limits)
{
    m_pool.start([this, bytes, limits, done = std::move(done)]() mutable {
        deliver(std::move(done), PngReader::decode(bytes, limits));
    });
}

bool PngCodec::waitForDone(int msecs)
{
    return m_pool.waitForDone(msecs);
}

// Runs on a worker thread. The callback is moved, never copied, into the queued call, so whatever
// it holds is released on the UI thread. The receiver outlives every worker, and Qt discards the
// events still queued to it when it is destroyed, so a late completion never runs.
template <class T> void PngCodec::deliver(std::function<void(Result<T>)> done, Result<T> result)
{
    QMetaObject::invokeMethod(
        m_receiver.get(), [done = std::move(done), result = std::move(result)]() { done(result); },
        Qt::QueuedConnection);
}

} // namespace ink
