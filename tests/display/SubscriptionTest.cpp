/*
 * Checks how long a handler stays registered: as long as the Subscription that came back for it,
 * wherever that value is moved. The remaining tests reset a subscription during its own handler's
 * call, and let one outlive the node it came from.
 */
#include "display/HandlerList.h"
#include "display/Node.h"

#include <gtest/gtest.h>
#include <string>

namespace ink {
namespace {

using Calls = std::vector<std::string>;

TEST(SubscriptionTest, TheHandlerStaysWhileItsSubscriptionLivesWhereverItMoves)
{
    HandlerList<std::function<void()>> list;
    Calls calls;
    Subscription a = list.add([&] { calls.push_back("a"); });
    Subscription moved;
    {
        Subscription b = list.add([&] { calls.push_back("b"); });
        moved = std::move(b); // b's end removes nothing
    }
    list.run();
    EXPECT_EQ(calls, (Calls { "a", "b" }));

    a.reset();
    moved = list.add([&] { calls.push_back("c"); }); // the old handler goes with the old value
    calls.clear();
    list.run();
    EXPECT_EQ(calls, (Calls { "c" }));
    EXPECT_EQ(list.size(), 1u);
}

TEST(SubscriptionTest, AHandlerThatDropsItselfFinishesItsCallAndNeverRunsAgain)
{
    HandlerList<std::function<void()>> list;
    Calls calls;
    // Declared ahead of its handler, which captures it by reference to reset it from inside the
    // call.
    Subscription self;
    const Subscription other = list.add([&] { calls.push_back("other"); });
    self = list.add([&] {
        self.reset();
        calls.push_back("self, after dropping itself"); // its captures are still alive
    });
    list.run();
    list.run();
    EXPECT_EQ(calls, (Calls { "other", "self, after dropping itself", "other" }));
}

TEST(SubscriptionTest, OutlivingWhatItRegisteredWithIsHarmless)
{
    Subscription press;
    {
        Node node;
        press = node.addEventListener(EventType::PointerDown, [](Event&) {});
        EXPECT_EQ(node.eventListenerCount(EventType::PointerDown), 1u);
    }
    // The node is already destroyed, yet active() stays true until reset: it tells whether the
    // subscription was dropped, not whether its source still exists.
    EXPECT_TRUE(press.active());
    press.reset();
    EXPECT_FALSE(press.active());
}

} // namespace
} // namespace ink
