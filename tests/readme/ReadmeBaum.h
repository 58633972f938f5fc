// The source tree as the guides' checks read it: its root, a file's bytes, and every file of it
// but those of hidden folders and build trees.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace readme {

namespace fs = std::filesystem;

inline fs::path Wurzel() {
    return fs::path(PROJEKT_QUELLORDNER);
}

inline std::string Lies(const fs::path &datei) {
    std::ifstream f(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A folder holding a CMakeCache.txt: a build tree, not sources.
inline bool IstBuildBaum(const fs::path &ordner) {
    return fs::exists(ordner / "CMakeCache.txt");
}

// Every file of the tree that fn wants, hidden folders and build trees left out.
template <class F> void JedeDatei(const fs::path &wurzel, F fn) {
    for (auto it = fs::recursive_directory_iterator(wurzel);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::path &p = it->path();
        if (it->is_directory()) {
            if (p.filename().string().starts_with(".") || IstBuildBaum(p))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file())
            fn(p);
    }
}

} // namespace readme
