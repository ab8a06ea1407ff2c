#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <mutex>

namespace ink {

// Files under the app's two folders: the app-private folder and the shared documents folder.
// Every path is relative to one of them, '/'-separated, and is checked before it reaches the
// file system: absolute paths, empty, "." and ".." segments, backslashes and anything that
// leads outside the folder through a symbolic link are refused.
class Storage {
public:
    enum class Root { AppData, Documents };
    // Who may read a written file: as the folder's defaults allow, or its owner alone (a secret).
    enum class Access { Default, OwnerOnly };
    static constexpr qint64 defaultReadLimit = 64 * 1024 * 1024;
    static constexpr int maxPathLength = 1024;
    static constexpr int maxComicFolderNameLength = 10;

    // An empty folder path takes the platform's standard location.
    explicit Storage(const QString& appDataDir = {}, const QString& documentsDir = {});

    const QString& rootPath(Root root) const;

    // The native path of a checked relative path, for services that need one (media rescan).
    Result<QString> absolutePath(Root root, const QString& path) const;

    Result<QByteArray> read(Root root, const QString& path, qint64 maxBytes = defaultReadLimit) const;
    // Writes the whole file through a temporary file renamed over the old one, so a failed write
    // leaves the old file as it was. The folder must exist. An owner-only file is never readable by
    // others, not even as the temporary file.
    Status write(
        Root root, const QString& path, const QByteArray& bytes, Access access = Access::Default) const;
    bool exists(Root root, const QString& path) const;
    Status makeFolder(Root root, const QString& path) const; // with its parents; an existing one is fine
    Status removeFolder(Root root, const QString& path) const; // with its contents; a missing one is fine
    Status removeFile(Root root, const QString& path) const; // not a folder; a missing one is fine
    Result<QStringList> list(Root root, const QString& path) const; // entry names, sorted
    Result<QStringList> list(Root root) const; // the entries of the folder itself

    // A comic folder name is decimal digits only; callers check one before building a path from it.
    static bool isComicFolderName(QStringView text);
    static bool isSafeRelativePath(QStringView path);

private:
    Result<QString> resolve(Root root, const QString& path) const;
    bool staysInside(Root root, const QString& absolute) const;
    Status ensureRoot(Root root) const;
    static Result<QStringList> listFolder(const QString& absolute);
    QString canonicalRoot(Root root) const;

    QString m_appData;
    QString m_documents;
    // Where each root leads, found once it exists: every path checked resolves it otherwise. Jobs off
    // the UI thread check paths too.
    mutable std::mutex m_canonicalMutex;
    mutable std::array<QString, 2> m_canonicalRoots;
};

} // namespace ink
