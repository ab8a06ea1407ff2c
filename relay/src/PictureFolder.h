#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace inkvale::relay {

// The pictures of the embedded store, one file per comic named by a random token. A picture is
// on disk whole (written, flushed and renamed into place, the folder flushed too) before the comic
// that names it is committed; sweep() takes away what a crash left between the two.
class PictureFolder {
public:
    explicit PictureFolder(std::filesystem::path folder);

    static std::string newToken();
    void write(const std::string& token, const std::string& png);
    std::optional<std::string> read(const std::string& token) const;
    void remove(const std::string& token);
    // Removes every file that is not the picture of one of these tokens.
    void sweep(const std::set<std::string>& keep);

private:
    std::filesystem::path pathOf(const std::string& token) const;

    std::filesystem::path m_folder;
};

} // namespace inkvale::relay
