#include "shell/DesktopPresenter.h"

#include "display/Stage.h"
#include "display/SvgArt.h"
#include "shell/Artwork.h"

namespace ink {

DesktopPresenter::DesktopPresenter(Stage& stage)
    : m_stage(stage)
{
    setName(QStringLiteral("nativeLayer"));
    const QPointF bottomCentre(stage.stageWidth() / 2, stage.stageHeight());
    banner = Artwork::art(QStringLiteral("bannerStrip"),
        QRectF(bottomCentre - QPointF(bannerSize.width() / 2, bannerSize.height()), bannerSize));
    banner->setName(QStringLiteral("banner"));
    banner->setVisible(false);
    addChild(banner);
}

void DesktopPresenter::showAlert(const NativeServices::Alert&, NativeServices::AlertDone)
{
}

void DesktopPresenter::showToast(const QString&)
{
}

// The ad unit only matters to a real ad service; the strip holds the banner's place either way.
void DesktopPresenter::showBanner(const QString&)
{
    banner->setVisible(true);
    comeToTop();
}

void DesktopPresenter::hideBanner()
{
    banner->setVisible(false);
}

// Like a phone's own views, the layer lies over everything the app shows.
void DesktopPresenter::comeToTop()
{
    m_stage.addChild(sharedFromThis());
}

} // namespace ink
