/*
 * Puts a date together from fixed English name tables and the UTC offset that applies at that very
 * moment.
 */
#include "store/DateText.h"

#include <array>
#include <cstdlib>

namespace ink {

namespace {

constexpr std::array<const char*, 7> weekdays { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
constexpr std::array<const char*, 12> months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
    "Oct", "Nov", "Dec" };

} // namespace

QString DateText::forTime(const QDateTime& local)
{
    // The date must be valid: Qt counts weekdays from Monday = 1 and months from January = 1,
    // hence the minus one, but gives 0 for an invalid date.
    const QDate date = local.date();
    return QStringLiteral("%1 %2 %3 %4 GMT%5 %6")
        .arg(QLatin1String(weekdays[std::size_t(date.dayOfWeek() - 1)]),
            QLatin1String(months[std::size_t(date.month() - 1)]))
        .arg(date.day())
        .arg(local.time().toString(QStringLiteral("hh:mm:ss")), offset(local.offsetFromUtc()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString DateText::offset(int secondsFromUtc)
{
    // The sign is written separately: -12600 seconds gives 210 minutes, so "-0330".
    const int minutes = std::abs(secondsFromUtc) / 60;
    return QStringLiteral("%1%2%3")
        .arg(secondsFromUtc < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace ink
