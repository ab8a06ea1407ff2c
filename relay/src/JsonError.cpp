/*
 * Builds JSON responses that caches are told not to store; jsonError() goes through jsonBody().
 */
#include "JsonError.h"

#include <nlohmann/json.hpp>

namespace inkvale::relay {

HttpResponse jsonBody(int status, std::string body)
{
    HttpResponse response;
    response.status = status;
    response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    response.headers.emplace_back("Cache-Control", "no-store");
    response.body = std::move(body);
    return response;
}

HttpResponse jsonError(int status, std::string_view code, std::string_view message)
{
    // dump() escapes quotes and control characters, but throws on invalid UTF-8, so both texts
    // must be valid UTF-8.
    return jsonBody(status, nlohmann::json { { "error", code }, { "message", message } }.dump());
}

} // namespace inkvale::relay
