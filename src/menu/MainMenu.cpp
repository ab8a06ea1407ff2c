#include "menu/MainMenu.h"

#include "display/Picture.h"
#include "display/RecentImages.h"
#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "editor/EditorHooks.h"
#include "editor/EditorState.h"
#include "editor/PageClearer.h"
#include "editor/PageSaver.h"
#include "editor/StoredPage.h"
#include "editor/WaiteSign.h"
#include "platform/Storage.h"

#include <QTransform>

namespace ink {

namespace {

constexpr QSizeF stepButtonSize { 80, 104 };
constexpr double stepAtEndAlpha = 0.35;
constexpr QSizeF communityPictureSize { 156, 244 };
constexpr QPointF gallery1At { -165.2, 165 };
constexpr QPointF gallery2At { -1.5, 165 };
constexpr QPointF fullBitmapAt { -303.95, -431.15 };
constexpr QSizeF fullBitmapSize { 600, 880 };
// The community's two pictures side by side, and the middle of the pair, where the busy sign turns.
constexpr QRectF communityPair { gallery1At.x(), gallery1At.y(),
    gallery2At.x() + communityPictureSize.width() - gallery1At.x(), communityPictureSize.height() };
const QPointF pairCentre = communityPair.center();

// The pixels the empty picture is drawn over, by the key of their image.
struct EmptyUnder {
    qint64 pixels;

