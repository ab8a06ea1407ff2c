/*
 * Checks that the library's list of comics, its place in that list and its mark for a saved page
 * stay in step with what is stored, also when storing fails. The fixture joins the library to a
 * shelf held in memory and to fake editor hooks, and records each change the library reports. A
 * test first enters the editor over a chosen index, then acts, and compares the library, the shelf
 * and the recorded changes. Failures are switched on through the shelf's fields, and the
 * completion of a later write waits in a queue until the test runs it.
 */
#include "editor/ComicLibrary.h"

#include "editor/ComicShelf.h"
#include "support/FakeEditorHooks.h"
#include "support/FakeNativeServices.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ink {
namespace {

using Change = ComicLibrary::Change;
using Step = ComicLibrary::Step;

// Comics kept in memory: the index, and per name the page that was written. A name in `unreadable`
// cannot be read back, one in `stuck` cannot be removed, and an index write fails while `full`.
class MemoryShelf : public ComicShelf {
public:
    void recover() override { ++recovered; }
    // An index never written gives NotFound, which is not the same as a stored empty list.
    Result<QStringList> readIndex() const override
    {
        if (!index)
            return Error { Error::Code::NotFound, QStringLiteral("no index") };
        return *index;
    }
    Status writeIndex(const QStringList& names) const override
    {
        if (full)
            return Error { Error::Code::WriteFailed, QStringLiteral("full") };
        index = names;
        return {};
    }
    QStringList wholeComics() const override { return {}; }
    // The name is the number of listed comics, so { "0" } gives "1". After a removal such a number
    // can still be listed: { "0", "2" } would give "2" again, so the tests that save start from {
    // "0" }.
    Result<QString> newComicName(const QStringList& names) const override
    {
        return QString::number(names.size());
    }
    // `full` is not looked at here, so a comic can be written while the index write after it
    // fails.
    Status writeComic(const QString& name, Write) override
    {
        ++comics[name];
        return {};
    }
    void prepareWrite() override { }
    // Written at once and told when the test delivers it.
    void writeComicLater(LaterWrite write, Written done) override
    {
        const bool isNew = write.write == Write::NewComic;
        const QString name = isNew ? *newComicName(write.listed) : write.name;
        Status written = writeComic(name, write.write);
        // The index follows only a successful page write, and a rewrite leaves it alone because
        // its name is already listed. A failed index write becomes the result of the whole save.
        if (written && isNew)
            written = writeIndex(write.listed + QStringList { name });
        // The outcome is fixed here and captured by value, since the call has long returned when
        // the completion runs.
        later.push_back([done = std::move(done), written, name] {
            if (written)
                done(name);
            else
                done(written.error());
        });
    }
    // Only a successful read is recorded, so `read` shows which comics were really opened.
    Result<Opened> readComic(const QString& name) override
    {
        if (unreadable.contains(name))
            return Error { Error::Code::BadData, QStringLiteral("unreadable") };
        read.append(name);
        return Opened::Whole;
    }
    Status removeComic(const QString& name) override
    {
        if (stuck.contains(name))
            return Error { Error::Code::WriteFailed, QStringLiteral("stuck") };
        comics.erase(name);
        return {};
    }

    // Mutable because writeIndex is const in the interface yet has to replace it.
    mutable std::optional<QStringList> index;
    std::map<QString, int> comics; // how often each was written
    std::vector<std::function<void()>> later; // completions not yet delivered
    QStringList read, unreadable, stuck;
    bool full = false;
    int recovered = 0;
};

class ComicLibraryTest : public ::testing::Test {
protected:
    ComicLibraryTest()
        : changes(library.onChange([this](Change change) { seen.push_back(change); }))
    {
    }

    // Enters the editor over a stored index.
    void enterWith(const QStringList& names)
    {
        // The index must be in place before the entry step, which loads it into the library.
        // Changes reported while entering are dropped, so a test sees only those of its own
        // actions.
        shelf.index = names;
        hooks.runEntry(EditorHooks::EntryStep::InitGalleryArray);
        seen.clear();
    }

