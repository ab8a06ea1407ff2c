/*
 * Keeps PNG files in one folder, each named by its token. write() goes through a temporary file,
 * so that read() finds either a whole picture or none, and sweep() clears away whatever no kept
 * token accounts for.
 */
#include "PictureFolder.h"

#include <fcntl.h>
#include <fstream>
#include <sodium.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace inkvale::relay {

namespace fs = std::filesystem;

namespace {

void flushPath(const fs::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // Saved at once, because close() may overwrite errno.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw std::system_error(error, std::generic_category(), "flushing " + path.string());
    }
    ::close(fd);
}

} // namespace

PictureFolder::PictureFolder(fs::path folder)
    : m_folder(std::move(folder))
{
    fs::create_directories(m_folder);
}

std::string PictureFolder::newToken()
{
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    // Two hex digits per byte and a NUL: 16 bytes make a token of 32 characters.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

fs::path PictureFolder::pathOf(const std::string& token) const
{
    return m_folder / (token + ".png");
}

void PictureFolder::write(const std::string& token, const std::string& png)
{
    const fs::path target = pathOf(token);
    const fs::path temporary = fs::path(target).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(png.data(), std::streamsize(png.size()));
        if (!out.flush())
            throw std::runtime_error("writing " + temporary.string());
    }
    // The data is flushed before the rename, or a crash could leave the final name on an
    // incomplete file. Flushing the folder then makes the rename itself last.
    flushPath(temporary, O_RDONLY);
    fs::rename(temporary, target);
    flushPath(m_folder, O_RDONLY | O_DIRECTORY);
}

std::optional<std::string> PictureFolder::read(const std::string& token) const
{
    std::ifstream in(pathOf(token), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void PictureFolder::remove(const std::string& token)
{
    std::error_code ignored;
    fs::remove(pathOf(token), ignored);
}

void PictureFolder::sweep(const std::set<std::string>& keep)
{
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        const fs::path& path = entry.path();
        // An interrupted write ends in .png.tmp, so its extension is .tmp and it goes even if its
        // token is kept. A write under way during the sweep could lose its file the same way.
        const bool picture = path.extension() == ".png" && keep.contains(path.stem().string());
        if (!picture)
            fs::remove_all(path);
    }
}

} // namespace inkvale::relay
