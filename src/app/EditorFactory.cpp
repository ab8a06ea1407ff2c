#include "app/EditorFactory.h"

#include "captions/ArabicLine.h"
#include "captions/ArabicTextBox.h"
#include "display/TextLine.h"
#include "gallery/GalleryPanel.h"
#include "gallery/GalleryText.h"
#include "menu/MainMenu.h"
#include "panel/PanelCanvas.h"
#include "shell/EditorRoot.h"
#include "shell/Strip.h"
#include "workpage/WorkPageKeeper.h"

#include <QJsonArray>
#include <cmath>

namespace ink {

namespace {

void addDumpFields(TreeDump& dump)
{
    dump.addFields<ArabicTextBox>([](const ArabicTextBox& box, QJsonObject& out) {
        out["text"] = box.text();
        out["color"] = box.color();
    });
    dump.addFields<ArabicLine>([](const ArabicLine& line, QJsonObject& out) { out["text"] = line.text(); });
    // The paragraph level the line was laid out at: 1 right to left, 2 left to right.
    dump.addFields<TextLine>([](const TextLine& line, QJsonObject& out) {
        out["level"] = line.direction() == TextDirection::RightToLeft ? 1 : 2;
    });
    dump.addFields<GalleryText>([](const GalleryText& text, QJsonObject& out) { out["text"] = text.text(); });
    dump.addFields<MainMenu>(
        [](const MainMenu& menu, QJsonObject& out) { out["galleryIndex"] = menu.galleryIndex; });
    // The browser and the main menu draw Empty into their picture rather than showing it as a node.
    const QString picture = QStringLiteral("bitmap");
    dump.addDrawnArt<GalleryPanel>(picture, [](const GalleryPanel& panel) { return panel.shownEmpty(); });
    dump.addDrawnArt<MainMenu>(picture, [](const MainMenu& menu) { return menu.shownEmpty(); });
    dump.addFields<Strip>([](const Strip& strip, QJsonObject& out) { out["layout"] = int(strip.layout()); });
    dump.addFields<PanelCanvas>([](const PanelCanvas& panel, QJsonObject& out) {
        out["panelKind"] = panel.panelKind() == PanelKind::Full ? "full" : "half";
        const std::pair<const char*, double> kept[] { { "oX", panel.oX }, { "oY", panel.oY },
            { "oWidth", panel.oWidth }, { "oHeight", panel.oHeight }, { "zX", panel.zX },
            { "zY", panel.zY } };
        for (const auto& [name, value] : kept)
            out[QLatin1StringView(name)]
                = std::isnan(value) ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
    });
}

} // namespace

NodePtr EditorFactory::create(AppContext& context)
{
    Stage& stage = context.stage();
    RandomSource& random = context.random();
    auto editor = make<EditorRoot>(EditorServices { stage, context.storage(), context.nativeServices(),
        context.settings().adUnitId(), [&random] { return random.next(); }, context.pngCodec(),
        context.communityClients(), context.webPictures(), context.communityPage() });
    // The splash animation plays on the stage's frames, so the root starts once it is on the stage.
    stage.addChild(editor);
    editor->start();

    // The working page's writes are local work: a replay settles them like the PNG work.
    context.addLocalWork([editor = std::weak_ptr<EditorRoot>(editor)](QDeadlineTimer deadline) {
        const auto root = editor.lock();
        return !root || root->screen() != EditorRoot::Screen::Editor
            || root->workPage().waitForIdle(deadline);
    });
    addDumpFields(context.treeDump());
    context.treeDump().setStateProvider([editor = std::weak_ptr<EditorRoot>(editor), &context] {
        auto root = editor.lock();
        if (!root)
            return QJsonObject();
        QJsonObject state = root->stateJson(&TreeDump::reference);
        state["openedAddresses"] = QJsonArray::fromStringList(context.openedAddresses());
        return state;
    });
    return editor;
}

} // namespace ink
