/*
 * Plays short replay scripts into an AppContext in replay mode and checks what they cause: events
 * on the stage, clock frames and timers, field text, answers to native requests, files written,
 * and the line and reason when a script stops. A test sets up nodes, timers or requests, calls
 * run, then reads the result and what its listeners recorded. The context lives as long as the
 * test, so a pointer pressed or an answer queued by one run is still there for the next. The
 * network test builds its own context, because it needs settings that point at a test server.
 */
#include "app/ReplayRunner.h"

#include "app/AppContext.h"
#include "display/TextField.h"
#include "support/Box.h"
#include "support/TwitterTestServer.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {
namespace {

// One event as the stage's listeners saw it. The scales default to 1 so that pointer events can be
// written with three values; comparison covers them too, so a pointer event that carried another
// scale would fail. The target is compared by address alone.
struct Delivered {
    EventType type;
    Node* target;
    QPointF at;
    double scaleX = 1, scaleY = 1;
    bool operator==(const Delivered&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Delivered. The target is not printed: two events that differ in nothing else look the same in a
// failure message.
void PrintTo(const Delivered& d, std::ostream* os)
{
    *os << "{type " << static_cast<int>(d.type) << " at " << d.at.x() << "," << d.at.y() << " scale "
        << d.scaleX << "," << d.scaleY << "}";
}

// Members are destroyed in reverse order, so the subscriptions go first, before the vector their
// listeners write to and the context that owns the stage. The runner holds on to the context and
// therefore comes after it.
class ReplayRunnerTest : public ::testing::Test {
protected:
    ReplayRunnerTest()
    {
        // Listening on the stage is enough to record events aimed at its descendants as well,
        // since they reach the stage with their own target. That is how the tests tell a hit on a
        // button from one on the bare stage.
        for (EventType type :
            { EventType::PointerDown, EventType::PointerMove, EventType::PointerUp, EventType::Zoom })
            m_log.push_back(stage().addEventListener(type, [this](Event& e) {
                delivered.push_back({ e.type, e.target.get(), e.stagePos, e.scaleX, e.scaleY });
            }));
    }

    Stage& stage() { return context.stage(); }
    // Scripts are UTF-8 literals, some with accented or Arabic text, so they are decoded
    // explicitly.
    ReplayResult run(const char* script) { return runner.run(QString::fromUtf8(script)); }

    AppContext context { {}, AppContext::Mode::Replay };
    ReplayRunner runner { context };
    std::vector<Delivered> delivered;
    std::vector<Subscription> m_log;
};

// Each script fails on one known line. The table fixes the whole wording of the reason, since that
// text is what the writer of a script gets to see.
TEST_F(ReplayRunnerTest, LinesThatCannotRunStopTheScriptNamingTheLine)
{
    // Visible and found by its name, but without any area: "release empty" gets past the path
    // lookup and fails only because there is no centre to aim at.
    addBox(stage(), "empty", QRectF());
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    // Several cases sit right at a limit. 100001 frames is one too many, and 86400000.5 ms is half
    // a millisecond over a day. 2147483647 still parses as a count and is refused for its size,
    // whereas 99999999999999999999 does not fit and is reported as a bad number. All cases share
    // one runner and stage, so each line must be refused for its own reason whatever the earlier
    // cases left pressed.
    const Case cases[] = {
        { "jump 3", 1, "unknown command \"jump\"" },
        { "# comment\n\n   \ndown 1 x", 4, "bad number \"x\"" },
        { "down 1", 1, "down takes X Y [PRESSURE]" },
        { "move 1 2 3 4", 1, "move takes X Y [PRESSURE]" },
        { "down 1 2 1.5", 1, "bad pressure \"1.5\" (0 to 1)" },
        { "down 1 2 -0.1", 1, "bad pressure \"-0.1\" (0 to 1)" },
        { "down 1 2 0.5\nmove 3 4", 2, "a mouse move while the pen is pressed" },
        { "down 1 2\nmove 3 4 0.5", 2, "a pen's move while the mouse is pressed" },
        { "up nan 2", 1, "bad number \"nan\"" },
        { "down inf 2", 1, "bad number \"inf\"" },
        { "Down 1 2", 1, "unknown command \"Down\"" },
        { "frames -1", 1, "bad number \"-1\"" },
        { "frames 2.5", 1, "bad number \"2.5\"" },
        { "frames", 1, "frames takes a count of frames" },
        { "wait -5", 1, "bad number \"-5\"" },
        { "wait 86400000.5", 1, "wait \"86400000.5\" is more than 24 hours (86400000 ms)" },
        { "wait 1e12", 1, "wait \"1e12\" is more than 24 hours (86400000 ms)" },
        { "frames 100001", 1, "frames \"100001\" is more than 100000 frames" },
        { "frames 2147483647", 1, "frames \"2147483647\" is more than 100000 frames" },
        { "frames 99999999999999999999", 1, "bad number \"99999999999999999999\"" },
        { "tap", 1, "tap takes PATH" },
        { "tap nowhere", 1, "no visible node matches \"nowhere\"" },
        { "press a//b", 1, "bad path \"a//b\": empty name" },
        { "release empty", 1, "\"empty\" shows nothing" },
        { "key Tab", 1,
            "unknown key \"Tab\" (a letter, a digit, Backspace, Return, Escape, Delete, Left, Right, Home or "
            "End, after Ctrl+, Shift+ or Alt+)" },
        { "key Super+Z", 1,
            "unknown key \"Super+Z\" (a letter, a digit, Backspace, Return, Escape, Delete, Left, Right, "
            "Home "
            "or End, after Ctrl+, Shift+ or Alt+)" },
        { "key Return", 1, "no text field on the stage has the focus" },
        { "type hello", 1, "no text field on the stage has the focus" },
        { "type", 1, "type takes the text to type" },
        { "pinch 1", 1, "pinch takes SX SY [PATH]" },
        { "pinch 0 1", 1, "bad scale factor \"0\"" },
        { "pinch 1 -2", 1, "bad scale factor \"-2\"" },
        { "pinch 1 1 nowhere", 1, "no visible node matches \"nowhere\"" },
        { "answer maybe", 1, "answer takes yes or no" },
        { "grant", 1, "grant takes yes or no" },
        { "shot", 1, "shot takes FILE" },
        { "dump   ", 1, "dump takes FILE" },
        { "settle now", 1, "settle takes no arguments" },
        { "wait 10\nframes 1\nbogus\nframes 1", 3, "unknown command \"bogus\"" },
    };
    for (const Case& c : cases) {
        const ReplayResult result = run(c.script);
        EXPECT_FALSE(result.ok()) << c.script;
        EXPECT_EQ(result.exitCode(), 2) << c.script;
        // The reason is filled in last, so nothing within it can be taken for a place marker.
        EXPECT_EQ(
            result.message(), QStringLiteral("line %1: %2").arg(c.line).arg(QString::fromUtf8(c.reason)))
            << c.script;
    }
}

// The limit counts UTF-16 units. 79 x's and "yz" make 81, so 80 are shown and dots follow the
// closing quote; 79 and "y" make exactly 80 and are shown whole. An emoji takes two units, and a
// cut at 80 would split it, so the text stops at 79.
TEST_F(ReplayRunnerTest, ErrorLinesQuoteAtMost80CharactersOfATokenWithControlsEscaped)
{
    const QString x79(79, QLatin1Char('x'));
    struct Case {
        QString token;
        // The token as it should appear in the message, with its quotes, and with dots after them
        // if it was cut.
        QString shown;
    };
    const Case cases[] = {
        { x79 + QStringLiteral("yz"), QStringLiteral("\"%1y\"...").arg(x79) },
        { x79 + QStringLiteral("y"), QStringLiteral("\"%1y\"").arg(x79) },
        { x79 + QStringLiteral("😀"), QStringLiteral("\"%1\"...").arg(x79) }, // never half a character
        { QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral(R"("a\0b")") },
        { QStringLiteral("\x1b[31m\x7f"), QStringLiteral(R"("\x1b[31m\x7f")") },
        { QStringLiteral(R"(say"\)"), QStringLiteral(R"("say\"\\")") },
    };
    // The same token goes through two different errors, as a command and as a coordinate, so both
    // must quote it the same way. No token may contain a space, which would split it in two.
    for (const Case& c : cases) {
        EXPECT_EQ(runner.run(c.token).reason, QStringLiteral("unknown command ") + c.shown);
        EXPECT_EQ(
            runner.run(QStringLiteral("down 1 ") + c.token).reason, QStringLiteral("bad number ") + c.shown);
    }
}

// Checks the limits from the allowed side: the longest line, the largest frame count and the
// longest wait all run.
TEST_F(ReplayRunnerTest, LongestLineAndLongestWaitsRun)
{
    // A line made only of # is a comment, so its length is the one thing that could stop it.
    const QByteArray longest(ReplayRunner::maxLineBytes, '#');
    EXPECT_TRUE(runner.run(QString::fromLatin1(longest + "\nframes 100000\nwait 86400000")).ok());
    // A day of 86400000 ms at 60 frames a second is 5184000 frames, on top of the 100000 run
    // before. The last one falls exactly on the end of the wait and still counts.
    EXPECT_EQ(context.clock().frameCount(), 100000u + 5184000u);
    // One byte more than the limit is refused even though the line is a comment.
    const ReplayResult endless = runner.run(QString::fromLatin1("frames 1\n" + longest + "#"));
    EXPECT_EQ(endless.message(), QStringLiteral("line 2: longer than 1048576 bytes"));
}

// What ran before the bad line keeps its effect: the first down is delivered and not taken back,
// and the second is not sent.
TEST_F(ReplayRunnerTest, ScriptRunsUpToTheBadLineAndNoFurther)
{
    const ReplayResult result = run("down 1 2\nfly\ndown 3 4");
    EXPECT_EQ(result.line, 2);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].at, QPointF(1, 2));
}

TEST_F(ReplayRunnerTest, CommentsBlanksAndEmptyScriptsRun)
{
    // The last line ends in a carriage return and a newline, as a file saved on Windows would;
    // neither that nor the indent makes it a command.
    const ReplayResult result = run("# only a comment\n\n  # indented\r\n");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.exitCode(), 0);
    EXPECT_TRUE(run("").ok());
}

// Indents and tabs between words are accepted, fractions are kept, and a point above the stage's
// top edge, such as y = -3, is delivered as written. The stage has no children here, so it is the
// target itself.
TEST_F(ReplayRunnerTest, PointerCommandsDeliverAtStageCoordinates)
{
    Stage* s = &stage();
    ASSERT_TRUE(run("down 10.5 20\n  move\t11 21.25\nup 12 -3").ok());
    EXPECT_EQ(delivered,
        (std::vector<Delivered> {
            { EventType::PointerDown, s, { 10.5, 20 } },
            { EventType::PointerMove, s, { 11, 21.25 } },
            { EventType::PointerUp, s, { 12, -3 } },
        }));
    EXPECT_FALSE(stage().isPointerDown());
}

// A pressure after X Y makes the event a pen's; without one it is a mouse's.
TEST_F(ReplayRunnerTest, APressureMakesDownAndMoveAPensEvents)
{
    // Holds the pen data of each event in order; an empty entry means the event came from a mouse.
    std::vector<std::optional<PenInput>> pens;
    std::vector<Subscription> listening;
    for (EventType type : { EventType::PointerDown, EventType::PointerMove, EventType::PointerUp })
        listening.push_back(stage().addEventListener(type, [&](Event& e) { pens.push_back(e.pen); }));
    // The up line carries no pressure but ends a pen's stroke, so its event repeats the last
    // pressure, 0.25. The next down has no pressure and starts a mouse's stroke, with nothing
    // carried over from the pen.
    ASSERT_TRUE(run("down 10 20 0.8\nmove 11 21 0.25\nup 12 22\ndown 1 1\nup 1 1").ok());
    EXPECT_EQ(pens,
        (std::vector<std::optional<PenInput>> { PenInput { 0.8, false }, PenInput { 0.25, false },
            PenInput { 0.25, false }, std::nullopt, std::nullopt }));
}

// Checks that a node's path is turned into a stage point through the scales and positions of its
// parents.
TEST_F(ReplayRunnerTest, TapPressAndReleaseActAtTheCentreOfTheNodesBounds)
{
    auto page = addBox(stage(), "page", QRectF(0, 0, 640, 1136));
    auto button = addBox(*page, "button", QRectF(0, 0, 40, 20));
    button->setPosition(100, 200);
    // The button's centre is (20, 10) in its own coordinates, (120, 210) on the page after its
    // position is added, and (60, 105) on the stage at half scale.
    page->setScale(0.5);
    int hits = 0;
    const Subscription hit = button->addEventListener(EventType::PointerDown, [&](Event& e) {
        ++hits;
        EXPECT_EQ(e.localPos(), QPointF(20, 10));
    });

    // A tap is a down and an up at the same point, with no move between them.
    ASSERT_TRUE(run("tap page/button").ok());
    EXPECT_EQ(hits, 1);
    const QPointF centre(60, 105);
    EXPECT_EQ(delivered,
        (std::vector<Delivered> {
            { EventType::PointerDown, button.get(), centre },
            { EventType::PointerUp, button.get(), centre },
        }));

    delivered.clear();
    // A bare name finds the button although it is nested inside the page.
    ASSERT_TRUE(run("press button").ok());
    // The press outlasts its script; the release comes from a separate run.
    EXPECT_TRUE(stage().isPointerDown());
    ASSERT_TRUE(run("release button").ok());
    EXPECT_EQ(delivered,
        (std::vector<Delivered> {
            { EventType::PointerDown, button.get(), centre },
            { EventType::PointerUp, button.get(), centre },
        }));
    EXPECT_EQ(hits, 2);
}

// Frames fall on multiples of 1000/60 ms from the clock's start, not from the start of a wait, and
// a timer due together with a frame fires before it.
TEST_F(ReplayRunnerTest, FramesAndWaitsRunTheClockWithItsTimers)
{
    std::vector<std::pair<double, std::uint64_t>> fired; // clock time and frames run when a timer fired
    Clock& clock = context.clock();
    // Both timers are set at time 0, so their delays are also the clock times at which they are
    // due.
    clock.setTimeout(50, [&] { fired.push_back({ clock.now(), clock.frameCount() }); });
    clock.setTimeout(150, [&] { fired.push_back({ clock.now(), clock.frameCount() }); });

    ASSERT_TRUE(run("frames 2").ok());
    EXPECT_EQ(clock.frameCount(), 2u);
    EXPECT_DOUBLE_EQ(clock.now(), 2000.0 / 60);
    ASSERT_TRUE(run("wait 90").ok());
    // A wait need not end on a frame: 33.3 + 90 leaves the clock at 123.3 ms, between the frames
    // at 116.7 and 133.3.
    EXPECT_DOUBLE_EQ(clock.now(), 2000.0 / 60 + 90);
    EXPECT_EQ(clock.frameCount(), 7u); // the boundaries at 50, 66.7, 83.3, 100 and 116.7 ms
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], std::make_pair(50.0, std::uint64_t(2))); // before the frame due with it
    // Half a millisecond and no frames reach neither the next frame nor the second timer.
    ASSERT_TRUE(run("wait 0.5\nframes 0").ok());
    EXPECT_EQ(fired.size(), 1u);
    // 123.3 + 0.5 + 26.2 is just over 150 ms. The frame at 133.3 is the eighth; the ninth is due
    // at 150 together with the timer, which goes first and so still sees 8.
    ASSERT_TRUE(run("wait 26.2").ok());
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1], std::make_pair(150.0, std::uint64_t(8)));
}

