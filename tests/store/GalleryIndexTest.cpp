/*
 * Checks how the index text becomes a list of folder names and back, how the name of the next
 * folder is chosen, and how a time is written as English text. The functions are called without a
 * store or a fixture.
 */
#include "store/GalleryIndex.h"

#include "store/DateText.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace ink {

TEST(GalleryIndexTest, TheTextSplitsAtEveryCommaUntrimmedAndJoinsBack)
{
    // An empty text means no comics. A plain split at commas would give one empty name instead.
    EXPECT_TRUE(GalleryIndex::fromText("").isEmpty());
    EXPECT_EQ(GalleryIndex::fromText("0,1,5"), QStringList({ "0", "1", "5" }));
    const QStringList odd { " 1", "", "2 " };
    EXPECT_EQ(GalleryIndex::fromText(" 1,,2 "), odd);
    EXPECT_EQ(GalleryIndex::toText(odd), QByteArray(" 1,,2 "));
    EXPECT_EQ(GalleryIndex::toText({}), QByteArray());
}

TEST(GalleryIndexTest, TheNextNameIsOneMoreThanTheLargestFolderNameAsANumber)
{
    // Names compare as numbers, so 10 beats 9. A name that is not all digits, such as " 7", or
    // that has eleven digits is passed over, but { "x" } still gives 1 where an empty list gives
    // 0.
    const struct {
        QStringList names;
        const char* next;
    } cases[] = {
        { {}, "0" },
        { { "0" }, "1" },
        { { "9", "10" }, "11" },
        { { "0", "1" }, "2" },
        { { "5", "1" }, "6" },
        { { "abc", "-4", " 7", "3" }, "4" },
        { { "x" }, "1" },
        { { "12345678901", "2" }, "3" },
        { { "9999999998" }, "9999999999" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.names.join(u',').toStdString());
        const Result<QString> next = GalleryIndex::nextName(each.names);
        ASSERT_TRUE(next.ok());
        EXPECT_EQ(*next, QString::fromLatin1(each.next));
    }
    EXPECT_FALSE(GalleryIndex::nextName({ "9999999999" }).ok()); // an eleventh digit is no folder name
}

TEST(DateTextTest, EnglishNamesTheDayWithoutZeroTheTimeTheOffsetAndTheYear)
{
    // Fixed offsets keep the text independent of the machine's time zone: minus 12600 seconds is
    // written GMT-0330.
    const struct {
        QDateTime time;
        const char* text;
    } cases[] = {
        { QDateTime(QDate(2025, 3, 5), QTime(9, 7, 3), QTimeZone(3600)), "Wed Mar 5 09:07:03 GMT+0100 2025" },
        { QDateTime(QDate(2024, 12, 29), QTime(23, 59, 59), QTimeZone(-(3 * 3600 + 30 * 60))),
            "Sun Dec 29 23:59:59 GMT-0330 2024" },
        { QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone(0)), "Thu Jan 1 00:00:00 GMT+0000 2026" },
        { QDateTime(QDate(2023, 7, 15), QTime(12, 30, 0), QTimeZone(5 * 3600 + 45 * 60)),
            "Sat Jul 15 12:30:00 GMT+0545 2023" },
    };
    for (const auto& each : cases)
        EXPECT_EQ(DateText::forTime(each.time), QString::fromLatin1(each.text));
}

} // namespace ink
