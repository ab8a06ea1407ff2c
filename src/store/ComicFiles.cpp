/*
 * Builds the named contents of a comic folder in two stages. take() reads the live page: it
 * renders the preview, collects the panels' images and builds the data object. encode() then works
 * from that Taken value alone, making PNG and AMF3 bytes, and make() simply runs the two in turn.
 * Picture names and data keys both get their number from panelNumber(), which is what lets a
 * reader go from a flagged key to its picture.
 */
#include "store/ComicFiles.h"

#include "captions/ArabicTextBox.h"
#include "editor/PageRenderer.h"
#include "panel/PanelCanvas.h"
#include "platform/Amf3Writer.h"
#include "platform/PngWriter.h"
#include "store/DateText.h"

#include <QTransform>

namespace ink {

Result<FolderSwap::Files> ComicFiles::make(
    const ComicPage& page, const PageRenderer& renderer, const QDateTime& local)
{
    return encode(take(page, renderer, local));
}

ComicFiles::Taken ComicFiles::take(
    const ComicPage& page, const PageRenderer& renderer, const QDateTime& local)
{
    Taken taken;
    taken.pictures.emplace_back(QStringLiteral("preview.png"), preview(renderer));
    for (const ComicPage::StripPanels& strip : page.comicStrips()) {
        for (std::size_t i = 0; i < strip.panels.size(); ++i) {
            // QImage is implicitly shared, so this copies no pixels; a later change to either
            // image detaches it and leaves the taken one as it was.
            taken.pictures.emplace_back(
                QStringLiteral("%1_Panel%2.png").arg(strip.strip).arg(panelNumber(strip, i)),
                strip.panels[i]->canvasBitmap->image());
        }
    }
    taken.data = dataObject(page);
    taken.date = DateText::forTime(local).toUtf8();
    return taken;
}

Result<FolderSwap::Files> ComicFiles::encode(const Taken& taken)
{
    FolderSwap::Files files;
    // One picture that fails to encode fails the whole set, so the caller never receives a partial
    // folder.
    for (const auto& [name, picture] : taken.pictures) {
        const Result<QByteArray> png = PngWriter::encode(picture);
        if (!png)
            return png.error();
        files.emplace_back(name, *png);
    }
    const Result<QByteArray> data = Amf3Writer::encode(taken.data);
    if (!data)
        return data.error();
    files.emplace_back(QStringLiteral("comicsData.dat"), *data);
    files.emplace_back(QStringLiteral("date.txt"), taken.date);
    return files;
}

Amf3Value ComicFiles::dataObject(const ComicPage& page)
{
    Amf3Value::Object members;
    for (const ComicPage::StripPanels& strip : page.comicStrips()) {
        for (std::size_t i = 0; i < strip.panels.size(); ++i) {
            const QString key = panelKey(strip, i);
            members.emplace_back(key, Amf3Value::boolean(true));
            // Written even when the panel has no captions; the list is then empty, which ComicData
            // reads back as none.
            members.emplace_back(key + QStringLiteral("_texts"), captions(*strip.panels[i]));
        }
    }
    return Amf3Value::object(std::move(members));
}

QImage ComicFiles::preview(const PageRenderer& renderer)
{
    return renderer.renderPage(previewWidth, previewHeight, previewTransform())->image();
}

// Uses the same transform as preview(), so that what is prepared here suits the drawing that
// take() asks for later.
void ComicFiles::preparePreview(const PageRenderer& renderer)
{
    renderer.preparePage(previewTransform());
}

// The page at 80 %: the root's point (x, y) lands at (0.8 x - 36, 0.8 y + 4).
QTransform ComicFiles::previewTransform()
{
    // Qt applies the left factor first: the shift by (-45, 5) is scaled as well and becomes (-36,
    // 4). Swapping the factors would leave it at (-45, 5).
    return QTransform::fromTranslate(-45, 5) * QTransform::fromScale(0.8, 0.8);
}

Amf3Value ComicFiles::captions(const PanelCanvas& panel)
{
    Amf3Value::Array values;
    for (const NodePtr& node : panel.captions()) {
        // Nodes of other types are skipped whole. Four values per caption, in this order, is what
        // ComicData::captions() relies on, as it rejects a list whose length is not a multiple of
        // four.
        const auto* caption = dynamic_cast<const ArabicTextBox*>(node.get());
        if (!caption)
            continue;
        values.push_back(Amf3Value::number(caption->x()));
        values.push_back(Amf3Value::number(caption->y()));
        values.push_back(Amf3Value::number(caption->color()));
        values.push_back(Amf3Value::string(caption->text()));
    }
    return Amf3Value::array(std::move(values));
}

// Layout 1's panel is panel1; layout 2's are panel2 and panel3.
int ComicFiles::panelNumber(const ComicPage::StripPanels& strip, std::size_t index)
{
    // In a layout other than 1, index 0 gives panel 2 and index 1 gives panel 3.
    return strip.layout == 1 ? 1 : int(index) + 2;
}

QString ComicFiles::panelKey(const ComicPage::StripPanels& strip, std::size_t index)
{
    return QStringLiteral("%1_panel%2").arg(strip.strip).arg(panelNumber(strip, index));
}

} // namespace ink
