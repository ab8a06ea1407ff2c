/*
 * Each call is logged first and, if it takes a callback, is then answered from a queue of prepared
 * answers or parked until the test answers it. Both paths take their entry off its queue before
 * running the callback, so a callback may itself make another request or answer the next one.
 * Permission answers also pass through a wrapper that updates the map hasPermission() reads.
 */
#include "support/FakeNativeServices.h"

namespace ink {

namespace {

// Takes the front of a queue of answers and gives it to the callback, or keeps the callback
// waiting when no answer was queued.
template <class Answer, class Done>
void answerOrWait(std::deque<Answer>& answers, std::deque<Done>& pending, Done done)
{
    if (answers.empty()) {
        pending.push_back(std::move(done));
        return;
    }
    // Copied before the pop, which destroys the queued element. With two answers queued and three
    // requests made, two callbacks run inside their calls and the third waits.
    const Answer answer = answers.front();
    answers.pop_front();
    done(answer);
}

template <class Answer, class Done> bool answerOldest(std::deque<Done>& pending, Answer answer)
{
    if (pending.empty())
        return false;
    Done done = std::move(pending.front());
    pending.pop_front();
    done(answer);
    return true;
}

} // namespace

void FakeNativeServices::showAlert(const Alert& alert, AlertDone done)
{
    m_calls << QStringList { "alert", alert.title, alert.message, alert.firstButton, alert.secondButton }
                   .join('|');
    answerOrWait(m_alertAnswers, m_pendingAlerts, std::move(done));
}

void FakeNativeServices::share(const std::vector<QImage>& pictures)
{
    m_calls << QStringLiteral("share|%1").arg(pictures.size());
    m_shares.push_back(pictures);
}

void FakeNativeServices::showToast(const QString& text)
{
    m_calls << QStringLiteral("toast|") + text;
}

void FakeNativeServices::rescanMedia(const QString& nativePath)
{
    m_calls << QStringLiteral("rescan|") + nativePath;
}

bool FakeNativeServices::hasPermission(Permission permission) const
{
    const auto found = m_permissions.find(permission);
    // A permission without an entry counts as refused, and looking it up adds none.
    return found != m_permissions.end() && found->second == PermissionAnswer::Granted;
}

void FakeNativeServices::requestPermission(Permission permission, PermissionDone done)
{
    m_calls << (permission == Permission::SharedStorage ? QStringLiteral("permission|storage")
                                                        : QStringLiteral("permission|photos"));
    // Like a phone, the answer is remembered: hasPermission() reports it from then on.
    PermissionDone remember = [this, permission, done = std::move(done)](PermissionAnswer answer) {
        // Stored before the callback runs, so a callback that asks hasPermission() already sees
        // the new answer. The wrapper is what gets parked, so a late answer through
        // answerPermission() updates the map as well.
        m_permissions[permission] = answer;
        done(answer);
    };
    answerOrWait(m_permissionAnswers, m_pendingPermissions, std::move(remember));
}

void FakeNativeServices::openAddress(const QUrl& address)
{
    m_calls << QStringLiteral("open|") + address.toString();
}

void FakeNativeServices::showBanner(const QString& adUnitId)
{
    m_calls << QStringLiteral("banner|") + adUnitId;
}

void FakeNativeServices::hideBanner()
{
    m_calls << QStringLiteral("hideBanner");
}

bool FakeNativeServices::answerAlert(AlertButton button)
{
    return answerOldest(m_pendingAlerts, button);
}

bool FakeNativeServices::answerPermission(PermissionAnswer answer)
{
    return answerOldest(m_pendingPermissions, answer);
}

} // namespace ink
