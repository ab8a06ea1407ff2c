#pragma once

#include "display/Node.h"
#include "display/Subscription.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ink {

// A container whose content changes with a frame number, numbered from 1, at the stage's frame
// rate while playing. Content comes from a frame painter (called when the frame changes) and/or
// from children whose visibility is bound to frame ranges. Scripts attached to a frame run when the
// animation enters that frame (also by gotoAndStop/gotoAndPlay), after the content is updated.
//
// Entering a frame, in this order: the bound children's visibility, the frame-changed callback,
// the frame's script; each goto enters its frame, also the current one. It starts on frame 1,
// stopped, and nothing runs for that first frame until it is entered. While playing, each stage
// frame enters the next frame; after the last one it enters frame 1 again and plays on. It ticks
// only while it is held by a shared_ptr and on a stage: play() and the gotos register it with the
// stage it is on at that moment; an animation that leaves that stage, or stops, drops out at the
// next frame and needs play() or a goto again to tick (a node is not told when it is added).
// A script may remove the animation from the tree and drop the last reference to it.
class FrameAnimation : public Node {
public:
    explicit FrameAnimation(int totalFrames); // at least 1

    int totalFrames() const { return m_totalFrames; }
    int currentFrame() const { return m_currentFrame; }
    QString currentLabel() const; // the label of the last labelled frame at or before the current one
    bool isPlaying() const { return m_playing; }

    void addLabel(const QString& label, int frame); // a label added again moves
    void addFrameScript(int frame, std::function<void()> script); // replaces that frame's script
    // Adds child (if it is not a child yet) and shows it only on frames firstFrame to lastFrame;
    // a child bound to several ranges shows on each of them.
    void showChildOnFrames(const NodePtr& child, int firstFrame, int lastFrame);
    void setFrameChanged(std::function<void(int frame)> callback) { m_frameChanged = std::move(callback); }

    void play();
    void stop();
    // A frame outside 1 to totalFrames, or an unknown label, is ignored: nothing changes.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void gotoAndPlay(const QString& label);
    void gotoAndStop(const QString& label);

    // Advances one frame while playing (after the last frame it wraps to 1). Called by the stage's
    // per-frame tick once the animation is on stage (it registers itself when it starts playing).
    void tick();

private:
    void enterFrame(int frame);
    void showBoundChildren();
    bool hasFrame(int frame) const { return frame >= 1 && frame <= m_totalFrames; }
    int frameOf(const QString& label) const; // 0 when unknown
    void ensureTicking();

    int m_totalFrames;
    int m_currentFrame = 1;
    bool m_playing = false;
    std::map<QString, int> m_labels;
    std::map<int, std::function<void()>> m_scripts;
    struct Binding {
        NodePtr child;
        int first;
        int last;
    };
    std::vector<Binding> m_bindings;
    std::function<void(int)> m_frameChanged;
    Subscription m_ticking; // while playing on a stage
};

} // namespace ink
