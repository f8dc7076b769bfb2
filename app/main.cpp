#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    bool headless = false;
    int frames = -1;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") headless = true;
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    }
    sky::EngineConfig cfg;
    cfg.headless = headless;
    cfg.seed = seed;
    sky::Engine engine(cfg);
    engine.StepFrames(frames < 0 ? 1 : frames);
    return 0;
}
