/*
 * Runs the relay as a child process: the constructor blocks until the first full line of output
 * gives the address, and the destructor ends the process. If no address comes, the base stays an
 * invalid URL and running() is false.
 */
#include "support/RelayServer.h"

#include <QFile>

namespace ink {

namespace {

constexpr int startLimitMs = 10000;
const QByteArray listening = "inkvale-relay listening on ";

} // namespace

RelayServer::RelayServer(const QStringList& options)
{
    m_process.setStandardErrorFile(m_data.filePath(QStringLiteral("relay.log")));
    m_process.start(QStringLiteral(INKVALE_RELAY_BINARY),
        QStringList { QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
            m_data.path() }
            + options);
    // The relay prints its address once it listens, and nothing else on stdout.
    while (m_process.waitForReadyRead(startLimitMs) || m_process.canReadLine()) {
        // Output may arrive with the line still incomplete, so the loop waits again; the time
        // limit applies to each wait, not to the whole start.
        if (!m_process.canReadLine())
            continue;
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith(listening))
            m_base = QUrl(QStringLiteral("http://") + QString::fromLatin1(line.mid(listening.size())));
        break;
    }
}

RelayServer::~RelayServer()
{
    stop();
}

QString RelayServer::log() const
{
    QFile file(m_data.filePath(QStringLiteral("relay.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void RelayServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks for an orderly exit first and kills only after the limit; the last wait then collects
    // the killed process.
    m_process.terminate();
    if (!m_process.waitForFinished(startLimitMs))
        m_process.kill();
    m_process.waitForFinished();
}

} // namespace ink
