#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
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

    // The name must be letters and digits only (a comic folder name is one). A failure leaves the
    // previous version under the name.
    Status install(const QString& name, const Files& files) const;
    // Settles every comic folder that has a leftover beside it; other entries are left alone.
    Status settleAll() const;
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
