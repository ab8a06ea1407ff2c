#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ink {

// The working page as its folder keeps it, apart from the pictures: "page.json" names each panel's
// picture file with its size and SHA-256, so that a damaged picture is known, and holds the strips'
// layouts, the captions as they are shown and which saved comic the page is. Parsing takes outside
// bytes: anything but a whole, well-formed record of three strips is refused, never half read.
struct WorkPageRecord {
    static constexpr const char* fileName = "page.json";
    static constexpr int version = 1;
    static constexpr qsizetype maxBytes = 4 << 20;
    static constexpr int maxCaptionsPerPanel = 1000;
    static constexpr int maxTextLength = 10000;
    static constexpr int maxPictureSide = 8192;

    struct Caption {
        double x = 0;
        double y = 0;
        std::int32_t color = 0; // 0xRRGGBB
        QString text;
        double boxWidth = 0;
        std::optional<QSizeF> dragBase; // none for a caption that goes anywhere
        friend bool operator==(const Caption&, const Caption&) = default;
    };
    struct Panel {
        QString picture; // the file's name in the folder
        QSize size;
        QByteArray sha256; // of the file, raw
        std::vector<Caption> captions; // bottom-most first
        friend bool operator==(const Panel&, const Panel&) = default;
    };
    struct Strip {
        int layout = 1; // 1: one wide panel, 2: two half panels
        std::vector<Panel> panels; // left to right: 1 in layout 1, 2 in layout 2
        friend bool operator==(const Strip&, const Strip&) = default;
    };

    std::vector<Strip> strips; // stripA, stripB, stripC
    std::int32_t galleryIndex = 0;
    std::int32_t editIs = 0;
    bool pageSaved = false; // the page is the saved comic at editIs

    QByteArray toBytes() const;
    static Result<WorkPageRecord> parse(const QByteArray& bytes);
    // The picture file of a strip's panel: "A1.png" for stripA's first.
    static QString pictureName(std::size_t strip, std::size_t panel);

    friend bool operator==(const WorkPageRecord&, const WorkPageRecord&) = default;
};

} // namespace ink
