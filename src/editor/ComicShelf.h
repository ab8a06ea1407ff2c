#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ink {

// What the comic library needs of the stored comics: the index of their names and one folder each.
// The store implements it.
class ComicShelf {
public:
    virtual ~ComicShelf() = default;

    // Finishes or undoes what a crash cut short; what cannot be settled now is tried again later.
    virtual void recover() = 0;
    // Whether writeComic() makes a new comic, which never takes an existing comic's place, or saves
    // a listed comic again.
    enum class Write { NewComic, SameComic };

    // Fails for an index that is missing or cannot be read.
    virtual Result<QStringList> readIndex() const = 0;
    virtual Status writeIndex(const QStringList& names) const = 0;
    // The comics found whole without an index, in the order of their names, for an index that is
    // missing or cannot be read.
    virtual QStringList wholeComics() const = 0;
    // The name a new comic takes beside those listed and every comic stored, listed or not.
    virtual Result<QString> newComicName(const QStringList& names) const = 0;
    // Writes the page as the comic of that name, whole or not at all.
    virtual Status writeComic(const QString& name, Write write) = 0;
    // What a save off the UI thread writes: the listed comic of that name again, or a new comic,
    // which takes the name newComicName(listed) gives and is then listed after them.
    struct LaterWrite {
        Write write = Write::NewComic;
        QString name; // the comic saved again
        QStringList listed; // the index a new comic joins
    };
    // writeComic() and, for a new comic, writeIndex() of the list with its name, off the UI thread,
    // its name chosen there too: the page is taken now, and done is told the name written on the UI
    // thread, never inside this call.
    using Written = std::function<void(Result<QString>)>;
    virtual void writeComicLater(LaterWrite write, Written done) = 0;
    // Gets what the next write draws of the page ready off the UI thread, so that taking the page
    // costs less; what is written is the same either way.
    virtual void prepareWrite() = 0;
    // How much of a stored comic the page took: all of it, or what fits of one that holds more than
    // a page does (more captions or longer ones, a panel its strip's layout has no place for).
    enum class Opened { Whole, Cut };

    // Replaces the page by the comic of that name; a comic that cannot be read changes nothing.
    virtual Result<Opened> readComic(const QString& name) = 0;
    // Removes the comic's folder; a name that has none is no error.
    virtual Status removeComic(const QString& name) = 0;
};

} // namespace ink
