#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace ink {

// The drawing tools, in the order of a strip's tool list. Everything else the editor knows of a
// tool (its identifier text, its key, how a panel makes it) is its row in the tool table
// (panel/tools/ToolTable.h).
enum class ToolId { Brush, Eraser, Marker, Pencil, Bucket, Selection, Zoom };

inline constexpr std::size_t toolCount = std::size_t(ToolId::Zoom) + 1;

inline constexpr std::array<ToolId, toolCount> allTools = [] {
    std::array<ToolId, toolCount> tools {};
    for (std::size_t i = 0; i < toolCount; ++i)
        tools[i] = ToolId(i);
    return tools;
}();

// A tool's identifier text: the label of its state in the tool list and the name of its button.
QString toolName(ToolId tool);
// The tool an identifier text names; none for any other text.
std::optional<ToolId> toolNamed(QStringView name);
// The tool whose key (pressed without modifiers) chooses it; none for any other key.
std::optional<ToolId> toolWithKey(int key);

} // namespace ink
