#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ink {

class Storage;

// Puts a folder of the app-private storage in place (a comic's, the working page's) so that a crash
// at any instant leaves one whole version under its name. The new version is written completely into the
// sibling "NAME.new" and flushed, folder included; then an existing "NAME" becomes "NAME.old", "NAME.new"
// becomes "NAME" and "NAME.old" is removed, the storage folder flushed after each rename. settle() finishes
// or undoes a swap that a crash interrupted: when "NAME" is missing, a "NAME.old" means the swap had begun,
// so a "NAME.new" beside it is whole and takes the name, or else the old version gets it back.
class FolderSwap {
public:
    using Files = std::vector<std::pair<QString, QByteArray>>; // file names and contents

    explicit FolderSwap(const Storage& storage); // the storage must outlive this

    // Whether install() may put a folder in place of one that exists under the name.
    enum class Existing { Refuse, Replace };

    // The name must be letters and digits only (a comic folder name is one). A failure leaves the
    // previous version under the name, and with Existing::Refuse a folder that holds the name is
    // never touched.
    Status install(const QString& name, const Files& files, Existing existing) const;
    // Settles every comic folder that has a leftover beside it; other entries are left alone.
    Status settleAll() const;
    // Every comic name that an entry of the storage folder holds, as "NAME", "NAME.new" or
    // "NAME.old", whatever kind of entry it is; sorted, each once.
    Result<QStringList> namesInUse() const;
    Status settle(const QString& name) const;
    // Flushes the storage folder's own entries, as after writing the index file.
    Status syncRoot() const;

private:
    Status writeAside(const QString& aside, const Files& files) const;
    Status swapIn(const QString& name) const;
    Status rename(const QString& from, const QString& to) const;
    Status sync(const QString& absoluteFolder) const;

    const Storage& m_storage;
};

} // namespace ink
