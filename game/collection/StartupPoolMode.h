#pragma once

namespace Tovrin::Collection {

// When a pool builds the instances of its startup list.
enum class StartupPoolMode {
    AtCreation = 0,    // as the pool component wakes
    AtFirstFrame = 1,  // on the pool's first frame
    CallManually = 2,  // only when someone calls ObjectPool::CreateStartupPools
};

}  // namespace Tovrin::Collection
