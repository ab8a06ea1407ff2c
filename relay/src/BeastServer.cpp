/*
 * Serves HTTP/1.1 over Boost.Beast, with one Session per connection. State binds and listens when
 * constructed; run() then accepts sockets and lends threads to the shared context. A Session loops
 * through read(), onRead(), the handler and respond(), and goes back to read() while the
 * connection is kept alive. Requests picked by mayBlock are handled on a separate thread pool, and
 * their answer returns to the connection's strand before the stream is touched again. Pending
 * callbacks hold a shared_ptr to their Session, so it is destroyed once none is left.
 */
#include "BeastServer.h"

#include "JsonError.h"

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <optional>
#include <thread>
#include <vector>

namespace inkvale::relay {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// The time a whole request may take to arrive: a post of 4 MiB over a slow phone connection.
constexpr auto requestTimeout = std::chrono::seconds(60);

// Splits the target at the first '?': "/a?x=1" gives path "/a" and query "x=1", and without a '?'
// the path is the whole target. emplace() keeps the first value when a header name is repeated, in
// whatever case.
HttpRequest toRequest(http::request<http::string_body>&& message, const std::string& client)
{
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    const auto question = request.target.find('?');
    request.path = request.target.substr(0, question);
    if (question != std::string::npos)
        request.query = request.target.substr(question + 1);
    for (const auto& field : message)
        request.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    request.body = std::move(message.body());
    request.clientAddress = client;
    return request;
}

// A request the parser refused, answered before the handler could see it.
HttpResponse parseFailure(const beast::error_code& error)
{
    if (error == http::error::body_limit)
        return jsonError(413, "too_large", "the request body is over the limit");
    if (error == http::error::header_limit)
        return jsonError(431, "headers_too_large", "the request headers are over the limit");
    return jsonError(400, "bad_request", "the request is not well-formed HTTP/1.1");
}

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket&& socket, const HttpServer::Options& options, const HttpHandler& handler,
        const RequestLogger& logger, asio::thread_pool& handlers)
        : m_stream(std::move(socket))
        , m_handlers(handlers)
        , m_options(options)
        , m_handler(handler)
        , m_logger(logger)
    {
        // The peer may already be gone; the error overload then yields an unspecified address
        // instead of throwing out of the accept callback.
        beast::error_code ignored;
        m_client = m_stream.socket().remote_endpoint(ignored).address().to_string();
    }

    // Separate from the constructor because shared_from_this() needs an owning shared_ptr first.
    // The dispatch moves the first read onto this connection's own strand, since the accept
    // callback runs on another.
    void start()
    {
        asio::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->read(); });
    }

