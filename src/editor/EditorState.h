#pragma once

#include "display/Clock.h"
#include "panel/ToolId.h"

#include <cstdint>
#include <memory>

namespace ink {

class ArabicTextBox;
class PanelCanvas;

// The editor's shared state, read and written by the parts of the editor; none of it is saved but
// closeGaps, which its button keeps.
// The values are those the editor screen starts with. The snapshot history keeps its own fields.
struct EditorState {
    // True while the whole page is shown, false while one panel is focused.
    bool pageMode = true;
    // False while a focus or unfocus tween runs.
    bool ready = true;
    // False while the eraser is the active tool.
    bool brush = true;
    // The bucket's option: a fill does not escape through small gaps between lines.
    bool closeGaps = false;
    // The drawing colour, 0xRRGGBB.
    std::uint32_t colorIs = 0x000000;
    // The focused panel; after the return to the page, the panel focused last, even once discarded.
    std::shared_ptr<PanelCanvas> panelIs;
    // The tool in use at the last commit of the focused panel.
    ToolId lastBrush = ToolId::Brush;
    // The caption that receives what is typed.
    std::shared_ptr<ArabicTextBox> lastArabicTextBox;
    // The splash timer, so that it can be cancelled.
    Clock::TimerId splashScreenUint = 0;
};

} // namespace ink
