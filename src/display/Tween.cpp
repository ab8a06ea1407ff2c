/*
 * Moves node properties over time, driven by two callbacks from the stage. start records each
 * property's present value and target, sets an end timer on the clock and makes sure a frame
 * handler is active; step then writes eased values, and finish, run by the timer, writes the exact
 * targets before the completion. stop and takeOver end tweens early without it. All share
 * m_running, and the frame handler is dropped when end removes the last entry.
 */
#include "display/Tween.h"

#include "display/Stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ink {

namespace {

using Property = Tweener::Property;

// The node field a property drives: Width drives scaleX and Height scaleY.
enum class Field { X, Y, ScaleX, ScaleY, Rotation };

Field fieldOf(Property property)
{
    switch (property) {
    case Property::X:
        return Field::X;
    case Property::Y:
        return Field::Y;
    case Property::ScaleX:
    case Property::Width:
        return Field::ScaleX;
    case Property::ScaleY:
    case Property::Height:
        return Field::ScaleY;
    case Property::Rotation:
        break;
    }
    return Field::Rotation;
}

double read(const Node& node, Property property)
{
    switch (property) {
    case Property::X:
        return node.x();
    case Property::Y:
        return node.y();
    case Property::ScaleX:
        return node.scaleX();
    case Property::ScaleY:
        return node.scaleY();
    case Property::Width:
        return node.bounds(&node).width() * node.scaleX();
    case Property::Height:
        return node.bounds(&node).height() * node.scaleY();
    case Property::Rotation:
        break;
    }
    return node.rotation();
}

void write(Node& node, Property property, double value)
{
    switch (property) {
    case Property::X:
        node.setX(value);
        break;
    case Property::Y:
        node.setY(value);
        break;
    case Property::ScaleX:
        node.setScaleX(value);
        break;
    case Property::ScaleY:
        node.setScaleY(value);
        break;
    case Property::Width:
        node.setWidth(value);
        break;
    case Property::Height:
        node.setHeight(value);
        break;
    case Property::Rotation:
        node.setRotation(value);
        break;
    }
}

} // namespace

struct Tweener::Running {
    struct Way {
        double from;
        double to;
    };
    NodePtr node;
    double startTime;
    double duration;
    std::map<Property, Way> ways;
    std::function<void()> onComplete;
    Clock::TimerId timer = 0;
};

Tweener::Tweener(Stage& stage)
    : m_stage(stage)
{
}

Tweener::~Tweener()
{
    // The timers' callbacks capture this, so none may stay on the clock once the tweener is gone.
    for (const auto& [id, tween] : m_running)
        m_stage.clock().clearTimeout(tween->timer);
}

double Tweener::ease(double k)
{
    if (k >= 1)
        return 1;
    // At k 0.5 this gives 1 - 2^-5, about 0.969; at k 1 it would give only about 0.999, hence the
    // separate branch above.
    return 1 - std::exp2(-10 * std::max(k, 0.0));
}

int Tweener::start(
    const NodePtr& node, double durationMs, const Targets& targets, std::function<void()> onComplete)
{
    if (!node)
        return 0;
    // Must come before the new tween enters m_running, or that tween would lose its own
    // properties. It writes no values, so the reads below pick up wherever the older tween left
    // the node.
    takeOver(*node, targets);
    Clock& clock = m_stage.clock();
    auto tween = std::make_unique<Running>();
    tween->node = node;
    tween->startTime = clock.now();
    tween->duration = std::max(0.0, durationMs);
    for (const auto& [property, to] : targets)
        tween->ways[property] = { read(*node, property), to };
    tween->onComplete = std::move(onComplete);
    const int id = m_nextId++;
    tween->timer = clock.setTimeout(tween->duration, [this, id] { finish(id); });
    m_running.emplace(id, std::move(tween));
    if (!m_frames.active())
        m_frames = m_stage.addFrameHandler([this] { step(); });
    return id;
}

// Running tweens of the node give up the fields that the new targets drive.
void Tweener::takeOver(const Node& node, const Targets& targets)
{
    // Ids are collected first because stop erases from m_running, which would invalidate the
    // loop's iterator.
    std::vector<int> emptied;
    for (const auto& [id, tween] : m_running) {
        // A tween started with empty targets has no fields to give up; skipping it keeps it out of
        // emptied, so it still reaches its completion.
        if (tween->node.get() != &node || tween->ways.empty())
            continue;
        std::erase_if(tween->ways, [&](const auto& way) {
            return std::any_of(targets.begin(), targets.end(),
                [&](const auto& target) { return fieldOf(target.first) == fieldOf(way.first); });
        });
        if (tween->ways.empty())
            emptied.push_back(id);
    }
    for (int id : emptied)
        stop(id);
}

bool Tweener::isRunning(int id) const
{
    return m_running.contains(id);
}

void Tweener::stop(int id)
{
    const auto it = m_running.find(id);
    if (it == m_running.end())
        return;
    m_stage.clock().clearTimeout(it->second->timer);
    end(it);
}

void Tweener::end(std::map<int, std::unique_ptr<Running>>::iterator it)
{
    m_running.erase(it);
    if (m_running.empty())
        m_frames.reset();
}

// A frame never sees a tween at or past its end: the end timer, due no later than that frame,
// has run first.
void Tweener::step()
{
    const double now = m_stage.clock().now();
    for (const auto& [id, tween] : m_running) {
        // A zero duration cannot be divided by; it counts as fully elapsed.
        const double k = tween->duration > 0 ? (now - tween->startTime) / tween->duration : 1;
        const double share = ease(k);
        for (const auto& [property, way] : tween->ways)
            write(*tween->node, property, way.from + (way.to - way.from) * share);
    }
}

void Tweener::finish(int id)
{
    const auto it = m_running.find(id);
    if (it == m_running.end())
        return;
    // Ownership moves out before end erases the entry, so the node and the callback live until
    // this method returns. The completion finds this id no longer running and may itself start or
    // stop tweens, since no iterator into m_running is used after it.
    const std::unique_ptr<Running> tween = std::move(it->second);
    end(it);
    for (const auto& [property, way] : tween->ways)
        write(*tween->node, property, way.to);
    if (tween->onComplete)
        tween->onComplete();
}

} // namespace ink