private:
    void read()
    {
        // A Beast parser handles a single message, so each request gets a new one. m_buffer is
        // kept, as it may already hold the start of the next request.
        m_parser.emplace();
        m_parser->body_limit(m_options.maxBodyBytes);
        m_parser->header_limit(std::uint32_t(m_options.maxHeaderBytes));
        // Set before the first byte arrives, so the idle wait between two requests on a kept-alive
        // connection counts against the limit too.
        m_stream.expires_after(requestTimeout);
        http::async_read(m_stream, m_buffer, *m_parser,
            [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
    }

    void onRead(const beast::error_code& error)
    {
        // The client has left, gone silent or been cut off, so there is nobody to answer and
        // nothing is logged.
        if (error == http::error::end_of_stream || error == asio::error::operation_aborted
            || error == beast::error::timeout || error == asio::error::connection_reset)
            return close();
        const auto started = Clock::now();
        if (error) {
            RequestRecord record { "-", "-", 0, {} };
            // Method and path are known only once the header has been parsed; before that the
            // record keeps its "-" placeholders.
            if (m_parser->is_header_done()) {
                record.method = std::string(m_parser->get().method_string());
                record.path
                    = std::string(m_parser->get().target().substr(0, m_parser->get().target().find('?')));
            }
            // After a parse error the position of the next request in the byte stream is unknown,
            // so the connection is not kept alive. 11 is Beast's notation for HTTP/1.1.
            return respond(parseFailure(error), false, 11, started, std::move(record));
        }
        auto message = m_parser->release();
        // Both values are read before toRequest() moves the message away.
        const bool keepAlive = message.keep_alive();
        const unsigned version = message.version();
        auto request = std::make_shared<HttpRequest>(toRequest(std::move(message), m_client));
        if (!m_options.mayBlock || !m_options.mayBlock(*request))
            return respond(m_handler(*request), keepAlive, version, started, record(*request));
        // The request is shared because the second callback still needs it for the log record
        // after the handler has returned. No new read starts until respond() has written, so one
        // connection never has two requests in progress.
        asio::post(m_handlers, [self = shared_from_this(), request, keepAlive, version, started] {
            auto response = std::make_shared<HttpResponse>(self->m_handler(*request));
            // The stream may be used only on its strand, so the pool thread hands the finished
            // response back rather than writing it itself.
            asio::dispatch(
                self->m_stream.get_executor(), [self, request, response, keepAlive, version, started] {
                    self->respond(std::move(*response), keepAlive, version, started, record(*request));
                });
        });
    }

    static RequestRecord record(const HttpRequest& request)
    {
        return { request.method, request.path, 0, {} };
    }

    void respond(HttpResponse&& response, bool keepAlive, unsigned version, Clock::time_point started,
        RequestRecord&& record)
    {
        auto message
            = std::make_shared<http::response<http::string_body>>(http::status(response.status), version);
        // set() replaces an earlier field of the same name, so the last of several equal names
        // wins.
        for (auto& [name, value] : response.headers)
            message->set(name, value);
        message->body() = std::move(response.body);
        message->keep_alive(keepAlive);
        // Derives Content-Length from the body, so it has to follow the body assignment.
        message->prepare_payload();
        record.status = response.status;
        // Measured before the write starts: the time covers the handler and any wait for a pool
        // thread, but not the sending.
        record.taken = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
        m_logger(record);
        // The callback holds the message because async_write only refers to it until the write
        // completes.
        http::async_write(m_stream, *message,
            [self = shared_from_this(), message, keepAlive](beast::error_code error, std::size_t) {
                if (error)
                    return self->close();
                if (!keepAlive)
                    return self->drainThenClose();
                self->read();
            });
    }

    // Ends only the sending direction; the socket itself closes when the last callback releases
    // the Session.
    void close()
    {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    // After a refusal the client may still be sending the rest of its request; closing at once
    // would reset the connection and lose the answer on its way, so what still comes is read and
    // dropped for a moment first.
    void drainThenClose()
    {
        close();
        m_stream.expires_after(std::chrono::seconds(2));
        drain(0);
    }

    // Each callback starts the next read until the client closes, the two seconds run out or 16
    // MiB have been dropped; then no callback holds the Session any more and it goes away.
    void drain(std::size_t drained)
    {
        constexpr std::size_t maxDrained = 16 * 1024 * 1024;
        m_stream.async_read_some(asio::buffer(m_scratch),
            [self = shared_from_this(), drained](beast::error_code error, std::size_t n) {
                if (!error && drained + n < maxDrained)
                    self->drain(drained + n);
            });
    }

    beast::tcp_stream m_stream;
    asio::thread_pool& m_handlers;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    // These three refer to members of State, which must outlive every Session.
    const HttpServer::Options& m_options;
    const HttpHandler& m_handler;
    const RequestLogger& m_logger;
    std::string m_client;
    std::array<char, 64 * 1024> m_scratch;
};

} // namespace

// Members are destroyed in reverse order, so options, handler and logger outlast the thread pool
// and the context whose callbacks refer to them. Keep them declared first.
struct BeastServer::State : std::enable_shared_from_this<BeastServer::State> {
    State(const Options& options, HttpHandler handler, RequestLogger logger)
        : options(options)
        , handler(std::move(handler))
        , logger(std::move(logger))
        , context(options.threads)
        , handlers(std::size_t(options.handlerThreads))
        , acceptor(asio::make_strand(context))
        , signals(context, SIGINT, SIGTERM)
    {
        // These calls throw on failure, so a malformed address or an occupied port surfaces from
        // the constructor. The reuse option must precede bind() to have effect; it lets a
        // restarted server bind while old connections linger in TIME_WAIT.
        const tcp::endpoint endpoint(asio::ip::make_address(options.host), options.port);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(asio::socket_base::max_listen_connections);
    }

    void accept()
    {
        // Each accepted socket gets its own strand, so callbacks of one connection never overlap
        // while different connections run in parallel. A failed accept is skipped and the next one
        // started; only cancellation ends the chain.
        acceptor.async_accept(
            asio::make_strand(context), [this](beast::error_code error, tcp::socket socket) {
                if (error == asio::error::operation_aborted)
                    return;
                if (!error)
                    std::make_shared<Session>(std::move(socket), options, handler, logger, handlers)->start();
                accept();
            });
    }

    Options options;
    HttpHandler handler;
    RequestLogger logger;
    asio::io_context context;
    asio::thread_pool handlers;
    tcp::acceptor acceptor;
    asio::signal_set signals;
};

BeastServer::BeastServer(const Options& options, HttpHandler handler, RequestLogger logger)
    : m_state(std::make_shared<State>(options, std::move(handler), std::move(logger)))
{
}

BeastServer::~BeastServer()
{
    stop();
}

void BeastServer::run()
{
    m_state->signals.async_wait([this](beast::error_code, int) { stop(); });
    m_state->accept();
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread serves too: with 4 threads, three helpers
    // are started. They are joined before returning, since they use this object.
    for (int i = 1; i < m_state->options.threads; ++i)
        helpers.emplace_back([this] { m_state->context.run(); });
    m_state->context.run();
    for (auto& helper : helpers)
        helper.join();
}

void BeastServer::stop()
{
    // Makes every run() on the context return once its current callback ends, without waiting for
    // open connections.
    m_state->context.stop();
}

std::uint16_t BeastServer::port() const
{
    // Asked from the socket rather than the options, so port 0 yields the port the system picked.
    return m_state->acceptor.local_endpoint().port();
}

} // namespace inkvale::relay
