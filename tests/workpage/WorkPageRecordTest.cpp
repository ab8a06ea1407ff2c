/*
 * Checks the working page's record through its bytes: a sample must survive writing and parsing
 * unchanged, and copies of those bytes with one kind of damage each must fail to parse. The damage
 * is done by text replacement, so the cases depend on the sample's values and on how the record is
 * spelled.
 */
#include "workpage/WorkPageRecord.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ink {
namespace {

WorkPageRecord sample()
{
    const QByteArray hash(32, '\x5a');
    WorkPageRecord record;
    // One caption has right-to-left text, a fractional position and a size; the other has a
    // negative x, colour 0 and no text, so edge values make the round trip too.
    record.strips = {
        { 1,
            { { "A1.png", QSize(980, 530), hash,
                { { 33.25, 12.5, 0x3C4DB7, "ال ب", 200, QSizeF(242, 262) } } } } },
        { 2,
            { { "B1.png", QSize(490, 530), hash, {} },
                { "B2.png", QSize(490, 530), hash, { { -1, 2, 0, "", 400, {} } } } } },
        { 1, { { "C1.png", QSize(980, 530), hash, {} } } },
    };
    // The two indexes differ, so a reader that mixed them up would fail the comparison.
    record.galleryIndex = 3;
    record.editIs = 2;
    record.pageSaved = true;
    return record;
}

TEST(WorkPageRecordTest, ARecordReadsBackAsWritten)
{
    const Result<WorkPageRecord> read = WorkPageRecord::parse(sample().toBytes());
    ASSERT_TRUE(read.ok()) << read.error().message.toStdString();
    EXPECT_TRUE(*read == sample());
}

// Anything but a whole record is refused as a whole.
TEST(WorkPageRecordTest, AnythingButAWholeRecordIsRefused)
{
    const QByteArray whole = sample().toBytes();
    // Replacements hit every match. 3952055 is the sample's 0x3C4DB7 in decimal, and 16777216 is
    // one above 0xFFFFFF.
    const std::pair<const char*, QByteArray> cases[] {
        { "cut short", whole.left(whole.size() / 2) },
        { "not JSON", "page" },
        { "another version", QByteArray(whole).replace("\"version\":1", "\"version\":2") },
        { "a layout without its panels", QByteArray(whole).replace("\"layout\":1", "\"layout\":2") },
        { "a picture out of its place", QByteArray(whole).replace("B2.png", "B1.png") },
        { "a path for a picture", QByteArray(whole).replace("C1.png", "../C1.png") },
        { "a colour over 24 bits", QByteArray(whole).replace("3952055", "16777216") },
        { "a short hash", QByteArray(whole).replace("5a5a5a5a", "5a5a") },
        { "an index below 0", QByteArray(whole).replace("\"editIs\":2", "\"editIs\":-1") },
        { "no saved flag", QByteArray(whole).replace("\"pageSaved\":true", "\"pageSaved\":1") },
        { "a picture too large", QByteArray(whole).replace("\"width\":980", "\"width\":100000") },
    };
    for (const auto& [label, bytes] : cases) {
        // A replacement that finds nothing leaves a valid record, so this stops the test with the
        // case's label.
        ASSERT_NE(bytes, whole) << label;
        EXPECT_FALSE(WorkPageRecord::parse(bytes).ok()) << label;
    }
}

} // namespace
} // namespace ink
