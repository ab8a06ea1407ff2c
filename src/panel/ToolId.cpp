/*
 * Translates tools to identifier texts and back through one table indexed by enumerator value, so
 * its entries must keep the enum's order.
 */
#include "panel/ToolId.h"

namespace ink {

namespace {

constexpr QStringView names[] { u"brushButton", u"clearButton", u"markerButton", u"pencilButton",
    u"bucketButton", u"selectionButton", u"zoomButton" };
// Catches a missing name, not two swapped ones.
static_assert(std::size(names) == allTools.size());

} // namespace

QString toolName(ToolId tool)
{
    return names[std::size_t(tool)].toString();
}

std::optional<ToolId> toolNamed(QStringView name)
{
    for (const ToolId tool : allTools) {
        if (names[std::size_t(tool)] == name)
            return tool;
    }
    return std::nullopt;
}

} // namespace ink
