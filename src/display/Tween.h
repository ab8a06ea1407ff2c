#pragma once

#include "display/Node.h"

#include <functional>
#include <map>
#include <memory>

namespace ink {

class Stage;

// Property tweens with exponential ease-out: after the share k of the duration a property has
// covered 1 - 2^(-10k) of its way, and exactly all of it at the end. Starting a tween on a node
// stops any running tween of the same properties there. The completion runs once, at exactly the
// end time (a clock timer), after the final values are set; frames move the values in between.
class Tweener {
public:
    enum class Property { X, Y, ScaleX, ScaleY, Width, Height, Rotation };
    using Targets = std::map<Property, double>;

    explicit Tweener(Stage& stage); // runs on the stage's frames and clock
    ~Tweener(); // stops everything, no completions

    // Starts a tween of node's properties towards targets and returns its id (from 1).
    int start(const NodePtr& node, double durationMs, const Targets& targets,
        std::function<void()> onComplete = {});
    bool isRunning(int id) const;
    void stop(int id); // no completion

    static double ease(double k); // 1 - 2^(-10k) for k in [0, 1); exactly 1 from k = 1 on

private:
    struct Running;
    void step();
    void finish(int id);

    Stage& m_stage;
    std::map<int, std::unique_ptr<Running>> m_running;
    int m_nextId = 1;
};

} // namespace ink
