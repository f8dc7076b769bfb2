/*
 * Tests the extra gun that the bosses closing two campaign levels carry beside their own script.
 * The level data decides which bosses those are, so the tests ask for the id by level and then
 * start that boss in the real wave. Gun and boss script run on the same body with separate timing,
 * and the main test steps frame by frame to see that the gun opens fire on time without touching
 * the body's health or collider.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/bullet/BulletPool.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/bosses/BOSSLV48.h"
#include "game/bosses/BOSSLV56.h"
#include "game/bosses/EscortGuns.h"
#include "game/data/TempLevelData.h"
#include "tests/game/bosses/BossSceneFixture.h"

namespace {

// A running total that does not drop when bullets disappear, so the difference between two
// readings counts the shots between them.
uint64_t PatternShots() { return sky::BulletPool::Get().spawnedTotal(); }

class EscortGunTest : public skytest::BossSceneTest {
protected:
    // Looks the gun up on the current boss body and returns null when there is no body or no gun.
    // The gun of level 56 is found as well, because BOSSLV56 derives from BOSSLV48.
    static BOSSLV48* Gun() {
        Done_DestroyByContact* body = Body();
        return body != nullptr ? body->GetComponent<BOSSLV48>() : nullptr;
    }
};

TEST_F(EscortGunTest, TheBossesClosingLevelsFortyEightAndFiftySixAreTheOnesTheLevelDataNames) {
    const auto* data = Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kCampaignPath);
    ASSERT_NE(data, nullptr);
    for (int level : {Bosses::kEscortLevel48, Bosses::kEscortLevel56}) {
        ASSERT_GE(data->Count(), level);
        // Level numbers start at 1 and the data at 0, hence the shift. Level 0 and the level after
        // the last must give -1 and not read outside the data.
        const auto& info = data->Get(level - 1);
        ASSERT_FALSE(info.Boss.empty()) << "level " << level << " ends with a boss";
        EXPECT_EQ(Bosses::BossOfCampaignLevel(level), info.Boss.back().ID_BOSS) << "level " << level;
    }
    EXPECT_EQ(Bosses::BossOfCampaignLevel(1), -1) << "the first level has no boss";
    EXPECT_EQ(Bosses::BossOfCampaignLevel(0), -1);
    EXPECT_EQ(Bosses::BossOfCampaignLevel(data->Count() + 1), -1);
}

struct EscortCase {
    int level;
    bool isLv56;
};

class EscortGunSceneTest : public EscortGunTest, public testing::WithParamInterface<EscortCase> {};

// The gun of the level's boss opens fire by itself four seconds after the boss appears, beside the
// boss's own attacks, and leaves the body's health and hits to the boss's own script.
TEST_P(EscortGunSceneTest, TheLevelsBossCarriesItsEscortGunWhichOpensFireAfterFourSecondsAndNeverHeals) {
    {
        const EscortCase c = GetParam();
        const int id = Bosses::BossOfCampaignLevel(c.level);
        ASSERT_GE(id, 0);
        StartBoss(id);
        BOSSLV48* gun = Gun();
        ASSERT_NE(gun, nullptr) << "the boss of level " << c.level << " (id " << id << ") carries its gun";
        // The lookup returns the base type for both levels, so the cast is what tells them apart.
        // It also has to fail for level 48.
        EXPECT_EQ(dynamic_cast<BOSSLV56*>(gun) != nullptr, c.isLv56);
        EXPECT_TRUE(gun->BesideTheBodysScript());
        sky::ShotController* controller = gun->controller.get();
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(controller->IsShooting()) << "it waits before it opens fire";

        // The boss's own fight starts; a hit then is kept when the gun opens fire.
        int frames = 0;
        bool hit = false;
        float afterHit = 0.0f;
        const uint64_t before = PatternShots();
        // Ends when the gun opens fire, or after 12 s so that a silent gun cannot hang the test.
        // Script and body are fetched anew each frame.
        for (; frames < 12 * 60 && !gun->HasOpenedFire(); ++frames) {
            KeepTheFighterAside();
            BaseBoss* script = Script();
            Done_DestroyByContact* body = Body();
            if (!hit && script != nullptr && script->isCanbeStop) {
                // The hit lands once, in the first frame in which the boss's script runs. If
                // opening fire set health again, the 20 percent taken here would come back and
                // show below.
                body->TakeDamage(body->CurrentHealth() * 0.2f);
                afterHit = body->CurrentHealth();
                hit = true;
            }
            // Until the boss's script starts, the body must stay closed to hits, whatever the gun
            // is doing.
            if (script == nullptr || !script->isCanbeStop) {
                EXPECT_FALSE(body->Mycollider2D->enabled()) << "frame " << frames;
            }
            Step();
        }
        ASSERT_TRUE(gun->HasOpenedFire());
        EXPECT_NEAR(frames / 60.0, BOSSLV48::kOpeningWait, 0.2) << "seconds from the boss's spawn";
        EXPECT_TRUE(controller->IsShooting());
        // The gun may open fire before the boss has finished its entry. In that case this waits up
        // to 8 s more for the script, and the hit is made afterwards.
        for (int i = 0; i < 8 * 60 && !(Script() != nullptr && Script()->isCanbeStop); ++i) Step();
        if (!hit) {
            Done_DestroyByContact* body = Body();
            body->TakeDamage(body->CurrentHealth() * 0.2f);
            afterHit = body->CurrentHealth();
        }
        StepWithTheFighterAside(2.0);
        EXPECT_FLOAT_EQ(Body()->CurrentHealth(), afterHit) << "the gun never gives the boss its health again";
        EXPECT_TRUE(Body()->Mycollider2D->enabled());
        EXPECT_GT(PatternShots(), before) << "bullets flew";
        // The gun goes with its boss.
        Body()->TakeDamage(1.0e9f);
        // The blow far exceeds any health left. Removal takes effect as frames pass, so the search
        // for leftover guns comes after two steps.
        Step(2);
        EXPECT_TRUE(sky::FindObjectsOfType<BOSSLV48>().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels48And56, EscortGunSceneTest,
                         testing::Values(EscortCase{Bosses::kEscortLevel48, false}, EscortCase{Bosses::kEscortLevel56, true}));

TEST_F(EscortGunTest, NoOtherBossCarriesAnEscortGun) {
    const int lv48 = Bosses::BossOfCampaignLevel(Bosses::kEscortLevel48);
    const int lv56 = Bosses::BossOfCampaignLevel(Bosses::kEscortLevel56);
    for (int id : {0, 6, 12, 14, 20}) {
        // The ids of the two carriers come from the level data, so one of them could turn up in
        // this list and has to be passed over.
        if (id == lv48 || id == lv56) continue;
        StartBoss(id);
        EXPECT_EQ(Gun(), nullptr) << "boss " << id;
    }
}

}  // namespace
