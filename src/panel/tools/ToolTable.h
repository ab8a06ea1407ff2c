#pragma once

#include "panel/ToolId.h"

#include <QStringView>
#include <QtCore/qnamespace.h>
#include <span>

namespace ink {

class PanelTool;
class PanelTools;

// One row of the tool table: a tool's id, its identifier text (its state in the tool list, the
// name of its button and of its dispatcher row), the key that chooses it on the desktop, and how a
// panel makes it.
struct ToolRow {
    ToolId id;
    QStringView name;
    Qt::Key key;
    // The tool for one panel: a new one that the panel's tools own, or, for a tool that is another
    // one with other settings, that one's. Tools are made in the order of ToolId.
    PanelTool& (*make)(PanelTools& tools);
};

// The tool table, one row per tool, in the order of the dispatcher's tool rows.
std::span<const ToolRow> toolTable();
const ToolRow& toolRow(ToolId tool);

} // namespace ink
