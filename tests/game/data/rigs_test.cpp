/*
 * Plays the skeleton rigs named by the fighter and enemy catalogues and checks what they show and
 * which events they fire. A test turns a catalogue path into a rig name, spawns a skeleton on a
 * new object, sets animations on track 0 and steps the engine. What is on screen is read back as
 * the sprite names of the current pose, so a frame has to be stepped after a spawn or an animation
 * change before two looks are compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "game/data/EnemyData.h"
#include "game/data/FighterData.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::SkeletonAnimation;

// Converts an animation's length in seconds to a number of Step() frames, so it has to match the
// frame time the fixture steps with.
constexpr float kStep = 1.0f / 60.0f;

// The rig of a catalogue path ("Anim/Enemy/creep_bee" is loaded as "Enemy/creep_bee").
std::string RigName(const std::string& path) { return path.rfind("Anim/", 0) == 0 ? path.substr(5) : path; }

class RigsTest : public skytest::EngineTest {
protected:
    SkeletonAnimation* Spawn(const std::string& rig, const std::string& skin) {
        sky::GameObject* go = sky::GameObject::Create(rig);
        auto* s = go->AddComponent<SkeletonAnimation>(rig, skin);
        EXPECT_TRUE(s->IsValid()) << rig;
        return s;
    }

    // Plays the animation to its end; every attachment shown on the way must have real art.
    void PlayThrough(SkeletonAnimation* s, const std::string& animation, const std::string& what) {
        // A failed ASSERT leaves this helper only, so the calling test carries on with its next
        // animation.
        ASSERT_TRUE(s->SetAnimation(0, animation, false)) << what << " " << animation;
        // The cast drops the part frame and the two extra frames carry playback past the end: 0.51
        // s is 30.6 frames, cut to 30, so 32 are stepped.
        const int frames = static_cast<int>(s->AnimationDuration(animation) / kStep) + 2;
        for (int i = 0; i < frames; ++i) {
            Step();
            s->ForEachAttachment([&](const sky::PosedAttachment& a) {
                // A sprite is looked up the first time it appears in a test and skipped
                // afterwards, even on another rig or skin. Missing art is therefore reported once,
                // under the animation that showed it first.
                if (!m_checked.insert(a.sprite).second) return;
                EXPECT_NE(sky::SpriteLibrary::Load(a.sprite), nullptr) << what << " " << animation << " shows " << a.sprite;
            });
        }
    }

    // Returns a set, so slot order and repeated sprites don't count when two looks are compared.
    std::set<std::string> BodySprites(SkeletonAnimation* s) {
        std::set<std::string> out;
        s->ForEachAttachment([&](const sky::PosedAttachment& a) { out.insert(a.sprite); });
        return out;
    }

    std::set<std::string> m_checked;
};

TEST_F(RigsTest, EveryFighterRigPlaysItsWholeSetInBothLooks) {
    const auto* fighters = Game::Data::FighterData::Asset.Value();
    ASSERT_NE(fighters, nullptr);
    const char* animations[] = {"Fighter_Idle",       "Fighter_Tilt_R",       "Fighter_R",         "Fighter_StopTilt_R",
                                "Fighter_Tilt_L",     "Fighter_L",            "Fighter_StopTilt_L", "Fighter_To_Transform",
                                "Transform_Idle",     "Transform_Tilt_R",     "Transform_R",       "Transform_StopTilt_R",
                                "Transform_Tilt_L",   "Transform_L",          "Transform_StopTilt_L", "Transform_To_Fighter",
                                "Transform_Pow",      "Transform_PowIdle"};
    for (const auto& info : fighters->listInfo) {
        const std::string rig = RigName(info.SkeletonAsset);
        std::set<std::string> looks[2];
        for (int outfit = 0; outfit < 2; ++outfit) {
            SkeletonAnimation* s = Spawn(rig, outfit ? "Skin1" : "default");
            for (const char* a : animations) PlayThrough(s, a, rig);
            // Both outfits are sampled one frame into the same animation, so a difference comes
            // from the skin and not from the pose.
            s->SetAnimation(0, "Fighter_Idle", true);
            Step();
            looks[outfit] = BodySprites(s);
        }
        EXPECT_NE(looks[0], looks[1]) << rig << ": the outfit looks like the plain fighter";
    }
}

TEST_F(RigsTest, AFighterChangesFormHalfwayAndSaysSo) {
    SkeletonAnimation* s = Spawn("Fighter/Fighter4", "default");
    std::vector<std::string> said;
    // Declared after the vector its handler writes to, so it is destroyed before that vector.
    sky::AnimationConnection c = s->OnEvent("transform", [&](const sky::AnimationEvent& e) { said.push_back(e.stringValue); });
    s->SetAnimation(0, "Fighter_To_Transform", false);
    // Queued behind the change on the same track, so the rig is in its looping transformed idle
    // once the change has played.
    s->AddAnimation(0, "Transform_Idle", true, 0.0f);
    Step(30);
    s->SetAnimation(0, "Transform_To_Fighter", false);
    Step(30);
    // Comparing the whole list also fails if a change fires its event twice or the idle in between
    // fires one.
    EXPECT_EQ(said, (std::vector<std::string>{"to_transform", "to_fighter"}));
    std::set<std::string> shown = BodySprites(s);
    EXPECT_TRUE(shown.count("Sprites/Fighter/Fighter4/body")) << "back in the plain form";
    EXPECT_TRUE(shown.count("Sprites/Fighter/Fighter4/wing_l")) << "with the plain wings";

    s->SetAnimation(0, "Transform_Idle", true);
    Step();
    shown = BodySprites(s);
    EXPECT_TRUE(shown.count("Sprites/Fighter/Fighter4/body_transform"));
    EXPECT_TRUE(shown.count("Sprites/Fighter/Fighter4/wing_r_transform")) << "the mech keeps its gun arms";
}

TEST_F(RigsTest, EveryEnemyRigShootsFadesAndWearsEachColour) {
    const auto* enemies = Game::Data::EnemyData::Asset.Value();
    ASSERT_NE(enemies, nullptr);
    const char* colours[] = {"blue", "yellow", "green", "purple", "red"};
    for (const auto& info : enemies->data) {
        const std::string rig = RigName(info.Skeleton);
        SCOPED_TRACE(rig);
        SkeletonAnimation* plain = Spawn(rig, "default");
        Step();
        const std::set<std::string> plainLook = BodySprites(plain);
        // Seeded with the plain look. Insertion fails on a set already present, so the five
        // colours have to differ from the default and from one another.
        std::set<std::set<std::string>> seenLooks{plainLook};
        for (const char* colour : colours) {
            SkeletonAnimation* s = Spawn(rig, colour);
            Step();
            EXPECT_TRUE(seenLooks.insert(BodySprites(s)).second) << colour << " looks like another skin";
            for (const char* a : {"idle", "attack", "dies"}) PlayThrough(s, a, rig + " " + colour);
        }

        // The attack fires its shot before handing back to the idle loop.
        std::vector<std::string> events;
        // Both handlers append to one list, which is what makes the order between the two events
        // testable.
        sky::AnimationConnection shoot = plain->OnEvent("shoot", [&](const sky::AnimationEvent&) { events.push_back("shoot"); });
        sky::AnimationConnection idle = plain->OnEvent("idle", [&](const sky::AnimationEvent&) { events.push_back("idle"); });
        plain->SetAnimation(0, "attack", false);
        // At 60 frames a second 40 frames are about 0.67 s, and both events have to arrive within
        // that.
        Step(40);
        EXPECT_EQ(events, (std::vector<std::string>{"shoot", "idle"}));

        // Dying fades every part out.
        plain->SetAnimation(0, "dies", false);
        Step(static_cast<int>(plain->AnimationDuration("dies") / kStep) + 2);
        plain->ForEachAttachment([&](const sky::PosedAttachment& a) { EXPECT_LT(a.color.a, 0.05f) << a.slot; });
    }
}

TEST_F(RigsTest, TheIdleLoopNeverAsksForItselfAgain) {
    // The wave spawner restarts "idle" whenever the rig says "idle"; a loop that said so itself would
    // restart every lap.
    const auto* enemies = Game::Data::EnemyData::Asset.Value();
    ASSERT_NE(enemies, nullptr);
    for (const auto& info : enemies->data) {
        SkeletonAnimation* s = Spawn(RigName(info.Skeleton), "default");
        int said = 0;
        sky::AnimationConnection c = s->OnEvent("idle", [&](const sky::AnimationEvent&) { ++said; });
        s->SetAnimation(0, "idle", true);
        // This is 2.5 s of play, so a loop has to be shorter than that for its restart to be
        // covered.
        Step(150);
        EXPECT_EQ(said, 0) << info.Skeleton;
    }
}

}  // namespace
