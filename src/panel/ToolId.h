#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace ink {

// The drawing tools, in the order of a strip's tool list.
enum class ToolId { Brush, Eraser, Marker, Pencil, Bucket, Selection, Zoom };

inline constexpr std::array<ToolId, 7> allTools { ToolId::Brush, ToolId::Eraser, ToolId::Marker,
    ToolId::Pencil, ToolId::Bucket, ToolId::Selection, ToolId::Zoom };
static_assert(std::size_t(ToolId::Zoom) + 1 == allTools.size());

// A tool's identifier text: the label of its state in the tool list and the name of its button.
QString toolName(ToolId tool);
// The tool an identifier text names; none for any other text.
std::optional<ToolId> toolNamed(QStringView name);

} // namespace ink