    friend bool operator==(const EmptyUnder&, const EmptyUnder&) = default;
};
constexpr qsizetype keptEmptyBytes = qsizetype(8) << 20;

QRectF stepButton(double x, double centreY)
{
    return QRectF(QPointF(x, centreY - stepButtonSize.height() / 2), stepButtonSize);
}

} // namespace

MainMenu::MainMenu(EditorHooks& hooks, Editor editor, Services services)
    : bitmap(Raster::create(int(pictureRect.width()), int(pictureRect.height()), Transparency::Opaque))
    , m_hooks(hooks)
    , m_editor(editor)
    , m_services(std::move(services))
    , m_empty(Artwork::art(QStringLiteral("Empty"), QRectF(QPointF(0, 0), PreviewLoader::previewSize)))
    , m_preview(
          m_services.storage, m_services.png, [this](const QImage& preview) { showDecodedPreview(preview); },
          [this] { showEmptyPicture(); })
{
    setName(QStringLiteral("mainMenu"));
    setPosition(origin.x(), origin.y());
    setVisible(false);
    addChild(Artwork::art(QStringLiteral("mainMenuCard"), QRectF(-origin, QSizeF(640, 1136))));

    const double pictureMiddle = pictureRect.center().y();
    controls.yourWorkPreview
        = addControl(QStringLiteral("yourWorkPreview"), QStringLiteral("yourWorkPreview"),
            pictureRect.adjusted(-12, -12, 12, 40), &MainMenu::yourWorkPreview);
    controls.mainMenuBackComics
        = addControl(QStringLiteral("mainMenuBackComics"), QStringLiteral("backComics"),
            stepButton(pictureRect.left() - 36 - stepButtonSize.width(), pictureMiddle), &MainMenu::goBack);
    controls.mainMenuNextComics = addControl(QStringLiteral("mainMenuNextComics"),
        QStringLiteral("nextComics"), stepButton(pictureRect.right() + 36, pictureMiddle), &MainMenu::goNext);
    controls.newComic1 = addControl(QStringLiteral("newComic1"), QStringLiteral("newComic1"),
        QRectF(-280, -104, 272, 84), &MainMenu::newComic1);
    controls.newComic2 = addControl(QStringLiteral("newComic2"), QStringLiteral("newComic2"),
        QRectF(8, -104, 272, 84), &MainMenu::newComic2);
    controls.helpButton = addControl(QStringLiteral("helpButton"), QStringLiteral("mainMenuHelp"),
        QRectF(-120, -4, 240, 60), &MainMenu::helpButton);
    placeCommunity();

    m_hooks.connectEntry(EditorHooks::EntryStep::ReadYourWorks, [this] { readYourWorks(); });
    m_hooks.connectEntry(EditorHooks::EntryStep::ShowMainMenu, [this] { showMenu(); });
}

// The community's controls lie with the menu's artwork, the card that invites to see more beneath
// the two pictures; the pictures go above them, and the tap areas, the close button and the busy
// sign above the pictures.
void MainMenu::placeCommunity()
{
    CommunityPlaces& places = m_community;
    places.menu = this;
    places.fullScreen = Artwork::art(QStringLiteral("fullScreen"), QRectF(-origin, QSizeF(640, 1136)));
    places.fullScreen->setVisible(false);
    places.moreOn = Artwork::button(QStringLiteral("moreOn"), QStringLiteral("moreOn"), communityPair);
    places.tLink = Artwork::button(QStringLiteral("tLink"), QStringLiteral("tLink"),
        QRectF(pairCentre.x() - 150, communityPair.bottom() + 21, 300, 48));
    places.backComicsTwitter = Artwork::button(QStringLiteral("backComicsTwitter"),
        QStringLiteral("backComicsTwitter"), stepButton(communityPair.left() - 18 - 80, pairCentre.y()));
    places.nextComicsTwitter = Artwork::button(QStringLiteral("nextComicsTwitter"),
        QStringLiteral("nextComicsTwitter"), stepButton(communityPair.right() + 18, pairCentre.y()));
    // The mount of the two pictures covers the card until the card is brought to the top.
    const NodePtr mount = Artwork::art(QStringLiteral("communityMount"),
        QRectF(communityPair.left() - 10.8, communityPair.top() - 10, 345, 268));
    for (const NodePtr& node : { places.moreOn, mount, places.tLink, places.backComicsTwitter,
             places.nextComicsTwitter, places.fullScreen })
        addChild(node);

    addPicture(QStringLiteral("bitmap"), bitmap, pictureRect.topLeft());
    const QSize gallerySize = communityPictureSize.toSize();
    places.bitmapGallery1 = Raster::create(gallerySize.width(), gallerySize.height(), Transparency::Opaque);
    places.bitmapGallery2 = Raster::create(gallerySize.width(), gallerySize.height(), Transparency::Opaque);
    places.fullBitmap
        = Raster::create(int(fullBitmapSize.width()), int(fullBitmapSize.height()), Transparency::Opaque);
    addPicture(QStringLiteral("bitmapGallery1"), places.bitmapGallery1, gallery1At);
    addPicture(QStringLiteral("bitmapGallery2"), places.bitmapGallery2, gallery2At);
    places.fullBitmapNode = addPicture(QStringLiteral("fullBitmap"), places.fullBitmap, fullBitmapAt);
    places.fullBitmapNode->setVisible(false);

    places.comicPreview1 = Artwork::button(QStringLiteral("comicPreview1"), QStringLiteral("comicPreview"),
        QRectF(gallery1At, communityPictureSize));
    places.comicPreview2 = Artwork::button(QStringLiteral("comicPreview2"), QStringLiteral("comicPreview"),
        QRectF(gallery2At, communityPictureSize));
    places.closeComic = Artwork::button(
        QStringLiteral("closeComic"), QStringLiteral("closeComic"), QRectF(246, -490, 56, 56));
    places.closeComic->setVisible(false);
    // The busy sign; the community gallery shows it and sets it turning.
    m_spinner = make<WaiteSign>();
    m_spinner->setName(QStringLiteral("animation"));
    m_spinner->setPosition(pairCentre.x(), pairCentre.y());
    places.animation = m_spinner;
    for (const NodePtr& node :
        { places.comicPreview1, places.comicPreview2, places.closeComic, NodePtr(places.animation) })
        addChild(node);
}

NodePtr MainMenu::addControl(
    const QString& name, const QString& asset, const QRectF& rect, void (MainMenu::*action)())
{
    const NodePtr control = Artwork::button(name, asset, rect);
    addChild(control);
    m_presses.push_back(
        control->addEventListener(EventType::PointerDown, [this, action](Event&) { (this->*action)(); }));
    return control;
}

// The pictures take no pointer input: a tap on one reaches what lies beneath it.
std::shared_ptr<Picture> MainMenu::addPicture(const QString& name, const RasterPtr& raster, const QPointF& at)
{
    auto picture = make<Picture>(raster, Smoothing::On);
    picture->setName(name);
    picture->setPosition(at.x(), at.y());
    picture->setMouseEnabled(false);
    picture->setMouseChildren(false);
    addChild(picture);
    return picture;
}

void MainMenu::showMenu()
{
    setVisible(true);
    // The busy sign turns only while both it and the menu show.
    if (m_spinner->isVisible())
        m_spinner->play();
}

void MainMenu::hideMenu()
{
    setVisible(false);
    m_spinner->stop();
}

void MainMenu::readYourWorks()
{
    // An index that cannot be read leaves the list as it was, which the menu then shows.
    static_cast<void>(m_editor.library.initGalleryArray());
    if (m_editor.library.size() > 0) {
        galleryIndex = m_editor.library.size() - 1;
        readPreview();
    } else {
        m_preview.cancel();
        showEmptyPicture();
    }
    showSteps();
}

// Back and next fade where they can go no further, so that the ends of the list show.
void MainMenu::showSteps()
{
    const bool back = m_editor.library.canStep(galleryIndex, ComicLibrary::Step::Back);
    const bool next = m_editor.library.canStep(galleryIndex, ComicLibrary::Step::Next);
    controls.mainMenuBackComics->setAlpha(back ? 1 : stepAtEndAlpha);
    controls.mainMenuNextComics->setAlpha(next ? 1 : stepAtEndAlpha);
}

void MainMenu::readPreview()
{
    const QStringList& names = m_editor.library.galleryArray();
    if (galleryIndex < 0 || galleryIndex >= names.size())
        return;
    m_preview.load(names[galleryIndex]);
}

// Drawn over what the picture held; the preview covers all of it but a sliver at its top and left.
void MainMenu::showDecodedPreview(const QImage& preview)
{
    const QTransform placed = QTransform::fromTranslate(previewOffset, previewOffset)
        * QTransform::fromScale(previewScale, previewScale);
    bitmap->draw(*Raster::fromImage(preview), placed, Smoothing::On);
    m_emptyShown = false;
}

// Drawn over the same pixels, the empty picture gives the same picture: at every start it lands on the
// same blank, so it is drawn there once and the outcome shared.
void MainMenu::showEmptyPicture()
{
    thread_local RecentImages<EmptyUnder> drawn(keptEmptyBytes);
    thread_local QRect marked; // what a draw of it marks as changed, the same at every draw
    bool drew = false;
    const QImage shown = drawn.get({ bitmap->image().cacheKey() }, [this, &drew] {
        const quint64 before = bitmap->revision();
        bitmap->draw(*m_empty, QTransform::fromScale(previewScale, previewScale), Smoothing::On);
        marked = bitmap->changedSince(before);
        drew = true;
        return bitmap->image();
    });
    if (!drew) {
        bitmap->mutableImage() = shown;
        bitmap->markChanged(marked);
    }
    m_emptyShown = true;
}

void MainMenu::goBack()
{
    step(ComicLibrary::Step::Back);
}

void MainMenu::goNext()
{
    step(ComicLibrary::Step::Next);
}

void MainMenu::step(ComicLibrary::Step step)
{
    if (!m_editor.library.step(galleryIndex, step))
        return;
    readPreview();
    showSteps();
}

// A comic that cannot be read leaves the page and the library's indexes as they were, so that a
// save still goes where it went before.
// Opening a comic replaces the page, so a page with unsaved drawing is offered to be saved first.
void MainMenu::yourWorkPreview()
{
    if (m_editor.library.size() > 0 && m_editor.stored.hasUnsavedChanges())
        askToSaveThen(&MainMenu::openShownComic);
    else
        openShownComic();
}

void MainMenu::openShownComic()
{
    hideMenu();
    if (m_editor.library.size() > 0)
        static_cast<void>(m_editor.library.open(galleryIndex));
}

// A drawing is not thrown away without asking: as with the trash button, "Yes" saves it first.
void MainMenu::newComic1()
{
    if (m_editor.clearer.isPageEmpty())
        startNewComic();
    else
        askToSaveThen(&MainMenu::startNewComic);
}

void MainMenu::askToSaveThen(void (MainMenu::*then)())
{
    m_services.native.showAlert(
        PageSaver::savePrompt, [self = weak_from_this(), then](NativeServices::AlertButton answer) {
            if (const auto menu = std::static_pointer_cast<MainMenu>(self.lock()))
                menu->answerSavePrompt(answer, then);
        });
}

// The menu goes first, so that the saved preview shows the page and not the menu. A save that fails
// keeps the page as it was. While the save waits its busy sign takes every press, so no panel can be
// focused meanwhile; the next step still runs only on the page, should anything else ever leave it.
void MainMenu::answerSavePrompt(NativeServices::AlertButton answer, void (MainMenu::*then)())
{
    if (answer == NativeServices::AlertButton::Second) {
        (this->*then)();
        return;
    }
    hideMenu();
    m_editor.save.start([self = weak_from_this(), then] {
        const auto menu = std::static_pointer_cast<MainMenu>(self.lock());
        if (menu && menu->m_hooks.state().pageMode)
            (menu.get()->*then)();
    });
}

void MainMenu::startNewComic()
{
    m_editor.clearer.clearPage();
    hideMenu();
}

void MainMenu::newComic2()
{
    hideMenu();
}

void MainMenu::helpButton()
{
    if (m_services.playHelp)
        m_services.playHelp();
}

} // namespace ink
