#include "shell/EditorRoot.h"

#include "display/MultiStateControl.h"
#include "display/Stage.h"
#include "display/SvgArt.h"
#include "display/Tween.h"
#include "panel/FullPanel.h"
#include "panel/PanelCanvas.h"
#include "platform/KeyValueStore.h"
#include "platform/NativeServices.h"
#include "shell/Artwork.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"
#include "shell/HelpOverlay.h"
#include "shell/SplashScreen.h"
#include "shell/Strip.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"
#include "shell/ToolNames.h"

#include <QJsonArray>
#include <algorithm>

namespace ink {

namespace {

// The page holds three strips of equal height, each with its panels centred.
constexpr double stripHeight = EditorRoot::pageRect.height() / 3;
constexpr double stripX
    = EditorRoot::pageRect.x() + (EditorRoot::pageRect.width() - FullPanel::panelWidth) / 2;
constexpr double stripTop = (stripHeight - FullPanel::panelHeight) / 2;

// The layout buttons are tabs on the page's edges beside their strip: one panel on the left, two on
// the right.
constexpr QSizeF layoutButtonSize { 52, 64 };
constexpr double goOneX = 6;
constexpr double goTwoX = Stage::designWidth - goOneX - layoutButtonSize.width();

// The other page controls form a row between the page and the banner.
constexpr QSizeF commandButtonSize { 80, 104 };
constexpr double commandRowY = 904;
constexpr double commandSpacing = 88;
constexpr double firstCommandCentre = (Stage::designWidth - 6 * commandSpacing) / 2;

const QString storeName = QStringLiteral("DATA_STORAGE");
const QString firstTimeUseKey = QStringLiteral("firstTimeUse");

} // namespace

EditorRoot::EditorRoot(EditorServices services)
    : m_services(std::move(services))
    , m_tweener(std::make_unique<Tweener>(m_services.stage))
    , m_dispatcher(*this)
    , m_panelFocus(*this)
    , m_history(*this)
    , m_toolChoice(*this)
{
    setName(QStringLiteral("editor"));
}

// The root unregisters from the stage, so it must leave the stage before the stage is destroyed.
EditorRoot::~EditorRoot()
{
    Stage& stage = m_services.stage;
    stage.clock().clearTimeout(splashScreenUint);
    stage.removeEventListener(EventType::PointerDown, handlerKey(QStringLiteral("stageClick")));
    stage.removeEventListener(EventType::PointerUp, handlerKey(QStringLiteral("commitOnRelease")));
    stage.removeEventListener(EventType::PointerUp, handlerKey(QStringLiteral("stopDragStickerStage")));
}

ListenerKey EditorRoot::handlerKey(const QString& name) const
{
    return { this, name };
}

void EditorRoot::start()
{
    // Rendering is always antialiased with smooth resampling, which is the high quality asked for
    // at start; there is no lower setting to leave.
    m_screen = Screen::Splash;
    m_splashScreen = make<SplashScreen>();
    addChild(m_splashScreen);
    m_splashScreen->animation->gotoAndPlay(1);

    const double delay = splashMs + m_services.random() * splashRandomMs;
    splashScreenUint = m_services.stage.clock().setTimeout(delay, [this] { startTheGame(); });
}

void EditorRoot::startTheGame()
{
    m_services.stage.clock().clearTimeout(splashScreenUint);
    if (m_screen == Screen::Editor)
        return;
    removeChild(m_splashScreen.get());
    m_splashScreen.reset();
    m_screen = Screen::Editor;
    enterEditorScreen();
}

void EditorRoot::enterEditorScreen()
{
    buildEditorScreen();
    m_services.native.showBanner(m_services.adUnitId);
    stripA->setLayout(Strip::Layout::Two);
    stripC->setLayout(Strip::Layout::Two);

    pageMode = true;
    brush = true;
    colorIs = 0x000000;
    ready = true;
    clipboard.clear();
    clipboardIndex = 0;
    trimclipboard = false;
    lastBrush = ToolNames::brush;

    registerStageHandlers();
    galleryArray.clear();
    firstTimeUse();
}

void EditorRoot::buildEditorScreen()
{
    const QRectF screen(0, 0, Stage::designWidth, Stage::designHeight);
    addChild(Artwork::art(QStringLiteral("editorBackground"), screen));
    focusBackdrop = Artwork::art(QStringLiteral("focusBackdrop"), screen);
    focusBackdrop->setVisible(false);
    addChild(focusBackdrop);

    std::shared_ptr<Strip>* const strips[] = { &stripA, &stripB, &stripC };
    const QString names[] = { QStringLiteral("stripA"), QStringLiteral("stripB"), QStringLiteral("stripC") };
    for (int i = 0; i < 3; ++i) {
        *strips[i] = make<Strip>(*this, names[i]);
        (*strips[i])->setPosition(stripX, pageRect.y() + i * stripHeight + stripTop);
        addChild(*strips[i]);
    }
    placeLayoutButtons();
    placeCommandButtons();
    for (const NodePtr& control : pageControls())
        addChild(control);

    help = make<HelpOverlay>();
    addChild(help);
    connectOwnRows();
}

void EditorRoot::placeLayoutButtons()
{
    NodePtr* const goOne[] = { &goOneButtonStripA, &goOneButtonStripB, &goOneButtonStripC };
    NodePtr* const goTwo[] = { &goTwoButtonStripA, &goTwoButtonStripB, &goTwoButtonStripC };
    const QString suffixes[]
        = { QStringLiteral("StripA"), QStringLiteral("StripB"), QStringLiteral("StripC") };
    for (int i = 0; i < 3; ++i) {
        const double y = pageRect.y() + i * stripHeight + (stripHeight - layoutButtonSize.height()) / 2;
        *goOne[i] = Artwork::button(QStringLiteral("goOneButton") + suffixes[i],
            QStringLiteral("goOneButton"), QRectF(QPointF(goOneX, y), layoutButtonSize));
        *goTwo[i] = Artwork::button(QStringLiteral("goTwoButton") + suffixes[i],
            QStringLiteral("goTwoButton"), QRectF(QPointF(goTwoX, y), layoutButtonSize));
    }
}

void EditorRoot::placeCommandButtons()
{
    const auto slot = [](int index) {
        const double x = firstCommandCentre + index * commandSpacing - commandButtonSize.width() / 2;
        return QRectF(QPointF(x, commandRowY), commandButtonSize);
    };
    homeButton = Artwork::button(QStringLiteral("homeButton"), QStringLiteral("homeButton"), slot(0));
    showGalleryButton
        = Artwork::button(QStringLiteral("showGalleryButton"), QStringLiteral("showGalleryButton"), slot(1));
    addToGalleryButton = Artwork::stateButton(QStringLiteral("addToGalleryButton"),
        { QStringLiteral("addToGalleryNew"), QStringLiteral("addToGalleryUpdate") }, slot(2));
    trashButton = Artwork::button(QStringLiteral("trashButton"), QStringLiteral("trashButton"), slot(3));
    outputButton = Artwork::button(QStringLiteral("outputButton"), QStringLiteral("outputButton"), slot(4));
    cameraButton = Artwork::stateButton(QStringLiteral("cameraButton"),
        { QStringLiteral("cameraIdle"), QStringLiteral("cameraBusy") }, slot(5));
    submitToTwitter
        = Artwork::button(QStringLiteral("submitToTwitter"), QStringLiteral("submitToTwitter"), slot(6));
}

std::vector<NodePtr> EditorRoot::pageControls() const
{
    return { goOneButtonStripA, goOneButtonStripB, goOneButtonStripC, goTwoButtonStripA, goTwoButtonStripB,
        goTwoButtonStripC, addToGalleryButton, showGalleryButton, trashButton, outputButton, cameraButton,
        submitToTwitter, homeButton };
}

std::array<Strip*, 3> EditorRoot::strips() const
{
    return { stripA.get(), stripB.get(), stripC.get() };
}

void EditorRoot::raiseStrip(Strip& strip)
{
    int top = 0;
    for (Strip* other : strips())
        top = std::max(top, childIndex(other));
    addChildAt(strip.sharedFromThis(), top);
}

void EditorRoot::registerStageHandlers()
{
    Stage& stage = m_services.stage;
    stage.addEventListener(EventType::PointerDown, handlerKey(QStringLiteral("stageClick")),
        [this](Event& e) { stageClick(e); });
    stage.addEventListener(EventType::PointerUp, handlerKey(QStringLiteral("commitOnRelease")),
        [this](Event& e) { commitOnRelease(e); });
    stage.addEventListener(EventType::PointerUp, handlerKey(QStringLiteral("stopDragStickerStage")),
        [this](Event& e) { stopDragStickerStage(e); });
}

void EditorRoot::connectOwnRows()
{
    m_dispatcher.connect(ClickRow::LayoutButton, [this](const NodePtr& pressed) {
        const QString& name = pressed->name();
        Strip* const strip = strips()[name.back().unicode() - 'A'];
        strip->setLayout(
            name.startsWith(QLatin1StringView("goOne")) ? Strip::Layout::One : Strip::Layout::Two);
    });
    m_dispatcher.connect(ClickRow::PagePanel, [this](const NodePtr& pressed) {
        m_panelFocus.focus(std::static_pointer_cast<PanelCanvas>(pressed));
    });
    m_dispatcher.connect(ClickRow::GoPageButton, [this](const NodePtr&) { m_panelFocus.returnToPage(); });
    connectRelease(ReleaseStep::CommitFocusedPanel, [](PanelCanvas& focused) { focused.allMouseUp(); });
    m_toolChoice.connectRows(m_dispatcher);
    m_history.connectRows(m_dispatcher);
}

void EditorRoot::connectRelease(ReleaseStep step, std::function<void(PanelCanvas&)> action)
{
    (step == ReleaseStep::CommitFocusedPanel ? m_commitFocusedPanel : m_stopDragStickers) = std::move(action);
}

// Presses inside the help overlay are the overlay's own: its drawings are no editor controls.
void EditorRoot::stageClick(Event& press)
{
    if (help && help->contains(press.target.get()))
        return;
    m_dispatcher.dispatch(press.target);
}

void EditorRoot::commitOnRelease(Event&)
{
    if (!pageMode && panelIs && m_commitFocusedPanel)
        m_commitFocusedPanel(*panelIs);
}

void EditorRoot::stopDragStickerStage(Event&)
{
    if (panelIs && m_stopDragStickers)
        m_stopDragStickers(*panelIs);
}

void EditorRoot::hideAllPanel(Visibility show)
{
    const bool visible = show == Visibility::Shown;
    for (const Strip* strip : strips()) {
        for (const auto& panel : strip->panels())
            panel->setVisible(visible);
    }
    for (const NodePtr& control : pageControls())
        control->setVisible(visible);
}

ToolBar* EditorRoot::focusedToolBar() const
{
    const auto* strip = panelIs ? dynamic_cast<const Strip*>(panelIs->parent()) : nullptr;
    return strip ? strip->buttons.get() : nullptr;
}

void EditorRoot::hideAllMenu(Menu except)
{
    if (!panelIs)
        return;
    panelIs->allMouseUp();
    ToolBar* const bar = focusedToolBar();
    if (!bar)
        return;
    if (except != Menu::Buttons)
        bar->buttonsList->hideButtonsList(Visibility::Hidden, bar->activeTool());
    if (except != Menu::Colors)
        bar->colorPlate->close();
    if (except != Menu::Edit)
        bar->mList->close();
}

void EditorRoot::addToclipboard()
{
    m_history.addToclipboard();
}

// Only the exact text "true" means the help has been shown; anything else, a missing value or a store
// file that cannot be read, shows it and records at once that it was.
void EditorRoot::firstTimeUse()
{
    auto opened = KeyValueStore::open(m_services.storage, storeName);
    if (opened && opened->value(firstTimeUseKey) == QStringLiteral("true")) {
        help->setVisible(false);
        return;
    }
    if (opened) {
        KeyValueStore store = std::move(opened).value();
        store.setValue(firstTimeUseKey, QStringLiteral("true"));
        // A store that cannot be written shows the help again at the next start, which loses nothing.
        static_cast<void>(store.flush());
    }
    help->showAtRest();
}

QJsonObject EditorRoot::stateJson(const NodeReference& reference) const
{
    QJsonArray gallery;
    for (const QString& name : galleryArray)
        gallery.append(name);
    return {
        { "screen", int(m_screen) },
        { "pageMode", pageMode },
        { "ready", ready },
        { "brush", brush },
        { "colorIs", qint64(colorIs) },
        { "panelIs", reference(panelIs.get()) },
        { "lastBrush", lastBrush },
        { "clipboard", qint64(clipboard.size()) },
        { "clipboardIndex", clipboardIndex },
        { "trimclipboard", trimclipboard },
        { "clipboardMax", clipboardMax },
        { "bitmapCanvasIs",
            bitmapCanvasIs ? QJsonValue(QJsonArray { bitmapCanvasIs->width(), bitmapCanvasIs->height() })
                           : QJsonValue(QJsonValue::Null) },
        { "lastArabicTextBox", lastArabicTextBox ? QJsonValue(true) : QJsonValue(QJsonValue::Null) },
        { "galleryArray", gallery },
        { "splashScreenUint", qint64(splashScreenUint) },
    };
}

} // namespace ink
