#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace ink {

// The real community relay (inkvale-relay) as a child process on 127.0.0.1 and a free port, on its
// embedded store in a fresh folder. Its request log goes to a file in that folder.
class RelayServer {
public:
    // options: limits and the like, after --listen and --data.
    explicit RelayServer(const QStringList& options = {});
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    bool running() const { return m_process.state() == QProcess::Running && m_base.isValid(); }
    QUrl base() const { return m_base; } // http://127.0.0.1:port
    QString log() const;
    void stop();

private:
    QTemporaryDir m_data;
    QProcess m_process;
    QUrl m_base;
};

} // namespace ink
