#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/bosses/BaseBoss.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/BOSS.h"
#include "tests/support/GameplaySceneFixture.h"

namespace skytest {

// The gameplay scene in boss mode, with helpers to reach the boss body and its script.
class BossSceneTest : public GameplaySceneTest {
protected:
    // Starts the boss fight of `bossId` and steps until its body is out (entry not yet begun).
    void StartBoss(int bossId, Game::Core::GameMode mode = Game::Core::GameMode::Boss) {
        StartLevel(bossId, mode);
        ASSERT_TRUE(WaitForBodies(10.0)) << "boss " << bossId << " is spawned";
    }

    static Done_DestroyByContact* Body() {
        for (Done_DestroyByContact* body : Alive()) {
            if (body->isBoss) return body;
        }
        return nullptr;
    }

    static BaseBoss* Script() {
        Done_DestroyByContact* body = Body();
        if (body == nullptr || body->ID_BOSS < 0 || body->ID_BOSS >= Done_DestroyByContact::kBossScriptCount)
            return nullptr;
        return dynamic_cast<BaseBoss*>(body->bossScripts[static_cast<size_t>(body->ID_BOSS)].get());
    }

    static BOSS* Mover() { return Runner()->boss.get(); }

    // Steps until the boss script has started (at most `seconds`); answers the frames it took.
    int WaitForScript(double seconds = 12.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (BaseBoss* script = Script(); script != nullptr && script->isCanbeStop) return i;
            Step();
        }
        return -1;
    }

    static std::vector<InfoBulletBossRender*> Bullets() { return sky::FindObjectsOfType<InfoBulletBossRender>(); }
    static int BulletCount() { return static_cast<int>(Bullets().size()); }
};

}  // namespace skytest
