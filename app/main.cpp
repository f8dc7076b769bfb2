#include <memory>

#include "app/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/PrefStore.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    sky::AppOptions options = sky::ParseAppOptions(argc, argv);
    if (!options.valid) return 2;

    sky::Log::OpenFile(sky::Paths::Join(sky::Paths::UserDataDir(), "skyburst.log"));
    std::unique_ptr<sky::PrefStore> prefs = sky::PrefStore::Open(sky::PrefStore::ResolvePath(options.prefsPath));
    sky::PrefStore::SetCurrent(prefs.get());

    int code = sky::RunApplication(options, [] { skyapp::BootGame(); });

    // Whatever the last frames changed reaches the disk, even after a data reset from the cheats.
    prefs->Save();
    sky::PrefStore::SetCurrent(nullptr);
    sky::Log::CloseFile();
    return code;
}