TEST_F(ReplayRunnerTest, TypeAndKeyGoToTheFocusedField)
{
    auto field = std::make_shared<TextField>();
    stage().addChild(field);
    stage().setFocus(field);
    int changes = 0;
    const Subscription change = field->addEventListener(EventType::Change, [&](Event&) { ++changes; });

    // One space ends the command and the rest of the line is typed as it stands, so the text
    // starts with a space and ends with one. Backspace removes that last space before the Arabic
    // word is added.
    ASSERT_TRUE(run("type  héllo wörld \nkey Backspace\ntype سلام\nkey Return\nkey Escape").ok());
    EXPECT_EQ(field->text(), QStringLiteral(" héllo wörldسلام"));
    // Each type line is one change however many characters it holds, and Backspace is the third;
    // Return and Escape change nothing.
    EXPECT_EQ(changes, 3);

    field->removeFromParent(); // focused but off the stage: nothing to type into
    EXPECT_EQ(run("type x").reason, "no text field on the stage has the focus");
}

TEST_F(ReplayRunnerTest, KeysMoveTheCaretAndEditAtIt)
{
    auto field = std::make_shared<TextField>();
    stage().addChild(field);
    stage().setFocus(field);
    int changes = 0;
    const Subscription change = field->addEventListener(EventType::Change, [&](Event&) { ++changes; });
    // Ctrl+V pastes from the application's clipboard, so the test has to fill it first.
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));

    // Delete at the start leaves "éllo". End and Left put the caret before the o, where Backspace
    // removes an l and leaves "élo". Right moves to the end, the paste makes "éloX" with the caret
    // at 4, and Shift+Left takes it back to 3.
    ASSERT_TRUE(run("type héllo\nkey Home\nkey Delete\nkey End\nkey Left\nkey Backspace\nkey Right\n"
                    "key Ctrl+V\nkey Shift+Left")
                    .ok());
    EXPECT_EQ(field->text(), QStringLiteral("éloX"));
    EXPECT_EQ(field->cursorPosition(), 3);
    // Typing, Delete, Backspace and the paste; moving the caret is not a change.
    EXPECT_EQ(changes, 4);
}

