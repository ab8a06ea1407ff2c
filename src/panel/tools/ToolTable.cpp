/*
 * Keeps the fixed list of tools and finds rows in it by id. The rows are not in ToolId's order, so
 * an id must never be used as an index into them.
 */
#include "panel/tools/ToolTable.h"

#include "panel/PanelTools.h"
#include "panel/tools/BrushTool.h"
#include "panel/tools/BucketTool.h"
#include "panel/tools/MarkerTool.h"
#include "panel/tools/PencilTool.h"
#include "panel/tools/SelectionTool.h"
#include "panel/tools/ZoomTool.h"

#include <algorithm>

namespace ink {

namespace {

template <class Tool> PanelTool& own(PanelTools& tools)
{
    return tools.own<Tool>();
}

// The eraser is the brush, one mechanism: the brush flag picks the eraser's settings at the press.
PanelTool& theBrush(PanelTools& tools)
{
    // The brush must already have been made, which holds because Brush precedes Eraser in ToolId.
    return tools.tool(ToolId::Brush);
}

constexpr ToolRow rows[] {
    { ToolId::Eraser, u"clearButton", Qt::Key_E, theBrush },
    { ToolId::Brush, u"brushButton", Qt::Key_B, own<BrushTool> },
    { ToolId::Bucket, u"bucketButton", Qt::Key_F, own<BucketTool> },
    { ToolId::Marker, u"markerButton", Qt::Key_M, own<MarkerTool> },
    { ToolId::Pencil, u"pencilButton", Qt::Key_P, own<PencilTool> },
    { ToolId::Selection, u"selectionButton", Qt::Key_S, own<SelectionTool> },
    { ToolId::Zoom, u"zoomButton", Qt::Key_Z, own<ZoomTool> },
};

// A count of exactly one rejects a missing row as well as a duplicate at compile time. Zoom must
// stay last in ToolId, since allTools takes its length from it.
constexpr bool eachToolHasOneRow()
{
    return std::all_of(allTools.begin(), allTools.end(), [](ToolId tool) {
        return std::count_if(std::begin(rows), std::end(rows), [tool](const ToolRow& row) {
            return row.id == tool;
        }) == 1;
    });
}
static_assert(eachToolHasOneRow());

} // namespace

std::span<const ToolRow> toolTable()
{
    return rows;
}

const ToolRow& toolRow(ToolId tool)
{
    // The result is dereferenced without an end test because the assertion above guarantees a row
    // for each tool in allTools.
    return *std::find_if(
        std::begin(rows), std::end(rows), [tool](const ToolRow& row) { return row.id == tool; });
}

} // namespace ink
