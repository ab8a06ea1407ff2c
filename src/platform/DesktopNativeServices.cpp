#include "platform/DesktopNativeServices.h"

#include "platform/NativePresenter.h"
#include "platform/PngWriter.h"
#include "platform/Storage.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>

namespace ink {

namespace {

const QRegularExpression& shareFileName()
{
    static const QRegularExpression pattern(QStringLiteral("^share-(\\d{1,9})\\.png$"));
    return pattern;
}

} // namespace

DesktopNativeServices::DesktopNativeServices(const Storage& storage)
    : m_storage(storage)
{
}

void DesktopNativeServices::showAlert(const Alert& alert, AlertDone done)
{
    if (m_presenter)
        m_presenter->showAlert(alert, std::move(done));
}

// Files are numbered on from the highest number in the folder, so a share never replaces an
// earlier one.
void DesktopNativeServices::share(const std::vector<QImage>& pictures)
{
    if (pictures.empty())
        return;
    QGuiApplication::clipboard()->setImage(pictures.front());
    const QString folder = QString::fromLatin1(shareFolder);
    if (!m_storage.makeFolder(Storage::Root::Documents, folder)) {
        showToast(QStringLiteral("Copied to the clipboard"));
        return;
    }
    int number = nextShareNumber();
    for (const QImage& picture : pictures) {
        const Result<QByteArray> png = PngWriter::encode(picture);
        // A picture that cannot be written leaves its number to the next, so the files stay numbered
        // without gaps; the first picture is on the clipboard whatever happens.
        if (png
            && m_storage.write(
                Storage::Root::Documents, folder + QStringLiteral("/share-%1.png").arg(number), *png))
            ++number;
    }
    // The folder in full, so that the user can find the files.
    const Result<QString> path = m_storage.absolutePath(Storage::Root::Documents, folder);
    showToast(QStringLiteral("Copied to the clipboard and saved in %1")
                  .arg(QDir::toNativeSeparators(path ? *path : folder)));
}

void DesktopNativeServices::showToast(const QString& text)
{
    if (m_presenter)
        m_presenter->showToast(text);
}

void DesktopNativeServices::rescanMedia(const QString&)
{
}

bool DesktopNativeServices::hasPermission(Permission) const
{
    return true;
}

// The answer is queued like a phone's, so that callers see one behaviour: never inside the call.
void DesktopNativeServices::requestPermission(Permission, PermissionDone done)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [done = std::move(done)]() { done(PermissionAnswer::Granted); },
        Qt::QueuedConnection);
}

void DesktopNativeServices::openAddress(const QUrl& address)
{
    if (isWebAddress(address) && !QDesktopServices::openUrl(address))
        showToast(QStringLiteral("No web browser could open %1").arg(address.toString()));
}

void DesktopNativeServices::showBanner(const QString& adUnitId)
{
    if (m_presenter)
        m_presenter->showBanner(adUnitId);
}

void DesktopNativeServices::hideBanner()
{
    if (m_presenter)
        m_presenter->hideBanner();
}

bool DesktopNativeServices::isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme();
    return address.isValid() && !address.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

int DesktopNativeServices::nextShareNumber() const
{
    const Result<QStringList> names
        = m_storage.list(Storage::Root::Documents, QString::fromLatin1(shareFolder));
    int highest = 0;
    if (names) {
        for (const QString& name : *names) {
            const QRegularExpressionMatch match = shareFileName().match(name);
            if (match.hasMatch())
                highest = std::max(highest, match.captured(1).toInt());
        }
    }
    return highest + 1;
}

} // namespace ink
