#pragma once

#include "display/FrameAnimation.h"
#include "display/Subscription.h"

#include <functional>

namespace ink {

// The submission dialog's progress animation ("animation"): at rest on frame 1, where it shows
// nothing; "start" (frame 2) holds a sign that the comic is being posted, its ring turning; "done"
// and "error" start the success and failure runs, which play on by themselves to their ends, frames
// 30 and 61, go back to frame 1 there and report that the run ended. While it shows anything it
// takes the presses that land on it. Its origin is the middle of its sign.
class SubmitProgress : public FrameAnimation {
public:
    static constexpr int restFrame = 1;
    static constexpr int startFrame = 2;
    static constexpr int doneFrame = 3;
    static constexpr int successEnd = 30;
    static constexpr int errorFrame = 31;
    static constexpr int failureEnd = 61;

    SubmitProgress();

    void setRunEnded(std::function<void()> ended) { m_runEnded = std::move(ended); }
    void holdStart() { gotoAndStop(startFrame); }
    void playSuccess() { gotoAndPlay(doneFrame); }
    // The failure run; its sign says that trying again later may help, or, when posting is not set up
    // at all, says so.
    enum class Failure { TryLater, NotSetUp };
    void playFailure(Failure why = Failure::TryLater);

private:
    void showFrame(int frame);
    void endRun();
    void turnRing();

    NodePtr m_sending, m_posted, m_failed, m_ring;
    NodePtr m_tryLaterFace, m_notSetUpFace; // the failure sign's two texts
    std::function<void()> m_runEnded;
    Subscription m_turning; // while "start" holds
    int m_ringStep = 0;
};

} // namespace ink
