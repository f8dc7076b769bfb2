#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/PrefStore.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/Application.h"
#include "game/data/CatalogueCheck.h"

namespace {

// --check-assets: loads every catalogue, level table, icon and term and reports what dangles.
int CheckAssets() {
    sky::Engine engine;
    std::vector<std::string> problems = Game::Data::CatalogueCheck::Run();
    for (const std::string& p : sky::Resources::CheckDeclared()) problems.push_back(p);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    std::printf("asset check: %zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check-assets") == 0) return CheckAssets();
    }
    sky::AppOptions options = sky::ParseAppOptions(argc, argv);
    if (!options.valid) return 2;

    // Each run starts a fresh log; the previous run's stays beside it for a crash report.
    const std::string logPath = sky::Paths::Join(sky::Paths::UserDataDir(), "skyburst.log");
    std::error_code ignored;
    std::filesystem::rename(logPath, logPath + ".old", ignored);
    sky::Log::OpenFile(logPath);
    std::unique_ptr<sky::PrefStore> prefs = sky::PrefStore::Open(sky::PrefStore::ResolvePath(options.prefsPath));
    sky::PrefStore::SetCurrent(prefs.get());

    int code = sky::RunApplication(options, [] { skyapp::BootGame(); });

    // Whatever the last frames changed reaches the disk, even after a data reset from the cheats.
    prefs->Save();
    sky::PrefStore::SetCurrent(nullptr);
    sky::Log::CloseFile();
    return code;
}
