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
    decodeWith([bytes, limits] { return PngReader::decode(bytes, limits); }, std::move(done));
}

void PngCodec::decodeWith(std::function<Result<QImage>()> decoder, DecodeDone done)
{
    m_pool.start([this, decoder = std::move(decoder), done = std::move(done)]() mutable {
        deliver(std::move(done), decoder());
    });
}

void PngCodec::encodeWith(std::function<Status()> work, WorkDone done)
{
    m_pool.start([this, work = std::move(work), done = std::move(done)]() mutable {
        deliver(std::move(done), work());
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
