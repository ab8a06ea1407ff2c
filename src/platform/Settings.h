#pragma once

#include "platform/Result.h"

#include <QProcessEnvironment>
#include <QString>
#include <array>

class QDebug;

namespace ink {

// The app's configuration: the banner's ad-unit id, the community account's Twitter credentials,
// its page address and the API's base address, and the community relay's address (which, when set,
// the community uses instead of Twitter). None has a built-in value; a missing setting is the empty
// text.
//
// Sources, later ones winning: a settings file, then environment variables INKVALE_<NAME> with
// the name upper-cased (INKVALE_TWITTERCONSUMERKEY). The settings file is the one given with
// --config when there is one, otherwise inkvale.conf in the standard config folder; a --config
// file replaces the standard one rather than adding to it, so that a run with its own file never
// picks up the user's credentials. An environment variable that is empty overrides nothing.
//
// The file holds one "name = value" a line, UTF-8; blank lines, lines starting with '#' or ';'
// and section headers are skipped, and unknown names are ignored.
class Settings {
public:
    enum class Key {
        AdUnitId,
        TwitterConsumerKey,
        TwitterConsumerSecret,
        TwitterAccessToken,
        TwitterAccessTokenSecret,
        TwitterAccountPage,
        TwitterApiBase,
        CommunityRelay,
    };
    static constexpr int keyCount = 8;
    static constexpr qint64 maxFileBytes = 64 * 1024;

    struct Sources {
        QString standardFile = standardFilePath();
        QString configFile; // the --config file; empty when none was given
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    };

    // A missing standard file is no error; a missing or unreadable --config file is.
    static Result<Settings> load(const Sources& sources);
    static QString standardFilePath();

    static QString name(Key key); // "twitterConsumerKey"
    static QString environmentName(Key key); // "INKVALE_TWITTERCONSUMERKEY"
    static bool isSecret(Key key);

    const QString& value(Key key) const { return m_values[index(key)]; }
    void setValue(Key key, const QString& value) { m_values[index(key)] = value; }

    const QString& adUnitId() const { return value(Key::AdUnitId); }
    const QString& twitterConsumerKey() const { return value(Key::TwitterConsumerKey); }
    const QString& twitterConsumerSecret() const { return value(Key::TwitterConsumerSecret); }
    const QString& twitterAccessToken() const { return value(Key::TwitterAccessToken); }
    const QString& twitterAccessTokenSecret() const { return value(Key::TwitterAccessTokenSecret); }
    const QString& twitterAccountPage() const { return value(Key::TwitterAccountPage); }
    const QString& twitterApiBase() const { return value(Key::TwitterApiBase); }
    const QString& communityRelay() const { return value(Key::CommunityRelay); }

    // One "name=value" a line for diagnostics; a secret shows only whether it is set.
    QString description() const;

private:
    static constexpr int index(Key key) { return static_cast<int>(key); }
    Status readFile(const QString& path);
    void applyLine(QStringView line);
    void applyEnvironment(const QProcessEnvironment& environment);

    std::array<QString, keyCount> m_values;
};

QDebug operator<<(QDebug debug, const Settings& settings);

} // namespace ink
