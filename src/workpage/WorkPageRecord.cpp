/*
 * Turns a WorkPageRecord into compact JSON and back. Writing goes down from toBytes through
 * panelJson to captionJson and tests no bounds; reading goes down from parse through parseStrip
 * and parsePanel to parseCaption and tests the values before they are kept. Both sides must agree
 * on the key names. The first refusal on the way is handed up unchanged, and the partly filled
 * record is dropped with it.
 */
#include "workpage/WorkPageRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace ink {

namespace {

constexpr std::size_t stripCount = 3;
constexpr double maxCoordinate = 1e6;

Error refused(const QString& why)
{
    return { Error::Code::BadData, QStringLiteral("working page: %1").arg(why) };
}

QJsonValue sizeJson(const QSizeF& size)
{
    return QJsonArray { size.width(), size.height() };
}

// A caption without a drag base gets an explicit null, because dragBase refuses a record where the
// key is missing.
QJsonObject captionJson(const WorkPageRecord::Caption& caption)
{
    return { { "x", caption.x }, { "y", caption.y }, { "color", caption.color }, { "text", caption.text },
        { "boxWidth", caption.boxWidth },
        { "dragBase", caption.dragBase ? sizeJson(*caption.dragBase) : QJsonValue(QJsonValue::Null) } };
}

QJsonObject panelJson(const WorkPageRecord::Panel& panel)
{
    QJsonArray captions;
    for (const WorkPageRecord::Caption& caption : panel.captions)
        captions.append(captionJson(caption));
    return { { "picture", panel.picture }, { "width", panel.size.width() }, { "height", panel.size.height() },
        { "sha256", QString::fromLatin1(panel.sha256.toHex()) }, { "captions", captions } };
}

// A finite number within the bounds; whole when asked.
std::optional<double> number(const QJsonValue& value, double low, double high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double n = value.toDouble();
    // Both comparisons are false for NaN, so without the finite test it would pass as in range.
    if (!std::isfinite(n) || n < low || n > high)
        return std::nullopt;
    return n;
}

// The range is tested before the cast, so int(*n) cannot overflow. With bounds 1 and 2, 2.0 gives
// 2, 2.5 fails in number and 1.5 fails at the trunc test.
std::optional<int> whole(const QJsonValue& value, int low, int high)
{
    const std::optional<double> n = number(value, low, high);
    if (!n || std::trunc(*n) != *n)
        return std::nullopt;
    return int(*n);
}

// An empty result has two meanings, told apart by ok: null is a caption without a base and leaves
// ok true, anything but two numbers from 0 to 1e6 sets it false. A missing key is undefined, not
// null; toArray makes it an empty list, so it is refused.
std::optional<QSizeF> dragBase(const QJsonValue& value, bool& ok)
{
    ok = true;
    if (value.isNull())
        return std::nullopt;
    const QJsonArray pair = value.toArray();
    const std::optional<double> w = pair.size() == 2 ? number(pair[0], 0, maxCoordinate) : std::nullopt;
    const std::optional<double> h = pair.size() == 2 ? number(pair[1], 0, maxCoordinate) : std::nullopt;
    ok = w && h;
    return ok ? std::optional(QSizeF(*w, *h)) : std::nullopt;
}

Result<WorkPageRecord::Caption> parseCaption(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto x = number(object["x"], -maxCoordinate, maxCoordinate);
    const auto y = number(object["y"], -maxCoordinate, maxCoordinate);
    const auto color = whole(object["color"], 0, 0xFFFFFF);
    const auto boxWidth = number(object["boxWidth"], 1, maxCoordinate);
    const QJsonValue text = object["text"];
    bool baseOk = false;
    const std::optional<QSizeF> base = dragBase(object["dragBase"], baseOk);
    if (!x || !y || !color || !boxWidth || !text.isString() || !baseOk
        || text.toString().size() > WorkPageRecord::maxTextLength)
        return refused(QStringLiteral("a caption is not x, y, colour, text, box width and drag base"));
    return WorkPageRecord::Caption { *x, *y, *color, text.toString(), *boxWidth, base };
}

// The caller gives the name that belongs to the panel's place, and the record has to repeat it.
// Other text, a path for instance, is refused, so a parsed record holds only names made by
// pictureName.
Result<WorkPageRecord::Panel> parsePanel(const QJsonValue& value, const QString& picture)
{
    const QJsonObject object = value.toObject();
    const auto width = whole(object["width"], 1, WorkPageRecord::maxPictureSide);
    const auto height = whole(object["height"], 1, WorkPageRecord::maxPictureSide);
    // fromHex skips characters that are not hex digits, so 64 digits with a space among them still
    // give 32 bytes; the test of the text's own length refuses those 65 characters.
    const QByteArray sha256 = QByteArray::fromHex(object["sha256"].toString().toLatin1());
    if (object["picture"].toString() != picture || !width || !height || sha256.size() != 32
        || object["sha256"].toString().size() != 64)
        return refused(QStringLiteral("panel %1 is not its picture, size and hash").arg(picture));
    const QJsonValue captions = object["captions"];
    if (!captions.isArray() || captions.toArray().size() > WorkPageRecord::maxCaptionsPerPanel)
        return refused(QStringLiteral("panel %1 has no list of captions").arg(picture));
    WorkPageRecord::Panel panel { picture, QSize(*width, *height), sha256, {} };
    for (const QJsonValue& each : captions.toArray()) {
        Result<WorkPageRecord::Caption> caption = parseCaption(each);
        if (!caption)
            return caption.error();
        panel.captions.push_back(std::move(caption).value());
    }
    return panel;
}

// A panels value that is missing or no list reads as empty and fails against the layout, which is
// at least 1. For index 1 and layout 2 the pictures must be B1.png and B2.png, in that order.
Result<WorkPageRecord::Strip> parseStrip(const QJsonValue& value, std::size_t index)
{
    const QJsonObject object = value.toObject();
    const auto layout = whole(object["layout"], 1, 2);
    const QJsonArray panels = object["panels"].toArray();
    if (!layout || panels.size() != *layout)
        return refused(QStringLiteral("strip %1 is not a layout and its panels").arg(index));
    WorkPageRecord::Strip strip { *layout, {} };
    for (qsizetype i = 0; i < panels.size(); ++i) {
        Result<WorkPageRecord::Panel> panel
            = parsePanel(panels[i], WorkPageRecord::pictureName(index, std::size_t(i)));
        if (!panel)
            return panel.error();
        strip.panels.push_back(std::move(panel).value());
    }
    return strip;
}

} // namespace

