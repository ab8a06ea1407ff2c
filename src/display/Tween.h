#pragma once

#include "display/Node.h"

#include <functional>
#include <map>

namespace ink {

class Stage;

// Property tweens with exponential ease-out: after the share k of the duration a property has
// covered 1 - 2^(-10k) of its way, and exactly all of it at the end. Starting a tween on a node
// stops any running tween of the same properties there. The completion runs once, at exactly the
// end time (a clock timer), after the final values are set; frames move the values in between.
class Tween {
public:
    enum class Property { X, Y, ScaleX, ScaleY, Width, Height, Rotation };
    using Targets = std::map<Property, double>;

    // Starts a tween on node (which must be on stage) and returns its id.
    static int start(Stage& stage, const NodePtr& node, double durationMs, const Targets& targets,
        std::function<void()> onComplete = {});
    static bool isRunning(int id);
    static void stop(int id); // no completion
    static void stopAll(); // forgets every tween (tests, teardown)

    static double ease(double k); // 1 - 2^(-10k) for k in [0, 1); exactly 1 from k = 1 on
};

} // namespace ink
