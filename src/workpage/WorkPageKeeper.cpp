#include "workpage/WorkPageKeeper.h"

#include "display/Stage.h"
#include "editor/ComicLibrary.h"
#include "editor/ComicPage.h"
#include "editor/EditorHooks.h"
#include "panel/Caption.h"
#include "panel/PanelCanvas.h"
#include "panel/tools/SelectionTool.h"

#include <QGuiApplication>
#include <algorithm>

namespace ink {

namespace {

const QString writerJob = QStringLiteral("workpage");

const SelectionTool& selectionOf(const PanelCanvas& panel)
{
    return panel.tool<SelectionTool>(ToolId::Selection);
}

WorkPageRecord::Caption captionRecord(const Caption& caption)
{
    return { caption.x(), caption.y(), caption.color() & 0xFFFFFF, caption.text(), caption.boxWidth(),
        caption.dragBase() };
}

// The picture as the user sees it, with a lifted block where it is shown, which a kill must not lose.
// While no block is lifted it is the panel's own picture, shared rather than copied: the writer lets
// go of it once it is encoded, so the panel's next drawing finds it unshared and copies nothing, unless
// it comes while the version is still being written. Its key is the picture's, so that an unchanged
// picture is not encoded again.
std::pair<qint64, QImage> shownPicture(const PanelCanvas& panel)
{
    const SelectionTool& selection = selectionOf(panel);
    const QImage& picture = panel.canvasBitmap->image();
    if (!selection.selectionContent())
        return { picture.cacheKey(), picture };
    const RasterPtr shown = panel.canvasBitmap->clone();
    selection.drawLiftedInto(*shown);
    QImage copy = shown->image().copy();
    return { copy.cacheKey(), copy };
}

} // namespace

WorkPageKeeper::WorkPageKeeper(EditorHooks& hooks, ComicPage& page, ComicLibrary& library, Services services)
    : m_page(page)
    , m_library(library)
    , m_services(services)
    , m_appEvents(std::make_unique<QObject>())
{
    hooks.connectEntry(EditorHooks::EntryStep::RestoreWorkPage, [this] {
        restore();
        m_frame = m_services.stage.addFrameHandler([this] { keepChanges(); });
    });
    if (const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::applicationStateChanged, m_appEvents.get(),
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationSuspended)
                    flush();
            });
        QObject::connect(app, &QCoreApplication::aboutToQuit, m_appEvents.get(), [this] { flush(); });
    }
}

WorkPageKeeper::~WorkPageKeeper()
{
    if (m_frame.active())
        flush();
}

WorkPageKeeper::Seen WorkPageKeeper::seen() const
{
    const std::vector<ComicPage::StripPanels> strips = m_page.comicStrips();
    Seen seen { PageSignature::of(strips), {}, m_library.place().galleryIndex, m_library.place().editIs,
        m_library.pageIsSaved() };
    for (const ComicPage::StripPanels& strip : strips) {
        for (const std::shared_ptr<PanelCanvas>& panel : strip.panels) {
            if (const RasterPtr& block = selectionOf(*panel).selectionContent())
                seen.lifted.emplace_back(block.get(), panel->selection->x(), panel->selection->y());
        }
    }
    return seen;
}

void WorkPageKeeper::keepChanges()
{
    Seen now = seen();
    if (m_kept == now)
        return;
    m_kept = std::move(now);
    m_writer.submit(writerJob, [&storage = m_services.storage, cache = m_cache, version = take()] {
        // A version that cannot be written leaves the last whole one; the next change tries again.
        static_cast<void>(WorkPageFolder::write(storage, version, *cache));
    });
}

void WorkPageKeeper::flush()
{
    keepChanges();
    m_writer.waitForIdle();
}

WorkPageFolder::Version WorkPageKeeper::take() const
{
    WorkPageFolder::Version version;
    version.record.galleryIndex = m_library.place().galleryIndex;
    version.record.editIs = m_library.place().editIs;
    version.record.pageSaved = m_library.pageIsSaved();
    const std::vector<ComicPage::StripPanels> strips = m_page.comicStrips();
    for (std::size_t s = 0; s < strips.size(); ++s) {
        WorkPageRecord::Strip strip { strips[s].layout, {} };
        for (std::size_t p = 0; p < strips[s].panels.size(); ++p) {
            const PanelCanvas& panel = *strips[s].panels[p];
            WorkPageRecord::Panel record { WorkPageRecord::pictureName(s, p), {}, {}, {} };
            for (const NodePtr& node : panel.captions()) {
                if (const auto* caption = dynamic_cast<const Caption*>(node.get()))
                    record.captions.push_back(captionRecord(*caption));
            }
            strip.panels.push_back(std::move(record));
            version.pictures.push_back(shownPicture(panel));
        }
        version.record.strips.push_back(std::move(strip));
    }
    return version;
}

bool WorkPageKeeper::restore()
{
    const Result<WorkPageFolder::Read> read = WorkPageFolder::read(m_services.storage);
    const bool restored = read && apply(*read);
    m_kept = seen();
    return restored;
}

// Every picture is checked to fit its panel before any is drawn, so the page is the version whole or
// left fresh.
bool WorkPageKeeper::apply(const WorkPageFolder::Read& read)
{
    const std::vector<WorkPageRecord::Strip>& strips = read.record.strips;
    for (std::size_t s = 0; s < strips.size(); ++s)
        m_page.setLayout(s, strips[s].layout);
    std::vector<std::shared_ptr<PanelCanvas>> panels;
    for (const ComicPage::StripPanels& strip : m_page.comicStrips())
        panels.insert(panels.end(), strip.panels.begin(), strip.panels.end());
    const bool fits = panels.size() == read.pictures.size()
        && std::equal(panels.begin(), panels.end(), read.pictures.begin(),
            [](const auto& panel, const QImage& picture) {
                return panel->canvasBitmap->size() == picture.size();
            });
    if (!fits)
        return false;
    std::size_t next = 0;
    for (const WorkPageRecord::Strip& strip : strips) {
        for (const WorkPageRecord::Panel& stored : strip.panels) {
            PanelCanvas& panel = *panels[next];
            panel.canvasBitmap->draw(*Raster::fromImage(read.pictures[next++]), QTransform(), Smoothing::Off);
            for (const WorkPageRecord::Caption& each : stored.captions) {
                const auto caption = panel.addCaption(each.boxWidth, each.dragBase);
                caption->setColor(each.color);
                caption->setText(each.text);
                caption->setPosition(each.x, each.y);
                Caption::setInput(*caption, CaptionInput::Refused);
            }
        }
    }
    const bool saved = read.record.pageSaved && read.record.editIs < m_library.size();
    m_library.place().galleryIndex = std::min(read.record.galleryIndex, std::max(m_library.size() - 1, 0));
    if (saved)
        m_library.place().editIs = read.record.editIs;
    m_library.setPageSaved(saved);
    return true;
}

} // namespace ink
