// The key-value store's file lives in the app-private folder, where a crash or a full disk can
// leave it damaged. A file that is not a JSON object opens as an empty store; one that is opens
// with exactly its string members; either way the next flush writes exactly what the store holds.
#include "FuzzSupport.h"
#include "platform/KeyValueStore.h"
#include "platform/Storage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using ink::KeyValueStore;
using ink::fuzz::expect;

// The members the store must hold after opening these bytes.
QJsonObject expectedMembers(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    QJsonObject strings;
    if (error.error != QJsonParseError::NoError || !document.isObject()
        || bytes.size() > KeyValueStore::maxFileBytes)
        return strings;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            strings.insert(it.key(), it.value());
    }
    return strings;
}

bool holdsAll(const KeyValueStore& store, const QJsonObject& members)
{
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!it.value().isString() || store.value(it.key()) != it.value().toString())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir dir;
    static const ink::Storage storage(dir.path(), dir.filePath(QStringLiteral("documents")));
    const QString path = dir.filePath(QStringLiteral("fuzz.kv"));
    const QByteArray bytes = ink::fuzz::inputBytes(data, size);
    ink::fuzz::writeFile(path, bytes);

    const ink::Result<KeyValueStore> store = KeyValueStore::open(storage, QStringLiteral("fuzz"));
    expect(store.ok(), "a store with a good name opens, whatever its file holds");
    const QJsonObject expected = expectedMembers(bytes);
    expect(holdsAll(*store, expected), "the store holds every string member of its file");
    expect(store->flush().ok(), "the store flushes");
    const QJsonObject written = QJsonDocument::fromJson(ink::fuzz::readFile(path)).object();
    expect(written.size() == expected.size() && holdsAll(*store, written),
        "the flushed file holds exactly what the store holds");
    return 0;
}
