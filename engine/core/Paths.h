#pragma once

#include <string>
#include <string_view>

namespace sky {

// Where the game's files live. Directory texts always end in '/'.
class Paths {
public:
    // The per-user data directory: $SKYBURST_DATA_DIR when set, else $XDG_DATA_HOME/skyburst/,
    // else ~/.local/share/skyburst/. Created (with its parents) on first use; when that fails the
    // failure is logged and the text is still returned, so the caller's own open reports it.
    static std::string UserDataDir();

    // The folder of read-only assets: a root set by SetResourceRoot, else $SKY_RESOURCES, else
    // resources/ next to or one level above the executable, else the source tree's resources/
    // (the automatic choice is made once per run).
    static std::string ResourceRoot();
    // An empty text goes back to the automatic choice.
    static void SetResourceRoot(std::string_view root);

    // The folder of the running executable ("" when it cannot be read).
    static std::string ExecutableDir();

    // Joins two parts with exactly one '/' between them.
    static std::string Join(std::string_view base, std::string_view relative);
    // mkdir -p; true when the directory exists afterwards.
    static bool EnsureDirectory(std::string_view dir);
    static bool IsDirectory(std::string_view path);
    static bool IsFile(std::string_view path);

private:
    static std::string FindResourceRoot();
};

}  // namespace sky
