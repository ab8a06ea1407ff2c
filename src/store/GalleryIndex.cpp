/*
 * Converts the comic list to and from comma-joined UTF-8 and numbers new comics upward from the
 * largest name.
 */
#include "store/GalleryIndex.h"

#include "platform/Storage.h"

#include <algorithm>

namespace ink {

QStringList GalleryIndex::fromText(const QByteArray& text)
{
    // Splitting an empty text would give one empty entry, not an empty list.
    if (text.isEmpty())
        return {};
    return QString::fromUtf8(text).split(u',');
}

QByteArray GalleryIndex::toText(const QStringList& names)
{
    return names.join(u',').toUtf8();
}

Result<QString> GalleryIndex::nextName(const QStringList& names)
{
    if (names.isEmpty())
        return QStringLiteral("0");
    qint64 largest = 0;
    // "3", "x" and "12" give "13"; after "9999999999" the next has eleven digits and is refused.
    for (const QString& name : names) {
        if (Storage::isComicFolderName(name))
            largest = std::max(largest, name.toLongLong());
    }
    const QString next = QString::number(largest + 1);
    if (!Storage::isComicFolderName(next))
        return Error { Error::Code::InvalidArgument, QStringLiteral("no comic name after %1").arg(largest) };
    return next;
}

} // namespace ink
