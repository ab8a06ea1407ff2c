// The main menu while the community feed loads: its busy sign turning, one second of frames (60)
// with the screen repainted where they changed it, as the window does. The time is the share of a
// core the menu takes then. Beside it the same second with the sign hidden, the menu at rest.

#include "BenchEditor.h"
#include "editor/WaiteSign.h"

#include <benchmark/benchmark.h>

namespace ink {
namespace {

using bench::BenchEditor;
using bench::Repaint;

std::shared_ptr<WaiteSign> busySignIn(const NodePtr& node)
{
    if (auto sign = std::dynamic_pointer_cast<WaiteSign>(node); sign && node->name() == "animation")
        return sign;
    for (const NodePtr& child : node->children()) {
        if (auto sign = busySignIn(child))
            return sign;
    }
    return nullptr;
}

void menuSecond(benchmark::State& state, bool busy)
{
    BenchEditor editor;
    editor.press(*editor.root->editorScreen().homeButton);
    editor.context->settle();
    const auto sign = busySignIn(editor.root->mainMenu().sharedFromThis());
    if (!sign) {
        state.SkipWithError("no busy sign on the main menu");
        return;
    }
    if (busy)
        sign->show();
    else
        sign->hide();
    editor.repaint(Repaint::Changed);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame)
            editor.frame(Repaint::Changed);
    }
}

void BM_MenuBusySignSecond(benchmark::State& state)
{
    menuSecond(state, true);
}
void BM_MenuAtRestSecond(benchmark::State& state)
{
    menuSecond(state, false);
}

BENCHMARK(BM_MenuBusySignSecond)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenuAtRestSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ink
