#pragma once

#include "platform/Result.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

namespace ink {

class PngCodec;
class Storage;

// Reads a saved comic's "preview.png" and decodes it off the UI thread, for a picture that shows
// one comic at a time. Only the latest request is answered: a decoding that ends after a later
// load() or a cancel(), or after the loader is gone, is dropped. A preview that cannot be read or
// decoded, or a name that is no comic folder, is answered with the failure.
class PreviewLoader {
public:
    static constexpr QSizeF previewSize { 446, 699 }; // a saved comic's "preview.png"
    using Decoded = std::function<void(const QImage&)>;
    using Failed = std::function<void()>;

    // The storage and the codec outlive this; the answers run on the UI thread, the failure of an
    // unreadable file inside load().
    PreviewLoader(const Storage& storage, PngCodec& png, Decoded decoded, Failed failed);

    void load(const QString& name);
    void cancel();

private:
    struct Answers {
        Decoded decoded;
        Failed failed;
        std::uint64_t latest = 0;
    };

    const Storage& m_storage;
    PngCodec& m_png;
    std::shared_ptr<Answers> m_answers; // the decodings in flight hold it weakly
};

} // namespace ink
