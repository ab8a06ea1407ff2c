/*
 * Searches the tool table row by row: an id gives its row's name, while a name or key gives the
 * first matching row's id, or none.
 */
#include "panel/ToolId.h"

#include "panel/tools/ToolTable.h"

namespace ink {

QString toolName(ToolId tool)
{
    return toolRow(tool).name.toString();
}

std::optional<ToolId> toolNamed(QStringView name)
{
    for (const ToolRow& row : toolTable()) {
        if (row.name == name)
            return row.id;
    }
    return std::nullopt;
}

std::optional<ToolId> toolWithKey(int key)
{
    for (const ToolRow& row : toolTable()) {
        if (row.key == key)
            return row.id;
    }
    return std::nullopt;
}

} // namespace ink
