#pragma once

#include "smooth/curves/Cardinal.h"
#include "smooth/curves/CatmullRom.h"
#include "smooth/curves/Cubic.h"

#include <QList>
#include <QPointF>
#include <gtest/gtest.h>
#include <ostream>

// Lets failing expectations print points as coordinates.
inline void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

namespace ink {

// The renderers' settings are class-wide; every test starts and ends with the defaults.
class CurveFixture : public ::testing::Test {
protected:
    CurveFixture() { resetSettings(); }
    ~CurveFixture() override { resetSettings(); }

    static void resetSettings()
    {
        Cubic::settings() = CurveSettings();
        CatmullRom::settings() = CurveSettings();
        Cardinal::settings() = CardinalSettings();
    }
};

inline void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x of " << testing::PrintToString(actual);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y of " << testing::PrintToString(actual);
}

} // namespace ink
