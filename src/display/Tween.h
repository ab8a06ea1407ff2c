#pragma once

#include "display/Node.h"
#include "display/Subscription.h"

#include <functional>
#include <map>
#include <memory>

namespace ink {

class Stage;

// Property tweens with exponential ease-out: after the share k of the duration a property has
// covered 1 - 2^(-10k) of its way, and exactly all of it at the end. Starting a tween on a node
// stops any running tween of the same properties there. The completion runs once, at exactly the
// end time (a clock timer), after the final values are set; frames move the values in between.
//
// Replacement: the older tween loses only the properties the new one takes and runs on with the
// rest; one left with none ends without its completion. Width drives scaleX and Height scaleY, so
// Width and ScaleX replace each other, as do Height and ScaleY. A tween holds its node until it
// ends. The stage must outlive the tweener.
//
// Width and Height are set through Node::setWidth/setHeight. They start from the unturned size
// (local bounds times scale), the value those setters need to leave the node as it is, so that a
// tween that also turns the node starts without a jump; for an unturned node this is width()
// and height().
class Tweener {
public:
    enum class Property { X, Y, ScaleX, ScaleY, Width, Height, Rotation };
    using Targets = std::map<Property, double>;

    explicit Tweener(Stage& stage); // runs on the stage's frames and clock
    ~Tweener(); // stops everything, no completions
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Starts a tween of node's properties towards targets and returns its id (from 1); a null node
    // gives 0 and starts nothing. Each property starts from its value now. A duration of 0 or less
    // ends at the current time, when the clock next runs its timers. Empty targets make a tween
    // that only waits and completes.
    int start(const NodePtr& node, double durationMs, const Targets& targets,
        std::function<void()> onComplete = {});
    bool isRunning(int id) const;
    void stop(int id); // no completion

    static double ease(double k); // 1 - 2^(-10k) for k in [0, 1); exactly 1 from k = 1 on

private:
    struct Running;
    void step();
    void finish(int id);
    void takeOver(const Node& node, const Targets& targets);
    void end(std::map<int, std::unique_ptr<Running>>::iterator it);

    Stage& m_stage;
    std::map<int, std::unique_ptr<Running>> m_running;
    int m_nextId = 1;
    Subscription m_frames; // while any tween runs
};

} // namespace ink
