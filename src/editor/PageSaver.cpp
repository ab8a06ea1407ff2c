/*
 * Defines the save question once, for those that ask it.
 */
#include "editor/PageSaver.h"

namespace ink {

const NativeServices::Alert PageSaver::savePrompt { QStringLiteral("Inkvale"),
    QStringLiteral("Do you want to save your comic?"), QStringLiteral("Yes"), QStringLiteral("No") };

} // namespace ink
