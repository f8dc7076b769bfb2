#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/core/IMethorInGame.h"

class Done_DestroyByContact;

namespace sky {
class Template;
}

// The spawner of a wave's enemy bodies and the book of the bodies still in play. One instance
// serves every wave of the level. Bodies belong to the object pool; the lists hold use-checked
// handles only, so a recycled body reads absent.
class InfoWave : public sky::Behaviour, public IMethorInGame {
public:
    // Explosion effects by explosion type; entry 6 is where the fighter dies.
    std::vector<sky::Template*> ExplosionRecicle;
    std::vector<float> scaleExplosion;
    // Extra seconds added to formation flight paths.
    float TIME = 0.0f;
    // Gun kind: 0 egg dropper, 1 homing, 2 multi-way.
    int bulletChase = 0;
    // The bodies of the wave still in play: the wave's end test.
    std::vector<sky::UseRef<Done_DestroyByContact>> ListDone;

    void RunIMethorInGame() override;
    void Stop() override;
};
