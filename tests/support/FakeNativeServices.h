#pragma once

#include "platform/NativeServices.h"

#include <QStringList>
#include <deque>
#include <map>

namespace ink {

// Native services for tests. Every call is recorded as one line of calls(), in order:
//   "alert|title|message|first|second", "share|<count>", "toast|text", "rescan|path",
//   "permission|storage" or "permission|photos", "open|address", "banner|id", "hideBanner".
// Alerts and permission requests are answered from queues of answers given beforehand, inside
// the call; with an empty queue the request waits until the test answers it.
class FakeNativeServices : public NativeServices {
public:
    void showAlert(const Alert& alert, AlertDone done) override;
    void share(const std::vector<QImage>& pictures) override;
    void showToast(const QString& text) override;
    void rescanMedia(const QString& nativePath) override;
    bool hasPermission(Permission permission) const override;
    void requestPermission(Permission permission, PermissionDone done) override;
    void openAddress(const QUrl& address) override;
    void showBanner(const QString& adUnitId) override;
    void hideBanner() override;

    const QStringList& calls() const { return m_calls; }
    const std::vector<std::vector<QImage>>& shares() const { return m_shares; }

    // Permissions start refused; hasPermission() reports what is set here.
    void setPermission(Permission permission, PermissionAnswer state) { m_permissions[permission] = state; }
    void queueAlertAnswer(AlertButton button) { m_alertAnswers.push_back(button); }
    void queuePermissionAnswer(PermissionAnswer answer) { m_permissionAnswers.push_back(answer); }

    int pendingAlerts() const { return int(m_pendingAlerts.size()); }
    int pendingPermissionRequests() const { return int(m_pendingPermissions.size()); }
    // Answer the oldest waiting request; false when none waits.
    bool answerAlert(AlertButton button);
    bool answerPermission(PermissionAnswer answer);

private:
    QStringList m_calls;
    std::vector<std::vector<QImage>> m_shares;
    std::map<Permission, PermissionAnswer> m_permissions;
    std::deque<AlertButton> m_alertAnswers;
    std::deque<PermissionAnswer> m_permissionAnswers;
    std::deque<AlertDone> m_pendingAlerts;
    std::deque<PermissionDone> m_pendingPermissions;
};

} // namespace ink
