#include "community/CommunityGallery.h"
#include "menu/MainMenu.h"
#include "shell/EditorFixture.h"

namespace ink {
namespace {

// Without the account's credentials, the default of a fresh install, the menu opens on the card that
// offers to try again rather than on a spinner that never ends.
TEST_F(EditorFixture, WithoutCredentialsTheMenuOpensOnTheRetryCard)
{
    twitter.setCredentialsSet(false);
    storeFirstTimeUse(QStringLiteral("true"));
    openEditor();
    clock.advance(CommunityGallery::heardMs); // the busy sign, a moment
    const MainMenu& menu = editor->mainMenu();
    const NodePtr card = menu.childByName(QStringLiteral("communityRetry"));
    ASSERT_TRUE(card);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(menu.communityPlaces().animation->isVisible());

    twitter.setCredentialsSet(true);
    tap(*card);
    EXPECT_EQ(twitter.timelineReads().size(), 1u);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(menu.communityPlaces().animation->isVisible());
}

} // namespace
} // namespace ink
