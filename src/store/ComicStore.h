#pragma once

#include "editor/ComicShelf.h"
#include "editor/PageRenderer.h"
#include "platform/FolderSwap.h"
#include "platform/Result.h"
#include "store/ComicFolders.h"
#include "store/ComicReader.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace ink {

class ComicPage;
class PageSource;
class PngCodec;
class Storage;

// The comic store in the app-private folder: the gallery index "galleryArray.txt" and one folder per
// comic. A save never loses a comic: a new comic's folder is written whole before the index names
// it, a comic saved again is swapped in beside its previous version (FolderSwap), and a new comic is
// named above every comic listed or stored, so it never takes an existing folder's place.
class ComicStore : public ComicShelf {
public:
    struct Services {
        const Storage& storage;
        PngCodec& png;
        std::function<QDateTime()> localTime;
    };

    // Everything given outlives this.
    ComicStore(ComicPage& page, const PageSource& source, Services services);

    void recover() override;
    Result<QStringList> readIndex() const override;
    Status writeIndex(const QStringList& names) const override;
    QStringList wholeComics() const override;
    Result<QString> newComicName(const QStringList& names) const override;
    Status writeComic(const QString& name, Write write) override;
    void writeComicLater(LaterWrite write, Written done) override;
    void prepareWrite() override;
    Result<Opened> readComic(const QString& name) override;
    Status removeComic(const QString& name) override;
    // Told when a picture of an opened comic, decoded late, has been drawn into its panel.
    void setPictureLanded(ComicReader::Landed landed) { m_reader.setLanded(std::move(landed)); }

private:
    void removeIndexLeftovers() const;

    const ComicPage& m_page;
    Services m_services;
    PageRenderer m_renderer;
    FolderSwap m_folders;
    ComicFolders m_comics;
    ComicReader m_reader;
};

} // namespace ink
