/*
 * Turns the bytes of a comic data file into the list of panels it flags. The bytes are decoded to
 * an AMF3 object, the nine possible panel keys are looked up in a fixed order, and each flagged
 * panel's flat value list is cut into captions of four values. An error at any depth is passed
 * straight up and drops the panels gathered so far, whereas too many captions or too long a text
 * only sets the panel's cut flag.
 */
#include "store/ComicData.h"

#include "platform/Amf3Reader.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

const char* const stripNames[] = { "stripA", "stripB", "stripC" };
constexpr std::size_t valuesPerCaption = 4;

Error badData(const QString& why)
{
    return { Error::Code::BadData, QStringLiteral("comic data: %1").arg(why) };
}

} // namespace

Result<std::vector<ComicData::Panel>> ComicData::read(const QByteArray& bytes)
{
    const Result<Amf3Value> decoded = Amf3Reader::decode(bytes);
    if (!decoded)
        return decoded.error();
    return read(*decoded);
}

Result<std::vector<ComicData::Panel>> ComicData::read(const Amf3Value& object)
{
    if (!object.asObject())
        return badData(QStringLiteral("not an object"));
    std::vector<Panel> panels;
    for (int strip = 0; strip < 3; ++strip) {
        for (int number = 1; number <= 3; ++number) {
            const QString key
                = QStringLiteral("%1_panel%2").arg(QLatin1String(stripNames[strip])).arg(number);
            const Amf3Value* flag = object.member(key);
            if (!flag || flag->asBoolean() != true)
                continue;
            // Shared by the whole panel: captions() sets it from the count, and caption() may only
            // raise it afterwards, so one shortened text is enough to mark the panel.
            bool cut = false;
            Result<std::vector<Caption::Stored>> stored
                = captions(object.member(key + QStringLiteral("_texts")), cut);
            if (!stored)
                return stored.error();
            panels.push_back({ strip, number, std::move(stored).value(), cut });
        }
    }
    return panels;
}

QString ComicData::pictureFile(const Panel& panel)
{
    // The file name has a capital P in "Panel", the data key a small one. The spelling must match
    // what ComicFiles writes, or the picture is not found where case matters.
    return QStringLiteral("%1_Panel%2.png").arg(QLatin1String(stripNames[panel.strip])).arg(panel.number);
}

// A flagged panel without a captions list has no captions.
Result<std::vector<Caption::Stored>> ComicData::captions(const Amf3Value* list, bool& cut)
{
    std::vector<Caption::Stored> stored;
    if (!list)
        return stored;
    const Amf3Value::Array* values = list->asArray();
    // Checked on the full list, before the cap, so a stray value at the end fails even a list that
    // would be cut. An empty list passes and gives no captions.
    if (!values || values->size() % valuesPerCaption != 0)
        return badData(QStringLiteral("captions are not four values each"));
    // Counted in values, not captions, and a multiple of four, so the loop never splits a caption.
    // Those past the cap are dropped without a look at their types.
    const std::size_t kept = std::min(values->size(), Caption::maxStoredPerPanel * valuesPerCaption);
    cut = kept < values->size();
    for (std::size_t first = 0; first < kept; first += valuesPerCaption) {
        Result<Caption::Stored> one = caption(*values, first, cut);
        if (!one)
            return one.error();
        stored.push_back(std::move(one).value());
    }
    return stored;
}

Result<Caption::Stored> ComicData::caption(const Amf3Value::Array& values, std::size_t first, bool& cut)
{
    const std::optional<double> x = values[first].asNumber();
    const std::optional<double> y = values[first + 1].asNumber();
    const std::optional<double> color = values[first + 2].asNumber();
    const QString* text = values[first + 3].asString();
    // Position must be finite, but colour need not be, since rgb24() turns infinities and NaN into
    // black.
    if (!x || !y || !color || !text || !std::isfinite(*x) || !std::isfinite(*y))
        return badData(
            QStringLiteral("caption %1 is not x, y, colour and text").arg(first / valuesPerCaption));
    if (text->size() <= Caption::maxStoredLength)
        return Caption::Stored { *x, *y, rgb24(*color), *text };
    cut = true;
    QString kept = text->left(Caption::maxStoredLength);
    // The length counts UTF-16 units, so the cut can fall inside a surrogate pair; the orphaned
    // first half is dropped too, leaving the text one unit shorter.
    if (kept.back().isHighSurrogate())
        kept.chop(1);
    return Caption::Stored { *x, *y, rgb24(*color), kept };
}

// A colour is read as the low 24 bits of its whole part, as a 32-bit integer colour is shown: -1 is
// white, 0x1ED1C24 is 0xED1C24. A value that is no number at all is black; none costs the comic.
std::uint32_t ComicData::rgb24(double color)
{
    constexpr double range = 0x1000000;
    if (!std::isfinite(color))
        return 0;
    // Truncating first makes -0.5 black rather than nearly 0x1000000. fmod keeps the sign, so -1
    // stays -1 and becomes 0xFFFFFF below. The result always fits the cast.
    double low = std::fmod(std::trunc(color), range);
    if (low < 0)
        low += range;
    return std::uint32_t(low);
}

} // namespace ink
