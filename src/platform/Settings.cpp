/*
 * Builds the configuration in layers: one settings file first, then the environment on top. load
 * picks the file, readFile cuts it into trimmed lines, and applyLine stores the values whose names
 * it knows; applyEnvironment then overwrites, and running last is what makes it win. The two
 * tables below tie the keys to their names and drive the loops.
 */
#include "platform/Settings.h"

#include <QDebug>
#include <QFile>
#include <QStandardPaths>

namespace ink {

namespace {

// The loops over the keys run through this list. A new key needs the enum, keyCount and both
// tables changed: with keyCount raised alone, the spare place here would silently hold AdUnitId
// again.
constexpr std::array<Settings::Key, Settings::keyCount> allKeys {
    Settings::Key::AdUnitId,
    Settings::Key::TwitterConsumerKey,
    Settings::Key::TwitterConsumerSecret,
    Settings::Key::TwitterAccessToken,
    Settings::Key::TwitterAccessTokenSecret,
    Settings::Key::TwitterAccountPage,
    Settings::Key::TwitterApiBase,
    Settings::Key::CommunityRelay,
};

// Looked up by the key's number, so the order must be that of the enum: TwitterApiBase is 6 and
// finds "twitterApiBase".
constexpr std::array<const char*, Settings::keyCount> keyNames {
    "adUnitId",
    "twitterConsumerKey",
    "twitterConsumerSecret",
    "twitterAccessToken",
    "twitterAccessTokenSecret",
    "twitterAccountPage",
    "twitterApiBase",
    "communityRelay",
};

bool isSkipped(QStringView line)
{
    return line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';') || line.startsWith(u'[');
}

} // namespace

Result<Settings> Settings::load(const Sources& sources)
{
    Settings settings;
    // A --config file is opened without asking whether it exists, so that a missing one fails in
    // readFile.
    if (!sources.configFile.isEmpty()) {
        if (Status read = settings.readFile(sources.configFile); !read)
            return read.error();
    } else if (QFile::exists(sources.standardFile)) {
        if (Status read = settings.readFile(sources.standardFile); !read)
            return read.error();
    }
    settings.applyEnvironment(sources.environment);
    return settings;
}

QString Settings::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/inkvale.conf");
}

QString Settings::name(Key key)
{
    return QString::fromLatin1(keyNames[index(key)]);
}

QString Settings::environmentName(Key key)
{
    return QStringLiteral("INKVALE_") + name(key).toUpper();
}

bool Settings::isSecret(Key key)
{
    // There is no default case, so that a compiler warning can point out a key that is not sorted
    // here.
    switch (key) {
    case Key::TwitterConsumerKey:
    case Key::TwitterConsumerSecret:
    case Key::TwitterAccessToken:
    case Key::TwitterAccessTokenSecret:
        return true;
    case Key::AdUnitId:
    case Key::TwitterAccountPage:
    case Key::TwitterApiBase:
    case Key::CommunityRelay:
        return false;
    }
    // Reached only by a value outside the enum, which is then treated as secret and not printed.
    return true;
}

QString Settings::description() const
{
    QString text;
    for (Key key : allKeys) {
        const QString& v = value(key);
        QString shown = v;
        if (isSecret(key))
            shown = v.isEmpty() ? QStringLiteral("(not set)") : QStringLiteral("(set)");
        text += name(key) + u'=' + shown + u'\n';
    }
    return text;
}

Status Settings::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error { Error::Code::ReadFailed, QStringLiteral("cannot read settings file %1").arg(path) };
    // One byte more than the limit is asked for: getting 65537 bytes proves the file too large
    // without reading the rest.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes)
        return Error { Error::Code::TooLarge, QStringLiteral("settings file %1 is too large").arg(path) };
    const QString text = QString::fromUtf8(bytes);
    // Trimming also removes the carriage return of Windows line ends.
    for (QStringView line : QStringView(text).split(u'\n'))
        applyLine(line.trimmed());
    return {};
}

void Settings::applyLine(QStringView line)
{
    // The first equals sign divides the line, so "name = a=b" gives the value "a=b". Names must
    // match in case; a repeated name takes its last value, and an empty value clears an earlier
    // one.
    const qsizetype equals = line.indexOf(u'=');
    if (isSkipped(line) || equals < 0)
        return;
    const QStringView key = line.left(equals).trimmed();
    for (Key k : allKeys) {
        if (key == name(k))
            setValue(k, line.mid(equals + 1).trimmed().toString());
    }
}

void Settings::applyEnvironment(const QProcessEnvironment& environment)
{
    for (Key key : allKeys) {
        const QString v = environment.value(environmentName(key));
        if (!v.isEmpty())
            setValue(key, v);
    }
}

QDebug operator<<(QDebug debug, const Settings& settings)
{
    // Puts the stream's quoting back on return, so noquote does not affect what the caller prints
    // next.
    QDebugStateSaver saver(debug);
    debug.noquote() << settings.description();
    return debug;
}

} // namespace ink
