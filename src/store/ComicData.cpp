#include "store/ComicData.h"

#include "platform/Amf3Reader.h"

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
            Result<std::vector<Caption::Stored>> stored
                = captions(object.member(key + QStringLiteral("_texts")));
            if (!stored)
                return stored.error();
            panels.push_back({ strip, number, std::move(stored).value() });
        }
    }
    return panels;
}

QString ComicData::pictureFile(const Panel& panel)
{
    return QStringLiteral("%1_Panel%2.png").arg(QLatin1String(stripNames[panel.strip])).arg(panel.number);
}

// A flagged panel without a captions list has no captions.
Result<std::vector<Caption::Stored>> ComicData::captions(const Amf3Value* list)
{
    std::vector<Caption::Stored> stored;
    if (!list)
        return stored;
    const Amf3Value::Array* values = list->asArray();
    if (!values || values->size() % valuesPerCaption != 0)
        return badData(QStringLiteral("captions are not four values each"));
    for (std::size_t first = 0; first < values->size(); first += valuesPerCaption) {
        Result<Caption::Stored> one = caption(*values, first);
        if (!one)
            return one.error();
        stored.push_back(std::move(one).value());
    }
    return stored;
}

Result<Caption::Stored> ComicData::caption(const Amf3Value::Array& values, std::size_t first)
{
    const std::optional<double> x = values[first].asNumber();
    const std::optional<double> y = values[first + 1].asNumber();
    const std::optional<double> color = values[first + 2].asNumber();
    const QString* text = values[first + 3].asString();
    if (!x || !y || !color || !text || !std::isfinite(*x) || !std::isfinite(*y))
        return badData(
            QStringLiteral("caption %1 is not x, y, colour and text").arg(first / valuesPerCaption));
    return Caption::Stored { *x, *y, rgb24(*color), *text };
}

// A colour is read as the low 24 bits of its whole part, as a 32-bit integer colour is shown: -1 is
// white, 0x1ED1C24 is 0xED1C24. A value that is no number at all is black; none costs the comic.
std::uint32_t ComicData::rgb24(double color)
{
    constexpr double range = 0x1000000;
    if (!std::isfinite(color))
        return 0;
    double low = std::fmod(std::trunc(color), range);
    if (low < 0)
        low += range;
    return std::uint32_t(low);
}

} // namespace ink
