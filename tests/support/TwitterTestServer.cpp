/*
 * Serves canned HTTP answers by path on a loopback port and records each request together with the
 * result of its signature check. Received bytes gather in a buffer per connection; takeRequest()
 * cuts complete requests off its front, parses them, records them and passes them to answer(),
 * which replies at once, in small pieces, without end or not at all. Signals from sockets and
 * timers drive all of this, so it advances only while the event loop runs.
 */
#include "support/TwitterTestServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace ink {

namespace {

constexpr qint64 endlessCap = 256 * 1024 * 1024; // the server gives up here, should a client never
constexpr qint64 endlessChunk = 64 * 1024;

OAuthVerifier::Parameters decodedPairs(const QByteArray& text, char separator)
{
    OAuthVerifier::Parameters out;
    // Split before decoding, so that an encoded separator stays inside its value: q=a%26b gives q
    // with the value a&b.
    for (const QByteArray& piece : text.split(separator)) {
        if (piece.isEmpty())
            continue;
        // Only the first equals sign divides, so a=b=c gives a with the value b=c.
        const qsizetype equals = piece.indexOf('=');
        const QByteArray name = piece.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : piece.mid(equals + 1);
        out.append({ QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value) });
    }
    return out;
}

// OAuth k="v", k2="v2"
OAuthVerifier::Parameters authorizationParameters(const QByteArray& header)
{
    if (!header.startsWith("OAuth "))
        return {};
    OAuthVerifier::Parameters out;
    for (const QByteArray& piece : header.mid(6).split(',')) {
        const QByteArray item = piece.trimmed();
        const qsizetype equals = item.indexOf('=');
        QByteArray value = item.mid(equals + 1);
        // One malformed item voids the whole header: a="1", b=2 yields no parameters at all. The
        // size test catches a lone quote, which both starts and ends with one.
        if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
            return {};
        value = value.mid(1, value.size() - 2);
        out.append(
            { QByteArray::fromPercentEncoding(item.left(equals)), QByteArray::fromPercentEncoding(value) });
    }
    return out;
}

QList<TwitterTestServer::Part> multipartParts(const QByteArray& contentType, const QByteArray& body)
{
    const QByteArray marker = "boundary=";
    const qsizetype at = contentType.indexOf(marker);
    if (!contentType.startsWith("multipart/form-data") || at < 0)
        return {};
    // The boundary is taken as it stands up to the end of the header, so it has to come last and
    // without quotes.
    const QByteArray delimiter = "--" + contentType.mid(at + marker.size());
    QList<TwitterTestServer::Part> parts;
    qsizetype from = body.indexOf(delimiter + "\r\n");
    while (from >= 0) {
        const qsizetype start = from + delimiter.size() + 2;
        // The line break before a delimiter belongs to the delimiter, not to the content. If no
        // further delimiter follows, the parts found so far are returned.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        const QByteArray part = body.mid(start, next - start);
        const qsizetype headersEnd = part.indexOf("\r\n\r\n");
        TwitterTestServer::Part parsed;
        parsed.headerLines = part.left(headersEnd).split('\n');
        for (QByteArray& line : parsed.headerLines)
            line = line.trimmed();
        parsed.content = part.mid(headersEnd + 4);
        const QByteArray nameMarker = "name=\"";
        // Only the first header line of a part is searched for its name; without one there, the
        // part is kept with an empty name.
        const QByteArray& first = parsed.headerLines.value(0);
        const qsizetype nameAt = first.indexOf(nameMarker);
        if (nameAt >= 0) {
            const qsizetype nameStart = nameAt + nameMarker.size();
            parsed.name = first.mid(nameStart, first.indexOf('"', nameStart) - nameStart);
        }
        parts.append(parsed);
        // A delimiter followed by a line break opens another part. The closing one is followed by
        // two dashes instead, which ends the loop.
        from = body.mid(next + 2, delimiter.size() + 2) == delimiter + "\r\n" ? next + 2 : -1;
    }
    return parts;
}

QByteArray reason(int status)
{
    return status < 400 ? "OK" : status < 500 ? "Client Error" : "Server Error";
}

} // namespace

struct TwitterTestServer::Connection {
    // Owned by the QTcpServer as its child, so it is not deleted here.
    QTcpSocket* socket;
    // Bytes not yet taken as a request: part of one, or several in a row.
    QByteArray buffer;
    bool open = true;
    std::unique_ptr<QTimer> timer;
};

QByteArray TwitterTestServer::Request::oauth(const QByteArray& name) const
{
    // The Authorization header is searched before the query, and the first match wins. An absent
    // name and an empty value both give an empty result.
    for (const auto& list : { authorization, query })
        for (const auto& [key, value] : list)
            if (key == name)
                return value;
    return {};
}

TwitterTestServer::TwitterTestServer(OAuthVerifier::Secrets secrets)
    : m_secrets(std::move(secrets))
{
    // Port 0 lets the system pick a free port, which base() reads back, so servers running side by
    // side do not collide.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
}