    FakeEditorHooks hooks;
    MemoryShelf shelf;
    FakeNativeServices native;
    // Declared after the three fakes it is built from, so it is also destroyed before them.
    ComicLibrary library { hooks, shelf, native };
    std::vector<Change> seen;
    // Declared last: the callback writes to `seen`, which must exist before the subscription is
    // made and outlive it.
    Subscription changes;
};

TEST_F(ComicLibraryTest, EnteringTheEditorSettlesTheShelfAndWritesAMissingIndex)
{
    hooks.runEntry(EditorHooks::EntryStep::InitGalleryArray);
    EXPECT_EQ(shelf.recovered, 1);
    // Comparing with an empty list also proves that an index was written, since an unset optional
    // would not be equal.
    EXPECT_EQ(shelf.index, QStringList());

    enterWith({ "0", "3" });
    EXPECT_EQ(library.galleryArray(), QStringList({ "0", "3" }));
}

// From { "0" } the new comic is named "1" and takes index 1, which becomes both the shown and the
// edited one. That is why the second save raises the write count of "1" to 2 and adds no name.
TEST_F(ComicLibraryTest, ANewComicIsListedAndThePageBecomesItThenASaveRewritesIt)
{
    enterWith({ "0" });
    ASSERT_TRUE(library.saveToGallery().ok());
    EXPECT_EQ(library.galleryArray(), QStringList({ "0", "1" }));
    EXPECT_EQ(shelf.index, library.galleryArray());
    EXPECT_EQ(library.place().galleryIndex, 1);
    EXPECT_EQ(library.place().editIs, 1);
    EXPECT_TRUE(library.pageIsSaved());
    EXPECT_EQ(seen, std::vector<Change>({ Change::List, Change::PageSaved, Change::Saved }));

    seen.clear();
    ASSERT_TRUE(library.saveToGallery().ok());
    EXPECT_EQ(shelf.comics["1"], 2);
    EXPECT_EQ(library.galleryArray().size(), 2);
    EXPECT_EQ(seen, std::vector<Change>({ Change::Saved })) << "the page is the stored comic again";
}

TEST_F(ComicLibraryTest, AFailedIndexWriteLeavesTheListThePlaceAndThePageAsTheyWere)
{
    enterWith({ "0" });
    shelf.full = true;
    EXPECT_FALSE(library.saveToGallery().ok());
    EXPECT_EQ(library.galleryArray(), QStringList({ "0" }));
    EXPECT_EQ(library.place().galleryIndex, 0);
    EXPECT_FALSE(library.pageIsSaved());
    EXPECT_TRUE(seen.empty());
}

// Until the write is told, the list, the place and the page stay as they were; then they change as
// a save at once changes them, and a failed write changes nothing.
TEST_F(ComicLibraryTest, ASaveWrittenLaterChangesTheLibraryOnlyOnceItIsTold)
{
    enterWith({ "0" });
    std::vector<bool> told;
    const auto save
        = [&] { library.saveToGalleryLater([&](const Status& saved) { told.push_back(saved.ok()); }); };
    // The failed write still queues a completion, so the caller hears of a failure the same way as
    // of a success.
    shelf.full = true;
    save();
    ASSERT_EQ(shelf.later.size(), 1);
    // The exchange empties the queue before the completion runs, so the next save again finds its
    // own completion at the front.
    std::exchange(shelf.later, {}).front()();
    EXPECT_EQ(told, std::vector<bool>({ false }));
    EXPECT_EQ(library.galleryArray(), QStringList({ "0" }));
    EXPECT_TRUE(seen.empty());

    shelf.full = false;
    save();
    // The shelf already lists "1" while the library does not: the two differ until the completion
    // is delivered.
    EXPECT_EQ(shelf.index, QStringList({ "0", "1" }));
    EXPECT_EQ(library.galleryArray(), QStringList({ "0" }));
    EXPECT_FALSE(library.pageIsSaved());
    EXPECT_TRUE(seen.empty());
    std::exchange(shelf.later, {}).front()();
    EXPECT_EQ(told, std::vector<bool>({ false, true }));
    EXPECT_EQ(library.galleryArray(), QStringList({ "0", "1" }));
    EXPECT_EQ(library.place().galleryIndex, 1);
    EXPECT_EQ(library.place().editIs, 1);
    EXPECT_TRUE(library.pageIsSaved());
    EXPECT_EQ(seen, std::vector<Change>({ Change::List, Change::PageSaved, Change::Saved }));
}

TEST_F(ComicLibraryTest, OpeningMakesTheComicShownAndEditedAndAComicThatCannotBeReadChangesNothing)
{
    enterWith({ "0", "1", "2" });
    shelf.unreadable = { "2" };
    // Both values differ from the 0 that a successful open(0) gives below, so a place moved by
    // either kind of open would show.
    library.place() = { 1, 1 };
    // In turn a listed comic that cannot be read, an index just past the end, and one before the
    // start.
    for (const std::int32_t index : { 2, 3, -1 }) {
        EXPECT_FALSE(library.open(index).ok()) << index;
        EXPECT_EQ(library.place().galleryIndex, 1);
        EXPECT_EQ(library.place().editIs, 1);
    }
    EXPECT_FALSE(library.pageIsSaved());
    EXPECT_TRUE(seen.empty());

    ASSERT_TRUE(library.open(0).ok());
    EXPECT_EQ(shelf.read, QStringList({ "0" }));
    EXPECT_EQ(library.place().galleryIndex, 0);
    EXPECT_EQ(library.place().editIs, 0);
    EXPECT_TRUE(library.pageIsSaved());
    EXPECT_EQ(seen, std::vector<Change>({ Change::Opened, Change::PageSaved }));
}

TEST_F(ComicLibraryTest, RemovingShowsTheComicBeforeAndAComicThatCannotBeRemovedStaysListed)
{
    enterWith({ "0", "1", "2" });
    // Set so that the check after the failed removal means something: the page no longer counts as
    // saved although the comic stays listed.
    library.setPageSaved(true);
    shelf.stuck = { "2" };
    library.place().galleryIndex = 2;
    EXPECT_FALSE(library.removeShown().ok());
    EXPECT_EQ(library.galleryArray().size(), 3);
    EXPECT_FALSE(library.pageIsSaved());

    // Each round works on the list the last one left. Removing index 1 of { "0", "1", "2" } shows
    // index 0; removing index 0 of { "0", "2" } has none before it, so 0 stays and now means "2".
    for (const auto& [shown, left, nowShown] :
        { std::tuple { 1, QStringList { "0", "2" }, 0 }, std::tuple { 0, QStringList { "2" }, 0 } }) {
        library.place().galleryIndex = shown;
        ASSERT_TRUE(library.removeShown().ok());
        EXPECT_EQ(library.galleryArray(), left);
        EXPECT_EQ(shelf.index, left);
        EXPECT_EQ(library.place().galleryIndex, nowShown);
    }
}

// Back and next move one comic and stop at the ends of the list; an empty list goes nowhere.
TEST_F(ComicLibraryTest, StepsStopAtBothEnds)
{
    // An empty `to` means the step is refused.
    struct Case {
        int comics;
        std::int32_t from;
        Step step;
        std::optional<std::int32_t> to;
    };
    // The last case starts at 3 in an empty list: 2 would be a step back by number alone, but no
    // such comic exists.
    for (const Case& c : { Case { 3, 1, Step::Back, 0 }, Case { 3, 0, Step::Back, {} },
             Case { 3, 1, Step::Next, 2 }, Case { 3, 2, Step::Next, {} }, Case { 0, 0, Step::Back, {} },
             Case { 0, 0, Step::Next, {} }, Case { 0, 3, Step::Back, {} } }) {
        QStringList names;
        for (int i = 0; i < c.comics; ++i)
            names.append(QString::number(i));
        enterWith(names);
        std::int32_t index = c.from;
        EXPECT_EQ(library.canStep(index, c.step), c.to.has_value()) << c.comics << " " << c.from;
        EXPECT_EQ(library.step(index, c.step), c.to.has_value());
        // A refused step must leave the caller's index untouched, so the expected value falls back
        // to `from`.
        EXPECT_EQ(index, c.to.value_or(c.from));
    }
}

} // namespace
} // namespace ink
