#include "export/PhotoName.h"

#include <gtest/gtest.h>

namespace ink {

namespace {

struct NameCase {
    QDateTime local;
    const char* name;
};

// Months count from 0 and the day is the day of the week, Sunday 0.
TEST(PhotoNameTest, RunsTheTimesNumbersTogether)
{
    const NameCase cases[] = {
        { QDateTime(QDate(2026, 3, 4), QTime(9, 7, 3)), "202623973.png" }, // a Wednesday
        { QDateTime(QDate(2026, 11, 1), QTime(14, 5, 9)), "20261001459.png" }, // a Sunday
        { QDateTime(QDate(2026, 1, 4), QTime(0, 0, 0)), "202600000.png" }, // a Sunday
        { QDateTime(QDate(2022, 12, 31), QTime(23, 59, 59)), "2022116235959.png" }, // a Saturday
        { QDateTime(QDate(2026, 1, 1), QTime(1, 11, 11)), "20260411111.png" }, // a Thursday
        { QDateTime(QDate(2026, 1, 1), QTime(11, 1, 11)), "20260411111.png" },
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(PhotoName::forTime(c.local), QString::fromLatin1(c.name)) << c.name;
}

TEST(PhotoNameTest, CopiesAreNumberedFromTheSecond)
{
    const QString name = QStringLiteral("2026041111.png");
    EXPECT_EQ(PhotoName::copy(name, 1), name);
    EXPECT_EQ(PhotoName::copy(name, 2), QStringLiteral("2026041111-2.png"));
    EXPECT_EQ(PhotoName::copy(name, 13), QStringLiteral("2026041111-13.png"));
}

} // namespace

} // namespace ink
