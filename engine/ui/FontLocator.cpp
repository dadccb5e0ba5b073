/*
 * Resolves a bare font file name to a full path. It first probes a few likely sub-folders under
 * each root, which costs only a handful of lookups, and walks the whole trees only when that
 * fails. Roots are tried in list order in both stages, and one that is not a directory is skipped
 * in the walk.
 */
#include "engine/ui/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::vector<std::string> FontLocator::DefaultRoots() {
    std::vector<std::string> roots{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) {
        roots.push_back(std::string(home) + "/.local/share/fonts");
        roots.push_back(std::string(home) + "/.fonts");
    }
    return roots;
}

std::string FontLocator::Find(std::string_view fileName, const std::vector<std::string>& roots) {
    std::error_code ec;
    // Debian's own places first: a full scan of a big font tree is slow.
    for (const std::string& root : roots) {
        // The empty entry probes the root folder itself.
        for (const char* sub : {"truetype/wqy", "wqy-microhei", "truetype", ""}) {
            const fs::path candidate = fs::path(root) / sub / fileName;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    for (const std::string& root : roots) {
        if (!fs::is_directory(root, ec)) continue;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            ec);
        // A failed increment ends this root's walk, and the search goes on with the next root.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec))
                return it->path().string();
        }
    }
    return {};
}

}  // namespace engine
