#pragma once

#include "display/Node.h"

#include <QString>
#include <functional>
#include <map>

namespace ink {

// A container whose content changes with a frame number, numbered from 1, at the stage's frame
// rate while playing. Content comes from a frame painter (called when the frame changes) and/or
// from children whose visibility is bound to frame ranges. Scripts attached to a frame run when the
// animation enters that frame (also by gotoAndStop/gotoAndPlay), after the content is updated.
class FrameAnimation : public Node {
public:
    explicit FrameAnimation(int totalFrames);

    int totalFrames() const { return m_totalFrames; }
    int currentFrame() const { return m_currentFrame; }
    QString currentLabel() const; // the label of the last labelled frame at or before the current one
    bool isPlaying() const { return m_playing; }

    void addLabel(const QString& label, int frame);
    void addFrameScript(int frame, std::function<void()> script);
    void showChildOnFrames(const NodePtr& child, int firstFrame, int lastFrame);
    void setFrameChanged(std::function<void(int frame)> callback) { m_frameChanged = std::move(callback); }

    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void gotoAndPlay(const QString& label);
    void gotoAndStop(const QString& label);

    // Advances one frame while playing (after the last frame it wraps to 1). Called by the stage's
    // per-frame tick once the animation is on stage (it registers itself when it starts playing).
    void tick();

private:
    void enterFrame(int frame);
    int frameOf(const QString& label) const;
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
};

} // namespace ink
