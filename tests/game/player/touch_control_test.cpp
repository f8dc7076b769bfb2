/*
 * Drives the fighter with injected touches and mouse moves and checks where it ends up, then
 * covers its scripted moves, its animations and the pool that holds the fighters. Control is
 * relative: a finger takes an offset to the fighter when it starts to count, and later moves keep
 * that offset. Pauses, respawns and second fingers are tested by moving a finger during the
 * interruption and checking that the fighter does not jump afterwards. Input takes effect on the
 * next step, so the tests step the game between a touch and the check.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/player/FighterAnimation.h"
#include "game/player/PlayerControll.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;
using sky::Input;
using sky::Vec2;
using Action = sky::Input::TouchAction;

class TouchControlTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Player()->ActiveFighter();
        // The tests below work out their expected positions from this start at (0, -2).
        Player()->transform()->SetPosition({0.0f, -2.0f, 0.0f});
        Step();
    }
    static Vec2 At() { return Player()->CurrentPosition().XY(); }
};

TEST_F(TouchControlTest, ADragMovesTheFighterByTheFingersTravelKeepingItsOffset) {
    // The finger goes down below and left of the fighter; the fighter never jumps under it.
    Drag(0, {-1.0f, -3.0f}, {{-0.5f, -2.5f}, {0.5f, -1.0f}});
    // The finger travels from (-1, -3) to (0.5, -1), which is 1.5 right and 2 up; added to the
    // start at (0, -2), that gives (1.5, 0).
    EXPECT_NEAR(At().x, 1.5f, 1e-3f);
    EXPECT_NEAR(At().y, -0.0f, 1e-3f);
}

TEST_F(TouchControlTest, MouseDragMovesTheFighterLikeAFinger) {
    Input::InjectMouseButton(sky::MouseButton::Left, true, ToScreen({0.0f, 0.0f}));
    Step();
    Input::InjectMouseMove(ToScreen({1.0f, 0.5f}));
    Step();
    // The pointer moves by (1, 0.5), so the fighter goes from (0, -2) to (1, -1.5).
    EXPECT_NEAR(At().x, 1.0f, 1e-3f);
    EXPECT_NEAR(At().y, -1.5f, 1e-3f);
}

TEST_F(TouchControlTest, TheFighterStopsAtThePlayAreaBorderAndLeavesItOnlyWhenTheFingerIsBackInside) {
    // The sideways limit scales with the screen's shape, while the vertical limit stays at 4.7.
    const float border = 2.7f * SupportFunction::FixedScreenAspect();
    // The finger starts a unit below the fighter.
    Drag(0, {0.0f, -3.0f}, {{4.0f, 9.0f}});
    // The offset is one unit on y, so a finger at (4, 9) asks for (4, 10), and both axes are cut
    // to their limits.
    EXPECT_NEAR(At().x, border, 1e-4f);
    EXPECT_NEAR(At().y, 4.7f, 1e-4f);
    // Finger minus the start offset is still outside on x: the fighter stays on the border.
    Touch(0, {3.5f, 2.0f}, Action::Move);
    // The finger now asks for (3.5, 3). The axes are limited separately, so y follows at once
    // while x stays on the border.
    Step();
    EXPECT_NEAR(At().x, border, 1e-4f);
    EXPECT_NEAR(At().y, 3.0f, 1e-4f);
    Touch(0, {1.0f, 2.0f}, Action::Move);
    Step();
    EXPECT_NEAR(At().x, 1.0f, 1e-4f);
}

// Once a second finger has touched, the first one stays ignored even after the second is lifted.
// Control comes back when no finger is left on the screen.
TEST_F(TouchControlTest, ASecondFingerFreezesControlUntilEveryFingerIsLifted) {
    Drag(0, {0.0f, -2.0f}, {{0.5f, -2.0f}});
    const Vec2 before = At();
    Touch(1, {2.0f, 2.0f}, Action::Down);
    Step();
    Touch(0, {-1.5f, 0.0f}, Action::Move);
    Touch(1, {2.5f, 2.0f}, Action::Move);
    Step();
    EXPECT_NEAR(At().x, before.x, 1e-4f) << "two fingers never move the fighter";
    Touch(1, {2.5f, 2.0f}, Action::Up);
    Step();
    Touch(0, {-2.0f, 1.0f}, Action::Move);
    Step();
    EXPECT_NEAR(At().x, before.x, 1e-4f) << "lifting the second finger alone does not move it";
    Touch(0, {-2.0f, 1.0f}, Action::Up);
    Step(2);
    // Control is back; the new finger takes its own offset, so there is no jump.
    Drag(2, {2.0f, -4.0f}, {{2.5f, -4.0f}});
    // The new finger moves from 2.0 to 2.5, and that half unit is all the fighter travels,
    // wherever the finger landed.
    EXPECT_NEAR(At().x, before.x + 0.5f, 1e-4f);
}

TEST_F(TouchControlTest, AfterAPauseTheFingerTakesAFreshOffsetInsteadOfJumping) {
    Drag(0, {0.0f, -3.0f}, {{0.5f, -3.0f}});
    const Vec2 before = At();
    SetState(Game::Core::GameState::Pause);
    Touch(0, {-2.0f, -1.0f}, Action::Move);
    Step();
    EXPECT_NEAR(At().x, before.x, 1e-4f) << "a touch while paused does nothing";
    SetState(Game::Core::GameState::Playing);
    // The finger moved during the pause, so its old offset is out of date. This move sets a new
    // one at x = -1.5, and the next move to -1.0 carries the fighter by 0.5.
    Touch(0, {-1.5f, -1.0f}, Action::Move);
    Step();
    EXPECT_NEAR(At().x, before.x, 1e-4f) << "the first move after the pause only re-anchors";
    Touch(0, {-1.0f, -1.0f}, Action::Move);
    Step();
    EXPECT_NEAR(At().x, before.x + 0.5f, 1e-4f);
}

TEST_F(TouchControlTest, AfterARespawnTheFingerStillDownTakesAFreshOffset) {
    Drag(0, {0.0f, -2.0f}, {{0.5f, -2.0f}});
    Player()->DeactiveFighter();
    Step();
    Player()->ActiveFighter();
    // The fighter is back at (0, -4), and this first move ties the finger at (1, -2) to that spot.
    // The move to x = 1.5 then shifts it by 0.5, with y unchanged.
    Touch(0, {1.0f, -2.0f}, Action::Move);
    Step();
    EXPECT_NEAR(At().x, 0.0f, 1e-4f) << "the respawned fighter does not jump to the old offset";
    EXPECT_NEAR(At().y, -4.0f, 1e-4f);
    Touch(0, {1.5f, -2.0f}, Action::Move);
    Step();
    EXPECT_NEAR(At().x, 0.5f, 1e-4f);
    EXPECT_NEAR(At().y, -4.0f, 1e-4f);
}

TEST_F(TouchControlTest, ATouchEndsTheHintSlowMotion) {
    sky::Time::SetTimeScale(0.1f);
    // The slowed time scale is set just before, and touching the screen has to bring it back to 1.
    Drag(0, {0.0f, 0.0f}, {{0.2f, 0.0f}});
    EXPECT_FLOAT_EQ(sky::Time::timeScale(), 1.0f);
}

TEST_F(TouchControlTest, TheEntryRisesAndReturnsAndATouchEndsItAtOnce) {
    Player()->StartMove();
    Step(150);  // 2.5 s
    EXPECT_NEAR(At().y, -1.0f, 1e-3f) << "the entry glide reaches its top after 2.5 s";
    // 210 more steps, so 360 since the start of the entry.
    Step(210 + 150 - 150);  // 6 s in all
    EXPECT_NEAR(At().y, -4.0f, 1e-3f) << "and is back down 6 s after it started";

    Player()->StartMove();
    Step(60);
    const Vec2 midway = At();
    // The finger goes down and stays on the same point, so it adds no travel of its own. If the
    // entry were still running, the 120 steps after it would carry the fighter on upwards.
    Drag(0, {0.0f, -4.0f}, {{0.0f, -4.0f}});
    Step(120);
    EXPECT_NEAR(At().y, midway.y, 0.05f) << "the finger took over the entry";
}

TEST_F(TouchControlTest, TheVictoryMoveFliesOffAndEndsTouchControl) {
    Player()->VictoryMove();
    // One step past a full second, by which time the whole rise of 15 units is done.
    Step(61);
    EXPECT_NEAR(At().y, -2.0f + 15.0f, 1e-3f);
    EXPECT_FALSE(Player()->GetComponent<PlayerControll>()->iscontrol);
}

// Both effects are checked without a step in between, so they have to happen inside Dead itself.
TEST_F(TouchControlTest, DeathHidesTheFighterAndParksIt) {
    Player()->Dead();
    EXPECT_FALSE(Player()->IsLive());
    EXPECT_NEAR(Player()->transform()->position().y, -4.0f, 1e-5f);
}

TEST_F(TouchControlTest, TheLookBanksWithSidewaysTravelAndLevelsOutWhenItStops) {
    Fly(0, 1);
    Step();
    FighterAnimation* anim = Player()->FighterAnim();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Fighter_Idle);
    Drag(0, {0.0f, -2.0f}, {{0.5f, -2.0f}, {1.0f, -2.0f}});
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Fighter_Tilt_R);
    // The finger is still down but no longer moving, so it is the lack of travel that ends the
    // tilt here, not a lift.
    Step(60);
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Fighter_Idle) << "levelled out once it stopped travelling";
    Touch(0, {-0.5f, -2.0f}, Action::Move);
    Step();
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Fighter_Tilt_L);
    Touch(0, {-0.5f, -2.0f}, Action::Up);
    Step();
    // One step after the lift, the levelling animation is playing; the idle has not been reached
    // yet.
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Fighter_StopTilt_L) << "lifting the finger levels out at once";
}

TEST_F(TouchControlTest, TheTransformedAndPowerFormsPlayTheirOwnAnimations) {
    Fly(1, 1);
    FighterAnimation* anim = Player()->FighterAnim();
    ASSERT_NE(anim, nullptr);
    anim->SetupNew(false, false, false);
    anim->Transformer(true);
    // The change animation has to start within the call itself. Stepping two seconds then lets it
    // finish and pass into the idle of the new form.
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Fighter_To_Transform);
    Step(120);
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Transform_Idle);
    anim->Transformer(true);
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Transform_Idle) << "no change of form asked twice";
    anim->UsePower(true);
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Transform_Pow);
    Step(120);
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Transform_PowIdle);
    anim->TiltRight();
    // Queues the tilt again behind itself, and the power form must still end in its own idle.
    anim->SetNextAnimation(anim->CurrentAnimation());
    Step(120);
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Transform_PowIdle) << "a tilt in power form settles back into it";
    anim->SetNextAnimation(anim->config.Fighter_Idle);
    EXPECT_EQ(anim->CurrentAnimation(), anim->config.Transform_PowIdle) << "an idle asks for nothing";
}

TEST_F(TouchControlTest, FightersAreMadeOnFirstUseThenReusedAndABadIdFliesFighterOne) {
    FighterPoolControl* pool = Pool();
    // The ids start at 0, and a body does not exist until its fighter is first chosen.
    EXPECT_EQ(pool->FighterBody(3), nullptr);
    pool->SetFighter(3);
    sky::Transform* fourth = pool->FighterBody(3);
    ASSERT_NE(fourth, nullptr);
    pool->SetFighter(0);
    EXPECT_FALSE(fourth->gameObject()->activeSelf());
    pool->SetFighter(3);
    EXPECT_EQ(pool->FighterBody(3), fourth) << "switching back reuses the same body";
    EXPECT_TRUE(fourth->gameObject()->activeSelf());
    pool->SetFighter(9);
    // An id outside the range falls back to the first fighter and leaves a message in the log.
    EXPECT_EQ(pool->Current(), 0);
    EXPECT_TRUE(LogContains("not a fighter"));
}

}  // namespace
