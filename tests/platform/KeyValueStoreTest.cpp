/*
 * Checks a store of text values that is read from one file when opened and written back only by
 * flush. Each test works in its own temporary folder and opens the store again to see what really
 * reached the file. A missing or damaged file gives an empty store rather than an error, while a
 * bad store name is refused with one.
 */
#include "platform/KeyValueStore.h"

#include "platform/Storage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Opens the store afresh from the file at each call, so a second call sees only what has been
    // flushed. value() expects the opening to succeed.
    KeyValueStore open() { return KeyValueStore::open(storage, "DATA_STORAGE").value(); }

    // Comes before the storage, whose paths lie inside this folder, so the folder is removed last.
    QTemporaryDir tmp;
    Storage storage { tmp.filePath("data"), tmp.filePath("documents") };
};

TEST_F(KeyValueStoreTest, AMissingStoreOpensEmptyAndRoundTripsAfterFlush)
{
    KeyValueStore store = open();
    EXPECT_EQ(store.value("firstTimeUse"), std::nullopt);
    store.setValue("firstTimeUse", "true");
    // An empty text is a value of its own and must not come back as a missing key.
    store.setValue("empty", "");
    EXPECT_EQ(store.value("firstTimeUse"), "true");
    EXPECT_FALSE(storage.exists(Storage::Root::AppData, "DATA_STORAGE.kv")); // nothing written yet

    ASSERT_TRUE(store.flush().ok());
    const KeyValueStore reopened = open();
    EXPECT_EQ(reopened.value("firstTimeUse"), "true");
    EXPECT_EQ(reopened.value("empty"), "");
    EXPECT_EQ(reopened.value("other"), std::nullopt);
}

TEST_F(KeyValueStoreTest, ADamagedFileOpensEmptyAndIsReplacedAtTheNextFlush)
{
    // Covers text that is not JSON, JSON cut short, JSON whose top level is not an object, binary
    // bytes, and a file one byte over the size limit. The binary case gives its length because it
    // starts with a zero byte, which would otherwise end the text at once.
    const QByteArray damaged[] = {
        "not json",
        "{\"firstTimeUse\": \"tr",
        "[\"firstTimeUse\", \"true\"]",
        "\"true\"",
        QByteArray("\x00\xff\xfe{", 4),
        QByteArray(KeyValueStore::maxFileBytes + 1, ' '),
    };
    for (const QByteArray& bytes : damaged) {
        // Shortened so that the oversized case does not flood the failure message.
        SCOPED_TRACE(bytes.left(40).toStdString());
        ASSERT_TRUE(storage.write(Storage::Root::AppData, "DATA_STORAGE.kv", bytes).ok());
        KeyValueStore store = open();
        EXPECT_EQ(store.value("firstTimeUse"), std::nullopt);
        store.setValue("firstTimeUse", "true");
        ASSERT_TRUE(store.flush().ok());
        EXPECT_EQ(open().value("firstTimeUse"), "true");
    }
}

TEST_F(KeyValueStoreTest, ValuesThatAreNotTextAreDropped)
{
    // The true and the 1 are valid JSON but not texts; they are left out rather than turned into
    // "true" and "1", and the text beside them survives.
    ASSERT_TRUE(storage
                    .write(Storage::Root::AppData, "DATA_STORAGE.kv",
                        "{\"firstTimeUse\": true, \"count\": 1, \"name\": \"kept\"}")
                    .ok());
    const KeyValueStore store = open();
    EXPECT_EQ(store.value("firstTimeUse"), std::nullopt);
    EXPECT_EQ(store.value("count"), std::nullopt);
    EXPECT_EQ(store.value("name"), "kept");
}

TEST_F(KeyValueStoreTest, StoresAreKeptApartByName)
{
    KeyValueStore first = open();
    first.setValue("key", "first");
    ASSERT_TRUE(first.flush().ok());
    // The digit and underscore in this name also show that both are accepted.
    EXPECT_EQ(KeyValueStore::open(storage, "other_2").value().value("key"), std::nullopt);
}

TEST_F(KeyValueStoreTest, RefusesNamesThatAreNotLettersDigitsAndUnderscores)
{
    // The name becomes a file name, DATA_STORAGE.kv for DATA_STORAGE, so separators and dots are
    // refused. Letters here means ASCII ones: the accented name fails too.
    for (const QString name : { "", "a/b", "..", "a.b", "a b", "a-b", "/abs", "\u00e9t\u00e9" })
        EXPECT_EQ(KeyValueStore::open(storage, name).error().code, Error::Code::InvalidArgument)
            << name.toStdString();
    // One character over the limit is refused, while the next line accepts a name of exactly the
    // limit.
    EXPECT_FALSE(KeyValueStore::open(storage, QString(KeyValueStore::maxNameLength + 1, 'a')).ok());
    EXPECT_TRUE(KeyValueStore::open(storage, QString(KeyValueStore::maxNameLength, 'a')).ok());
    // Opening a store that has no file must not create even the folder; only a flush writes.
    EXPECT_TRUE(storage.list(Storage::Root::AppData).error().code == Error::Code::NotFound); // nothing made
}

} // namespace
} // namespace ink
