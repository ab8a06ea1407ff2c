/*
 * Splits an HTTP form upload into named fields without copying their contents. A caller takes the
 * boundary from the Content-Type value with boundaryOf(), hands it with the body to parse(), and
 * reads the fields from the returned form. parse() consumes one view from the front, part by part,
 * while partName() judges each header block. One malformed part rejects the whole body, and the
 * body must outlive the form, whose values are views into it.
 */
#include "MultipartForm.h"

#include "HeaderParameters.h"

namespace inkvale::relay {

namespace {

constexpr std::string_view crlf = "\r\n";

// A space may occur inside a boundary but not at its end, where it could pass for trailing white
// space.
bool validBoundary(std::string_view boundary)
{
    constexpr std::string_view allowed = "'()+_,-./:=? ";
    if (boundary.empty() || boundary.size() > 70 || boundary.back() == ' ')
        return false;
    for (const char c : boundary) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum && allowed.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

// The field name of a part, from its header block (lines without the final blank line).
std::optional<std::string> partName(std::string_view headerBlock)
{
    std::optional<std::string> name;
    while (!headerBlock.empty()) {
        const auto end = headerBlock.find(crlf);
        const std::string_view line = headerBlock.substr(0, end);
        headerBlock = end == std::string_view::npos ? std::string_view() : headerBlock.substr(end + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return std::nullopt;
        // Other headers are skipped, though each line up to the end must have a name and a colon.
        // A second Content-Disposition is refused, since it could name the part twice.
        if (!HeaderParameters::equalsIgnoringCase(line.substr(0, colon), "content-disposition"))
            continue;
        if (name)
            return std::nullopt;
        const auto value = HeaderParameters::parse(line.substr(colon + 1));
        if (!value || !HeaderParameters::equalsIgnoringCase(value->token, "form-data"))
            return std::nullopt;
        const auto found = value->parameters.find("name");
        if (found == value->parameters.end() || found->second.empty())
            return std::nullopt;
        name = found->second;
    }
    return name;
}

} // namespace

std::optional<std::string> MultipartForm::boundaryOf(std::string_view contentType)
{
    const auto value = HeaderParameters::parse(contentType);
    if (!value || !HeaderParameters::equalsIgnoringCase(value->token, "multipart/form-data"))
        return std::nullopt;
    const auto found = value->parameters.find("boundary");
    if (found == value->parameters.end() || !validBoundary(found->second))
        return std::nullopt;
    return found->second;
}

std::optional<MultipartForm> MultipartForm::parse(std::string_view body, std::string_view boundary)
{
    const std::string delimiter = "--" + std::string(boundary);
    if (!body.starts_with(delimiter))
        return std::nullopt;
    std::string_view rest = body.substr(delimiter.size());
    // The CRLF before a delimiter belongs to the separator and not to the field: with boundary b,
    // "hi\r\n--b--" yields "hi" and leaves "--".
    const std::string separator = std::string(crlf) + delimiter;
    MultipartForm form;
    for (std::size_t parts = 0;; ++parts) {
        // The closing test comes before the part count, so a form of exactly maxParts parts is
        // accepted. After the final "--" at most one CRLF may follow.
        if (rest.starts_with("--"))
            return rest.substr(2).empty() || rest.substr(2) == crlf ? std::optional(form) : std::nullopt;
        if (parts == maxParts || !rest.starts_with(crlf))
            return std::nullopt;
        rest.remove_prefix(2);
        const auto headersEnd = rest.find("\r\n\r\n");
        // A part without headers starts with the blank line itself, where the search for two CRLFs
        // would match later text or nothing. Its empty block then fails for want of a name.
        const auto blankFirst = rest.starts_with(crlf);
        if (!blankFirst && (headersEnd == std::string_view::npos || headersEnd > maxPartHeaderBytes))
            return std::nullopt;
        const std::string_view headerBlock = blankFirst ? std::string_view() : rest.substr(0, headersEnd);
        rest.remove_prefix(blankFirst ? 2 : headersEnd + 4);
        const auto name = partName(headerBlock);
        const auto contentEnd = rest.find(separator);
        if (!name || contentEnd == std::string_view::npos)
            return std::nullopt;
        if (!form.m_fields.emplace(*name, rest.substr(0, contentEnd)).second)
            return std::nullopt;
        rest.remove_prefix(contentEnd + separator.size());
    }
}

std::optional<std::string_view> MultipartForm::field(const std::string& name) const
{
    const auto found = m_fields.find(name);
    if (found == m_fields.end())
        return std::nullopt;
    return found->second;
}

} // namespace inkvale::relay
