/*
 * Checks how Settings::load merges a standard file, an optional --config file and environment
 * variables, and how a Settings object describes itself. The fixture writes real files into a
 * temporary folder and holds the environment as a plain object, so the process's own variables
 * play no part. A test fills the environment and writes its files first, then passes both through
 * sources() to load. Failures are told apart by their error code.
 */
#include "platform/Settings.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {
namespace {

using Key = Settings::Key;

class SettingsTest : public ::testing::Test {
protected:
    // The file closes when it goes out of scope on return, which flushes it, so the text is
    // written out before a test loads the path.
    QString writeFile(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // An empty config stands for no --config file. The environment goes in as it is at the call,
    // so a test must set its variables first.
    Settings::Sources sources(const QString& standard, const QString& config = {})
    {
        return { standard, config, environment };
    }

    QTemporaryDir dir;
    QProcessEnvironment environment;
};

TEST_F(SettingsTest, ConfigFileReplacesTheStandardFileAndTheEnvironmentWinsOverBoth)
{
    // adUnitId is in both files, while the page and the base are in one each. With a --config file
    // the page comes out empty, which shows that the standard file is left out altogether, not
    // used to fill gaps.
    const QString standard = writeFile("inkvale.conf", "adUnitId = std-ad\ntwitterAccountPage = std-page\n");
    const QString config = writeFile("other.conf", "adUnitId = config-ad\ntwitterApiBase = config-base\n");

    struct Case {
        const char* what;
        QString configFile;
        const char* environmentAd; // INKVALE_ADUNITID, or null for none
        QString ad, page, base;
    };
    const Case cases[] = {
        { "standard file alone", {}, nullptr, "std-ad", "std-page", "" },
        { "--config file instead of it", config, nullptr, "config-ad", "", "config-base" },
        { "environment over the standard file", {}, "env-ad", "env-ad", "std-page", "" },
        { "environment over the --config file", config, "env-ad", "env-ad", "", "config-base" },
        { "an empty variable overrides nothing", config, "", "config-ad", "", "config-base" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The environment is shared by all the cases, so a variable from the case before would
        // leak into this one.
        environment.clear();
        // Null leaves the variable out; an empty string sets it to an empty value, which must
        // still let the file's config-ad through.
        if (c.environmentAd)
            environment.insert("INKVALE_ADUNITID", c.environmentAd);
        const Result<Settings> settings = Settings::load(sources(standard, c.configFile));
        ASSERT_TRUE(settings.ok());
        EXPECT_EQ(settings->adUnitId(), c.ad);
        EXPECT_EQ(settings->twitterAccountPage(), c.page);
        EXPECT_EQ(settings->twitterApiBase(), c.base);
    }
}

TEST_F(SettingsTest, EveryNameIsReadFromItsUpperCasedVariable)
{
    environment.insert("INKVALE_ADUNITID", "1");
    environment.insert("INKVALE_TWITTERCONSUMERKEY", "2");
    environment.insert("INKVALE_TWITTERCONSUMERSECRET", "3");
    environment.insert("INKVALE_TWITTERACCESSTOKEN", "4");
    environment.insert("INKVALE_TWITTERACCESSTOKENSECRET", "5");
    environment.insert("INKVALE_TWITTERACCOUNTPAGE", "6");
    environment.insert("INKVALE_TWITTERAPIBASE", "7");
    environment.insert("INKVALE_COMMUNITYRELAY", "8");
    // Where variable names keep their case this is a second variable, and adUnitId must still come
    // out as 1.
    environment.insert("INKVALE_adUnitId", "wrong case");
    const Result<Settings> settings = Settings::load(sources(dir.filePath("missing.conf")));
    ASSERT_TRUE(settings.ok());
    const QStringList values { settings->adUnitId(), settings->twitterConsumerKey(),
        settings->twitterConsumerSecret(), settings->twitterAccessToken(),
        settings->twitterAccessTokenSecret(), settings->twitterAccountPage(), settings->twitterApiBase(),
        settings->communityRelay() };
    EXPECT_EQ(values, (QStringList { "1", "2", "3", "4", "5", "6", "7", "8" }));
}

TEST_F(SettingsTest, FileFormatSkipsCommentsSectionsAndUnknownNames)
{
    const QString path = writeFile("inkvale.conf",
        "# a comment\n"
        "; another = comment\n"
        "[General]\n"
        "\n"
        "  twitterApiBase =  http://127.0.0.1:8080/?a=b  \r\n"
        "unknownName = x\n"
        "adUnitId\n"
        "twitterConsumerKey=first\n"
        "twitterConsumerKey=second\n"
        "twitteraccesstoken = wrong case\n");
    const Result<Settings> settings = Settings::load(sources(path));
    ASSERT_TRUE(settings.ok());
    // Name and value part at the first =, so ?a=b stays whole, and the spaces and the carriage
    // return around the value are trimmed.
    EXPECT_EQ(settings->twitterApiBase(), "http://127.0.0.1:8080/?a=b");
    EXPECT_EQ(settings->twitterConsumerKey(), "second");
    EXPECT_EQ(settings->adUnitId(), "");
    EXPECT_EQ(settings->twitterAccessToken(), "");
}

TEST_F(SettingsTest, NothingIsBuiltInAndAMissingStandardFileIsNoError)
{
    const Result<Settings> settings = Settings::load(sources(dir.filePath("missing.conf")));
    ASSERT_TRUE(settings.ok());
    // Going by number covers a key added later too, as long as the keys count up from 0 to
    // keyCount - 1.
    for (int k = 0; k < Settings::keyCount; ++k)
        EXPECT_TRUE(settings->value(Key(k)).isEmpty()) << Settings::name(Key(k)).toStdString();
}

TEST_F(SettingsTest, AnUnreadableOrOversizedConfigFileIsAnError)
{
    const QString standard = writeFile("inkvale.conf", "adUnitId = std-ad\n");
    const QString huge = writeFile("huge.conf", QByteArray(Settings::maxFileBytes + 1, 'x'));
    // A --config file that cannot be read fails the load even though the standard file is
    // readable; there is no falling back to it.
    EXPECT_EQ(Settings::load(sources(standard, dir.filePath("missing.conf"))).error().code,
        Error::Code::ReadFailed);
    EXPECT_EQ(Settings::load(sources(standard, huge)).error().code, Error::Code::TooLarge);
    EXPECT_EQ(Settings::load(sources(huge)).error().code, Error::Code::TooLarge);
}

TEST_F(SettingsTest, DescriptionAndDebugOutputNeverShowASecret)
{
    Settings settings;
    settings.setValue(Key::AdUnitId, "ca-app-pub-1/2");
    settings.setValue(Key::TwitterConsumerKey, "CK-secret");
    settings.setValue(Key::TwitterConsumerSecret, "CS-secret");
    settings.setValue(Key::TwitterAccessToken, "AT-secret");
    settings.setValue(Key::TwitterAccessTokenSecret, "ATS-secret");
    settings.setValue(Key::TwitterApiBase, "http://127.0.0.1:1");

    QString debugText;
    // The temporary QDebug ends with this statement, so its output is all in debugText before the
    // loop reads it.
    QDebug(&debugText) << settings;
    for (const QString& text : { settings.description(), debugText }) {
        for (const char* secret : { "CK-secret", "CS-secret", "AT-secret", "ATS-secret" })
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
        EXPECT_TRUE(text.contains("adUnitId=ca-app-pub-1/2"));
        EXPECT_TRUE(text.contains("twitterApiBase=http://127.0.0.1:1"));
        EXPECT_TRUE(text.contains("twitterConsumerKey=(set)"));
        EXPECT_TRUE(text.contains("twitterAccountPage=\n"));
    }
    settings.setValue(Key::TwitterAccessToken, "");
    EXPECT_TRUE(settings.description().contains("twitterAccessToken=(not set)"));
}

} // namespace
} // namespace ink
