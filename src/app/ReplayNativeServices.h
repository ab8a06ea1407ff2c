#pragma once

#include "app/AnswerQueue.h"
#include "platform/NativeServices.h"

#include <QStringList>
#include <deque>

namespace ink {

// The native services of a replay: those of the desktop, except that an alert or a permission
// request takes the answer the script queued for it, and that web addresses are recorded, not opened. A
// queued answer arrives like a phone's, later through the event queue and never inside the call.
// While a permission answer waits in the queue, no permission counts as granted yet, so that the
// app asks and gets it.
class ReplayNativeServices : public NativeServices, public AnswerQueue {
public:
    explicit ReplayNativeServices(NativeServices& desktop); // desktop must outlive this

    void queueAlertAnswer(bool yes) override; // yes: the first button
    void queuePermissionAnswer(bool granted) override;

    void showAlert(const Alert& alert, AlertDone done) override;
    void share(const std::vector<QImage>& pictures) override;
    void showToast(const QString& text) override;
    void rescanMedia(const QString& nativePath) override;
    bool hasPermission(Permission permission) const override;
    void requestPermission(Permission permission, PermissionDone done) override;
    void openAddress(const QUrl& address) override;
    void showBanner(const QString& adUnitId) override;
    void hideBanner() override;

    // The addresses the app asked to open, in order.
    const QStringList& openedAddresses() const { return m_openedAddresses; }

private:
    NativeServices& m_desktop;
    std::deque<AlertButton> m_alertAnswers;
    std::deque<PermissionAnswer> m_permissionAnswers;
    QStringList m_openedAddresses;
};

} // namespace ink
