#pragma once

#include "platform/Result.h"

#include <QDateTime>
#include <QImage>
#include <QString>

namespace ink {

class Storage;

// The phone's photo folder, "DCIM/Camera" in the documents folder, made when missing. A photo is
// named after the local time it is saved at and never replaces an earlier photo.
class PhotoFolder {
public:
    static constexpr const char* folder = "DCIM/Camera";

    explicit PhotoFolder(const Storage& storage); // the storage must outlive this

    // Writes the picture as a PNG and gives the file's native path. A write that fails leaves no file.
    Result<QString> save(const QImage& picture, const QDateTime& local) const;

private:
    QString freePath(const QString& name) const;

    const Storage& m_storage;
};

} // namespace ink
