#include "editor/ClickDispatcher.h"

#include "panel/ToolId.h"

#include <algorithm>

namespace ink {

namespace {

using namespace Qt::Literals::StringLiterals;

using Names = std::vector<QLatin1StringView>;

std::size_t indexOf(ClickRow row)
{
    return std::size_t(row) - 1;
}

const QLatin1StringView toolListName = "buttonsList"_L1;

Names toolNames()
{
    static const std::array<QByteArray, allTools.size()> latin = [] {
        std::array<QByteArray, allTools.size()> out;
        for (const ToolId tool : allTools)
            out[std::size_t(tool)] = toolName(tool).toLatin1();
        return out;
    }();
    Names names;
    for (const QByteArray& name : latin)
        names.emplace_back(name.constData(), name.size());
    return names;
}

// One entry a row, in the rows' order.
const std::array<Names, ClickDispatcher::rowCount>& rowNames()
{
    static const std::array<Names, ClickDispatcher::rowCount> rows {
        // LayoutButton
        Names { "goOneButtonStripA"_L1, "goOneButtonStripB"_L1, "goOneButtonStripC"_L1,
            "goTwoButtonStripA"_L1, "goTwoButtonStripB"_L1, "goTwoButtonStripC"_L1 },
        Names {}, // PagePanel: its condition alone
        Names { "textFiled"_L1 },
        Names {}, // ToolList: any button of a tool list
        Names { "clearButton"_L1 },
        Names { "brushButton"_L1 },
        Names { "bucketButton"_L1 },
        Names { "markerButton"_L1 },
        Names { "pencilButton"_L1 },
        Names { "selectionButton"_L1 },
        Names { "zoomButton"_L1 },
        Names { "copyButton"_L1 },
        Names { "pasteButton"_L1 },
        Names { "unDoButton"_L1 },
        Names { "doButton"_L1 },
        toolNames(),
        Names { "goPageButton"_L1 },
        Names { "trashButton"_L1 },
        Names { "outputButton"_L1, "cameraButton"_L1 },
        Names { "addToGalleryButton"_L1 },
        Names { "showGalleryButton"_L1 },
        Names { "submitToTwitter"_L1 },
        Names { "homeButton"_L1 },
    };
    return rows;
}

bool matchesName(ClickRow row, const Node& pressed)
{
    if (row == ClickRow::ToolList)
        return pressed.parent() && pressed.parent()->name() == toolListName;
    const Names& names = rowNames()[indexOf(row)];
    return std::find(names.begin(), names.end(), pressed.name()) != names.end();
}

} // namespace

const std::vector<QLatin1StringView>& ClickDispatcher::names(ClickRow row)
{
    return rowNames()[indexOf(row)];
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
    for (int index = 0; index < rowCount; ++index) {
        const auto row = static_cast<ClickRow>(index + 1);
        if (m_rows[std::size_t(index)].action && holds(row, *pressed))
            m_rows[std::size_t(index)].action(pressed);
    }
}

bool ClickDispatcher::holds(ClickRow row, const Node& pressed) const
{
    const Condition& condition = m_rows[indexOf(row)].condition;
    if (row == ClickRow::PagePanel)
        return condition && condition(pressed);
    return matchesName(row, pressed) && (!condition || condition(pressed));
}

} // namespace ink
