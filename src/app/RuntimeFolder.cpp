/*
 * Fills in an unset or empty XDG_RUNTIME_DIR with a temporary path that ends in the effective user
 * id, so that users do not share it.
 */
#include "app/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace ink {

void RuntimeFolder::provide()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString path = QDir::tempPath() + QStringLiteral("/inkvale-runtime-%1").arg(geteuid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
}

} // namespace ink
