#pragma once

#include "app/AppOptions.h"
#include "app/QueuedAnswers.h"
#include "app/TreeDump.h"
#include "display/Clock.h"
#include "display/Stage.h"

#include <QRandomGenerator>
#include <functional>
#include <memory>

namespace ink {

class TextField;

// The composition root: it owns the clock, the stage and the services for one run of the app, and
// builds the root node of the display tree. The window and the replay drive it the same way.
class AppContext {
public:
    // Builds the app's root node (the editor) once the context is complete.
    using RootFactory = std::function<NodePtr(AppContext&)>;

    AppContext(AppOptions options, Clock::Mode clockMode);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Puts the factory's node on the stage; without a factory the stage shows only its paper.
    void start(const RootFactory& factory);

    const AppOptions& options() const { return m_options; }
    Clock& clock() { return m_clock; }
    Stage& stage() { return *m_stage; }
    const NodePtr& root() const { return m_root; }
    // The text field that keys and typed text go to: the focused one, while it is on the stage.
    TextField* focusedField() const;
    QRandomGenerator& random() { return m_random; }
    // Where a replay's alert and permission answers wait for the native services.
    QueuedAnswers& answers() { return m_answers; }
    // The editor adds its node kinds' fields and its state provider here.
    TreeDump& treeDump() { return m_treeDump; }

private:
    AppOptions m_options;
    Clock m_clock; // before the stage, which runs on it
    std::shared_ptr<Stage> m_stage;
    QRandomGenerator m_random;
    QueuedAnswers m_answers;
    TreeDump m_treeDump;
    // Platform services seam: storage (options().dataDir, documentsDir), settings (configFile) and
    // the native services (taking their answers from m_answers) are created here with the options
    // once the platform layer provides them, before start() builds the root.
    NodePtr m_root;
};

} // namespace ink
