#include "app/DataFolderLock.h"

#include <QDir>

namespace ink {

DataFolderLock::DataFolderLock(const QString& folder)
    : m_lock(QDir(folder).filePath(QString::fromLatin1(fileName)))
{
    // With a stale time, a lock held longer than it by a live app would be taken from it.
    m_lock.setStaleLockTime(0);
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QDir().mkpath(folder)) {
        m_refusal = QStringLiteral("cannot make the data folder %1").arg(shown);
        return;
    }
    if (m_lock.tryLock(0))
        return;
    if (m_lock.error() == QLockFile::LockFailedError)
        m_refusal = QStringLiteral("Inkvale is already open on the data folder %1").arg(shown);
    else
        m_refusal = QStringLiteral("cannot lock the data folder %1").arg(shown);
}

} // namespace ink
