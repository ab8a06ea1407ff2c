/*
 * Turns the argument list into one outcome: options to run with, the help text, or a message
 * saying what is wrong. The checks run in a fixed order and the first that applies decides, so
 * options are returned only when all have passed. Nothing is printed and the process is not ended
 * here; the caller acts on the outcome.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

namespace ink {

CommandLine::CommandLine(Outcome outcome, AppOptions options, QString message)
    : m_outcome(outcome)
    , m_options(std::move(options))
    , m_message(std::move(message))
{
}

CommandLine CommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Inkvale: draw comic pages."));
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and exit."));
    const QCommandLineOption replay(QStringLiteral("replay"),
        QStringLiteral("Run the commands of FILE without a window, on a hand-run clock."),
        QStringLiteral("FILE"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
        QStringLiteral("Keep the app's private files in DIR."), QStringLiteral("DIR"));
    const QCommandLineOption documentsDir(QStringLiteral("documents-dir"),
        QStringLiteral("Use DIR as the shared documents folder."), QStringLiteral("DIR"));
    const QCommandLineOption config(
        QStringLiteral("config"), QStringLiteral("Read the settings from FILE."), QStringLiteral("FILE"));
    const QCommandLineOption seed(
        QStringLiteral("seed"), QStringLiteral("Seed the random source with N."), QStringLiteral("N"));
    parser.addOptions({ help, replay, dataDir, documentsDir, config, seed });

    // Unlike process(), parse() reports an error instead of exiting. It takes the first argument
    // as the program's name and skips it.
    if (!parser.parse(arguments))
        return { Outcome::Fail, {}, parser.errorText() };
    // Help wins over stray arguments and bad values, but not over an unknown option, which has
    // already failed above.
    if (parser.isSet(help))
        return { Outcome::ShowHelp, {}, parser.helpText() };
    if (!parser.positionalArguments().isEmpty())
        return { Outcome::Fail, {},
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()) };

    // An empty value, as in "--data-dir=", would otherwise pass for an option not given:
    // AppOptions reads an empty folder as the standard location and an empty replay file as a
    // request for the window.
    for (const QCommandLineOption* option : { &replay, &dataDir, &documentsDir, &config, &seed }) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return { Outcome::Fail, {},
                QStringLiteral("--%1 needs a %2.").arg(option->names().constFirst(), option->valueName()) };
    }

    // An option that was not given has no default, so value() leaves its field empty.
    AppOptions options;
    options.replayFile = parser.value(replay);
    options.dataDir = parser.value(dataDir);
    options.documentsDir = parser.value(documentsDir);
    options.configFile = parser.value(config);
    // Without --seed the field stays unset, which differs from "--seed 0". Text that is no number,
    // or one above the 64-bit range, clears ok.
    if (parser.isSet(seed)) {
        bool ok = false;
        const quint64 value = parser.value(seed).toULongLong(&ok);
        if (!ok)
            return { Outcome::Fail, {},
                QStringLiteral("--seed takes a whole number from 0 to 18446744073709551615, not '%1'.")
                    .arg(parser.value(seed)) };
        options.seed = value;
    }
    return { Outcome::Run, options, {} };
}

} // namespace ink
