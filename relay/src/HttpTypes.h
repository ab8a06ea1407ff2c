#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace inkvale::relay {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

// One request as the HTTP library hands it over: the body whole, the header names in any case.
struct HttpRequest {
    std::string method;
    std::string target; // path and query as sent
    std::string path;
    std::string query; // without the '?'
    std::map<std::string, std::string, CaseInsensitiveLess> headers;
    std::string body;
    std::string clientAddress;

    std::string header(const std::string& name) const
    {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
    bool hasHeader(const std::string& name) const { return headers.contains(name); }
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

// What the request log records, once per request, whatever its outcome.
struct RequestRecord {
    std::string method;
    std::string path;
    int status = 0;
    std::chrono::microseconds taken {};
};
using RequestLogger = std::function<void(const RequestRecord&)>;

} // namespace inkvale::relay
