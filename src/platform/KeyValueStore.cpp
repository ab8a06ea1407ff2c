/*
 * Keeps text values in a map that is filled once from a JSON file on opening and written back in
 * full by flush. Values are read and changed only in the map, so a change that is not flushed is
 * lost with the store. A name is checked before it becomes part of a file name.
 */
#include "platform/KeyValueStore.h"

#include "platform/Storage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace ink {

Result<KeyValueStore> KeyValueStore::open(const Storage& storage, const QString& name)
{
    if (!isValidName(name))
        return Error { Error::Code::InvalidArgument, QStringLiteral("refused store name \"%1\"").arg(name) };
    KeyValueStore store(storage, name + QStringLiteral(".kv"));
    store.load();
    return store;
}

bool KeyValueStore::isValidName(QStringView name)
{
    // A name of exactly 64 characters still passes; one of 65 does not.
    if (name.isEmpty() || name.size() > maxNameLength)
        return false;
    // Only these ASCII ranges pass, so a dot, a slash or an accented letter cannot get into the
    // file name.
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

std::optional<QString> KeyValueStore::value(const QString& key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

void KeyValueStore::setValue(const QString& key, const QString& value)
{
    m_values[key] = value;
}

Status KeyValueStore::flush() const
{
    QJsonObject object;
    for (const auto& [key, value] : m_values)
        object.insert(key, value);
    // The map stays as it is whatever the write returns, so flush can be called again after a
    // failure.
    return m_storage->write(Storage::Root::AppData, m_fileName, QJsonDocument(object).toJson());
}

KeyValueStore::KeyValueStore(const Storage& storage, QString fileName)
    : m_storage(&storage)
    , m_fileName(std::move(fileName))
{
}

// Members that are not strings are dropped along with anything that does not parse: the store
// only ever writes strings, so anything else is damage.
void KeyValueStore::load()
{
    const Result<QByteArray> bytes = m_storage->read(Storage::Root::AppData, m_fileName, maxFileBytes);
    if (!bytes)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    // Bytes that do not parse give a null document, whose object is empty, so the loop then adds
    // nothing.
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            m_values[it.key()] = it.value().toString();
    }
}

} // namespace ink
