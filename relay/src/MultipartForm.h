#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace inkvale::relay {

// A multipart/form-data body split into its fields (RFC 7578), strictly: CRLF line ends, every
// part named by a form-data Content-Disposition, no name twice, a closing delimiter. Anything else
// is no form at all. The field values point into the body they were read from.
class MultipartForm {
public:
    static constexpr std::size_t maxParts = 8;
    static constexpr std::size_t maxPartHeaderBytes = 1024;

    // The boundary named by a Content-Type header value, or nothing when it names none or an
    // invalid one (RFC 2046: 1 to 70 characters).
    static std::optional<std::string> boundaryOf(std::string_view contentType);
    static std::optional<MultipartForm> parse(std::string_view body, std::string_view boundary);

    const std::map<std::string, std::string_view>& fields() const { return m_fields; }
    std::optional<std::string_view> field(const std::string& name) const;

private:
    std::map<std::string, std::string_view> m_fields;
};

} // namespace inkvale::relay
