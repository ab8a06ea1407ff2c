#pragma once

#include "platform/RelayKey.h"

#include <QHash>
#include <QString>
#include <optional>

namespace ink {

class Storage;

// The install as community relays know it: its key pair, made at first use and kept in the data
// folder readable by its owner alone, and the install id each relay gave that key. The ids are
// kept for the run only: a relay gives a key it knows its id again, at no cost.
class RelayIdentity {
public:
    static constexpr const char* keyFile = "relay-key";

    explicit RelayIdentity(const Storage& storage);

    // The key from its file, or, when there is none yet or it holds no key, a fresh one written
    // there; null when the file cannot be read or written.
    const RelayKey* key();

    QString installId(const QString& relay) const { return m_installIds.value(relay); }
    void setInstallId(const QString& relay, const QString& id) { m_installIds.insert(relay, id); }
    void forgetInstallId(const QString& relay) { m_installIds.remove(relay); }

private:
    std::optional<RelayKey> readKey() const;
    std::optional<RelayKey> makeKey() const;

    const Storage& m_storage;
    std::optional<RelayKey> m_key;
    QHash<QString, QString> m_installIds;
};

} // namespace ink
