#include "store/PageStoreFixture.h"

#include <map>

namespace ink {

namespace {

// Where a save of comic 0 stopped, as the folders were left: each folder's "version.txt" says
// which version it holds, and a folder without it was being written.
struct CrashPoint {
    const char* name;
    std::map<QString, QByteArray> folders; // folder name -> version, empty for a half-written one
    QByteArray survivor; // what "0" holds afterwards; empty: no folder "0"
};

const CrashPoint crashPoints[] = {
    { "NewComicBeingWritten", { { "0.new", "" } }, "" },
    { "NewComicWrittenAside", { { "0.new", "new" } }, "" },
    { "RewriteBeingWritten", { { "0", "old" }, { "0.new", "" } }, "old" },
    { "RewriteWrittenAside", { { "0", "old" }, { "0.new", "new" } }, "old" },
    { "OldMovedAside", { { "0.old", "old" }, { "0.new", "new" } }, "new" },
    { "NewInPlace", { { "0", "new" }, { "0.old", "old" } }, "new" },
    { "OldBeingRemoved", { { "0", "new" }, { "0.old", "" } }, "new" },
    { "OldMovedAsideWithoutNew", { { "0.old", "old" } }, "old" },
};

void PrintTo(const CrashPoint& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class SettleTest : public PageStoreFixture, public ::testing::WithParamInterface<CrashPoint> { };

TEST_P(SettleTest, EnteringTheEditorFinishesOrUndoesAnInterruptedSaveAndRemovesLeftovers)
{
    put("galleryArray.txt", "0");
    put("galleryArray.txt.Q8zR2p", "0,1"); // an interrupted write of the index
    put("7.tmp/kept.txt", "not ours");
    for (const auto& [name, version] : GetParam().folders) {
        put(name + QStringLiteral("/stripB_Panel1.png"), "picture");
        if (!version.isEmpty())
            put(name + QStringLiteral("/version.txt"), version);
    }
    openEditorSeenHelp();

    const QByteArray& survivor = GetParam().survivor;
    QStringList expected { "7.tmp", "galleryArray.txt" };
    if (!survivor.isEmpty())
        expected.prepend("0");
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(bytes("0/version.txt"), survivor);
    EXPECT_EQ(galleryArray(), QStringList({ "0" }));

    // A save after it works as on any start.
    store().setPageSaved(true);
    ASSERT_TRUE(store().saveToGallery().ok());
    EXPECT_EQ(entries("0").size(), 8);
}

INSTANTIATE_TEST_SUITE_P(CrashPoints, SettleTest, ::testing::ValuesIn(crashPoints),
    [](const ::testing::TestParamInfo<CrashPoint>& info) { return std::string(info.param.name); });

} // namespace ink
