#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

namespace ink {

// A multipart/form-data body (RFC 7578) of named fields, each part with only its
// Content-Disposition header: no file name, no content type.
class MultipartForm {
public:
    struct Encoded {
        QByteArray contentType; // "multipart/form-data; boundary=..."
        QByteArray body;
    };

    void addField(const QByteArray& name, const QByteArray& content);
    // Draws a fresh random boundary that occurs in no field's content.
    Encoded encode() const;

private:
    bool occursInAField(const QByteArray& boundary) const;

    QList<std::pair<QByteArray, QByteArray>> m_fields;
};

} // namespace ink
