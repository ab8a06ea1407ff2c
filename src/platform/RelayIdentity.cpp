#include "platform/RelayIdentity.h"

#include "platform/Storage.h"

#include <QFile>

namespace ink {

namespace {

constexpr auto othersMay = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

RelayIdentity::RelayIdentity(const Storage& storage)
    : m_storage(storage)
{
}

const RelayKey* RelayIdentity::key()
{
    if (!m_key)
        m_key
            = m_storage.exists(Storage::Root::AppData, QString::fromLatin1(keyFile)) ? readKey() : makeKey();
    return m_key ? &*m_key : nullptr;
}

// A file that holds no key of the right size signs nothing, so a fresh key takes its place; one
// that cannot be read is left alone. A file that others may read (copied in, or restored from a
// backup) is made the owner's alone again.
std::optional<RelayKey> RelayIdentity::readKey() const
{
    const QString name = QString::fromLatin1(keyFile);
    const Result<QByteArray> seed = m_storage.read(Storage::Root::AppData, name, RelayKey::seedBytes + 1);
    if (!seed)
        return seed.error().code == Error::Code::TooLarge ? makeKey() : std::nullopt;
    std::optional<RelayKey> key = RelayKey::fromSeed(*seed);
    if (!key)
        return makeKey();
    if (const Result<QString> path = m_storage.absolutePath(Storage::Root::AppData, name);
        path && (QFile::permissions(*path) & othersMay))
        QFile::setPermissions(*path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

std::optional<RelayKey> RelayIdentity::makeKey() const
{
    std::optional<RelayKey> key = RelayKey::generate();
    if (!key
        || !m_storage.write(
            Storage::Root::AppData, QString::fromLatin1(keyFile), key->seed(), Storage::Access::OwnerOnly))
        return std::nullopt;
    return key;
}

} // namespace ink
