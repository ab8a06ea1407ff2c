#pragma once

#include "HttpTypes.h"

#include <string_view>

namespace inkvale::relay {

// Every refusal of the relay: a status and a JSON body {"error": code, "message": text}.
HttpResponse jsonError(int status, std::string_view code, std::string_view message);
HttpResponse jsonBody(int status, std::string body);

} // namespace inkvale::relay
