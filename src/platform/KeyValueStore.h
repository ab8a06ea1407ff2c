#pragma once

#include "platform/Result.h"

#include <QString>
#include <map>
#include <optional>

namespace ink {

class Storage;

// A small persistent store of text values opened by name: "<name>.kv" in the app-private folder,
// a JSON object of strings. A missing, damaged or unreadable file opens as an empty store, and
// the next flush replaces it whole. Changes stay in memory until flush().
class KeyValueStore {
public:
    static constexpr int maxNameLength = 64;
    static constexpr qint64 maxFileBytes = 1024 * 1024;

    // The storage must outlive the store. Only a bad name fails.
    static Result<KeyValueStore> open(const Storage& storage, const QString& name);
    static bool isValidName(QStringView name); // letters, digits and underscores

    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
    Status flush() const;

private:
    KeyValueStore(const Storage& storage, QString fileName);
    void load();

    const Storage* m_storage;
    QString m_fileName;
    std::map<QString, QString> m_values;
};

} // namespace ink
