#pragma once

#include <QString>
#include <QStringList>

namespace ink {

// The tool identifiers: the labels of a strip's tool list and the names of its buttons, as
// lastBrush and the panels read them.
namespace ToolNames {

inline const QString brush = QStringLiteral("brushButton");
inline const QString eraser = QStringLiteral("clearButton");
inline const QString marker = QStringLiteral("markerButton");
inline const QString pencil = QStringLiteral("pencilButton");
inline const QString bucket = QStringLiteral("bucketButton");
inline const QString selection = QStringLiteral("selectionButton");
inline const QString zoom = QStringLiteral("zoomButton");

// In the tool list's order.
inline const QStringList all { brush, eraser, marker, pencil, bucket, selection, zoom };

} // namespace ToolNames

// Captions are recognised by their name.
inline const QString captionName = QStringLiteral("text");

} // namespace ink
