#include "display/FrameAnimation.h"

#include "display/Stage.h"

#include <algorithm>

namespace ink {

FrameAnimation::FrameAnimation(int totalFrames)
    : m_totalFrames(std::max(1, totalFrames))
{
}

QString FrameAnimation::currentLabel() const
{
    QString label;
    int labelFrame = 0;
    for (const auto& [name, frame] : m_labels) {
        if (frame <= m_currentFrame && frame > labelFrame) {
            label = name;
            labelFrame = frame;
        }
    }
    return label;
}

void FrameAnimation::addLabel(const QString& label, int frame)
{
    m_labels[label] = frame;
}

void FrameAnimation::addFrameScript(int frame, std::function<void()> script)
{
    m_scripts[frame] = std::move(script);
}

void FrameAnimation::showChildOnFrames(const NodePtr& child, int firstFrame, int lastFrame)
{
    if (!child)
        return;
    if (child->parent() != this)
        addChild(child);
    m_bindings.push_back({ child, firstFrame, lastFrame });
    showBoundChildren();
}

int FrameAnimation::frameOf(const QString& label) const
{
    const auto it = m_labels.find(label);
    return it == m_labels.end() ? 0 : it->second;
}

void FrameAnimation::play()
{
    m_playing = true;
    ensureTicking();
}

void FrameAnimation::stop()
{
    m_playing = false;
}

void FrameAnimation::gotoAndPlay(int frame)
{
    if (!hasFrame(frame))
        return;
    m_playing = true;
    enterFrame(frame);
    if (m_playing)
        ensureTicking();
}

void FrameAnimation::gotoAndStop(int frame)
{
    if (!hasFrame(frame))
        return;
    m_playing = false;
    enterFrame(frame);
}

void FrameAnimation::gotoAndPlay(const QString& label)
{
    gotoAndPlay(frameOf(label));
}

void FrameAnimation::gotoAndStop(const QString& label)
{
    gotoAndStop(frameOf(label));
}

void FrameAnimation::tick()
{
    if (m_playing)
        enterFrame(m_currentFrame == m_totalFrames ? 1 : m_currentFrame + 1);
}

// The callback and the script are copied before they run: either may replace itself, move the
// animation elsewhere or drop the last reference to it, which the local keeps alive until the end.
void FrameAnimation::enterFrame(int frame)
{
    const NodePtr keep = weak_from_this().lock();
    m_currentFrame = frame;
    showBoundChildren();
    if (const auto changed = m_frameChanged)
        changed(frame);
    if (m_currentFrame != frame)
        return; // the callback went to another frame, which has run its own script
    const auto script = m_scripts.find(frame);
    if (script == m_scripts.end())
        return;
    const auto run = script->second;
    if (run)
        run();
}

void FrameAnimation::showBoundChildren()
{
    for (const Binding& binding : m_bindings)
        binding.child->setVisible(false);
    for (const Binding& binding : m_bindings) {
        if (binding.first <= m_currentFrame && m_currentFrame <= binding.last)
            binding.child->setVisible(true);
    }
}

// The handler ends its own subscription once the animation stops or leaves the stage. It holds the
// animation while it ticks, since a frame script may remove the animation's last owner.
void FrameAnimation::ensureTicking()
{
    Stage* const stage = this->stage();
    if (!stage || m_ticking.active())
        return;
    m_ticking = stage->addFrameHandler([stage, weak = weak_from_this()] {
        const auto animation = std::static_pointer_cast<FrameAnimation>(weak.lock());
        if (!animation)
            return;
        if (!animation->m_playing || animation->stage() != stage) {
            animation->m_ticking.reset();
            return;
        }
        animation->tick();
    });
}

} // namespace ink
