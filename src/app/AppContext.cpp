#include "app/AppContext.h"

#include "display/TextField.h"

namespace ink {

namespace {

QRandomGenerator randomSource(const std::optional<quint32>& seed)
{
    return seed ? QRandomGenerator(*seed) : QRandomGenerator::securelySeeded();
}

} // namespace

AppContext::AppContext(AppOptions options, Clock::Mode clockMode)
    : m_options(std::move(options))
    , m_clock(clockMode)
    , m_stage(std::make_shared<Stage>(m_clock))
    , m_random(randomSource(m_options.seed))
{
}

TextField* AppContext::focusedField() const
{
    TextField* field = m_stage->focus();
    return field && field->stage() == m_stage.get() ? field : nullptr;
}

void AppContext::start(const RootFactory& factory)
{
    if (!factory)
        return;
    m_root = factory(*this);
    if (m_root)
        m_stage->addChild(m_root);
}

} // namespace ink
