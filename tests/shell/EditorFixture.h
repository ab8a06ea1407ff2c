#pragma once

#include "display/Clock.h"
#include "display/Stage.h"
#include "menu/MainMenu.h"
#include "platform/KeyValueStore.h"
#include "platform/PngCodec.h"
#include "platform/Storage.h"
#include "shell/EditorRoot.h"
#include "shell/EditorScreen.h"
#include "support/FakeNativeServices.h"
#include "support/FakeTwitter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace ink {

// The editor on a hand-run clock with a fresh data folder and recording native services, driven
// through the stage's real event delivery.
class EditorFixture : public ::testing::Test {
protected:
    static constexpr const char* adUnit = "ca-app-pub-1234567890123456/1234567890";
    static constexpr const char* accountPage = "https://twitter.com/inkvale_comics";

    ~EditorFixture() override { closeEditor(); }

    // Starts on the splash screen; the random share of the splash time is r.
    void startEditor(double r = 0.5)
    {
        stage = std::make_shared<Stage>(clock);
        editor = std::make_shared<EditorRoot>(
            EditorServices { *stage, storage, native, QString::fromLatin1(adUnit), [r] { return r; },
                pngCodec, community, webPictures, QString::fromLatin1(accountPage) });
        stage->addChild(editor);
        editor->start();
    }

    // Starts and waits until the editor screen is shown, past the longest splash time: the main menu
    // lies over the page, and at first use the help over the menu.
    void openEditor(double r = 0.5)
    {
        startEditor(r);
        clock.advance(EditorRoot::splashMs + EditorRoot::splashRandomMs);
    }

    // Opens the editor as on any start after the first, without the help, and goes on to the page
    // from the main menu as the user does.
    void openEditorSeenHelp()
    {
        storeFirstTimeUse(QStringLiteral("true"));
        openEditor();
        leaveMainMenu();
    }

    // Back to the page as it is, through the menu's continue button.
    void leaveMainMenu()
    {
        ASSERT_TRUE(editor->mainMenu().isVisible());
        press(*editor->mainMenu().controls.newComic2);
        ASSERT_FALSE(editor->mainMenu().isVisible());
    }

    // The editor goes as at the app's end, having written its working page; the next start begins on
    // a fresh page, unless the working page is kept for it.
    enum class WorkPage { Drop, Keep };
    void closeEditor(WorkPage workPage = WorkPage::Drop)
    {
        if (stage && editor)
            stage->removeChild(editor.get());
        editor.reset();
        stage.reset();
        if (workPage == WorkPage::Drop)
            QDir(storage.rootPath(Storage::Root::AppData) + QStringLiteral("/workpage")).removeRecursively();
    }

    void storeFirstTimeUse(const QString& value)
    {
        auto store = KeyValueStore::open(storage, QStringLiteral("DATA_STORAGE")).value();
        store.setValue(QStringLiteral("firstTimeUse"), value);
        ASSERT_TRUE(store.flush().ok());
    }

    std::optional<QString> storedFirstTimeUse() const
    {
        return KeyValueStore::open(storage, QStringLiteral("DATA_STORAGE"))
            ->value(QStringLiteral("firstTimeUse"));
    }

    static QPointF centreOf(const Node& node) { return node.bounds(nullptr).center(); }
    void press(const Node& node) { stage->pointerDown(centreOf(node)); }
    void tap(const Node& node)
    {
        const QPointF at = centreOf(node);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    void tap(const QPointF& at)
    {
        stage->pointerDown(at);
        stage->pointerUp(at);
    }

    QTemporaryDir dataDir;
    Storage storage { dataDir.path() + QStringLiteral("/data"),
        dataDir.path() + QStringLiteral("/documents") };
    FakeNativeServices native;
    FakeTwitter twitter;
    CommunityClientFactory community = twitter.factory(); // the editor's; a test may set another
    FakeWebPictures webPictures;
    PngCodec pngCodec;
    Clock clock;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<EditorRoot> editor;
};

} // namespace ink
