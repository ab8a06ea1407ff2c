/*
 * Turns the process arguments into one run of the app: a script played without a window, or a
 * window with Qt's event loop. The command line is parsed before a Qt application object exists,
 * because its result decides which platform Qt is told to load, and the display is checked before
 * QGuiApplication is built. Settings, folders and the lock come next, then the context that both
 * modes share. A failure on the way prints its reason on standard error and returns 1 before the
 * next step starts.
 */
#include "app/Launcher.h"

#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/HostWindow.h"
#include "app/ReplayRunner.h"
#include "app/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace ink {

namespace {

void print(FILE* stream, const QString& text)
{
    // The temporary bytes behind qPrintable live until fputs has returned, so the pointer needs no
    // variable to hold it.
    std::fputs(qPrintable(text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')), stream);
}

// Qt's X11 platform, its default here, aborts without a display to connect to, and so does Wayland's
// without its socket. Other platforms (offscreen, vnc) need none named in the environment.
bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (platform.isEmpty())
        return x11 || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // A prefix test, because Qt lets options follow the platform's name after a colon.
    if (platform.startsWith("xcb"))
        return x11;
    if (platform.startsWith("wayland"))
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return true;
}

} // namespace

int Launcher::run(int argc, char** argv, const AppContext::RootFactory& root)
{
    // Converted by hand, as QCoreApplication::arguments() needs an application object and none
    // exists yet.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = CommandLine::parse(arguments);
    if (commandLine.outcome() == CommandLine::Outcome::ShowHelp) {
        // A core application needs no display, so help also works on a machine without one.
        const QCoreApplication app(argc, argv);
        print(stdout, CommandLine::parse(QCoreApplication::arguments()).message());
        return 0;
    }
    if (commandLine.outcome() == CommandLine::Outcome::Fail) {
        print(stderr, commandLine.message());
        return 1;
    }
    AppOptions options = commandLine.options();
    // A replay needs no screen, unless one is asked for.
    if (options.isReplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A replay with no platform named was just given offscreen and passes here without DISPLAY;
    // one run with xcb still needs it.
    if (!hasDisplay()) {
        print(stderr, QStringLiteral("no display: run `xvfb-run -a make run`, or set DISPLAY"));
        return 1;
    }

    RuntimeFolder::provide();
    QGuiApplication::setApplicationName(QStringLiteral("Inkvale"));
    QGuiApplication app(argc, argv);
    Result<Settings> settings = Settings::load({ .configFile = options.configFile });
    if (!settings) {
        print(stderr, settings.error().message);
        return 1;
    }
    // A replay never touches the user's own files: folders it is not given are fresh and go with it.
    std::optional<QTemporaryDir> scratchData, scratchDocuments;
    // Must come before the lock and the context: both take the folders from options, which this
    // fills in.
    if (options.isReplay()) {
        useScratch(options.dataDir, scratchData);
        useScratch(options.documentsDir, scratchDocuments);
    }
    // Locals are destroyed in reverse order: the context first, then this lock, then the scratch
    // folders, so a folder is removed after its users are gone.
    const DataFolderLock lock(
        Storage(options.dataDir, options.documentsDir).rootPath(Storage::Root::AppData));
    if (lock.refusal()) {
        print(stderr, *lock.refusal());
        return 1;
    }
    AppContext context(options, options.isReplay() ? AppContext::Mode::Replay : AppContext::Mode::Window,
        std::move(settings).value());
    context.start(root);
    return options.isReplay() ? replay(context) : openWindow(context);
}

void Launcher::useScratch(QString& folder, std::optional<QTemporaryDir>& scratch)
{
    if (!folder.isEmpty())
        return;
    // QTemporaryDir replaces the closing Xs with random letters, so replays running at the same
    // time get separate folders.
    scratch.emplace(QDir::temp().filePath(QStringLiteral("inkvale-replay-XXXXXX")));
    folder = scratch->path();
}

int Launcher::replay(AppContext& context)
{
    QFile file(context.options().replayFile);
    const auto cannotRead = [&file] {
        print(stderr, QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
        return 1;
    };
    if (!file.open(QIODevice::ReadOnly))
        return cannotRead();
    const ReplayResult result
        = ReplayRunner(context, [](const QString& note) { print(stderr, note); }).run(file);
    // Asked before the result, because the runner takes a read error for the end of the script and
    // would report success.
    if (file.error() != QFileDevice::NoError)
        return cannotRead();
    if (!result.ok())
        print(stderr, result.message());
    return result.exitCode();
}

int Launcher::openWindow(AppContext& context)
{
    // A local of this function, so it is gone before the context it refers to, which belongs to
    // run.
    HostWindow window(context);
    window.show();
    return QGuiApplication::exec();
}

} // namespace ink
