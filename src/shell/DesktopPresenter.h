#pragma once

#include "display/Node.h"
#include "platform/NativePresenter.h"

#include <QSizeF>

namespace ink {

class Stage;

// On a desktop, what a phone shows natively is drawn in the display tree, above the app: the banner
// is a quiet strip of the phone banner's size at the bottom of the screen, with or without an ad
// unit. Alerts and toasts are not drawn yet: they are dropped, as without a presenter.
class DesktopPresenter : public Node, public NativePresenter {
public:
    // The screen-wide banner of a phone held upright: 50 device-independent pixels high, which
    // is 100 stage units.
    static constexpr QSizeF bannerSize { 640, 100 };

    explicit DesktopPresenter(Stage& stage); // the stage must outlive the presenter's use

    void showAlert(const NativeServices::Alert& alert, NativeServices::AlertDone done) override;
    void showToast(const QString& text) override;
    void showBanner(const QString& adUnitId) override;
    void hideBanner() override;

    NodePtr banner; // "banner", hidden until shown

private:
    void comeToTop();

    Stage& m_stage;
};

} // namespace ink
