#pragma once

#include "display/Node.h"
#include "editor/ClickDispatcher.h"
#include "editor/EditorHooks.h"
#include "editor/EditorState.h"

#include <array>
#include <functional>

namespace ink {

// The editor's hooks without the editor: a state, a dispatcher, and the entry steps, release steps and
// overlays kept so that a test can run a step or find an overlay.
class FakeEditorHooks : public EditorHooks {
public:
    EditorState& state() override { return m_state; }
    ClickDispatcher& dispatcher() override { return m_dispatcher; }
    void connectEntry(EntryStep step, std::function<void()> action) override
    {
        m_entry[std::size_t(step)] = std::move(action);
    }
    void connectRelease(ReleaseStep step, std::function<void(PanelCanvas&)> action) override
    {
        m_release[std::size_t(step)] = std::move(action);
    }
    void placeOverlay(Overlay which, const NodePtr& overlay) override
    {
        m_overlays[std::size_t(which)] = overlay;
    }

    void runEntry(EntryStep step) const
    {
        if (const auto& action = m_entry[std::size_t(step)])
            action();
    }
    void runRelease(ReleaseStep step, PanelCanvas& focused) const
    {
        if (const auto& action = m_release[std::size_t(step)])
            action(focused);
    }
    const NodePtr& overlay(Overlay which) const { return m_overlays[std::size_t(which)]; }

private:
    EditorState m_state;
    ClickDispatcher m_dispatcher;
    std::array<std::function<void()>, entryStepCount> m_entry;
    std::array<std::function<void(PanelCanvas&)>, 2> m_release;
    std::array<NodePtr, overlayCount> m_overlays;
};

} // namespace ink
