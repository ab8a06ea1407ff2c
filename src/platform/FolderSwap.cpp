/*
 * Replaces folders in the app-private storage by renaming, and repairs or clears what an
 * interrupted replacement leaves behind. install() settles the name first, has writeAside() build
 * the new folder, then lets swapIn() exchange the two; settleAll() applies the same repair to the
 * comic leftovers it finds on disk. No progress is recorded anywhere else: the names present in
 * the storage folder alone tell how far a swap got, so the order of renames, removals and flushes
 * must stay as it is.
 */
#include "platform/FolderSwap.h"

#include "platform/Storage.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;
const QString newSuffix = QStringLiteral(".new");
const QString oldSuffix = QStringLiteral(".old");

Error writeFailed(const QString& what)
{
    return { Error::Code::WriteFailed, what };
}

// No separator, no dot: never a path of its own, never taken for a ".new" or ".old" beside another.
bool isPlainName(const QString& name)
{
    // all_of() is true for an empty text, hence the separate test; isLetterOrNumber() also accepts
    // letters beyond ASCII, which the bound of 128 shuts out.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isLetterOrNumber() && c.unicode() < 128;
    });
}

// The comic name an entry holds: its own, or the one before a swap's suffix; empty for any other.
QString comicName(const QString& entry)
{
    QString name = entry;
    // One chop serves both suffixes only because they are equally long: "ab.old" and "ab.new" both
    // lose four characters and give "ab".
    if (entry.endsWith(newSuffix) || entry.endsWith(oldSuffix))
        name.chop(newSuffix.size());
    return Storage::isComicFolderName(name) ? name : QString();
}

} // namespace

FolderSwap::FolderSwap(const Storage& storage)
    : m_storage(storage)
{
}

Status FolderSwap::install(const QString& name, const Files& files, Existing existing) const
{
    if (!isPlainName(name))
        return Error { Error::Code::InvalidArgument, QStringLiteral("refused folder name \"%1\"").arg(name) };
    // A crash between the two renames can leave the only version as "NAME.old", so that counts as
    // existing too; a lone "NAME.new" does not. Tested before settle(), which would already change
    // the folders.
    if (existing == Existing::Refuse
        && (m_storage.exists(root, name) || m_storage.exists(root, name + oldSuffix)))
        return Error { Error::Code::InvalidArgument, QStringLiteral("folder \"%1\" exists").arg(name) };
    // Clears both sibling names, so that the new folder starts without stray files and "NAME.old"
    // is free for the first rename.
    if (Status settled = settle(name); !settled)
        return settled;
    const QString aside = name + newSuffix;
    Status done = writeAside(aside, files);
    if (done)
        done = swapIn(name);
    if (!done) {
        // What cannot be removed now is removed by the next settle().
        static_cast<void>(m_storage.removeFolder(root, aside));
    }
    return done;
}

Status FolderSwap::settleAll() const
{
    const Result<QStringList> entries = m_storage.list(root);
    if (!entries)
        return entries.error().code == Error::Code::NotFound ? Status {} : Status { entries.error() };
    // A set, because one comic can have both leftovers and needs settling once.
    QSet<QString> names;
    for (const QString& entry : *entries) {
        if (entry.endsWith(newSuffix) || entry.endsWith(oldSuffix)) {
            if (const QString name = comicName(entry); !name.isEmpty())
                names.insert(name);
        }
    }
    Status all;
    for (const QString& name : names) {
        // A failure does not stop the other names from being settled; the first error met is the
        // one returned.
        if (Status settled = settle(name); !settled && all)
            all = settled;
    }
    return all;
}

Result<QStringList> FolderSwap::namesInUse() const
{
    const Result<QStringList> entries = m_storage.list(root);
    if (!entries)
        return entries.error().code == Error::Code::NotFound ? QStringList() : entries;
    QSet<QString> names;
    for (const QString& entry : *entries) {
        if (const QString name = comicName(entry); !name.isEmpty())
            names.insert(name);
    }
    QStringList sorted(names.begin(), names.end());
    // A QSet iterates in no fixed order.
    sorted.sort();
    return sorted;
}

Status FolderSwap::settle(const QString& name) const
{
    const QString aside = name + newSuffix;
    const QString old = name + oldSuffix;
    // With "ab" missing and both "ab.new" and "ab.old" there, the swap stopped between its
    // renames, and "ab.new" takes the name. With "ab.new" alone no old version was moved away and
    // the folder may be half written, so the loop below removes it. With "ab" in place both
    // siblings go.
    if (!m_storage.exists(root, name) && m_storage.exists(root, old)) {
        const QString whole = m_storage.exists(root, aside) ? aside : old;
        if (Status renamed = rename(whole, name); !renamed)
            return renamed;
    }
    for (const QString& leftover : { aside, old }) {
        if (Status removed = m_storage.removeFolder(root, leftover); !removed)
            return removed;
    }
    return syncRoot();
}

Status FolderSwap::syncRoot() const
{
    return sync(m_storage.rootPath(root));
}

Status FolderSwap::writeAside(const QString& aside, const Files& files) const
{
    if (Status made = m_storage.makeFolder(root, aside); !made)
        return made;
    for (const auto& [file, bytes] : files) {
        if (Status written = m_storage.write(root, aside + u'/' + file, bytes); !written)
            return written;
    }
    const Result<QString> folder = m_storage.absolutePath(root, aside);
    // The flush has to come before swapIn() creates a "NAME.old", because from then on settle()
    // takes the ".new" folder for whole.
    return folder ? sync(*folder) : Status { folder.error() };
}

Status FolderSwap::swapIn(const QString& name) const
{
    const QString old = name + oldSuffix;
    const bool replacing = m_storage.exists(root, name);
    if (replacing) {
        if (Status moved = rename(name, old); !moved)
            return moved;
    }
    if (Status placed = rename(name + newSuffix, name); !placed) {
        if (replacing)
            static_cast<void>(rename(old, name)); // failing that, settle() gives the old version back
        return placed;
    }
    // The new version is in place; an old one that stays is removed by the next settle().
    if (replacing && m_storage.removeFolder(root, old))
        return syncRoot();
    return {};
}

Status FolderSwap::rename(const QString& from, const QString& to) const
{
    const Result<QString> source = m_storage.absolutePath(root, from);
    const Result<QString> target = m_storage.absolutePath(root, to);
    if (!source || !target)
        return source ? target.error() : source.error();
    // The rename is a single step, so the folder is never seen half moved; it fails when the
    // target is a folder that still holds files.
    if (std::rename(QFile::encodeName(*source).constData(), QFile::encodeName(*target).constData()) != 0)
        return writeFailed(QStringLiteral("cannot rename \"%1\" to \"%2\"").arg(from, to));
    return syncRoot();
}

Status FolderSwap::sync(const QString& absoluteFolder) const
{
    const int folder
        = ::open(QFile::encodeName(absoluteFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return writeFailed(QStringLiteral("cannot open folder %1").arg(absoluteFolder));
    // fsync() on a folder makes its entries, and so a rename in it, last through a crash. The
    // result is kept until the descriptor is closed, so that both outcomes close it.
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    if (!synced)
        return writeFailed(QStringLiteral("cannot flush folder %1").arg(absoluteFolder));
    return {};
}

} // namespace ink
