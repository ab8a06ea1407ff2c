/*
 * Numbers the requests and passes on a decoding's outcome only while its number is still the
 * latest. The counter and both callbacks sit in one shared block, which the decodings hold weakly.
 */
#include "editor/PreviewLoader.h"

#include "platform/PngCodec.h"
#include "platform/Storage.h"

namespace ink {

PreviewLoader::PreviewLoader(const Storage& storage, PngCodec& png, Decoded decoded, Failed failed)
    : m_storage(storage)
    , m_png(png)
    , m_answers(std::make_shared<Answers>(Answers { std::move(decoded), std::move(failed) }))
{
}

void PreviewLoader::load(const QString& name)
{
    // Counted before the read, so that even a request failing right here makes an earlier decoding
    // stale.
    const std::uint64_t request = ++m_answers->latest;
    // The name is checked before it becomes part of a path.
    const Result<QByteArray> preview = Storage::isComicFolderName(name)
        ? m_storage.read(Storage::Root::AppData, name + QStringLiteral("/preview.png"))
        : Result<QByteArray>(Error { Error::Code::InvalidArgument, name });
    if (!preview) {
        m_answers->failed();
        return;
    }
    m_png.decode(*preview, [weak = std::weak_ptr(m_answers), request](const Result<QImage>& image) {
        const auto answers = weak.lock();
        if (!answers || request != answers->latest)
            return;
        if (image)
            answers->decoded(*image);
        else
            answers->failed();
    });
}

void PreviewLoader::cancel()
{
    ++m_answers->latest;
}

} // namespace ink
