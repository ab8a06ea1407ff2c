#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace ink {

// The phone's own services, behind one interface so that the app runs the same on a desktop, on
// a phone and in tests. Every call returns at once; answers (an alert's button, a permission)
// arrive later through their callback on the UI thread, or never when the platform drops the
// request. Nothing here reports failures: the app goes on as it was.
class NativeServices {
public:
    enum class AlertButton { First, Second };
    enum class Permission { SharedStorage, PhotoLibrary };
    enum class PermissionAnswer { Granted, Refused };

    struct Alert {
        QString title;
        QString message;
        QString firstButton;
        QString secondButton;
    };

    using AlertDone = std::function<void(AlertButton)>;
    using PermissionDone = std::function<void(PermissionAnswer)>;

    virtual ~NativeServices() = default;

    virtual void showAlert(const Alert& alert, AlertDone done) = 0;
    virtual void share(const std::vector<QImage>& pictures) = 0; // the share sheet
    virtual void showToast(const QString& text) = 0;
    virtual void rescanMedia(const QString& nativePath) = 0; // tells the media library of a new file
    virtual bool hasPermission(Permission permission) const = 0;
    virtual void requestPermission(Permission permission, PermissionDone done) = 0;
    virtual void openAddress(const QUrl& address) = 0; // in the browser
    virtual void showBanner(const QString& adUnitId) = 0;
    virtual void hideBanner() = 0;
};

} // namespace ink
