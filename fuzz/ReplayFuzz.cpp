// A replay script is text from outside: each input runs as a script against a fresh editor in
// Replay mode, on empty folders and with a fixed seed, so that a finding reproduces.
// Two kinds of line are refused, so that one input stays cheap and harmless: "shot" and "dump",
// which write files at paths the script names, and scripts whose frames and waits add up to more
// than a minute of app time.
#include "FuzzSupport.h"
#include "app/AppContext.h"
#include "app/EditorFactory.h"
#include "app/ReplayRunner.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <optional>

namespace {

constexpr size_t maxScriptBytes = 4096;
constexpr double maxFrames = 60 * 60;

// The frames a line runs, or nothing for a line this target does not run. The words are split as
// the runner splits them; a number the runner refuses stops the script and costs nothing. Only a line
// that starts with one of the four commands that count needs splitting.
std::optional<double> framesOf(const QString& line)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QString trimmed = line.trimmed();
    const auto startsWith
        = [&trimmed](const char* command) { return trimmed.startsWith(QLatin1String(command)); };
    if (!startsWith("shot") && !startsWith("dump") && !startsWith("frames") && !startsWith("wait"))
        return 0.0;
    const QStringList words = trimmed.split(spaces);
    const QString& command = words.first();
    if (command == QLatin1String("shot") || command == QLatin1String("dump"))
        return std::nullopt;
    if (words.size() != 2)
        return 0.0;
    if (command == QLatin1String("frames"))
        return std::max(0, words[1].toInt());
    if (command == QLatin1String("wait")) {
        const double ms = words[1].toDouble();
        return std::isfinite(ms) && ms > 0 ? ms / ink::Clock::frameInterval : 0.0;
    }
    return 0.0;
}

// The lines of the script, read as the runner reads them, or nothing when it is refused.
std::optional<int> acceptedLineCount(QString script)
{
    QTextStream stream(&script, QIODevice::ReadOnly);
    double frames = 0;
    int lines = 0;
    while (!stream.atEnd()) {
        const std::optional<double> cost = framesOf(stream.readLine());
        ++lines;
        if (!cost)
            return std::nullopt;
        frames += *cost;
        if (frames > maxFrames)
            return std::nullopt;
    }
    return lines;
}

// The app's folders lie in one temporary folder for the whole run and are removed before every
// input: the same start as fresh folders, without making and removing a temporary folder each time.
ink::AppOptions emptyFolders()
{
    static const QTemporaryDir dir;
    ink::AppOptions options;
    options.dataDir = dir.filePath(QStringLiteral("data"));
    options.documentsDir = dir.filePath(QStringLiteral("documents"));
    for (const QString& folder : { options.dataDir, options.documentsDir })
        ink::fuzz::expect(QDir(folder).removeRecursively(), "the app's folders can be emptied");
    return options;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // libFuzzer owns main(), so the application object is made here, once, for every input.
    static int argc = 1;
    static char name[] = "ReplayFuzz";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > maxScriptBytes)
        return -1;
    const QString script = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<int> lines = acceptedLineCount(script);
    if (!lines)
        return -1;

    ink::AppOptions options = emptyFolders();
    options.seed = 1;
    ink::AppContext context(options, ink::AppContext::Mode::Replay);
    context.start(&ink::EditorFactory::create);
    const ink::ReplayResult result = ink::ReplayRunner(context).run(script);
    ink::fuzz::expect(result.ok() || (result.line >= 1 && result.line <= *lines && !result.reason.isEmpty()),
        "a script that stops names one of its lines and says why");
    // Answers still queued would otherwise reach the next input's editor.
    context.settle();
    return 0;
}
