#include "community/SubmitDialog.h"

#include "community/SubmitProgress.h"
#include "display/MultiStateControl.h"
#include "display/SvgArt.h"
#include "display/TextLine.h"
#include "editor/Artwork.h"

namespace ink {

namespace {

constexpr double tickSize = 52;
constexpr double firstTickY = 372;
constexpr double tickStep = 76;
constexpr double contentLeft = 64;
constexpr QRectF confirmRect { 76, 0, 448, tickSize }; // beside the box, in the tick's space

// A box with its confirmation beside it; a press on either is a press on the box.
std::shared_ptr<MultiStateControl> tick(int number)
{
    const QString name = QStringLiteral("tick%1").arg(number);
    auto box = Artwork::stateButton(name,
        { QStringLiteral("submitTickOff"), QStringLiteral("submitTickOn"),
            QStringLiteral("submitTickMissing") },
        QRectF(contentLeft, firstTickY + (number - 1) * tickStep, tickSize, tickSize));
    box->addChild(Artwork::art(QStringLiteral("submitConfirm%1").arg(number), confirmRect));
    return box;
}

} // namespace

SubmitDialog::SubmitDialog()
    : ticks { tick(1), tick(2), tick(3) }
    , trueButton(Artwork::button(
          QStringLiteral("trueButton"), QStringLiteral("submitTrueButton"), QRectF(160, 636, 320, 88)))
    , closeButton(Artwork::button(
          QStringLiteral("closeButton"), QStringLiteral("closeComicsButton"), QRectF(536, 112, 56, 56)))
    , typeInfo(Artwork::stateButton(QStringLiteral("typeInfo"),
          { QStringLiteral("submitTypeHint"), QStringLiteral("submitTypeNeeded") }, QRectF(56, 294, 528, 40)))
    , nothing(Artwork::button(
          QStringLiteral("nothing"), QStringLiteral("submitNothing"), QRectF(48, 200, 544, 140)))
    , animation(make<SubmitProgress>())
{
    setName(QStringLiteral("submit"));
    setVisible(false);
    addChild(Artwork::art(QStringLiteral("submitCard"), QRectF(0, 0, 640, 1136)));
    typeInfo->setMouseEnabled(false);
    addChild(typeInfo);
    nothing->setVisible(false);
    addChild(nothing);
    for (const auto& box : ticks)
        addChild(box);
    addChild(trueButton);
    animation->setPosition(320, 680);
    addChild(animation);
    addChild(closeButton);
}

// A line is laid out once, so each title is a new line, centred in the slot as it was typed.
void SubmitDialog::showPostedTitle(const QString& title)
{
    hidePostedTitle();
    // Its direction as the input took it, from the first strong character; black as typed.
    auto line = make<TextLine>(title, titleFontSize,
        title.isRightToLeft() ? TextDirection::RightToLeft : TextDirection::LeftToRight);
    line->setMouseEnabled(false);
    line->setPosition(titleRect.center().x() - line->lineWidth() / 2,
        titleRect.center().y() + (line->ascent() - line->descent()) / 2);
    m_postedTitle = line;
    addChildAt(m_postedTitle, childIndex(typeInfo.get()));
}

void SubmitDialog::hidePostedTitle()
{
    removeChild(m_postedTitle.get());
    m_postedTitle.reset();
}

} // namespace ink
