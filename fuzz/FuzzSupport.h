#pragma once

// Helpers shared by the fuzz targets. A broken expectation aborts, which libFuzzer reports as a
// crash and saves the input for.
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ink::fuzz {

inline void expect(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz expectation broken: %s\n", what);
    std::abort();
}

inline QByteArray inputBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "the fuzz input can be written to a file");
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    expect(file.open(QIODevice::ReadOnly), "the file can be read back");
    return file.readAll();
}

} // namespace ink::fuzz