// Without a path the zoom lands in the middle of the 640 x 1136 stage, at (320, 568). With one it
// goes to the centre of the node's bounds. The two factors stay separate.
TEST_F(ReplayRunnerTest, PinchZoomsAtTheStageCentreOrAtANode)
{
    auto panel = addBox(stage(), "panel", QRectF(100, 100, 50, 50));
    ASSERT_TRUE(run("pinch 1.5 0.5\npinch 2 2 panel").ok());
    EXPECT_EQ(delivered,
        (std::vector<Delivered> {
            { EventType::Zoom, &stage(), { 320, 568 }, 1.5, 0.5 },
            { EventType::Zoom, panel.get(), { 125, 125 }, 2, 2 },
        }));
}

TEST_F(ReplayRunnerTest, AnswersAndGrantsGoToTheNextAlertsAndRequestsInOrder)
{
    using Services = NativeServices;
    std::vector<Services::AlertButton> buttons;
    std::vector<Services::PermissionAnswer> permissions;
    Services& services = context.nativeServices();
    // Nothing has asked yet, so the three answers wait in line. Alerts and permission requests
    // draw on separate queues: the refusal is not used up by an alert.
    ASSERT_TRUE(run("answer yes\nanswer no\ngrant no").ok());
    EXPECT_FALSE(services.hasPermission(Services::Permission::PhotoLibrary)); // the app has to ask
    for (int i = 0; i < 2; ++i)
        services.showAlert({}, [&](Services::AlertButton button) { buttons.push_back(button); });
    services.requestPermission(Services::Permission::SharedStorage,
        [&](Services::PermissionAnswer answer) { permissions.push_back(answer); });
    EXPECT_TRUE(buttons.empty()); // answers come later, as on a phone
    ASSERT_TRUE(run("frames 1").ok());
    EXPECT_EQ(buttons, (std::vector { Services::AlertButton::First, Services::AlertButton::Second }));
    EXPECT_EQ(permissions, (std::vector { Services::PermissionAnswer::Refused }));
    // The request above used up the queued refusal, and with none waiting the permission is no
    // longer withheld.
    EXPECT_TRUE(services.hasPermission(Services::Permission::PhotoLibrary)); // the desktop's again
}

