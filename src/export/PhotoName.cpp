#include "export/PhotoName.h"

namespace ink {

namespace {

const QString extension = QStringLiteral(".png");

} // namespace

QString PhotoName::forTime(const QDateTime& local)
{
    const QDate date = local.date();
    const QTime time = local.time();
    // Qt counts the days of the week from Monday as 1 to Sunday as 7.
    const int weekday = date.dayOfWeek() % 7;
    return QString::number(date.year()) + QString::number(date.month() - 1) + QString::number(weekday)
        + QString::number(time.hour()) + QString::number(time.minute()) + QString::number(time.second())
        + extension;
}

QString PhotoName::copy(const QString& name, int copy)
{
    if (copy <= 1)
        return name;
    return name.chopped(extension.size()) + QStringLiteral("-%1").arg(copy) + extension;
}

} // namespace ink
