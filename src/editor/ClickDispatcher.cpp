/*
 * Turns one press into the actions of the rows that match it, by comparing the pressed node's name
 * with a fixed table and then asking the row's optional condition. dispatch() walks the rows in
 * enum order and asks holds(), which gets the name match from matchesName(). The enum and the name
 * table share one order, so a row added to one must be added at the same place in the other.
 */
#include "editor/ClickDispatcher.h"

#include "panel/ToolId.h"

#include <QLatin1StringView>
#include <algorithm>
#include <vector>

namespace ink {

namespace {

using namespace Qt::Literals::StringLiterals;

using Names = std::vector<QLatin1StringView>;

// Rows count from 1 and the arrays from 0: LayoutButton (1) gives 0 and HomeButton (23) gives 22.
std::size_t indexOf(ClickRow row)
{
    return std::size_t(row) - 1;
}

const QLatin1StringView toolListName = "buttonsList"_L1;

// The tools' own rows, in the order of allTools.
constexpr ClickRow toolRows[] { ClickRow::BrushButton, ClickRow::ClearButton, ClickRow::MarkerButton,
    ClickRow::PencilButton, ClickRow::BucketButton, ClickRow::SelectionButton, ClickRow::ZoomButton };
// Checks the count alone; a new order in allTools has to be repeated in toolRows by hand, since
// rowOf() indexes by the tool's value.
static_assert(std::size(toolRows) == allTools.size());

// The tools' names as Latin-1 text, which the rows compare node names with.
const std::vector<QByteArray>& latinToolNames()
{
    // Static because the names in the row table are views into these byte arrays and own no text;
    // temporaries here would leave them dangling.
    static const std::vector<QByteArray> names = [] {
        std::vector<QByteArray> out;
        for (const ToolId tool : allTools)
            out.push_back(toolName(tool).toLatin1());
        return out;
    }();
    return names;
}

Names toolNames(std::initializer_list<ToolId> tools)
{
    Names names;
    for (const ToolId tool : tools) {
        const QByteArray& name = latinToolNames()[std::size_t(tool)];
        names.emplace_back(name.constData(), name.size());
    }
    return names;
}

// One entry a row, in the rows' order.
const Names* rowNames()
{
    using T = ToolId;
    static const Names rows[] {
        { "goOneButtonStripA"_L1, "goOneButtonStripB"_L1, "goOneButtonStripC"_L1, "goTwoButtonStripA"_L1,
            "goTwoButtonStripB"_L1, "goTwoButtonStripC"_L1 },
        {}, // PagePanel: its condition alone
        { "textFiled"_L1 },
        {}, // ToolList: any button of a tool list
        toolNames({ T::Eraser }),
        toolNames({ T::Brush }),
        toolNames({ T::Bucket }),
        toolNames({ T::Marker }),
        toolNames({ T::Pencil }),
        toolNames({ T::Selection }),
        toolNames({ T::Zoom }),
        { "copyButton"_L1 },
        { "pasteButton"_L1 },
        { "unDoButton"_L1 },
        { "doButton"_L1 },
        toolNames({ T::Brush, T::Eraser, T::Marker, T::Pencil, T::Bucket, T::Selection, T::Zoom }),
        { "goPageButton"_L1 },
        { "trashButton"_L1 },
        { "outputButton"_L1, "cameraButton"_L1 },
        { "addToGalleryButton"_L1 },
        { "showGalleryButton"_L1 },
        { "submitToTwitter"_L1 },
        { "homeButton"_L1 },
    };
    static_assert(std::size(rows) == ClickDispatcher::rowCount);
    return rows;
}

bool matchesName(ClickRow row, const Node& pressed)
{
    // Looks at the direct parent alone, so a node nested deeper inside a button does not match
    // this row.
    if (row == ClickRow::ToolList)
        return pressed.parent() && pressed.parent()->name() == toolListName;
    const Names& names = rowNames()[indexOf(row)];
    return std::find(names.begin(), names.end(), pressed.name()) != names.end();
}

} // namespace

ClickRow ClickDispatcher::rowOf(ToolId tool)
{
    return toolRows[std::size_t(tool)];
}

void ClickDispatcher::connect(ClickRow row, Action action)
{
    m_rows[indexOf(row)].action = std::move(action);
}

void ClickDispatcher::setCondition(ClickRow row, Condition condition)
{
    m_rows[indexOf(row)].condition = std::move(condition);
}

void ClickDispatcher::dispatch(const NodePtr& pressed) const
{
    // A row is tested just before its own action, after the actions of earlier rows have run. With
    // actions connected and conditions met, the brush button in a tool list fires ToolList (4),
    // BrushButton (6) and ToolChosen (16), in that order.
    for (int index = 0; index < rowCount; ++index) {
        const auto row = static_cast<ClickRow>(index + 1);
        if (m_rows[std::size_t(index)].action && holds(row, *pressed))
            m_rows[std::size_t(index)].action(pressed);
    }
}

bool ClickDispatcher::holds(ClickRow row, const Node& pressed) const
{
    const Condition& condition = m_rows[indexOf(row)].condition;
    // This row's name list is empty, so matchesName() would reject every node. Without a condition
    // it never holds, whereas the other rows then hold on the name match alone.
    if (row == ClickRow::PagePanel)
        return condition && condition(pressed);
    return matchesName(row, pressed) && (!condition || condition(pressed));
}

} // namespace ink
