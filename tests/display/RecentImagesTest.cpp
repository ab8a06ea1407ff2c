#include "display/RecentImages.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// 10 x 10 pictures of 400 bytes each, in a keeper of 1600 bytes: four fit, and the largest kept is
// 400 bytes.
class RecentImagesTest : public ::testing::Test {
protected:
    QImage get(int key, int side = 10)
    {
        return recent.get(key, [&] {
            ++made;
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(qRgb(key, 0, 0));
            return image;
        });
    }

    RecentImages<int> recent { 1600 };
    int made = 0;
};

TEST_F(RecentImagesTest, APictureAskedForAgainIsSharedAndAWriteChangesOnlyTheWritersCopy)
{
    QImage first = get(1);
    const QImage again = get(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    first.setPixel(0, 0, qRgb(9, 9, 9));
    EXPECT_EQ(get(1).pixel(0, 0), qRgb(1, 0, 0));
    EXPECT_EQ(get(2).pixel(0, 0), qRgb(2, 0, 0));
    EXPECT_EQ(made, 2);
}

TEST_F(RecentImagesTest, TheLeastRecentlyAskedForGoWhenTheBudgetIsFullAndLargeOnesAreNotKept)
{
    for (int key = 1; key <= 4; ++key)
        get(key);
    get(1); // now the most recent
    get(5); // lets 2 go
    EXPECT_EQ(made, 5);
    get(1);
    get(3);
    get(4);
    get(5);
    EXPECT_EQ(made, 5);
    get(2);
    EXPECT_EQ(made, 6);

    get(6, 11); // 484 bytes: more than a quarter of the budget
    get(6, 11);
    EXPECT_EQ(made, 8);
    get(3); // the least recent of those kept
    EXPECT_EQ(made, 8) << "a picture too large to keep pushes out nothing";
}

} // namespace
} // namespace ink
