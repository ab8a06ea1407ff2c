/*
 * Builds the animation from three signs, each tied to its own span of frames, and lets the current
 * frame decide the rest: whether the ring turns and how large a run's sign is drawn. Frame scripts
 * halt playback at rest and on the sending sign, and lead the last frame of either run into
 * endRun, the one place that calls the callback.
 */
#include "community/SubmitProgress.h"

#include "display/Stage.h"
#include "display/SvgArt.h"
#include "editor/Artwork.h"

#include <algorithm>

namespace ink {

namespace {

constexpr double signWidth = 480;
constexpr double signHeight = 96;
constexpr double ringSize = 56;
// Relative to the sign's middle, since the ring is a child of the holder: 56 - 240 = -184.
constexpr double ringX = 56 - signWidth / 2; // the ring's centre, at the sign's left end
constexpr int ringSteps = 12; // its twelve dots
constexpr int framesPerRingStep = 4;
constexpr int popFrames = 8; // a run's sign grows into its size over its first frames
constexpr double popFrom = 0.85;

NodePtr face(const QString& asset)
{
    return Artwork::art(asset, QRectF(-signWidth / 2, -signHeight / 2, signWidth, signHeight));
}

NodePtr sign(const QString& asset)
{
    auto holder = make<Node>(); // scales about the sign's middle
    holder->setName(asset);
    holder->addChild(face(asset));
    return holder;
}

// From popFrom to 1 over the run's first frames, easing out.
double popScale(int framesIn)
{
    // The first frame gives t = 1/8 and a scale of about 0.885, the eighth gives 1. Without the
    // cap at 1 the curve would turn back and shrink the sign again.
    const double t = std::min(1.0, double(framesIn) / popFrames);
    return popFrom + (1 - popFrom) * (1 - (1 - t) * (1 - t));
}

} // namespace

// m_tryLaterFace is read out of m_failed, so m_failed has to be declared, and thereby initialised,
// before it.
SubmitProgress::SubmitProgress()
    : FrameAnimation(failureEnd)
    , m_sending(sign(QStringLiteral("submitSending")))
    , m_posted(sign(QStringLiteral("submitPosted")))
    , m_failed(sign(QStringLiteral("submitFailed")))
    , m_ring(make<Node>())
    , m_tryLaterFace(m_failed->children().front())
    , m_notSetUpFace(face(QStringLiteral("submitNotSetUp")))
{
    m_notSetUpFace->setVisible(false);
    m_failed->addChild(m_notSetUpFace);
    setName(QStringLiteral("animation"));
    setMouseChildren(false);
    m_ring->setName(QStringLiteral("ring"));
    m_ring->setPosition(ringX, -4);
    m_ring->addChild(Artwork::art(
        QStringLiteral("waiteSpinner"), QRectF(-ringSize / 2, -ringSize / 2, ringSize, ringSize)));
    m_sending->addChild(m_ring);

    addLabel(QStringLiteral("start"), startFrame);
    addLabel(QStringLiteral("done"), doneFrame);
    addLabel(QStringLiteral("error"), errorFrame);
    showChildOnFrames(m_sending, startFrame, startFrame);
    showChildOnFrames(m_posted, doneFrame, successEnd);
    showChildOnFrames(m_failed, errorFrame, failureEnd);
    addFrameScript(restFrame, [this] { stop(); });
    addFrameScript(startFrame, [this] { stop(); });
    addFrameScript(successEnd, [this] { endRun(); });
    addFrameScript(failureEnd, [this] { endRun(); });
    setFrameChanged([this](int frame) { showFrame(frame); });
}

void SubmitProgress::showFrame(int frame)
{
    if (frame == startFrame) {
        m_ringStep = 0;
        m_ring->setRotation(0);
        // Off the stage there is nothing to subscribe to, and the ring stands still. The check on
        // m_turning keeps a repeated start from subscribing again.
        if (Stage* stage = this->stage(); stage && !m_turning.active())
            m_turning = stage->addFrameHandler([this] { turnRing(); });
    } else {
        m_turning.reset();
    }
    const int runStart = frame >= errorFrame ? errorFrame : doneFrame;
    const double scale = frame >= doneFrame ? popScale(frame - runStart + 1) : 1;
    m_posted->setScale(scale);
    m_failed->setScale(scale);
}

void SubmitProgress::playFailure(Failure why)
{
    m_tryLaterFace->setVisible(why == Failure::TryLater);
    m_notSetUpFace->setVisible(why == Failure::NotSetUp);
    gotoAndPlay(errorFrame);
}

void SubmitProgress::turnRing()
{
    ++m_ringStep;
    // The integer division holds each position for four calls: steps 0 to 3 give 0 degrees, step 4
    // gives 30, and step 48 is back at 0.
    m_ring->setRotation(double(m_ringStep / framesPerRingStep % ringSteps) * 360.0 / ringSteps);
}

void SubmitProgress::endRun()
{
    // The rewind comes first, so that a run started by the callback is not undone. The callback is
    // copied because it may replace m_runEnded while it runs.
    gotoAndStop(restFrame);
    if (const auto ended = m_runEnded)
        ended();
}

} // namespace ink
