#pragma once

#include <QString>

namespace ink {

// Captions are recognised by their name.
inline const QString captionName = QStringLiteral("text");

} // namespace ink
