#pragma once

#include "platform/NativeServices.h"

namespace ink {

class NativePresenter;
class Storage;

// Native services on a desktop. Sharing puts the first picture on the clipboard, writes every
// picture as a PNG into "Shared" in the documents folder and says so in a toast; permissions are
// always granted; a web address opens in the desktop's browser when it is http or https; a media
// rescan has nothing to tell. The alert, the toast and the banner go to the presenter the app
// sets; until one is set they are dropped (an alert then never answers).
class DesktopNativeServices : public NativeServices {
public:
    static constexpr const char* shareFolder = "Shared";

    explicit DesktopNativeServices(const Storage& storage); // the storage must outlive this
    void setPresenter(NativePresenter* presenter) { m_presenter = presenter; }

    void showAlert(const Alert& alert, AlertDone done) override;
    void share(const std::vector<QImage>& pictures) override;
    void showToast(const QString& text) override;
    void rescanMedia(const QString& nativePath) override;
    bool hasPermission(Permission permission) const override;
    void requestPermission(Permission permission, PermissionDone done) override;
    void openAddress(const QUrl& address) override;
    void showBanner(const QString& adUnitId) override;
    void hideBanner() override;

    static bool isWebAddress(const QUrl& address);

private:
    int nextShareNumber() const;

    const Storage& m_storage;
    NativePresenter* m_presenter = nullptr;
};

} // namespace ink
