/*
 * Checks when the help lies over the started editor and how it goes away. A stored flag decides
 * whether it opens, a release on its button plays the tour, and the tour's last frame or a tap on
 * Skip hides it. The parameterised test writes the store file before the editor opens, because
 * opening is when the flag is read and replaced. The other tests write no file and so rely on the
 * help being up after openEditor().
 */
#include "EditorFixture.h"
#include "panel/HalfPanel.h"
#include "shell/HelpOverlay.h"
#include "shell/Strip.h"

#include <optional>

namespace ink {
namespace {

struct StoredFlag {
    const char* label;
    std::optional<QByteArray> fileBytes; // the store file as found; none: no file
    bool helpShown;
};

void PrintTo(const StoredFlag& value, std::ostream* os)
{
    *os << value.label;
}

class FirstUse : public EditorFixture, public ::testing::WithParamInterface<StoredFlag> { };

TEST_P(FirstUse, OnlyTheExactTextTrueHidesTheHelpAndTrueIsStoredAfter)
{
    const StoredFlag& flag = GetParam();
    if (flag.fileBytes) {
        // A failed write ends the test here; it would otherwise run as one more missing-file case.
        ASSERT_TRUE(
            storage.write(Storage::Root::AppData, QStringLiteral("DATA_STORAGE.kv"), *flag.fileBytes).ok());
    }
    openEditor();
    EXPECT_EQ(editor->help->isVisible(), flag.helpShown);
    // Expected for each row: whatever the file held, opening the editor leaves true behind.
    EXPECT_EQ(storedFirstTimeUse(), QStringLiteral("true"));
    if (flag.helpShown) {
        EXPECT_EQ(editor->help->currentFrame(), 1);
        EXPECT_FALSE(editor->help->isPlaying());
    }
}

// The stored text is compared exactly, so another case, a trailing space or a 1 count as not yet
// used. The last row breaks off inside the value with a control byte, which is not valid JSON, and
// is treated like a missing flag.
INSTANTIATE_TEST_SUITE_P(Values, FirstUse,
    ::testing::Values(StoredFlag { "missing", std::nullopt, true },
        StoredFlag { "exactTrue", QByteArray(R"({"firstTimeUse":"true"})"), false },
        StoredFlag { "upperCase", QByteArray(R"({"firstTimeUse":"TRUE"})"), true },
        StoredFlag { "one", QByteArray(R"({"firstTimeUse":"1"})"), true },
        StoredFlag { "false", QByteArray(R"({"firstTimeUse":"false"})"), true },
        StoredFlag { "trailingSpace", QByteArray(R"({"firstTimeUse":"true "})"), true },
        StoredFlag { "otherKeyOnly", QByteArray(R"({"somethingElse":"true"})"), true },
        StoredFlag { "damagedFile", QByteArray("{\"firstTimeUse\":\"tr\x01"), true }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditorFixture, HelpIsShownOnTheFirstStartOnlyWithTheSameDataFolder)
{
    openEditor();
    EXPECT_TRUE(editor->help->isVisible());
    closeEditor();

    // The data folder outlives closeEditor(), so this start reads what the first one stored.
    openEditor();
    EXPECT_FALSE(editor->help->isVisible());
}

TEST_F(EditorFixture, ReleasingHelpButtonPlaysTheTourWhichHidesItselfOnItsLastFrame)
{
    openEditor();
    HelpOverlay& help = *editor->help;
    clock.runFrames(10);
    EXPECT_EQ(help.currentFrame(), 1); // resting

    stage->pointerDown(centreOf(*help.helpButton));
    clock.runFrames(3);
    EXPECT_EQ(help.currentFrame(), 1); // a press alone does not start it
    stage->pointerUp(centreOf(*help.helpButton));
    EXPECT_EQ(help.currentFrame(), 2);
    EXPECT_TRUE(help.isPlaying());

    // The release has already moved the tour to frame 2, so frameCount - 3 further frames end on
    // frameCount - 1, the last one with the help still visible.
    clock.runFrames(HelpOverlay::frameCount - 3);
    EXPECT_EQ(help.currentFrame(), HelpOverlay::frameCount - 1);
    EXPECT_TRUE(help.isVisible());
    clock.runFrames(1);
    EXPECT_EQ(help.currentFrame(), HelpOverlay::frameCount);
    EXPECT_FALSE(help.isVisible());
    EXPECT_FALSE(help.isPlaying());
}

TEST_F(EditorFixture, SkipEndsTheTourAsItsLastFrameDoesAndThePageIsUsableAtOnce)
{
    openEditor();
    HelpOverlay& help = *editor->help;
    const auto under = editor->editorScreen().stripA->panel3;
    // The panel has to lie under Skip, otherwise a press that falls through could not be noticed.
    ASSERT_TRUE(under->bounds(nullptr).contains(centreOf(*help.skipButton)));

    tap(*help.skipButton);
    EXPECT_FALSE(help.isVisible());
    EXPECT_FALSE(help.isPlaying());
    EXPECT_EQ(help.currentFrame(), HelpOverlay::frameCount);
    EXPECT_TRUE(editor->state().pageMode); // the press on Skip was the help's own
    EXPECT_EQ(storedFirstTimeUse(), QStringLiteral("true"));

    leaveMainMenu(); // the menu under the help
    tap(*under);
    EXPECT_FALSE(editor->state().pageMode);
    EXPECT_EQ(editor->state().panelIs, under);
}

TEST_F(EditorFixture, PressesInsideTheHelpReachNoRowAndNoPanel)
{
    openEditor();
    std::vector<ClickRow> fired;
    // Rows count from 1, hence the inclusive end. Each handler notes its row, so an empty list at
    // the end means that no press got through.
    for (int row = 1; row <= ClickDispatcher::rowCount; ++row) {
        editor->dispatcher().connect(static_cast<ClickRow>(row),
            [&fired, row](const NodePtr&) { fired.push_back(static_cast<ClickRow>(row)); });
    }
    for (const NodePtr& under : { NodePtr(editor->editorScreen().stripA->panel2),
             editor->editorScreen().trashButton, NodePtr(editor->editorScreen().goOneButtonStripB) })
        tap(centreOf(*under));
    tap(*editor->help->helpButton);
    clock.runFrames(300); // into the tour, whose drawings cover the page too
    tap(centreOf(*editor->editorScreen().stripA->panel2));
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(editor->state().pageMode);
}

} // namespace
} // namespace ink
