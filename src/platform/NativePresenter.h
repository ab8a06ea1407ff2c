#pragma once

#include "platform/NativeServices.h"

namespace ink {

// The part of the native services that a desktop has no native form of and that the app draws
// in its own display tree: the alert box, the toast and the banner strip. The app implements it
// and hands it to DesktopNativeServices.
class NativePresenter {
public:
    virtual ~NativePresenter() = default;

    virtual void showAlert(const NativeServices::Alert& alert, NativeServices::AlertDone done) = 0;
    virtual void showToast(const QString& text) = 0;
    virtual void showBanner(const QString& adUnitId) = 0;
    virtual void hideBanner() = 0;
};

} // namespace ink
