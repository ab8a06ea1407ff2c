#include "platform/Toast.h"

#include "display/Graphics.h"
#include "display/TextLayout.h"
#include "platform/PresenterStyle.h"
#include "platform/RoundedRect.h"
#include "platform/TextBlock.h"

#include <algorithm>

namespace ink {

namespace {

namespace Style = PresenterStyle;

constexpr double sidePadding = 32;
constexpr double topPadding = 18;
constexpr double maxRadius = 32; // a one-line pill is fully round at its ends

} // namespace

Toast::Toast(const QString& text)
{
    setName(QStringLiteral("toast"));
    setMouseEnabled(false);
    setMouseChildren(false);

    auto block = make<TextBlock>(
        text, TextLayout::systemFont(Style::toastTextSize), Style::paper, maxWidth - 2 * sidePadding);
    m_size = QSizeF(block->textWidth() + 2 * sidePadding, block->blockHeight() + 2 * topPadding);

    auto pill = make<Graphics>();
    pill->beginFill(Style::ink, Style::toastAlpha);
    traceRoundedRect(*pill, QRectF(QPointF(0, 0), m_size), std::min(maxRadius, m_size.height() / 2));
    pill->endFill();
    addChild(pill);

    // The block centres each line across its own width; shifting it keeps them centred on the pill.
    block->setPosition((m_size.width() - block->blockWidth()) / 2, topPadding);
    addChild(block);
}

} // namespace ink
