#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

namespace ink {

// What the comic library needs of the stored comics: the index of their names and one folder each.
// The store implements it.
class ComicShelf {
public:
    virtual ~ComicShelf() = default;

    // Finishes or undoes what a crash cut short; what cannot be settled now is tried again later.
    virtual void recover() = 0;
    // Whether an index was ever written.
    virtual bool hasIndex() const = 0;
    virtual Result<QStringList> readIndex() const = 0;
    virtual Status writeIndex(const QStringList& names) const = 0;
    // The name a new comic takes beside those listed.
    virtual Result<QString> newComicName(const QStringList& names) const = 0;
    // Writes the page as the comic of that name, whole or not at all.
    virtual Status writeComic(const QString& name) = 0;
    // Replaces the page by the comic of that name; a comic that cannot be read changes nothing.
    virtual Status readComic(const QString& name) = 0;
    // Removes the comic's folder; a name that has none is no error.
    virtual Status removeComic(const QString& name) = 0;
};

} // namespace ink
