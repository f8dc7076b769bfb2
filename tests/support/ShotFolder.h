#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace skytest {

// Where a test's screenshots go: SKY_SHOT_DIR when it is set (they stay there for a look), else
// a temporary folder of its own that goes when the test ends.
class ShotFolder {
public:
    explicit ShotFolder(const std::string& name) {
        const char* keep = std::getenv("SKY_SHOT_DIR");
        m_keep = keep != nullptr;
        dir = m_keep ? std::filesystem::path(keep)
                     : std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~ShotFolder() {
        std::error_code ec;
        if (!m_keep) std::filesystem::remove_all(dir, ec);
    }
    ShotFolder(const ShotFolder&) = delete;
    ShotFolder& operator=(const ShotFolder&) = delete;

    std::filesystem::path dir;

private:
    bool m_keep = false;
};

}  // namespace skytest
