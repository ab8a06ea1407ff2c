/*
 * Reads the index text into names, writes it back, and orders and extends names by number. parse
 * guards size and encoding, then splits through fromText. toText checks nothing, so odd entries
 * survive the round trip.
 */
#include "store/GalleryIndex.h"

#include <QStringDecoder>
#include <algorithm>

namespace ink {

QStringList GalleryIndex::fromText(const QByteArray& text)
{
    // Splitting an empty text would give one empty name, not none.
    if (text.isEmpty())
        return {};
    return QString::fromUtf8(text).split(u',');
}

std::optional<QStringList> GalleryIndex::parse(const QByteArray& text)
{
    if (text.size() > maxFileBytes)
        return std::nullopt;
    // fromUtf8 replaces bad bytes silently, so this extra decoding is there to find errors.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    static_cast<void>(QString(utf8(text)));
    if (utf8.hasError())
        return std::nullopt;
    const QStringList names = fromText(text);
    if (!names.isEmpty() && std::none_of(names.begin(), names.end(), Storage::isComicFolderName))
        return std::nullopt;
    return names;
}

QByteArray GalleryIndex::toText(const QStringList& names)
{
    return names.join(u',').toUtf8();
}

Result<QString> GalleryIndex::nextName(const QStringList& names)
{
    if (names.isEmpty())
        return QStringLiteral("0");
    // "3,abc,7" gives "8"; a list without any folder name gives "1".
    qint64 largest = 0;
    for (const QString& name : names) {
        if (Storage::isComicFolderName(name))
            largest = std::max(largest, name.toLongLong());
    }
    const QString next = QString::number(largest + 1);
    if (!Storage::isComicFolderName(next))
        return Error { Error::Code::InvalidArgument, QStringLiteral("no comic name after %1").arg(largest) };
    return next;
}

void GalleryIndex::sortByNumber(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const qlonglong left = a.toLongLong();
        const qlonglong right = b.toLongLong();
        // "07" and "7" tie as numbers, so their text decides.
        return left != right ? left < right : a < b;
    });
}

} // namespace ink
