/*
 * Holds one paint target per thread, which scopes set and put back.
 */
#include "display/PaintTarget.h"

namespace ink {

namespace {

thread_local PaintTarget::Kind paintedFor = PaintTarget::Screen;

} // namespace

PaintTarget::Kind PaintTarget::current()
{
    return paintedFor;
}

PaintTarget::Scope::Scope(Kind kind)
    : m_outer(paintedFor)
{
    paintedFor = kind;
}

PaintTarget::Scope::~Scope()
{
    // Nested scopes must end innermost first, or a stale kind stays.
    paintedFor = m_outer;
}

} // namespace ink
