/*
 * Runs enemy bodies inside a started level and checks what damage, death, present rolls, pooling,
 * recall and hatching do to them and to the wave. The fixtures start level index 0 and wait until
 * bodies are in play; the tests then pick bodies from Alive(), act on them directly and advance
 * time with Step or StepSeconds. Results are read from the score, the explosion count, the
 * spawner's list and the runner's wave order, often against a baseline taken just before the
 * action. Changes that shape the wave have to be made before its bodies appear, so they sit in
 * SetUp.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/ReciclePartical.h"
#include "game/data/TempLevelData.h"
#include "game/player/PlayerController.h"
#include "game/save/EndlessSave.h"
#include "game/waves/DefaultFormation.h"
#include "tests/support/GameplaySceneFixture.h"

namespace {

using EnemyBodyTest = skytest::GameplaySceneTest;
using Game::Core::GameState;

// Callers compare this with a count taken before the action, so explosions already in the scene do
// not disturb the result.
int ExplosionsInPlay() { return static_cast<int>(sky::FindObjectsOfType<ReciclePartical>().size()); }

class EnemyBodyInWaveTest : public EnemyBodyTest {
protected:
    void SetUp() override {
        EnemyBodyTest::SetUp();
        StartLevel(0);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // Alive().front() after a failed wait.
        ASSERT_TRUE(WaitForBodies(6.0));
    }
};

TEST_F(EnemyBodyInWaveTest, AHitCostsItsDamageTimesTheEndlessBonusOnlyWhileTheFighterPlays) {
    struct Case {
        const char* what;
        float boost;
        GameState state;
        bool fighterAlive;
        float healthAfter;
    };
    // A hit of 10 with a boost of 0.5 costs 10 * (1 + 0.5) = 15, which leaves 85 of 100. In the
    // last two rows one condition each is missing, the playing state or the living fighter, and
    // the health stays at 100.
    const Case cases[] = {
        {"plain hit", 0.0f, GameState::Playing, true, 90.0f},
        {"with a 50% endless bonus", 0.5f, GameState::Playing, true, 85.0f},
        {"while play is held", 0.0f, GameState::Setup, true, 100.0f},
        {"while the fighter is down", 0.0f, GameState::Playing, false, 100.0f},
    };
    Done_DestroyByContact* body = Alive().front();
    sky::GameObject* fighter = Game::Core::PlayerController::Instance()->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game::Save::PlayerSave::Instance()->ENDLESS()->DmgBoost = c.boost;
        manager->SetState(c.state);
        fighter->SetActive(c.fighterAlive);
        // The same body serves all rows, so its health is refilled each time; otherwise a row
        // would start from what the row before left.
        body->SetCurrentHealth(100.0f);
        body->TakeDamage(10.0f);
        EXPECT_FLOAT_EQ(body->CurrentHealth(), c.healthAfter);
    }
}

TEST_F(EnemyBodyInWaveTest, ManyHitsInOneFrameKillOnceForOneScoreOneExplosionAndOneListEntry) {
    Done_DestroyByContact* body = Alive().front();
    const int score = Score();
    const int explosions = ExplosionsInPlay();
    const size_t listed = Alive().size();
    ASSERT_GT(body->scoreValue, 0);
    // Copied while the body is still alive, so the expected score does not depend on what the
    // object holds once it is back in the pool.
    const int bodyScore = body->scoreValue;
    // No Step between the hits keeps them in one frame. The first one is already lethal, and the
    // other nineteen must add no score, no explosion and no second removal from the list.
    for (int i = 0; i < 20; ++i) body->TakeDamage(1.0e6f);
    EXPECT_EQ(Score(), score + bodyScore);
    EXPECT_EQ(ExplosionsInPlay(), explosions + 1);
    EXPECT_EQ(Alive().size(), listed - 1);
    EXPECT_FALSE(body->gameObject()->activeSelf()) << "the body went back to the pool";
    EXPECT_EQ(body->tienGioiHan, 100) << "coin cap of a first try at level index 0";
}

TEST_F(EnemyBodyInWaveTest, ThePresentRollGivesTheOnlyKindWithAChanceOrNone) {
    struct Case {
        const char* what;
        Game::Core::GameMode mode;
        float carry;
        float powerOrBullet;
        // Still 2 in the row without a carry chance, so there the result of none comes from the
        // carry value and not from an empty table.
        int onlyKind;
        int expected;
    };
    const Case cases[] = {
        {"no carry chance", Game::Core::GameMode::Campaign, 0.0f, 0.0f, 2, Done_DestroyByContact::kPresentNone},
        {"a fighter present", Game::Core::GameMode::Campaign, 100.0f, 0.0f, 2, 2},
        {"the bullet present", Game::Core::GameMode::Campaign, 100.0f, 100.0f, 8, 8},
        {"endless draws over every kind", Game::Core::GameMode::Endless, 100.0f, 0.0f, 5, 5},
    };
    Done_DestroyByContact* body = Alive().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetMode(c.mode);
        std::array<float, 11> cumulative{};
        // Gives one kind the whole range of the running sum. For onlyKind 2, entries 0 to 2 stay 0
        // and entries 3 to 10 are 1, so the sum rises only between 2 and 3 and any roll within it
        // lands on kind 2.
        for (int k = c.onlyKind + 1; k < 11; ++k) cumulative[static_cast<size_t>(k)] = 1.0f;
        body->xacSuatRaBP = c.powerOrBullet;
        // Repeated because a roll is random: a kind that came out right only now and then would
        // hardly pass twenty draws.
        for (int draw = 0; draw < 20; ++draw) {
            body->Translate_Present(cumulative, c.carry);
            EXPECT_EQ(body->type_of_present, c.expected);
        }
    }
    // The last row leaves the manager in endless mode, so the mode is set back here.
    manager->SetMode(Game::Core::GameMode::Campaign);
}

TEST_F(EnemyBodyInWaveTest, ABodyThatCannotDieStaysInPlayAndIsNotPaidForAgainOnLaterHits) {
    Done_DestroyByContact* body = Alive().front();
    body->isCanBeDead = false;
    const int explosions = ExplosionsInPlay();
    const int score = Score();
    for (int i = 0; i < 5; ++i) {
        body->TakeDamage(1.0e6f);
        // Each hit gets a frame of its own, unlike a burst within one frame, so the guard against
        // a second explosion has to last across updates.
        Step();
    }
    EXPECT_EQ(ExplosionsInPlay(), explosions + 1);
    // Even the first lethal hit adds no score here, though it does add the one explosion.
    EXPECT_EQ(Score(), score);
    EXPECT_TRUE(Spawner()->IsInListDone(body));
    body->isCanBeDead = true;
}

TEST_F(EnemyBodyInWaveTest, ARecycledBodysLateCallsChangeNothingAndItIsNotCountedTwice) {
    // A copy of the list, so its entries and their order stay put while bodies leave the wave, and
    // the old pointers can still be called afterwards.
    std::vector<Done_DestroyByContact*> bodies = Alive();
    Done_DestroyByContact* shot = bodies[0];
    // The handle follows one use of the pooled object, whereas the raw pointer goes on pointing at
    // the object itself. After the kill the handle reads null while shot can still be called.
    sky::UseRef<Done_DestroyByContact> handle = shot;
    shot->TakeDamage(1.0e6f);
    EXPECT_EQ(handle.get(), nullptr) << "the handle of the last use reads absent";
    const int score = Score();
    const size_t listed = Alive().size();
    // A bullet or a tween that still points at the old use.
    shot->TakeDamage(1.0e6f);
    shot->Stop();
    shot->Huy();
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(Alive().size(), listed);

    // A body taken back by the pool mid-flight, without its stop, leaves the count too.
    Tovrin::Collection::ObjectPool::Recycle(bodies[1]);
    Step();
    // listed was taken after the first body died, so only bodies[1] may be missing from it. With
    // ten bodies at the start, listed is 9 and 8 must remain.
    EXPECT_EQ(Spawner()->ListDone.size(), listed - 1);
    for (size_t i = 2; i < bodies.size(); ++i) bodies[i]->TakeDamage(1.0e6f);
    Step(2);
    EXPECT_EQ(Runner()->WaveOrder(), 2) << "the wave ended exactly once";
}

// The recall is for bodies left standing somewhere unseen: level 1's first wave is flown with the
// plain sway here, because its row drop would carry a body back on its own.
class EnemyBodyInSwayingWaveTest : public EnemyBodyTest {
protected:
    void SetUp() override {
        EnemyBodyTest::SetUp();
        using Game::Data::TempLevelData;
        // Load returns a const pointer; the cast lets the fixture edit the row in place, which is
        // why the old value is kept and written back.
        levels = const_cast<TempLevelData*>(TempLevelData::Load(TempLevelData::kCampaignPath));
        ASSERT_NE(levels, nullptr);
        ASSERT_FALSE(levels->Data.empty() || levels->Data[0].basic.empty());
        authored = levels->Data[0].basic[0].typeOption;
        // Has to happen before StartLevel, so that the wave is started with the changed option.
        levels->Data[0].basic[0].typeOption = 0;
        StartLevel(0);
        ASSERT_TRUE(WaitForBodies(6.0));
    }
    void TearDown() override {
        // Puts the authored option back so that the edit does not outlast the test.
        if (levels != nullptr) levels->Data[0].basic[0].typeOption = authored;
        EnemyBodyTest::TearDown();
    }
    Game::Data::TempLevelData* levels = nullptr;
    int authored = 0;
};

TEST_F(EnemyBodyInSwayingWaveTest, TheLastFewBodiesAreRecalledToTheMiddleAfterTenSecondsUnseen) {
    std::vector<Done_DestroyByContact*> bodies = Alive();
    // Starting at index 4 spares four bodies, one more than the number at which the recall begins.
    for (size_t i = 4; i < bodies.size(); ++i) bodies[i]->TakeDamage(1.0e6f);
    StepSeconds(4.0);  // the formation is done flying them in
    Done_DestroyByContact* hidden = bodies[0];
    // Running tweens are ended before the body is placed by hand, since they could otherwise carry
    // it away from the spot.
    sky::Tweens::KillTweensOf(hidden->gameObject());
    // Out of its row, which the level's first wave drops and lays out again.
    hidden->transform()->SetParent(nullptr, true);
    hidden->transform()->SetPosition({20.0f, 20.0f, 0.0f});
    // On a slow flight of its own, so it is not taken for a stranded body.
    sky::Tweens::Move(hidden->transform(), {20.0f, 40.0f, 0.0f}, 60.0f);
    // Longer than the ten second limit, which shows that time alone is not enough while four
    // bodies are left. The flight goes straight up from x = 20, so x above 15 means that the body
    // was not recalled.
    StepSeconds(10.5);
    EXPECT_GT(hidden->transform()->position().x, 15.0f) << "four bodies left: nobody is recalled";
    bodies[1]->TakeDamage(1.0e6f);
    // The ten seconds count from the kill that leaves three bodies, not from when this one went
    // out of view: 9.0 s is too early, and 9.0 + 1.5 = 10.5 s is past the limit.
    StepSeconds(9.0);
    EXPECT_GT(hidden->transform()->position().x, 15.0f) << "not yet ten seconds unseen with three left";
    StepSeconds(1.5);
    // Back at the middle.
    EXPECT_NEAR(hidden->transform()->position().x, 0.0f, DefaultFormation::kSway);
    EXPECT_NEAR(hidden->transform()->position().y, 0.0f, 1e-4f);
}

TEST_F(EnemyBodyInWaveTest, ABodyUnseenWithNothingToMoveItIsRecalledHoweverManyAreLeft) {
    std::vector<Done_DestroyByContact*> bodies = Alive();
    // More than four bodies keep the recall for the last three out of play, so a return to the
    // middle must come from the rule for stranded bodies.
    ASSERT_GT(bodies.size(), 4u);
    // Nobody is shot down: many stay in the wave.
    for (Done_DestroyByContact* body : bodies) body->SetCurrentHealth(1.0e9f);
    StepSeconds(4.0);
    // Like a chick hatched where its egg waited off screen: no flight of its own or of a group.
    Done_DestroyByContact* stranded = bodies[0];
    sky::Tweens::KillTweensOf(stranded->gameObject());
    stranded->transform()->SetParent(nullptr, true);
    stranded->transform()->SetPosition({20.0f, 20.0f, 0.0f});
    // A body on a long flight of its own off screen is on its way, not stranded.
    Done_DestroyByContact* flying = bodies[1];
    sky::Tweens::KillTweensOf(flying->gameObject());
    flying->transform()->SetParent(nullptr, true);
    flying->transform()->SetPosition({-20.0f, 20.0f, 0.0f});
    // Sixty seconds outlast the 30.5 s stepped below, so this body is still in flight at the final
    // check, and its x stays at -20 unless it is recalled.
    sky::Tweens::Move(flying->transform(), {-20.0f, 40.0f, 0.0f}, 60.0f);
    // With the next second this brackets the limit: no recall at 29.5 s, a recall by 30.5 s.
    StepSeconds(29.5);
    EXPECT_GT(stranded->transform()->position().x, 15.0f) << "not yet thirty seconds: a formation may park it that long";
    StepSeconds(1.0);
    EXPECT_NEAR(stranded->transform()->position().x, 0.0f, 1e-4f) << "back at the middle";
    EXPECT_NEAR(stranded->transform()->position().y, 0.0f, 1e-4f);
    EXPECT_LT(flying->transform()->position().x, -15.0f) << "still on its flight";
    EXPECT_GT(Spawner()->ListDone.size(), 3u);
}

TEST_F(EnemyBodyInWaveTest, TouchingTheFighterKillsItOnlyWhilePlayingAndOnlyOnce) {
    sky::GameObject* fighter = Game::Core::PlayerController::Instance()->gameObject();
    // Gives the direct calls below a real collider to pass; the contact is not produced by moving
    // the two objects together.
    auto* fighterCollider = fighter->AddComponent<sky::CircleCollider2D>();
    Done_DestroyByContact* body = Alive().front();
    body->PlayerDie(nullptr);
    EXPECT_EQ(manager->State(), GameState::Playing) << "no collider, no kill";
    const int explosions = ExplosionsInPlay();
    body->PlayerDie(fighterCollider);
    // The first touch takes the state out of Playing, so the second call below finds the game no
    // longer in play.
    EXPECT_EQ(manager->State(), GameState::Setup);
    EXPECT_EQ(ExplosionsInPlay(), explosions + 1) << "the fighter's explosion";
    body->PlayerDie(fighterCollider);
    EXPECT_EQ(ExplosionsInPlay(), explosions + 1) << "a second touch in the same frame does nothing";
}

class EggWaveTest : public EnemyBodyTest {
protected:
    void SetUp() override {
        EnemyBodyTest::SetUp();
        StartLevel(0);
        // The first wave hatches: every body is an egg.
        Spawner()->isEgg = true;
        // The egg flag is set after StartLevel but before this wait, because the bodies have to
        // appear with it already on.
        ASSERT_TRUE(WaitForBodies(6.0));
        StepSeconds(0.5);
    }
};

TEST_F(EggWaveTest, AnEggHatchesAChickThatTakesItsPlaceInTheWaveWithTheRestOfTheHealth) {
    std::vector<Done_DestroyByContact*> eggs = Alive();
    Done_DestroyByContact* egg = eggs.front();
    EXPECT_TRUE(egg->isTrungGaLon);
    EXPECT_FLOAT_EQ(egg->CurrentHealth(), static_cast<float>(Spawner()->HealthOfEgg));
    // The spawner's health is split in two. With health 100 and a spawner HealthOfEgg of 30, the
    // egg itself has 30, and its own field of the same name holds the other 70 for the chick.
    EXPECT_FLOAT_EQ(egg->HealthOfEgg, static_cast<float>(Spawner()->health - Spawner()->HealthOfEgg));
    const float chickHealth = egg->HealthOfEgg;
    const int score = Score();
    egg->TakeDamage(1.0e6f);
    EXPECT_EQ(Score(), score) << "an egg scores nothing; its chick will";
    // The chick does not appear within the killing call; the hatching needs some time to run
    // before the reference can be read.
    StepSeconds(0.5);
    sky::UseRef<Done_DestroyByContact> chick = egg->EnemyAffterBreakEgg;
    ASSERT_NE(chick.get(), nullptr);
    EXPECT_FALSE(chick->isTrungGaLon);
    EXPECT_FLOAT_EQ(chick->CurrentHealth(), chickHealth);
    EXPECT_TRUE(Spawner()->IsInListDone(chick.get()));
    // One egg out and one chick in leaves the count unchanged, so breaking eggs does not bring the
    // wave nearer to its end.
    EXPECT_EQ(Alive().size(), eggs.size()) << "the chick took the egg's place";
    KillWave();
    Step();
    EXPECT_EQ(Runner()->WaveOrder(), 2) << "the wave ends with its last chick";
}

TEST_F(EggWaveTest, AnEggWithoutALookHatchesAfterItsAuthoredTime) {
    Done_DestroyByContact* egg = Alive().front();
    sky::GameObject::Destroy(egg->Skeleton());
    egg->skeletonEnemy = nullptr;
    // Lets a frame pass after the destroy, so the egg is hit only once its look is gone; the
    // assertion below stops the test if one is still found.
    Step();
    ASSERT_EQ(egg->Skeleton(), nullptr);
    egg->TakeDamage(1.0e6f);
    // Checks on both sides of the authored time. For a time of 2 s, the egg must still be closed
    // after 1 s and hatched after 1 + 2 = 3 s.
    StepSeconds(egg->timeHatchWithoutAnimation * 0.5f);
    EXPECT_EQ(egg->EnemyAffterBreakEgg.get(), nullptr);
    StepSeconds(egg->timeHatchWithoutAnimation);
    EXPECT_NE(egg->EnemyAffterBreakEgg.get(), nullptr) << "the chick came out";
}

}  // namespace
