#pragma once

#include "platform/PngReader.h"
#include "platform/Result.h"

#include <QThreadPool>
#include <functional>
#include <memory>

namespace ink {

// PNG encoding and decoding off the UI thread. The work runs on the codec's own thread pool; the
// completion runs later on the thread that made the codec (the UI thread), through its event
// loop, never inside encode() or decode(). Destroying the codec waits for the work in flight
// and drops the completions not yet delivered. The synchronous forms are PngWriter::encode and
// PngReader::decode.
class PngCodec {
public:
    using EncodeDone = std::function<void(Result<QByteArray>)>;
    using DecodeDone = std::function<void(Result<QImage>)>;
    using WorkDone = std::function<void(Status)>;

    explicit PngCodec(int threads = 2);
    ~PngCodec();
    PngCodec(const PngCodec&) = delete;
    PngCodec& operator=(const PngCodec&) = delete;

    void encode(const QImage& image, EncodeDone done);
    void decode(const QByteArray& bytes, DecodeDone done, const PngReader::Limits& limits = {});
    // Runs a decoder of the caller's own (another format, other limits) on the same threads, with
    // the same delivery; the decoder must be safe to run on any thread.
    void decodeWith(std::function<Result<QImage>()> decoder, DecodeDone done);
    // Runs work that encodes pictures and writes them (a comic's folder) on the same threads, with the
    // same delivery; the work must touch nothing the UI thread changes.
    void encodeWith(std::function<Status()> work, WorkDone done);

    // Blocks until the work in flight has finished, at most msecs (-1: no limit); false if it has
    // not. Its completions still wait for the event loop.
    bool waitForDone(int msecs = -1);

private:
    template <class T> void deliver(std::function<void(Result<T>)> done, Result<T> result);

    std::unique_ptr<QObject> m_receiver; // lives on the UI thread; completions are queued to it
    QThreadPool m_pool; // destroyed first, so no work can outlive the receiver
};

} // namespace ink
