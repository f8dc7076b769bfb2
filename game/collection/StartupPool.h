#pragma once

namespace sky {
class Template;
}

namespace Tovrin::Collection {

// One authored entry of a pool's startup list: a template and how many idle copies to make of it
// up front. The template is not owned; templates live in the engine's registry for the whole run.
struct StartupPool {
    int size = 0;
    sky::Template* objectTemplate = nullptr;
};

}  // namespace Tovrin::Collection
