/*
 * Checks the ranges of the curve settings, the parameter values they sample and their separate
 * storage in each curve class. The first three tests work on settings objects of their own. The
 * last one changes the class-wide settings of Cubic and relies on the fixture to put the defaults
 * back.
 */
#include "smooth/SmoothTestSupport.h"

#include <limits>
#include <vector>

namespace ink {
namespace {

using CurveSettingsTest = CurveFixture;

struct ClampCase {
    double assigned;
    double stored;
};

TEST_F(CurveSettingsTest, PrecisionIsClampedToOneHundredthAndOne)
{
    const ClampCase cases[] = {
        { 5, 1 },
        { 1, 1 },
        { 0.5, 0.5 },
        { 0.01, 0.01 },
        { 0, 0.01 },
        { -2, 0.01 },
        { std::numeric_limits<double>::quiet_NaN(), 1 },
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.assigned);
        CurveSettings settings;
        settings.setPrecision(c.assigned);
        // The comparison is exact, and NaN equals nothing, itself included, so a NaN that reached
        // the getter would fail here.
        EXPECT_EQ(settings.precision(), c.stored);
    }
}

TEST_F(CurveSettingsTest, TensionIsClampedToThree)
{
    const ClampCase cases[] = {
        { 10, 3 },
        { 3, 3 },
        { 0.7, 0.7 },
        { 0, 0 },
        { -3, -3 },
        { -10, -3 },
        { std::numeric_limits<double>::quiet_NaN(), 3 },
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.assigned);
        CardinalSettings settings;
        settings.setTension(c.assigned);
        EXPECT_EQ(settings.tension(), c.stored);
    }
}

TEST_F(CurveSettingsTest, SamplesAddThePrecisionWhileBelowOne)
{
    std::vector<double> ts;
    CurveSettings().sample([&ts](double t) { ts.push_back(t); });
    ASSERT_EQ(ts.size(), 11u);
    EXPECT_EQ(ts.front(), 0);
    EXPECT_EQ(ts[5], 0.5);
    EXPECT_EQ(ts.back(), 0.9999999999999999); // ten additions of 0.1 stay below 1
}

TEST_F(CurveSettingsTest, DefaultsAndSettingsBelongToEachClass)
{
    const CurveSettings* all[] = { &Cubic::settings(), &CatmullRom::settings(), &Cardinal::settings() };
    for (const CurveSettings* s : all) {
        EXPECT_EQ(s->loop(), Loop::Open);
        EXPECT_EQ(s->precision(), 0.1);
    }
    EXPECT_EQ(Cardinal::settings().tension(), 1);

    Cubic::settings().setPrecision(0.5);
    Cubic::settings().setLoop(Loop::Closed);
    // With precision 0.5 the samples are t = 0 and t = 0.5, as the next sum, 1, is not below 1.
    // The single handle gives one point for each sample, hence two.
    EXPECT_EQ(Cubic::compute({ { 1, 1 } }).size(), 2);
    EXPECT_EQ(CatmullRom::settings().precision(), 0.1);
    EXPECT_EQ(Cardinal::settings().loop(), Loop::Open);
}

} // namespace
} // namespace ink
