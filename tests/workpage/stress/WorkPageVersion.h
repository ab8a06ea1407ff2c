#pragma once

#include <QRgb>
#include <QString>

namespace ink::stress {

// What the working page's stress child and its test agree on. Every page the child reaches is a
// version with a number of its own: strip s is in layout 1 + bit s of the number, every panel is
// filled with the version's colour and the first panel's one caption reads "v" and the number, so
// that a working page tells which version it holds, and whether it is one version whole.
// The child reports on standard output, one line each: "restored VERSION" (or "restored none") once
// it has started, then "reached VERSION" for every page it has shown.
inline int layoutOf(int version, int strip)
{
    return 1 + ((version >> strip) & 1);
}

inline QRgb pageColor(int version)
{
    const unsigned mixed = unsigned(version) * 2654435761u;
    return qRgb(int(mixed >> 24) & 0x7F, int(mixed >> 16) & 0x7F, int(mixed >> 8) & 0x7F);
}

inline QString pageText(int version)
{
    return QStringLiteral("v%1").arg(version);
}

} // namespace ink::stress
