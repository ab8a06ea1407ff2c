#pragma once

#include <QRgb>
#include <QString>

namespace ink::stress {

// What the stress child and its test agree on. Every save of the child is a version with a number
// of its own: each of its panels is filled with the version's colour, and each panel's first
// caption reads "v" and the number, so that the files of one folder tell which save wrote them.
// The child reports on standard output, one line each: "start NAME VERSION" before a save and
// "saved NAME VERSION" once it has returned.
inline QRgb versionColor(int version)
{
    // Far from white, and distinct for nearby versions.
    const unsigned mixed = unsigned(version) * 2654435761u;
    return qRgb(int(mixed >> 24) & 0x7F, int(mixed >> 16) & 0x7F, int(mixed >> 8) & 0x7F);
}

inline QString versionText(int version)
{
    return QStringLiteral("v%1").arg(version);
}

} // namespace ink::stress
