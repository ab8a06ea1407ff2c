/*
 * Reads, writes, lists and deletes below two root folders, app data and documents. A method given
 * a root and a relative path starts with resolve, which refuses unsafe text first and then a
 * symbolic link that leads out of the root. Failures come back as an Error, and removing something
 * that is not there counts as success. The canonical roots are found on first use and shared by
 * later checks under a mutex, since const methods fill them in.
 */
#include "platform/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace ink {

namespace {

// A relative folder is made absolute against the current directory at construction, so a later
// change of directory does not move the root. Cleaning also drops a trailing slash, which lets
// resolve join with one of its own.
QString cleanRoot(const QString& given, QStandardPaths::StandardLocation standard)
{
    const QString path = given.isEmpty() ? QStandardPaths::writableLocation(standard) : given;
    return QDir::cleanPath(QDir(path).absolutePath());
}

Error invalidPath(const QString& path)
{
    return { Error::Code::InvalidArgument, QStringLiteral("refused path \"%1\"").arg(path) };
}

// The slash matters: with the root "/data/app", a bare prefix test would also accept
// "/data/app2/x".
bool isInside(const QString& canonical, const QString& canonicalRoot)
{
    return canonical == canonicalRoot || canonical.startsWith(canonicalRoot + u'/');
}

} // namespace

Storage::Storage(const QString& appDataDir, const QString& documentsDir)
    : m_appData(cleanRoot(appDataDir, QStandardPaths::AppDataLocation))
    , m_documents(cleanRoot(documentsDir, QStandardPaths::DocumentsLocation))
{
}

const QString& Storage::rootPath(Root root) const
{
    return root == Root::AppData ? m_appData : m_documents;
}

Result<QString> Storage::absolutePath(Root root, const QString& path) const
{
    return resolve(root, path);
}

Result<QByteArray> Storage::read(Root root, const QString& path, qint64 maxBytes) const
{
    const Result<QString> absolute = resolve(root, path);
    if (!absolute)
        return absolute.error();
    QFile file(*absolute);
    // A folder is reported as NotFound too, since there is no file to read under that name.
    if (!QFileInfo(file).isFile())
        return Error { Error::Code::NotFound, QStringLiteral("no file \"%1\"").arg(path) };
    if (!file.open(QIODevice::ReadOnly))
        return Error { Error::Code::ReadFailed, QStringLiteral("cannot open \"%1\"").arg(path) };
    const auto tooLarge = [&] {
        return Error { Error::Code::TooLarge,
            QStringLiteral("\"%1\" is over %2 bytes").arg(path).arg(maxBytes) };
    };
    // The buffer is sized by the file, not by the limit; one byte past the size catches a file that
    // grew meanwhile.
    if (file.size() > maxBytes)
        return tooLarge();
    QByteArray bytes = file.read(std::min(maxBytes, file.size()) + 1);
    if (bytes.size() > maxBytes)
        return tooLarge();
    // A failed read can return few or no bytes, so the error state is what tells it from a short
    // or empty file.
    if (file.error() != QFileDevice::NoError)
        return Error { Error::Code::ReadFailed, QStringLiteral("cannot read \"%1\"").arg(path) };
    return bytes;
}

