#pragma once

#include "editor/ComicPage.h"
#include "editor/PreviewLoader.h"
#include "platform/Amf3Value.h"
#include "platform/FolderSwap.h"
#include "platform/Result.h"

#include <QDateTime>
#include <QImage>
#include <utility>
#include <vector>

namespace ink {

class PageRenderer;

// The files of one comic folder made from the page as it is: "preview.png", one picture per panel
// of each strip's current layout ("stripA_Panel2.png" ...), the comic data "comicsData.dat" and the
// save's local time "date.txt". The page is not changed. Making them is taken apart so that the
// encoding may run off the UI thread: take() copies what the page holds now, the panels' pictures
// shared until the panel is next drawn on, and encode() needs nothing else.
class ComicFiles {
public:
    static constexpr int previewWidth = int(PreviewLoader::previewSize.width());
    static constexpr int previewHeight = int(PreviewLoader::previewSize.height());

    // What the files are made of: the pictures and the data object still to encode, and the date.
    struct Taken {
        std::vector<std::pair<QString, QImage>> pictures;
        Amf3Value data;
        QByteArray date;
    };

    static Result<FolderSwap::Files> make(
        const ComicPage& page, const PageRenderer& renderer, const QDateTime& local);
    static Taken take(const ComicPage& page, const PageRenderer& renderer, const QDateTime& local);
    // Gets the preview's drawing ready off the UI thread, for the next take() to draw sooner.
    static void preparePreview(const PageRenderer& renderer);
    // Safe on any thread.
    static Result<FolderSwap::Files> encode(const Taken& taken);
    // The data object: for each panel the page has, its flag "stripA_panel2" (true) and its captions
    // "stripA_panel2_texts" (x, y, colour and text of each caption, bottom-most first).
    static Amf3Value dataObject(const ComicPage& page);

private:
    static QImage preview(const PageRenderer& renderer);
    static QTransform previewTransform();
    static Amf3Value captions(const PanelCanvas& panel);
    static int panelNumber(const ComicPage::StripPanels& strip, std::size_t index);
    static QString panelKey(const ComicPage::StripPanels& strip, std::size_t index);
};

} // namespace ink
