#include "platform/BackgroundWriter.h"

#include <future>
#include <gtest/gtest.h>
#include <vector>

namespace ink {
namespace {

// A burst costs one job in flight and one waiting: the waiting one of a name gives way to the newest
// of that name, jobs of other names keep their turn, and every job left runs before the writer goes.
TEST(BackgroundWriterTest, TheNewestJobOfANameReplacesTheOneWaitingAndNoneIsLostAtTheEnd)
{
    std::vector<std::string> ran; // written by the writer's thread only, read once it is idle
    std::promise<void> release;
    std::promise<void> started;
    {
        BackgroundWriter writer;
        writer.submit("page", [&] {
            started.set_value();
            release.get_future().wait();
            ran.push_back("first");
        });
        started.get_future().wait(); // the first is in flight
        for (const char* version : { "second", "third", "newest" })
            writer.submit("page", [&ran, version] { ran.push_back(version); });
        writer.submit("other", [&ran] { ran.push_back("other"); });
        EXPECT_FALSE(writer.idle());
        release.set_value();
        ASSERT_TRUE(writer.waitForIdle(QDeadlineTimer(10000)));
        EXPECT_EQ(ran, (std::vector<std::string> { "first", "newest", "other" }));
        writer.submit("page", [&ran] { ran.push_back("at the end"); });
    }
    EXPECT_EQ(ran.back(), "at the end");
}

} // namespace
} // namespace ink
