/*
 * Stands between the app and the desktop's services: alerts and permission requests use up queued
 * answers first and go to the desktop when none is left, and most other calls pass straight
 * through. Alerts and permissions have separate queues, so their answers cannot be mixed up.
 */
#include "app/ReplayNativeServices.h"

#include <QCoreApplication>

namespace ink {

namespace {

// Gives the oldest queued answer to done through the event queue.
template <class Answer, class Done> void answerLater(std::deque<Answer>& answers, Done done)
{
    // The queue must not be empty here; both callers check that first.
    const Answer answer = answers.front();
    answers.pop_front();
    // The answer is copied into the posted call, so later changes to the queue do not affect it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [done = std::move(done), answer] { done(answer); },
        Qt::QueuedConnection);
}

} // namespace

ReplayNativeServices::ReplayNativeServices(NativeServices& desktop)
    : m_desktop(desktop)
{
}

void ReplayNativeServices::queueAlertAnswer(bool yes)
{
    m_alertAnswers.push_back(yes ? AlertButton::First : AlertButton::Second);
}

void ReplayNativeServices::queuePermissionAnswer(bool granted)
{
    m_permissionAnswers.push_back(granted ? PermissionAnswer::Granted : PermissionAnswer::Refused);
}

void ReplayNativeServices::showAlert(const Alert& alert, AlertDone done)
{
    if (m_alertAnswers.empty())
        m_desktop.showAlert(alert, std::move(done));
    else
        answerLater(m_alertAnswers, std::move(done));
}

void ReplayNativeServices::share(const std::vector<QImage>& pictures)
{
    m_desktop.share(pictures);
}

void ReplayNativeServices::showToast(const QString& text)
{
    m_desktop.showToast(text);
}

void ReplayNativeServices::rescanMedia(const QString& nativePath)
{
    m_desktop.rescanMedia(nativePath);
}

bool ReplayNativeServices::hasPermission(Permission permission) const
{
    return m_permissionAnswers.empty() && m_desktop.hasPermission(permission);
}

// A queued answer goes to the next request, whichever permission it is for, so a script must queue
// them in the order of the requests.
void ReplayNativeServices::requestPermission(Permission permission, PermissionDone done)
{
    if (m_permissionAnswers.empty())
        m_desktop.requestPermission(permission, std::move(done));
    else
        answerLater(m_permissionAnswers, std::move(done));
}

void ReplayNativeServices::openAddress(const QUrl& address)
{
    m_openedAddresses.append(address.toString());
}

void ReplayNativeServices::showBanner(const QString& adUnitId)
{
    m_desktop.showBanner(adUnitId);
}

void ReplayNativeServices::hideBanner()
{
    m_desktop.hideBanner();
}

} // namespace ink
