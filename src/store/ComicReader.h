#pragma once

#include "editor/ComicPage.h"
#include "editor/ComicShelf.h"
#include "platform/Result.h"
#include "store/ComicData.h"

#include <QString>
#include <functional>
#include <memory>

namespace ink {

class PanelCanvas;
class PngCodec;
class Storage;

// Reopens a stored comic into the page. The data file is read and decoded first, so a comic that
// cannot be read leaves the page as it was. Then every strip gets fresh panels, keeping its layout,
// each flagged panel's strip takes that panel's layout and the panel its captions; all of this is
// done when read() returns. Each panel's picture is decoded off the UI thread and drawn into the
// panel it was started for once it is ready, unless that panel has left the page meanwhile; a
// picture that is missing or does not decode leaves its panel white.
class ComicReader {
public:
    struct Services {
        const Storage& storage;
        PngCodec& png;
    };

    // Everything given outlives this; picture decodings that end after it are dropped.
    ComicReader(ComicPage& page, Services services);

    // The name must be a comic folder name. Cut when captions were left out, or a flagged panel that
    // its strip's layout has no place for.
    Result<ComicShelf::Opened> read(const QString& name);
    // Told when a decoded picture has been drawn into its panel: the panel and its picture's cache key
    // before and after, so that what knows the page by its pictures can follow.
    using Landed = std::function<void(const PanelCanvas& panel, qint64 was, qint64 now)>;
    void setLanded(Landed landed) { m_landed = std::move(landed); }

private:
    void renewPanels() const;
    std::shared_ptr<PanelCanvas> placePanel(const ComicData::Panel& stored) const;
    void printComicsPanel(
        const QString& name, const ComicData::Panel& stored, const std::shared_ptr<PanelCanvas>& panel) const;
    bool onPage(const PanelCanvas& panel) const;

    ComicPage& m_page;
    Services m_services;
    Landed m_landed;
    std::shared_ptr<const ComicReader*> m_alive = std::make_shared<const ComicReader*>(this);
};

} // namespace ink
