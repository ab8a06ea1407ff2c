/*
 * Collects named fields and joins them, in the order they were added, into one multipart body.
 */
#include "platform/MultipartForm.h"

#include "platform/RandomText.h"

namespace ink {

void MultipartForm::addField(const QByteArray& name, const QByteArray& content)
{
    m_fields.append({ name, content });
}

MultipartForm::Encoded MultipartForm::encode() const
{
    // Drawn again until no content holds it, since a receiver would take a boundary inside a field
    // for the end of that part.
    QByteArray boundary;
    do
        boundary = "inkvale-" + RandomText::hex(16);
    while (occursInAField(boundary));

    QByteArray body;
    for (const auto& [name, content] : m_fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        body += content + "\r\n";
    }
    // The two dashes after the boundary mark the end of the form, not another part.
    body += "--" + boundary + "--\r\n";
    return { "multipart/form-data; boundary=" + boundary, body };
}

bool MultipartForm::occursInAField(const QByteArray& boundary) const
{
    return std::any_of(m_fields.begin(), m_fields.end(),
        [&boundary](const auto& field) { return field.second.contains(boundary); });
}

} // namespace ink