// An alert that already shows is answered at once, as a click on its button; the next one again
// from the queue.
TEST_F(ReplayRunnerTest, AnAnswerGivenWhileAnAlertShowsAnswersThatAlert)
{
    using Services = NativeServices;
    std::vector<Services::AlertButton> buttons;
    Services& services = context.nativeServices();
    const auto record = [&](Services::AlertButton button) { buttons.push_back(button); };
    services.showAlert({ "Save?", "Do you want to save your comic?", "Yes", "No" }, record);
    // The frame lets the alert come up before the answer is given, and the answer then takes
    // effect without a further frame.
    ASSERT_TRUE(run("frames 1\nanswer no").ok());
    EXPECT_EQ(buttons, (std::vector { Services::AlertButton::Second }));
    // No alert is showing now, so this answer is kept for the next one.
    ASSERT_TRUE(run("answer yes").ok());
    services.showAlert({ "Save?", "Do you want to save your comic?", "Yes", "No" }, record);
    ASSERT_TRUE(run("frames 1").ok());
    EXPECT_EQ(buttons, (std::vector { Services::AlertButton::Second, Services::AlertButton::First }));
    EXPECT_EQ(stage().children().size(), 0u) << "no alert left showing";
}

// A request to a server that never answers holds up no line; the settle command waits for it, at
// most its limit, notes that it is still open, and the script goes on.
TEST(ReplayRunnerNetworkTest, ARequestInFlightFailsNoLineAndSettleSaysItIsStillOpen)
{
    // The server accepts the connection but holds back its reply to the timeline address, which
    // keeps a request open for the whole test.
    TwitterTestServer server({ "set", "set" });
    TwitterTestServer::Answer silence;
    silence.manner = TwitterTestServer::Manner::Never;
    server.setAnswer("/1.1/statuses/user_timeline.json", silence);
    Settings settings;
    for (const Settings::Key key : { Settings::Key::TwitterConsumerKey, Settings::Key::TwitterConsumerSecret,
             Settings::Key::TwitterAccessToken, Settings::Key::TwitterAccessTokenSecret })
        settings.setValue(key, QStringLiteral("set"));
    settings.setValue(Settings::Key::TwitterApiBase, server.base().toString());
    AppContext context({}, AppContext::Mode::Replay, settings);
    QStringList notes;
    // The second argument receives the runner's notes, which are separate from the result: a
    // script can leave a note and still succeed.
    ReplayRunner runner(context, [&notes](const QString& note) { notes << note; });
    // The first call gets the factory, the second makes a client from it.
    const NetworkRequestPtr request = context.communityClients()()->readComics(40, [](auto) {});

    // This timer runs in real time, while the wait line advances the replay clock. Its 20000 ms
    // are longer than the settle limit, yet must pass in under half of that limit.
    const QDeadlineTimer quick(ReplayRunner::settleLimit / 2);
    EXPECT_TRUE(runner.run(QStringLiteral("frames 1\nwait 20000\n")).ok());
    EXPECT_FALSE(quick.hasExpired()) << "no line waited for the request";
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_TRUE(runner.run(QStringLiteral("# the server never answers\nsettle\nframes 1\n")).ok());
    EXPECT_EQ(notes, QStringList { "line 2: a network request is still open after 10 s" });
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(ReplayRunnerTest, WaitThenShotAndDumpWriteBothFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto box = addBox(stage(), "box", QRectF(0, 0, 40, 30));
    // Due exactly when the wait ends, so the box has moved by the time the picture is taken.
    context.clock().setTimeout(100, [&] { box->setPosition(600, 1100); });
    // The space in the name checks that the whole rest of the line is the file name.
    const QString shot = dir.filePath("shot one.png");
    const QString dump = dir.filePath("tree.json");
    // Both paths are filled in by a single call, so a percent sign in the first is not mistaken
    // for a place marker.
    const QString script = QStringLiteral("wait 100\nshot %1\ndump %2\n").arg(shot, dump);

    ASSERT_TRUE(runner.run(script).ok());

    const QImage image(shot);
    ASSERT_EQ(image.size(), QSize(640, 1136));
    // The moved box covers x 600 to 640 and y 1100 to 1130, which puts this pixel at its centre.
    EXPECT_EQ(image.pixel(620, 1115), qRgb(0, 0, 0)); // the box where the timer put it
    EXPECT_EQ(image.pixel(20, 15), qRgb(255, 255, 255)); // paper where it was

    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject tree = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject boxDump = tree["stage"].toObject()["children"].toArray().at(0).toObject();
    EXPECT_EQ(boxDump["name"], "box");
    EXPECT_EQ(boxDump["bounds"].toArray(), (QJsonArray { 600, 1100, 40, 30 }));
    // An absent key would read as undefined and differ from an empty object, so the key has to be
    // there.
    EXPECT_EQ(tree["state"], QJsonObject());
}

// Each completion starts the next piece of work: an encoding, its decoding, then a call queued to
// the event loop. A line settles only once the last of them has run.
TEST_F(ReplayRunnerTest, EveryLineAndSettleWaitUntilWorkThatCompletionsStartHasRun)
{
    // None of these lines advances the clock, so the work can only finish because the runner waits
    // for it.
    for (const char* script : { "settle", "frames 0", "# only a comment" }) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        // Starts as an invalid colour, which cannot equal red by chance.
        QColor shown;
        // The callbacks refer to locals of this pass of the loop, so the whole chain must end
        // inside run. A failed ASSERT leaves only its own callback; the colour then stays unset
        // and the check after the run reports it.
        context.pngCodec().encode(image, [this, &shown](const Result<QByteArray>& png) {
            ASSERT_TRUE(png);
            context.pngCodec().decode(*png, [&shown](const Result<QImage>& decoded) {
                ASSERT_TRUE(decoded);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [&shown, decoded] { shown = decoded->pixelColor(1, 1); },
                    Qt::QueuedConnection);
            });
        });
        EXPECT_TRUE(run(script).ok()) << script;
        EXPECT_EQ(shown, QColor(Qt::red)) << script;
    }
}

TEST_F(ReplayRunnerTest, UnwritableFileIsALineThatCannotRun)
{
    QTemporaryDir dir;
    // The folders do not exist, and the runner does not create them.
    const QString missing = dir.filePath("no/such/folder/shot.png");
    const ReplayResult result = runner.run(QStringLiteral("frames 1\nshot %1").arg(missing));
    EXPECT_EQ(result.line, 2);
    // Only the start is compared, which leaves the text after the path free.
    EXPECT_TRUE(result.reason.startsWith(QStringLiteral("cannot write \"%1\"").arg(missing)))
        << result.reason.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
} // namespace ink
