/*
 * Replays lists of drawing calls on a PiecePath and on a QPainterPath side by side, and expects
 * the same path from both. Each case holds only calls; bothOf starts both paths at (0, 0) and
 * feeds them in step, and the first test compares the results element by element. The second test
 * covers equality between kept paths, which must be exact and must survive shrink().
 */
#include "display/PiecePath.h"

#include <gtest/gtest.h>
#include <variant>
#include <vector>

using namespace ink;

namespace {

struct Move {
    QPointF to;
};
struct Line {
    QPointF to;
};
struct Quad {
    QPointF control, to;
};
using Call = std::variant<Move, Line, Quad>;

struct Case {
    const char* name;
    std::vector<Call> calls;
};

// The painter's path built directly from the calls, and the one the kept path gives.
std::pair<QPainterPath, PiecePath> bothOf(const Case& c)
{
    QPainterPath direct;
    // Both paths start with a move to the origin, so a case with no calls still has one element to
    // compare.
    direct.moveTo(0, 0);
    PiecePath kept(QPointF(0, 0));
    for (const Call& call : c.calls) {
        if (const auto* move = std::get_if<Move>(&call)) {
            direct.moveTo(move->to);
            kept.moveTo(move->to);
        } else if (const auto* line = std::get_if<Line>(&call)) {
            direct.lineTo(line->to);
            kept.lineTo(line->to);
        } else {
            const Quad& quad = std::get<Quad>(call);
            // The painter's path stores a quadratic curve as a cubic of three elements, so "lines
            // and curves" makes 1 + 1 + 3 + 1 = 6 elements.
            direct.quadTo(quad.control, quad.to);
            kept.quadTo(quad.control, quad.to);
        }
    }
    return { direct, kept };
}

} // namespace

// Pixels painted from the kept path are the direct path's only if it has the very same elements,
// the ones the painter's path drops included.
TEST(PiecePathTest, BuildsTheSameElementsAsThePainterPathTheCallsMake)
{
    const std::vector<Case> cases {
        { "nothing", {} },
        { "a move after the start", { Move { { 3, 4 } } } },
        { "lines and curves", { Line { { 1, 2 } }, Quad { { 3, 1 }, { 5, 5 } }, Line { { 0, 0 } } } },
        { "a zero-length line", { Line { { 0, 0 } } } },
        { "a curve whose points coincide", { Quad { { 0, 0 }, { 0, 0 } } } },
        { "a curve back to its start", { Quad { { 2, 2 }, { 0, 0 } } } },
        { "two moves, then a line", { Move { { 1, 1 } }, Move { { 2, 2 } }, Line { { 3, 2 } } } },
        { "a line repeated", { Line { { 1, 0.5 } }, Line { { 1, 0.5 } }, Quad { { 1, 0.5 }, { 1, 0.5 } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [direct, kept] = bothOf(c);
        const QPainterPath built = kept.toPainterPath();
        // The count is asserted first because the loop reads both paths at the same indexes.
        ASSERT_EQ(built.elementCount(), direct.elementCount());
        for (int i = 0; i < built.elementCount(); ++i) {
            const QPainterPath::Element a = built.elementAt(i), b = direct.elementAt(i);
            EXPECT_EQ(a.type, b.type);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
        }
        // A start or move alone leaves one element, so more than one means that a line or curve
        // was kept; a zero-length line leaves the count at 1.
        EXPECT_EQ(kept.hasSegments(), direct.elementCount() > 1);
    }
}

TEST(PiecePathTest, EqualOnlyForExactlyTheSamePoints)
{
    PiecePath a(QPointF(0, 0)), b(QPointF(0, 0)), c(QPointF(0, 0));
    a.quadTo(QPointF(1, 1), QPointF(2, 0));
    b.quadTo(QPointF(1, 1), QPointF(2, 0));
    // QPointF's own == is fuzzy and takes 2 and 2 + 1e-13 for equal, so this point fails the test
    // if PiecePath compares points that way.
    c.quadTo(QPointF(1, 1), QPointF(2 + 1e-13, 0));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    b.shrink();
    EXPECT_TRUE(a == b);
}
