/*
 * Routes a pressed node to the actions of the rows it matches. A row pairs a name test, taken from
 * a table built once on first use, with an optional condition and an action set through
 * setCondition() and connect(). dispatch() walks the rows in enum order and asks holds() just
 * before each action, so one press can fire several rows.
 */
#include "editor/ClickDispatcher.h"

#include "panel/ToolId.h"
#include "panel/tools/ToolTable.h"

#include <QLatin1StringView>
#include <algorithm>
#include <vector>

namespace ink {

namespace {

using namespace Qt::Literals::StringLiterals;

using Names = std::vector<QLatin1StringView>;

// Rows count from 1 and the arrays from 0, so LayoutButton (1) is entry 0.
std::size_t indexOf(ClickRow row)
{
    return std::size_t(row) - 1;
}

const QLatin1StringView toolListName = "buttonsList"_L1;

constexpr int firstToolRow = int(ClickRow::ToolList) + 1;

// The tools' names as Latin-1 text, which the rows compare node names with, in the table's order.
const std::vector<QByteArray>& latinToolNames()
{
    // Built once and never changed, since the views that toolNames() hands out point into these
    // byte arrays.
    static const std::vector<QByteArray> names = [] {
        std::vector<QByteArray> out;
        for (const ToolRow& row : toolTable())
            out.push_back(row.name.toLatin1());
        return out;
    }();
    return names;
}

Names toolNames(std::size_t first, std::size_t count)
{
    Names names;
    for (std::size_t place = first; place < first + count; ++place) {
        const QByteArray& name = latinToolNames()[place];
        names.emplace_back(name.constData(), name.size());
    }
    return names;
}

// One entry a row, in the rows' order.
const std::vector<Names>& rowNames()
{
    static const std::vector<Names> rows = [] {
        std::vector<Names> out {
            { "goOneButtonStripA"_L1, "goOneButtonStripB"_L1, "goOneButtonStripC"_L1, "goTwoButtonStripA"_L1,
                "goTwoButtonStripB"_L1, "goTwoButtonStripC"_L1 },
            {}, // PagePanel: its condition alone
            { "textFiled"_L1 }, {}, // ToolList: any button of a tool list
        };
        // These entries must directly follow the first four, because rowOf() puts the tool at
        // table position n in row firstToolRow + n.
        for (std::size_t place = 0; place < toolCount; ++place)
            out.push_back(toolNames(place, 1));
        out.insert(out.end(),
            { { "copyButton"_L1 }, { "pasteButton"_L1 }, { "unDoButton"_L1 }, { "doButton"_L1 },
                toolNames(0, toolCount), // ToolChosen
                { "goPageButton"_L1 }, { "trashButton"_L1 }, { "outputButton"_L1, "cameraButton"_L1 },
                { "addToGalleryButton"_L1 }, { "showGalleryButton"_L1 }, { "submitToTwitter"_L1 },
                { "homeButton"_L1 } });
        Q_ASSERT(out.size() == std::size_t(ClickDispatcher::rowCount));
        return out;
    }();
    return rows;
}

bool matchesName(ClickRow row, const Node& pressed)
{
    // This row's name list is empty, so the direct parent's name decides instead.
    if (row == ClickRow::ToolList)
        return pressed.parent() && pressed.parent()->name() == toolListName;
    const Names& names = rowNames().at(indexOf(row));
    return std::find(names.begin(), names.end(), pressed.name()) != names.end();
}

} // namespace

// The row follows from the tool's position in the table: position 2 gives 5 + 2 = 7, BucketButton.
ClickRow ClickDispatcher::rowOf(ToolId tool)
{
    const auto table = toolTable();
    const auto place
        = std::find_if(table.begin(), table.end(), [tool](const ToolRow& row) { return row.id == tool; });
    return static_cast<ClickRow>(firstToolRow + int(place - table.begin()));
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
    // The loop goes on after a match: a tool button in a buttonsList can fire ToolList, its own
    // row and then ToolChosen.
    for (int index = 0; index < rowCount; ++index) {
        const auto row = static_cast<ClickRow>(index + 1);
        if (m_rows[std::size_t(index)].action && holds(row, *pressed))
            m_rows[std::size_t(index)].action(pressed);
    }
}

bool ClickDispatcher::holds(ClickRow row, const Node& pressed) const
{
    const Condition& condition = m_rows[indexOf(row)].condition;
    // Without a condition this row never holds, whereas a row with names then holds on the name
    // alone.
    if (row == ClickRow::PagePanel)
        return condition && condition(pressed);
    return matchesName(row, pressed) && (!condition || condition(pressed));
}

} // namespace ink
