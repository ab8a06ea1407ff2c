#pragma once

#include "platform/Storage.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

namespace ink {

// Reading and writing the app-private folder behind the store's back.
class StoreFiles {
protected:
    static constexpr Storage::Root root = Storage::Root::AppData;

    explicit StoreFiles(const Storage& storage) // the storage outlives this
        : m_files(storage)
    {
    }

    // The entries of a folder, or of the storage folder without the first-use flag's file and the
    // working page's folder.
    QStringList entries(const QString& folder = {}) const
    {
        const auto names = folder.isEmpty() ? m_files.list(root) : m_files.list(root, folder);
        QStringList found = names ? *names : QStringList();
        found.removeAll(QStringLiteral("DATA_STORAGE.kv"));
        found.removeIf([](const QString& entry) { return entry.startsWith(QLatin1String("workpage")); });
        return found;
    }
    QByteArray bytes(const QString& path) const
    {
        const auto read = m_files.read(root, path);
        return read ? *read : QByteArray();
    }
    void put(const QString& path, const QByteArray& content) const
    {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash > 0) {
            ASSERT_TRUE(m_files.makeFolder(root, path.left(slash)).ok());
        }
        ASSERT_TRUE(m_files.write(root, path, content).ok());
    }

private:
    const Storage& m_files;
};

} // namespace ink
