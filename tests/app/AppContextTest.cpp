#include "app/AppContext.h"

#include "app/Box.h"
#include "display/TextField.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

TEST(AppContextTest, FactoryBuildsTheRootOnTheStage)
{
    AppOptions options;
    options.dataDir = QStringLiteral("/data");
    AppContext context(options, Clock::Mode::Manual);
    AppContext* seen = nullptr;
    context.start([&](AppContext& c) {
        seen = &c;
        EXPECT_EQ(c.options().dataDir, "/data");
        return std::make_shared<Box>(QStringLiteral("editor"));
    });
    EXPECT_EQ(seen, &context);
    ASSERT_EQ(context.stage().children().size(), 1u);
    EXPECT_EQ(context.stage().children().front(), context.root());
    EXPECT_EQ(context.root()->name(), "editor");
    EXPECT_EQ(context.clock().mode(), Clock::Mode::Manual);
}

TEST(AppContextTest, WithoutAFactoryTheStageStaysEmpty)
{
    AppContext context({}, Clock::Mode::Real);
    context.start({});
    EXPECT_TRUE(context.stage().children().empty());
    EXPECT_EQ(context.root(), nullptr);
    EXPECT_EQ(context.clock().mode(), Clock::Mode::Real);
}

TEST(AppContextTest, SeedMakesTheRandomSourceRepeat)
{
    AppOptions seeded;
    seeded.seed = 42;
    AppContext first(seeded, Clock::Mode::Manual);
    AppContext second(seeded, Clock::Mode::Manual);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first.random().generate(), second.random().generate());
}

TEST(AppContextTest, FocusedFieldIsTheFocusWhileItIsOnTheStage)
{
    AppContext context({}, Clock::Mode::Manual);
    EXPECT_EQ(context.focusedField(), nullptr);
    auto field = std::make_shared<TextField>();
    context.stage().addChild(field);
    context.stage().setFocus(field);
    EXPECT_EQ(context.focusedField(), field.get());
    field->removeFromParent();
    EXPECT_EQ(context.focusedField(), nullptr);
}

} // namespace
} // namespace ink
