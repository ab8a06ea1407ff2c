#pragma once

#include "support/OAuthVerifier.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QUrl>
#include <memory>

class QTcpSocket;

namespace ink {

// A local stand-in for the Twitter API and the picture host: an HTTP/1.1 server on 127.0.0.1 that
// parses each request (Content-Length bodies, multipart forms), checks its OAuth signature with
// its own verifier, records it and answers from the canned answers of its path. Run the event
// loop (support/EventLoopWait.h) for it to do anything.
class TwitterTestServer {
public:
    enum class Manner {
        Whole, // at once, with a Content-Length
        Slowly, // the same bytes, a few at a time on a timer
        Endless, // no length, filler bytes until the client hangs up
        Never, // reads the request and keeps the connection open without a word
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        Manner manner = Manner::Whole;
        QList<std::pair<QByteArray, QByteArray>> headers = {};
    };
    struct Part {
        QByteArrayList headerLines;
        QByteArray name;
        QByteArray content;
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray rawQuery;
        OAuthVerifier::Parameters query; // decoded, in the order sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        OAuthVerifier::Parameters authorization; // the Authorization header's parameters, decoded
        QByteArray body;
        QList<Part> parts; // of a multipart/form-data body
        bool signatureValid = false;

        QByteArray oauth(const QByteArray& name) const; // from the header or the query
    };

    explicit TwitterTestServer(OAuthVerifier::Secrets secrets = {});
    ~TwitterTestServer();

    QUrl base() const; // http://127.0.0.1:port
    QUrl address(const QString& path) const;
    // The answer to requests for that path (without the query); others get a 404.
    void setAnswer(const QByteArray& path, Answer answer);

    const QList<Request>& requests() const { return m_requests; }
    int openConnections() const;
    qint64 endlessBytesSent() const { return m_endlessBytesSent; }

private:
    struct Connection;
    void accept();
    void readFrom(Connection& connection);
    bool takeRequest(Connection& connection);
    void answer(Connection& connection, const Request& request);
    void writeSlowly(Connection& connection, QByteArray bytes);
    void writeEndless(Connection& connection);

    OAuthVerifier::Secrets m_secrets;
    QTcpServer m_server;
    QMap<QByteArray, Answer> m_answers;
    QList<Request> m_requests;
    std::vector<std::unique_ptr<Connection>> m_connections;
    qint64 m_endlessBytesSent = 0;
};

} // namespace ink
