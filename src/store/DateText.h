#pragma once

#include <QDateTime>
#include <QString>

namespace ink {

// The default text form of a local date and time, as a comic's "date.txt" holds it:
// "Wed Mar 5 09:07:03 GMT+0100 2025". English names whatever the locale.
class DateText {
public:
    static QString forTime(const QDateTime& local);

private:
    static QString offset(int secondsFromUtc);
};

} // namespace ink
