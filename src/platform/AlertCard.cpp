/*
 * Builds the alert once, in its constructor, and then only reacts to presses. Layout runs from top
 * to bottom with a running top coordinate, and the card's height follows from where the buttons
 * end up, so the face is made last and slipped in underneath. Afterwards press and release share
 * m_held, and an answer goes out only when both fall on the same button.
 */
#include "platform/AlertCard.h"

#include "display/Graphics.h"
#include "display/TextLine.h"
#include "platform/PresenterStyle.h"
#include "platform/RoundedRect.h"
#include "platform/TextBlock.h"

#include <utility>

namespace ink {

namespace {

namespace Style = PresenterStyle;

constexpr double cardWidth = 520;
constexpr double cardPadding = 36;
constexpr double cardRadius = 36;
// 520 - 2 * 36 = 448, the width at which the title and message wrap and which the two buttons
// share.
constexpr double textWidth = cardWidth - 2 * cardPadding;
constexpr double blockGap = 16; // below the title and the message
constexpr double buttonsGap = 20; // above the buttons, added to the gap below the message
constexpr double buttonHeight = 80;
constexpr double buttonSpacing = 20;
// (448 - 20) / 2 = 214 for each button.
constexpr double buttonWidth = (textWidth - buttonSpacing) / 2;
constexpr double labelPadding = 16; // at least this much free on each side of a button's label
constexpr double heldAlpha = 0.75;

QFont font(int pixelSize, QFont::Weight weight)
{
    QFont font = TextLayout::systemFont(pixelSize);
    font.setWeight(weight);
    return font;
}

NodePtr backdrop(const QSizeF& stageSize)
{
    auto shade = make<Graphics>();
    shade->beginFill(Style::backdrop, Style::backdropAlpha);
    shade->moveTo(0, 0);
    shade->lineTo(stageSize.width(), 0);
    shade->lineTo(stageSize.width(), stageSize.height());
    shade->lineTo(0, stageSize.height());
    shade->endFill();
    return shade;
}

// A soft shadow a little below, then the outlined face.
NodePtr cardFace(double height)
{
    auto face = make<Graphics>();
    face->beginFill(Style::shadow, Style::shadowAlpha);
    traceRoundedRect(*face, QRectF(0, Style::shadowDrop, cardWidth, height), cardRadius);
    face->endFill();
    // Set only after the shadow is filled, so that the outline goes round the face and not round
    // the shadow.
    face->lineStyle(Style::outlineWidth, Style::ink);
    face->beginFill(Style::paper);
    traceRoundedRect(*face, QRectF(0, 0, cardWidth, height), cardRadius);
    face->endFill();
    return face;
}

// A pill with its label centred on it; a label too long for the pill is shrunk to fit.
NodePtr makeButton(const QString& label, AlertCard::AlertButton which)
{
    const bool leading = which == AlertCard::AlertButton::First;
    auto button = make<Node>();
    button->setName(leading ? QStringLiteral("alertFirstButton") : QStringLiteral("alertSecondButton"));
    button->setMouseChildren(false);

    auto face = make<Graphics>();
    face->lineStyle(Style::outlineWidth, Style::ink);
    face->beginFill(leading ? Style::accent : Style::button);
    traceRoundedRect(*face, QRectF(0, 0, buttonWidth, buttonHeight), buttonHeight / 2);
    face->endFill();
    button->addChild(face);

    // The direction comes from the label's own text, independently of the message, which decides
    // the order of the buttons.
    const TextDirection direction
        = label.isRightToLeft() ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    auto text = make<TextLine>(
        std::make_shared<const TextLayout>(label, font(Style::buttonTextSize, QFont::Bold), direction), 0);
    text->setColor(leading ? Style::accentText : Style::ink);
    // The room is 214 - 32 = 182. A label 260 wide is scaled by 0.7 to 182 and starts at x = 16;
    // one that fits keeps its size and is never enlarged.
    const double room = buttonWidth - 2 * labelPadding;
    const double scale = text->lineWidth() > room ? room / text->lineWidth() : 1.0;
    text->setScale(scale);
    // The vertical position is that of the baseline: with a scaled ascent of 30 and descent of 10
    // it is (80 + 20) / 2 = 50, so the text spans 20 to 60 and is centred in the 80 of the pill.
    text->setPosition((buttonWidth - scale * text->lineWidth()) / 2,
        (buttonHeight + scale * (text->ascent() - text->descent())) / 2);
    button->addChild(text);
    return button;
}

} // namespace

AlertCard::AlertCard(const NativeServices::Alert& alert, const QSizeF& stageSize, Answered answered)
    : m_answered(std::move(answered))
    , m_card(make<Node>())
{
    setName(QStringLiteral("alert"));
    addChild(backdrop(stageSize));

    m_card->setName(QStringLiteral("alertCard"));
    double top = cardPadding;
    top = addBlock(make<TextBlock>(alert.title, font(Style::titleSize, QFont::Bold), Style::ink, textWidth),
        QStringLiteral("alertTitle"), top);
    top = addBlock(
        make<TextBlock>(alert.message, font(Style::messageSize, QFont::Normal), Style::softInk, textWidth),
        QStringLiteral("alertMessage"), top);
    // After a message this adds to blockGap, 36 in all. With both texts empty the buttons start at
    // 36 + 20 = 56.
    top += buttonsGap;
    addButtons(alert, top);
    const double height = top + buttonHeight + cardPadding;
    // Index 0 puts the face beneath the texts and buttons already on the card; added at the end it
    // would cover them.
    m_card->addChildAt(cardFace(height), 0);
    m_card->setPosition((stageSize.width() - cardWidth) / 2, (stageSize.height() - height) / 2);
    addChild(m_card);

    // Both listeners sit on the whole alert rather than on the buttons, so that a release on the
    // backdrop also restores a held button.
    m_press = addEventListener(EventType::PointerDown, [this](Event& e) { press(e); });
    m_release = addEventListener(EventType::PointerUp, [this](Event& e) { release(e); });
}

// An empty text takes no room, nor the gap below it.
double AlertCard::addBlock(const std::shared_ptr<TextBlock>& block, const QString& name, double top)
{
    const double height = block->blockHeight();
    if (height <= 0)
        return top;
    block->setName(name);
    block->setPosition(cardPadding, top);
    m_card->addChild(block);
    // The result is the top of the next block: one 50 high placed at 36 returns 36 + 50 + 16 =
    // 102.
    return top + height + blockGap;
}

void AlertCard::addButtons(const NativeServices::Alert& alert, double top)
{
    m_buttons = { makeButton(alert.firstButton, AlertButton::First),
        makeButton(alert.secondButton, AlertButton::Second) };
    // Mirroring swaps only the positions, x = 36 and x = 270. The array keeps its order, so
    // button(First) is the same button in either layout.
    const bool mirrored = alert.message.isRightToLeft();
    const double left = cardPadding;
    const double right = cardPadding + buttonWidth + buttonSpacing;
    m_buttons[0]->setPosition(mirrored ? right : left, top);
    m_buttons[1]->setPosition(mirrored ? left : right, top);
    for (const NodePtr& button : m_buttons)
        m_card->addChild(button);
}

std::optional<AlertCard::AlertButton> AlertCard::buttonUnder(const Node* target) const
{
    // Asking contains lets a target inside a button, such as its label, count as the button.
    for (AlertButton which : { AlertButton::First, AlertButton::Second })
        if (button(which)->contains(target))
            return which;
    return std::nullopt;
}

void AlertCard::press(const Event& event)
{
    m_held = buttonUnder(event.target.get());
    if (m_held)
        button(*m_held)->setAlpha(heldAlpha);
}

void AlertCard::release(const Event& event)
{
    // Emptying m_held first ends the press whatever follows, so a second release finds nothing to
    // answer.
    const std::optional<AlertButton> held = std::exchange(m_held, std::nullopt);
    if (!held)
        return;
    button(*held)->setAlpha(1);
    // held is set here, so a release off both buttons, which gives an empty optional, never
    // matches; nor does one on the other button.
    if (buttonUnder(event.target.get()) == held)
        m_answered(*held);
}

} // namespace ink