Status Storage::write(Root root, const QString& path, const QByteArray& bytes, Access access) const
{
    const Result<QString> absolute = resolve(root, path);
    if (!absolute)
        return absolute.error();
    // Makes the root but no folders between it and the file; those must exist already, through
    // makeFolder, or the write fails.
    if (Status made = ensureRoot(root); !made)
        return made;
    // QSaveFile writes to a temporary file and puts it in place of the target at commit, so a
    // failure before that leaves the old content untouched.
    QSaveFile file(*absolute);
    // QFile buffers the bytes, and commit() does not see a failure to write them out: flush() does.
    const bool opened = file.open(QIODevice::WriteOnly)
        && (access == Access::Default
            || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // By now the permissions have been narrowed if that was asked for, so private bytes are not
    // written under wider ones. A short write counts as a failure.
    const bool written = opened && file.write(bytes) == bytes.size() && file.flush();
    if (!written || !file.commit())
        return Error { Error::Code::WriteFailed, QStringLiteral("cannot write \"%1\"").arg(path) };
    return {};
}

bool Storage::exists(Root root, const QString& path) const
{
    // A refused path is reported as not existing, so the caller cannot tell the two apart here.
    const Result<QString> absolute = resolve(root, path);
    return absolute && QFileInfo::exists(*absolute);
}

Status Storage::makeFolder(Root root, const QString& path) const
{
    const Result<QString> absolute = resolve(root, path);
    if (!absolute)
        return absolute.error();
    // mkpath makes missing parents, the root included, and succeeds when the folder is already
    // there.
    if (!QDir().mkpath(*absolute))
        return Error { Error::Code::WriteFailed, QStringLiteral("cannot make folder \"%1\"").arg(path) };
    return {};
}

Status Storage::removeFolder(Root root, const QString& path) const
{
    const Result<QString> absolute = resolve(root, path);
    if (!absolute)
        return absolute.error();
    const QFileInfo info(*absolute);
    bool removed = false;
    // The link is tested first because exists() and isDir() look at its target; a link to a folder
    // would otherwise reach the recursive removal.
    if (info.isSymLink()) {
        removed = QFile::remove(*absolute); // the link only: what it points to is not ours to delete
    } else if (!info.exists()) {
        return {};
    } else if (!info.isDir()) {
        return Error { Error::Code::InvalidArgument, QStringLiteral("\"%1\" is not a folder").arg(path) };
    } else {
        // Goes on past entries it cannot delete, so a failure may leave the folder partly emptied.
        removed = QDir(*absolute).removeRecursively();
    }
    if (!removed)
        return Error { Error::Code::WriteFailed, QStringLiteral("cannot remove \"%1\"").arg(path) };
    return {};
}

Status Storage::removeFile(Root root, const QString& path) const
{
    const Result<QString> absolute = resolve(root, path);
    if (!absolute)
        return absolute.error();
    const QFileInfo info(*absolute);
    // exists() is false for a link whose target is gone, so the link itself is asked about as
    // well.
    if (!info.exists() && !info.isSymLink())
        return {};
    // A link to a folder is let through, because removing it deletes the link and not the folder.
    if (info.isDir() && !info.isSymLink())
        return Error { Error::Code::InvalidArgument, QStringLiteral("\"%1\" is a folder").arg(path) };
    if (!QFile::remove(*absolute))
        return Error { Error::Code::WriteFailed, QStringLiteral("cannot remove \"%1\"").arg(path) };
    return {};
}

Result<QStringList> Storage::list(Root root, const QString& path) const
{
    const Result<QString> absolute = resolve(root, path);
    if (!absolute)
        return absolute.error();
    return listFolder(*absolute);
}

// The root has its own overload because resolve refuses an empty path.
Result<QStringList> Storage::list(Root root) const
{
    return listFolder(rootPath(root));
}

bool Storage::isComicFolderName(QStringView text)
{
    if (text.isEmpty() || text.size() > maxComicFolderNameLength)
        return false;
    // Compares with '0' to '9' rather than using QChar::isDigit, which accepts the digits of other
    // scripts as well.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool Storage::isSafeRelativePath(QStringView path)
{
    // A backslash separates folders on Windows, and a null character would end the path early in a
    // C string.
    if (path.isEmpty() || path.size() > maxPathLength || path.contains(u'\\') || path.contains(QChar(0)))
        return false;
    // A leading, doubled or trailing slash yields an empty segment, so "/a", "a//b" and "a/" are
    // refused, as is "a/../b"; "a/b.c" passes.
    for (QStringView segment : path.split(u'/')) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

Result<QString> Storage::resolve(Root root, const QString& path) const
{
    // Must come before staysInside, whose walk up the folders relies on a path without "..".
    if (!isSafeRelativePath(path))
        return invalidPath(path);
    const QString absolute = rootPath(root) + u'/' + path;
    if (!staysInside(root, absolute))
        return invalidPath(path);
    return absolute;
}

// The path is clean by now, so only a symbolic link can lead out. The deepest part of it that
// exists is resolved and must lie inside the root; what does not exist yet cannot be a link.
bool Storage::staysInside(Root root, const QString& absolute) const
{
    const QString canonicalRoot = this->canonicalRoot(root);
    if (canonicalRoot.isEmpty())
        return true; // no root folder yet, so nothing below it exists either
    QString probe = absolute;
    // Climbs to the deepest part that exists: for a/b/c.txt with only a on disk, the probe goes
    // from c.txt to b to a. It also stops at a link with a missing target, whose canonical path is
    // empty, and the path is then refused.
    for (QFileInfo info(probe); !info.exists() && !info.isSymLink(); info.setFile(probe))
        probe = info.path();
    const QString canonical = QFileInfo(probe).canonicalFilePath();
    return !canonical.isEmpty() && isInside(canonical, canonicalRoot);
}

// Kept from the first time the root exists, so that a check resolves only the path's own part. A root
// replaced later by a link to elsewhere then refuses what lies behind the link rather than following it.
QString Storage::canonicalRoot(Root root) const
{
    // The lock covers the lookup, the first fill and the copy that is returned, so no caller holds
    // a reference into the shared array.
    const std::lock_guard lock(m_canonicalMutex);
    QString& kept = m_canonicalRoots[std::size_t(root)];
    // canonicalFilePath is empty while the root does not exist, so nothing is kept then and the
    // next call tries again.
    if (kept.isEmpty())
        kept = QFileInfo(rootPath(root)).canonicalFilePath();
    return kept;
}

Status Storage::ensureRoot(Root root) const
{
    if (!QDir().mkpath(rootPath(root)))
        return Error { Error::Code::WriteFailed,
            QStringLiteral("cannot make folder %1").arg(rootPath(root)) };
    return {};
}

Result<QStringList> Storage::listFolder(const QString& absolute)
{
    const QDir folder(absolute);
    if (!folder.exists())
        return Error { Error::Code::NotFound, QStringLiteral("no folder %1").arg(absolute) };
    // Gives names, not paths, sorted by name. The Hidden and System filters bring in entries that
    // QDir otherwise leaves out, such as dot files and broken links.
    return folder.entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace ink