TwitterTestServer::~TwitterTestServer()
{
    // Destroying an open socket can still emit disconnected, whose handler would touch a
    // Connection that may be gone. The handlers are therefore cut before the members are
    // destroyed.
    for (const auto& connection : m_connections) {
        connection->timer.reset();
        QObject::disconnect(connection->socket, nullptr, &m_server, nullptr);
    }
}

QUrl TwitterTestServer::base() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

QUrl TwitterTestServer::address(const QString& path) const
{
    QUrl url = base();
    url.setPath(path);
    return url;
}

void TwitterTestServer::setAnswer(const QByteArray& path, Answer answer)
{
    m_answers[path] = std::move(answer);
}

int TwitterTestServer::openConnections() const
{
    // Connections stay in the list after they close, so the flag is counted and not the list's
    // size.
    return int(std::count_if(
        m_connections.begin(), m_connections.end(), [](const auto& connection) { return connection->open; }));
}

void TwitterTestServer::accept()
{
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        m_connections.push_back(std::make_unique<Connection>(Connection { socket, {}, true, nullptr }));
        // Each Connection has its own allocation, so the reference held by the handlers stays
        // valid while the list grows.
        Connection& connection = *m_connections.back();
        QObject::connect(
            socket, &QTcpSocket::readyRead, &m_server, [this, &connection] { readFrom(connection); });
        QObject::connect(socket, &QTcpSocket::disconnected, &m_server, [&connection] {
            connection.open = false;
            connection.timer.reset();
        });
    }
}

void TwitterTestServer::readFrom(Connection& connection)
{
    connection.buffer += connection.socket->readAll();
    // One read may complete several requests or none.
    while (takeRequest(connection)) { }
}

bool TwitterTestServer::takeRequest(Connection& connection)
{
    const qsizetype headEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QByteArrayList lines = connection.buffer.left(headEnd).split('\n');
    Request request;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Names are stored in lower case so that later lookups do not depend on the client's
        // spelling; a repeated header keeps its last value.
        request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // Nothing has been removed from the buffer yet, so an incomplete request is simply parsed
    // again after the next read. With the head ending at 100 and a length of 20, 124 bytes are
    // needed.
    if (connection.buffer.size() < headEnd + 4 + length)
        return false;
    request.body = connection.buffer.mid(headEnd + 4, length);
    connection.buffer.remove(0, headEnd + 4 + length);

    const QByteArrayList requestLine = lines[0].trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    request.query = decodedPairs(request.rawQuery, '&');
    request.authorization = authorizationParameters(request.headers.value("authorization"));
    request.parts = multipartParts(request.headers.value("content-type"), request.body);

    // The query's pairs are signed as parameters, so the base address leaves the query out. The
    // multipart body takes no part in the signature.
    OAuthVerifier::Parameters signedParameters = request.query + request.authorization;
    const QByteArray baseUri = "http://" + request.headers.value("host").toLower() + request.path;
    request.signatureValid = OAuthVerifier::verify(request.method, baseUri, signedParameters, m_secrets);
    // Recorded before the answer goes out, so a request that never gets a reply is listed too.
    m_requests.append(request);
    answer(connection, request);
    return true;
}

void TwitterTestServer::answer(Connection& connection, const Request& request)
{
    // A path without a set answer gets a 404 with an empty JSON object.
    const Answer answer = m_answers.value(request.path, Answer { 404, "{}" });
    if (answer.manner == Manner::Never)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + reason(answer.status) + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    if (answer.manner == Manner::Endless) {
        // No length is announced, so the client cannot tell from the head how much will come.
        connection.socket->write(head + "Connection: close\r\n\r\n");
        return writeEndless(connection);
    }
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    if (answer.manner == Manner::Slowly)
        return writeSlowly(connection, head + answer.body);
    connection.socket->write(head + answer.body);
}

void TwitterTestServer::writeSlowly(Connection& connection, QByteArray bytes)
{
    constexpr qsizetype piece = 16;
    connection.timer = std::make_unique<QTimer>();
    // The handler keeps the unsent rest in its own copy of the bytes. 100 bytes go out in seven
    // ticks of 2 ms, the last carrying 4.
    QObject::connect(connection.timer.get(), &QTimer::timeout, &m_server, [&connection, bytes]() mutable {
        connection.socket->write(bytes.left(piece));
        bytes.remove(0, piece);
        if (bytes.isEmpty())
            connection.timer->stop();
    });
    connection.timer->start(2);
}

// Writes the next filler chunk each time the last one has gone, until the client hangs up.
void TwitterTestServer::writeEndless(Connection& connection)
{
    QObject::connect(connection.socket, &QTcpSocket::bytesWritten, &m_server, [this, &connection] {
        // The signal can report part of a chunk, so waiting for an empty buffer keeps at most one
        // chunk queued. The total is kept per server, so endless connections share the cap of 4096
        // chunks.
        if (connection.open && connection.socket->bytesToWrite() == 0 && m_endlessBytesSent < endlessCap) {
            connection.socket->write(QByteArray(endlessChunk, 'x'));
            m_endlessBytesSent += endlessChunk;
        }
    });
    connection.socket->write(QByteArray(endlessChunk, 'x'));
    m_endlessBytesSent += endlessChunk;
}

} // namespace ink
