/*
 * Fills a buffer byte by byte from the system generator and returns it as hexadecimal.
 */
#include "platform/RandomText.h"

#include <QRandomGenerator>

namespace ink {

QByteArray RandomText::hex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& byte : raw)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return raw.toHex();
}

} // namespace ink
