#pragma once

#include "panel/Caption.h"
#include "platform/Amf3Value.h"
#include "platform/Result.h"

#include <QByteArray>
#include <vector>

namespace ink {

// A comic data object ("comicsData.dat") read back: the panels it flags, in the order stripA panel1,
// panel2, panel3, then stripB and stripC, each with its stored captions. A flag other than true is
// no flag. Anything that is not such an object, or a flagged panel's captions that are not x, y,
// colour and text four at a time (any number is a colour), fails the whole read, so nothing is made
// from half a comic. A panel with more captions, or longer ones, than a page takes keeps those that
// fit, the bottom-most first.
class ComicData {
public:
    struct Panel {
        int strip = 0; // 0: stripA, 1: stripB, 2: stripC
        int number = 1; // 1 in layout 1; 2 and 3 in layout 2
        std::vector<Caption::Stored> captions; // bottom-most first
        // Captions beyond Caption::maxStoredPerPanel, or text beyond Caption::maxStoredLength, were
        // left out.
        bool cut = false;
    };

    static constexpr const char* fileName = "comicsData.dat";

    static Result<std::vector<Panel>> read(const QByteArray& bytes);
    static Result<std::vector<Panel>> read(const Amf3Value& object);
    // A stored caption colour as 24-bit RGB, whatever number was stored.
    static std::uint32_t rgb24(double color);

    // The panel's picture in its comic folder: "stripA_Panel2.png" ...
    static QString pictureFile(const Panel& panel);

private:
    static Result<std::vector<Caption::Stored>> captions(const Amf3Value* list, bool& cut);
    static Result<Caption::Stored> caption(const Amf3Value::Array& values, std::size_t first, bool& cut);
};

} // namespace ink
