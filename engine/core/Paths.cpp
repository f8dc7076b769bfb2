/*
 * Works out which directories the game reads and writes, from environment variables, the
 * executable's location and built-in defaults. UserDataDir is worked out afresh at each call,
 * while the resource root sits in one mutex-guarded state: an explicit root wins, otherwise
 * FindResourceRoot runs and its result is kept.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "skyburst";

struct PathState {
    std::mutex mutex;
    std::string resourceRoot;   // set by SetResourceRoot
    std::string automaticRoot;  // chosen once on first use
};

PathState& State() {
    static PathState state;
    return state;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// An empty text stays empty rather than becoming "/", so SetResourceRoot("") still reads as not
// set in ResourceRoot.
std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string Paths::UserDataDir() {
    std::string dir = EnvOrEmpty("SKYBURST_DATA_DIR");
    if (dir.empty()) {
        std::string base = EnvOrEmpty("XDG_DATA_HOME");
        if (base.empty()) {
            std::string home = EnvOrEmpty("HOME");
            // No home at all (a bare service account): fall back to the working directory.
            base = home.empty() ? std::string(".local/share") : Join(home, ".local/share");
        }
        dir = Join(base, kAppFolder);
    }
    dir = WithSlash(dir);
    if (!EnsureDirectory(dir)) Log::Errorf("Paths: could not create the data directory '%s'", dir.c_str());
    return dir;
}

std::string Paths::ResourceRoot() {
    PathState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.resourceRoot.empty()) return state.resourceRoot;
    // The result is cached, so a later change of SKY_RESOURCES has no effect. The lock is held
    // during the search, so two first callers cannot both run it.
    if (state.automaticRoot.empty()) state.automaticRoot = FindResourceRoot();
    return state.automaticRoot;
}

std::string Paths::FindResourceRoot() {
    std::string env = EnvOrEmpty("SKY_RESOURCES");
    if (!env.empty()) return WithSlash(env);
    std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // The first candidate that is a directory wins. If none is, the source tree's path is
        // returned whether or not it exists.
        for (const char* candidate : {"resources", "../resources", "../share/skyburst/resources"}) {
            std::string dir = Join(exeDir, candidate);
            if (IsDirectory(dir)) return WithSlash(dir);
        }
    }
    return WithSlash(Join(SKY_SOURCE_DIR, "resources"));
}

void Paths::SetResourceRoot(std::string_view root) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().resourceRoot = WithSlash(std::string(root));
}

std::string Paths::ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return WithSlash(exe.parent_path().string());
}

// Leading slashes of the second part are dropped, so "/a" and "//b" give "/a/b". With an empty
// base the result is relative: "" and "/b" give "b".
std::string Paths::Join(std::string_view base, std::string_view relative) {
    std::string out(base);
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    if (out.empty()) return std::string(relative);
    if (out.back() != '/') out += '/';
    out += relative;
    return out;
}

bool Paths::EnsureDirectory(std::string_view dir) {
    std::error_code ec;
    fs::create_directories(fs::path(dir), ec);
    // create_directories also returns false for a directory that was already there, so the answer
    // comes from looking afterwards.
    return IsDirectory(dir);
}

bool Paths::IsDirectory(std::string_view path) {
    std::error_code ec;
    return fs::is_directory(fs::path(path), ec);
}

bool Paths::IsFile(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

}  // namespace sky
