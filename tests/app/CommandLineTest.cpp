/*
 * Checks how an argument list becomes a run, a failure with a reason, or a help text. The parse
 * helper puts a program name in front, as a real argument vector has, and hands the list to
 * CommandLine::parse. The tests look at outcome() first, because it tells whether options() or
 * message() is the part to read.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

CommandLine parse(std::initializer_list<const char*> arguments)
{
    QStringList list { QStringLiteral("inkvale") };
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    return CommandLine::parse(list);
}

TEST(CommandLineTest, OptionsFillTheStruct)
{
    // Values are given both after an equals sign and as the next argument. The seed is 2^64 - 1,
    // the largest unsigned 64-bit number; one more is among the failing cases below.
    const CommandLine all = parse({ "--replay", "s.txt", "--data-dir=/d", "--documents-dir", "/docs",
        "--config", "c.ini", "--seed", "18446744073709551615" });
    ASSERT_EQ(all.outcome(), CommandLine::Outcome::Run);
    const AppOptions& options = all.options();
    EXPECT_TRUE(options.isReplay());
    EXPECT_EQ(options.replayFile, "s.txt");
    EXPECT_EQ(options.dataDir, "/d");
    EXPECT_EQ(options.documentsDir, "/docs");
    EXPECT_EQ(options.configFile, "c.ini");
    EXPECT_EQ(options.seed, 18446744073709551615u);

    const CommandLine none = parse({});
    ASSERT_EQ(none.outcome(), CommandLine::Outcome::Run);
    EXPECT_FALSE(none.options().isReplay());
    EXPECT_TRUE(none.options().dataDir.isEmpty());
    // No seed and seed 0 must stay apart: without the option the field is empty, while "0" sets
    // it.
    EXPECT_EQ(none.options().seed, std::nullopt);
    EXPECT_EQ(parse({ "--seed", "0" }).options().seed, 0u);
}

TEST(CommandLineTest, BadArgumentsFailWithAReason)
{
    struct Case {
        std::initializer_list<const char*> arguments;
        const char* reason;
    };
    // "-1" is taken as the value of --seed, not as an option, so the number check refuses it.
    // "--replay=" has an empty value and "--replay" has none, hence their different reasons.
    const Case cases[] = {
        { { "--seed", "x" }, "--seed takes a whole number from 0 to 18446744073709551615, not 'x'." },
        { { "--seed", "-1" }, "--seed takes a whole number from 0 to 18446744073709551615, not '-1'." },
        { { "--seed", "18446744073709551616" },
            "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'." },
        { { "--replay=" }, "--replay needs a FILE." },
        { { "--data-dir", "" }, "--data-dir needs a DIR." },
        { { "--replay" }, "Missing value after '--replay'." },
        { { "--fly" }, "Unknown option 'fly'." },
        { { "extra" }, "Unexpected argument 'extra'." },
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.outcome(), CommandLine::Outcome::Fail) << c.reason;
        EXPECT_EQ(line.message(), QString::fromUtf8(c.reason));
    }
}

TEST(CommandLineTest, HelpListsTheOptions)
{
    const CommandLine help = parse({ "--help" });
    ASSERT_EQ(help.outcome(), CommandLine::Outcome::ShowHelp);
    for (const char* option :
        { "--replay <FILE>", "--data-dir <DIR>", "--documents-dir <DIR>", "--config <FILE>", "--seed <N>" })
        EXPECT_TRUE(help.message().contains(QLatin1String(option))) << option;
}

} // namespace
} // namespace ink
