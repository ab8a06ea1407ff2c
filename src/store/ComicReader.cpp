/*
 * Loads a stored comic into the page, partly at once and partly later. read() decodes the data,
 * renews all panels, then places each stored panel and restores its captions before it returns.
 * Pictures go to the PNG codec with a callback that draws them when they are ready. By then the
 * reader may be gone or the page may show another comic, so the callback holds weak references and
 * checks them before it touches anything.
 */
#include "store/ComicReader.h"

#include "panel/PanelCanvas.h"
#include "platform/PngCodec.h"
#include "platform/Storage.h"

#include <QTransform>

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;

} // namespace

ComicReader::ComicReader(ComicPage& page, Services services)
    : m_page(page)
    , m_services(std::move(services))
{
}

Result<ComicShelf::Opened> ComicReader::read(const QString& name)
{
    if (!Storage::isComicFolderName(name))
        return Error { Error::Code::InvalidArgument, QStringLiteral("not a comic folder: %1").arg(name) };
    const Result<QByteArray> bytes
        = m_services.storage.read(root, name + u'/' + QLatin1String(ComicData::fileName));
    if (!bytes)
        return bytes.error();
    const Result<std::vector<ComicData::Panel>> panels = ComicData::read(*bytes);
    if (!panels)
        return panels.error();

    // The first change to the page; every error return comes before it. Fresh panels also make
    // pictures still being decoded for the old ones fail the onPage() test.
    renewPanels();
    ComicShelf::Opened opened = ComicShelf::Opened::Whole;
    for (const ComicData::Panel& stored : *panels) {
        const std::shared_ptr<PanelCanvas> panel = placePanel(stored);
        // A panel without a place is reported as Cut, but the remaining panels are still read.
        if (stored.cut || !panel)
            opened = ComicShelf::Opened::Cut;
        if (!panel)
            continue;
        printComicsPanel(name, stored, panel);
        panel->restoreCaptions(stored.captions);
    }
    return opened;
}

void ComicReader::renewPanels() const
{
    for (std::size_t strip = 0; strip < m_page.comicStrips().size(); ++strip)
        m_page.renewPanels(strip);
}

// Panel 1 puts its strip into layout 1 and panel 2 into layout 2; panel 3 follows panel 2 and
// changes no layout, so a panel 3 without its strip in layout 2 has no place on the page.
std::shared_ptr<PanelCanvas> ComicReader::placePanel(const ComicData::Panel& stored) const
{
    if (stored.number != 3)
        m_page.setLayout(std::size_t(stored.strip), stored.number == 1 ? 1 : 2);
    // Fetched after setLayout(), so that the layout and panels are the ones now in force.
    const ComicPage::StripPanels strip = m_page.comicStrips().at(std::size_t(stored.strip));
    const std::size_t index = stored.number == 3 ? 1 : 0;
    // Panel 3 on a strip in layout 1 compares true with false and gets null. The index test keeps
    // the access below within the list.
    const bool fits = (strip.layout == 1) == (stored.number == 1) && index < strip.panels.size();
    return fits ? strip.panels[index] : nullptr;
}

void ComicReader::printComicsPanel(
    const QString& name, const ComicData::Panel& stored, const std::shared_ptr<PanelCanvas>& panel) const
{
    const Result<QByteArray> bytes
        = m_services.storage.read(root, name + u'/' + ComicData::pictureFile(stored));
    // A missing picture is no error: the panel keeps its fresh surface and still gets its
    // captions.
    if (!bytes)
        return;
    // Every picture the store writes has its panel's size; one of any other is no panel's.
    PngReader::Limits limits;
    limits.exactSize = panel->canvasBitmap->size();
    m_services.png.decode(
        *bytes,
        [alive = std::weak_ptr(m_alive), target = std::weak_ptr(panel)](const Result<QImage>& image) {
            // m_alive is owned by the reader alone, so lock() fails once the reader is destroyed.
            // A panel can outlive its place on the page, hence the extra onPage() test.
            const auto reader = alive.lock();
            const auto panel = target.lock();
            if (!reader || !panel || !image || !(*reader)->onPage(*panel))
                return;
            // Taken before drawing, because changing a QImage's pixels gives it a new cache key.
            const qint64 was = panel->canvasBitmap->image().cacheKey();
            panel->canvasBitmap->draw(*Raster::fromImage(*image), QTransform(), Smoothing::Off);
            if ((*reader)->m_landed)
                (*reader)->m_landed(*panel, was, panel->canvasBitmap->image().cacheKey());
        },
        limits);
}

// Compares addresses, not contents: a renewed panel in the same position is a different panel.
bool ComicReader::onPage(const PanelCanvas& panel) const
{
    for (const ComicPage::StripPanels& strip : m_page.comicStrips()) {
        for (const auto& each : strip.panels) {
            if (each.get() == &panel)
                return true;
        }
    }
    return false;
}

} // namespace ink
