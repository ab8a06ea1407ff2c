#pragma once

#include <QDateTime>
#include <QString>

namespace ink {

// Photo file names: the local time's full year, month counted from 0, day of the week counted from
// Sunday as 0, hours, minutes and seconds, as decimal numbers run together, then ".png". Different
// times can give the same digits (01:11:11 and 11:01:11), so a name already taken gets a number.
class PhotoName {
public:
    static QString forTime(const QDateTime& local);
    // The name with "-<copy>" before ".png" from the second copy on; the first copy is the name itself.
    static QString copy(const QString& name, int copy);
};

} // namespace ink