// The letter counts strips from A and the number counts panels from 1, so strip 2, panel 1 gives
// C2.png.
QString WorkPageRecord::pictureName(std::size_t strip, std::size_t panel)
{
    return QStringLiteral("%1%2.png").arg(QChar(u'A' + int(strip))).arg(panel + 1);
}

// Strips are written in their order, as parse knows a strip by its place alone. Limits are not
// tested here: a record with two strips is written, but parse refuses it.
QByteArray WorkPageRecord::toBytes() const
{
    QJsonArray stripsJson;
    for (const Strip& strip : strips) {
        QJsonArray panels;
        for (const Panel& panel : strip.panels)
            panels.append(panelJson(panel));
        stripsJson.append(QJsonObject { { "layout", strip.layout }, { "panels", panels } });
    }
    const QJsonObject object { { "version", version }, { "strips", stripsJson },
        { "galleryIndex", galleryIndex }, { "editIs", editIs }, { "pageSaved", pageSaved } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Result<WorkPageRecord> WorkPageRecord::parse(const QByteArray& bytes)
{
    // Tested before the JSON parser runs, so that too large an input costs no parsing.
    if (bytes.size() > maxBytes)
        return refused(QStringLiteral("over %1 bytes").arg(maxBytes));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject object = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refused(QStringLiteral("not a JSON object"));
    const auto galleryIndex = whole(object["galleryIndex"], 0, std::numeric_limits<int>::max());
    const auto editIs = whole(object["editIs"], 0, std::numeric_limits<int>::max());
    const QJsonArray strips = object["strips"].toArray();
    // A missing or different version makes whole return an empty optional, which is unequal to the
    // number and so is refused too.
    if (whole(object["version"], version, version) != version || !galleryIndex || !editIs
        || !object["pageSaved"].isBool() || std::size_t(strips.size()) != stripCount)
        return refused(QStringLiteral("not a version %1 record of three strips").arg(version));
    WorkPageRecord record;
    for (std::size_t i = 0; i < stripCount; ++i) {
        Result<Strip> strip = parseStrip(strips[qsizetype(i)], i);
        if (!strip)
            return strip.error();
        record.strips.push_back(std::move(strip).value());
    }
    record.galleryIndex = *galleryIndex;
    record.editIs = *editIs;
    record.pageSaved = object["pageSaved"].toBool();
    return record;
}

} // namespace ink
