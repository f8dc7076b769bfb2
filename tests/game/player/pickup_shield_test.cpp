/*
 * Checks what the fighter collects and how its shield and power wings run out. Pickups and enemy
 * shots are built by hand and placed on the fighter, and stepping the game lets the physics report
 * the contact. The timed tests count steps at 60 per second and look just before and just after a
 * limit. The shield tests follow two things that can change at different moments: whether the
 * shield is active, and whether the fighter's own collider is enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/AddForce.h"
#include "game/combat/Done_DestroyByContact1.h"
#include "game/combat/Shield.h"
#include "game/player/Pow.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;
using Game::Core::GameState;

class PickupShieldTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Player()->ActiveFighter();
        Player()->transform()->SetPosition({0.0f, -2.0f, 0.0f});
        SetState(GameState::Playing);
        Step();
    }
    static Done_DestroyByContact1* Contact() { return Player()->GetComponent<Done_DestroyByContact1>(); }
    static Shield* TheShield() { return Player()->GetShield(); }
    // The fighter's own collider, which the shield switches off while it runs; the tests read it
    // to tell whether the fighter can be hit.
    static sky::CircleCollider2D* Hitbox() { return Contact()->fighterCollider.get(); }

    // A falling pickup dropped onto the fighter.
    static sky::GameObject* Drop(const std::string& tag, sky::Vec2 at = {0.0f, -2.0f}) {
        sky::GameObject* pickup = sky::GameObject::Create("Pickup");
        pickup->SetTag(tag);
        pickup->SetLayer(Game::Core::Layers::kPickup);
        pickup->transform()->SetPosition({at.x, at.y, 0.0f});
        auto* body = pickup->AddComponent<sky::Rigidbody2D>();
        // Without gravity the pickup is not pulled away from the spot it was placed on before the
        // contact is seen.
        body->SetGravityScale(0.0f);
        auto* collider = pickup->AddComponent<sky::CircleCollider2D>();
        collider->SetRadius(0.25f);
        collider->SetIsTrigger(true);
        // This amount is what the coin cases expect to find on the level's counter.
        pickup->AddComponent<AddForce>()->sotien = 5;
        return pickup;
    }
};

// One pickup dropped in one game state, and the counters expected afterwards. Before the drop, the
// counters stand at bullet 1, fighter 0 and coin 0, so a refused pickup must leave exactly those
// values.
struct PickupCase {
    const char* tag;
    GameState state;
    bool taken;
    int bullet;   // bullet counter after
    int fighter;  // fighter after
    int coin;     // coins after
};

// Coins are taken in the Win state as well, while the bullet pickup is refused there. Fighter ids
// run from 0 to 6, so type6 is accepted and type7 is not.
TEST_F(PickupShieldTest, EachPickupRoutesToTheLevelByItsTag) {
    const PickupCase cases[] = {
        {"congdan", GameState::Playing, true, 2, 0, 0},
        {"type3", GameState::Playing, true, 1, 3, 0},
        {"type6", GameState::Playing, true, 1, 6, 0},
        {"pow", GameState::Playing, true, 1, 0, 0},
        {"DuiGa", GameState::Playing, true, 1, 0, 5},
        {"DuiGa", GameState::Win, true, 1, 0, 5},
        {"congdan", GameState::Win, false, 1, 0, 0},
        {"type2", GameState::Setup, false, 1, 0, 0},
        {"type7", GameState::Playing, false, 1, 0, 0},
        {"congmang", GameState::Playing, false, 1, 0, 0},
        {"dandich", GameState::Playing, false, 1, 0, 0},
    };
    for (const PickupCase& c : cases) {
        auto* level = Level();
        // Back to fighter 1 first: taking the fighter already flown adds a bullet level.
        level->ChangeFighter(0);
        // AddBullet takes a difference, not a level: from level 2 this adds -1, which brings the
        // counter back to 1.
        level->AddBullet(1 - level->Bullet());
        level->SetCoin(0);
        SetState(c.state);
        sky::GameObject* pickup = Drop(c.tag);
        // A taken pickup may be destroyed or just deactivated. The reference tells whether the
        // object still exists and is tested first, so the raw pointer is not read after
        // destruction.
        const sky::Ref<sky::GameObject> ref(pickup);
        Step(2);
        EXPECT_EQ(!ref || !pickup->activeSelf(), c.taken) << c.tag;
        EXPECT_EQ(level->Bullet(), c.bullet) << c.tag;
        EXPECT_EQ(level->FighterId(), c.fighter) << c.tag;
        EXPECT_EQ(level->Coin(), c.coin) << c.tag;
        // A refused pickup still lies on the fighter and could be collected in the next case, once
        // the state has changed. The step after it lets the removal take effect.
        if (ref) sky::GameObject::Destroy(pickup);
        Step();
    }
}

TEST_F(PickupShieldTest, TheShortShieldCoversFiveSecondsAndBlinksThroughTheLastTwo) {
    TheShield()->ShortActive();
    Step();
    EXPECT_TRUE(TheShield()->IsActive());
    EXPECT_FALSE(Hitbox()->enabled()) << "nothing can hit the fighter";
    sky::GameObject* visual = Contact()->Shield20s.get();
    Step(170);  // 2.85 s
    EXPECT_TRUE(visual->activeSelf()) << "steady before the last 2 s";
    // 171 steps have passed, 2.85 s, and these 100 run on to about 4.52 s. Blinking starts at 3 s,
    // so roughly 90 of the frames fall inside it. The 35 steps after the loop end at 5.1 s.
    int hiddenFrames = 0;
    for (int i = 0; i < 100; ++i) {
        Step();
        if (!visual->activeSelf()) ++hiddenFrames;
    }
    EXPECT_GT(hiddenFrames, 30) << "blinks through its last 2 s";
    EXPECT_TRUE(TheShield()->IsActive());
    Step(35);  // past 5 s
    EXPECT_FALSE(TheShield()->IsActive());
    EXPECT_TRUE(Hitbox()->enabled());
}

TEST_F(PickupShieldTest, TheBoosterShieldLastsTwentySecondsAndANewShieldRestartsTheCountdown) {
    TheShield()->Active();
    Step(60 * 19);
    EXPECT_TRUE(TheShield()->IsActive());
    TheShield()->ShortActive();
    // The short shield starts at 19 s, so this point is 23 s in, past the booster's own end at 20
    // s. Another 70 steps make 5.17 s since the restart, past the new end.
    Step(60 * 4);
    EXPECT_TRUE(TheShield()->IsActive()) << "the short shield replaced the booster's end";
    Step(70);
    EXPECT_FALSE(TheShield()->IsActive());
    EXPECT_TRUE(Hitbox()->enabled());
}

// A booster used while the fighter is dead is dropped, not saved: bringing the fighter back does
// not start it.
TEST_F(PickupShieldTest, TheBoosterDoesNothingWhileTheFighterIsDead) {
    Player()->DeactiveFighter();
    TheShield()->Active();
    Player()->ActiveFighter();
    Step();
    EXPECT_FALSE(TheShield()->IsActive());
}

TEST_F(PickupShieldTest, TheShieldStillCollectsPickupsAndTheResetLeavesThePendingEnd) {
    TheShield()->ShortActive();
    Step();
    Drop("congdan", {0.6f, -2.0f});  // inside the bubble, outside the fighter's own collider
    Step(2);
    EXPECT_EQ(Level()->Bullet(), 2);
    TheShield()->Default();
    EXPECT_FALSE(TheShield()->IsActive());
    EXPECT_FALSE(Hitbox()->enabled()) << "the reset alone leaves the collider to the pending end";
    // 303 steps after the shield began, 5.05 s, its scheduled end has run and switched the
    // collider back on.
    Step(5 * 60);
    EXPECT_TRUE(Hitbox()->enabled());
}

// What an enemy bullet's contact sees when it reaches the fighter.
class ContactProbe : public sky::Behaviour {
public:
    // Tags of the colliders met, in order of contact. Comparing the whole list also proves that
    // there was no second contact.
    std::vector<std::string> tags;
    void OnTriggerEnter2D(sky::Collider2D* other) override { tags.push_back(other->gameObject()->tag()); }
};

TEST_F(PickupShieldTest, UnderTheShieldAnEnemyShotMeetsOnlyTheBubbleNeverThePlayer) {
    const auto probe = [this](sky::Vec2 at) {
        sky::GameObject* shot = sky::GameObject::Create("EnemyShot");
        shot->SetLayer(Game::Core::Layers::kEnemyBullet);
        shot->transform()->SetPosition({at.x, at.y, 0.0f});
        // A kinematic body is not moved by gravity or pushes, so the shot stays where it was
        // placed.
        shot->AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::RigidbodyType2D::Kinematic);
        auto* collider = shot->AddComponent<sky::CircleCollider2D>();
        collider->SetRadius(0.1f);
        collider->SetIsTrigger(true);
        auto* seen = shot->AddComponent<ContactProbe>();
        Step(2);
        // Copied out before the shot is destroyed, because the list lives in its component.
        std::vector<std::string> tags = seen->tags;
        sky::GameObject::Destroy(shot);
        Step();
        return tags;
    };
    EXPECT_EQ(probe({0.0f, -2.0f}), std::vector<std::string>{"Player"}) << "unshielded, the shot reaches the fighter";
    TheShield()->ShortActive();
    Step();
    EXPECT_EQ(probe({0.0f, -2.0f}), std::vector<std::string>{"battu"}) << "shielded, it breaks on the bubble";
}

TEST_F(PickupShieldTest, ThePowerWingsLastThePowerTimeAndFlickerThroughTheLastTwoSeconds) {
    Game::Core::Pow* wings = Player()->GetPow();
    // Power mode has to be on before the wings are shown; the end of this test shows them folding
    // without it.
    Level()->SetPowState();
    wings->Active();
    wings->Inito(3.0f);
    EXPECT_TRUE(wings->WingsShown());
    // Of the 3 s, 50 steps leave about 2.17 s, and 20 more leave 1.83 s, which is under the 2 s
    // mark. After 190 steps, 3.17 s have passed and the wings are gone.
    Step(50);
    EXPECT_FALSE(wings->isPlayEndAnimation);
    Step(20);
    EXPECT_TRUE(wings->isPlayEndAnimation) << "the closing look starts under 2 s left";
    Step(120);
    EXPECT_FALSE(wings->WingsShown());
    EXPECT_EQ(wings->timeLeft, 0.0f);
    wings->Active();
    Level()->EndPow();
    Step();
    EXPECT_FALSE(wings->WingsShown()) << "out of power mode the wings fold at once";
}

}  // namespace
