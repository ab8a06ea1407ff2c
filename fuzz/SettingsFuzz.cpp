// The settings file is written by hand and given with --config. Any bytes up to the size limit
// load; every value read is one trimmed line, so writing the values back as "name = value" lines
// reads back the same settings.
#include "FuzzSupport.h"
#include "platform/Settings.h"

#include <QTemporaryDir>

namespace {

using ink::Settings;
using ink::fuzz::expect;

Settings::Key keyAt(int i)
{
    return static_cast<Settings::Key>(i);
}

ink::Result<Settings> loadFile(const QString& path, const QByteArray& bytes)
{
    ink::fuzz::writeFile(path, bytes);
    return Settings::load({ .standardFile = {}, .configFile = path, .environment = QProcessEnvironment() });
}

QByteArray asFile(const Settings& settings)
{
    QByteArray text;
    for (int i = 0; i < Settings::keyCount; ++i)
        text
            += (Settings::name(keyAt(i)) + QStringLiteral(" = ") + settings.value(keyAt(i)) + u'\n').toUtf8();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.conf"));
    const QByteArray bytes = ink::fuzz::inputBytes(data, size);

    const ink::Result<Settings> settings = loadFile(path, bytes);
    expect(settings.ok() == (bytes.size() <= Settings::maxFileBytes),
        "a file loads when it is within the limit");
    if (!settings)
        return 0;
    const ink::Result<Settings> again = loadFile(path, asFile(*settings));
    expect(again.ok(), "the settings written back load");
    for (int i = 0; i < Settings::keyCount; ++i)
        expect(
            again->value(keyAt(i)) == settings->value(keyAt(i)), "the settings written back read the same");
    return 0;
}
