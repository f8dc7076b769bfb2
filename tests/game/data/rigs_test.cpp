#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/SpriteLibrary.h"
#include "game/data/BossData.h"
#include "game/data/EnemyData.h"
#include "game/data/FighterData.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::SkeletonAnimation;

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
        ASSERT_TRUE(s->SetAnimation(0, animation, false)) << what << " " << animation;
        const int frames = static_cast<int>(s->AnimationDuration(animation) / kStep) + 2;
        for (int i = 0; i < frames; ++i) {
            Step();
            s->ForEachAttachment([&](const sky::PosedAttachment& a) {
                if (!m_checked.insert(a.sprite).second) return;
                EXPECT_NE(sky::SpriteLibrary::Load(a.sprite), nullptr) << what << " " << animation << " shows " << a.sprite;
            });
        }
    }

    std::set<std::string> BodySprites(SkeletonAnimation* s) {
        std::set<std::string> out;
        s->ForEachAttachment([&](const sky::PosedAttachment& a) { out.insert(a.sprite); });
        return out;
    }

    // The events an animation sends when played once from its start.
    std::vector<std::string> EventsOf(SkeletonAnimation* s, const std::string& animation) {
        std::vector<std::string> said;
        sky::AnimationConnection c = s->OnAnyEvent([&](const sky::AnimationEvent& e) { said.push_back(e.name); });
        EXPECT_TRUE(s->SetAnimation(0, animation, false)) << animation;
        Step(static_cast<int>(s->AnimationDuration(animation) / kStep) + 3);
        return said;
    }

    // Width of everything the rig shows, in world units.
    static float Width(SkeletonAnimation* s) {
        float lo = 1e9f, hi = -1e9f;
        s->ForEachAttachment([&](const sky::PosedAttachment& a) {
            for (const auto& c : a.corners) {
                lo = std::min(lo, c.x);
                hi = std::max(hi, c.x);
            }
        });
        return hi - lo;
    }

    std::set<std::string> m_checked;
};

// Every boss of the catalogue whose rig is drawn, as the game loads it.
std::vector<std::pair<int, std::string>> DrawnBosses() {
    std::vector<std::pair<int, std::string>> out;
    const auto* bosses = Game::Data::BossData::Asset.Value();
    if (bosses == nullptr) return out;
    for (const auto* list : {&bosses->listBoss, &bosses->listMiniBoss}) {
        for (const auto& info : *list) {
            const std::string rig = "Boss/Boss" + std::to_string(info.Id);
            if (sky::Paths::IsFile(sky::Paths::Join(sky::Paths::ResourceRoot(), "Anim/" + rig + ".json")))
                out.emplace_back(info.Id, rig);
        }
    }
    return out;
}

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
    sky::AnimationConnection c = s->OnEvent("transform", [&](const sky::AnimationEvent& e) { said.push_back(e.stringValue); });
    s->SetAnimation(0, "Fighter_To_Transform", false);
    s->AddAnimation(0, "Transform_Idle", true, 0.0f);
    Step(30);
    s->SetAnimation(0, "Transform_To_Fighter", false);
    Step(30);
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
        std::set<std::set<std::string>> seenLooks{plainLook};
        for (const char* colour : colours) {
            SkeletonAnimation* s = Spawn(rig, colour);
            Step();
            EXPECT_TRUE(seenLooks.insert(BodySprites(s)).second) << colour << " looks like another skin";
            for (const char* a : {"idle", "attack", "dies"}) PlayThrough(s, a, rig + " " + colour);
        }

        // The attack fires its shot before handing back to the idle loop.
        std::vector<std::string> events;
        sky::AnimationConnection shoot = plain->OnEvent("shoot", [&](const sky::AnimationEvent&) { events.push_back("shoot"); });
        sky::AnimationConnection idle = plain->OnEvent("idle", [&](const sky::AnimationEvent&) { events.push_back("idle"); });
        plain->SetAnimation(0, "attack", false);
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
        Step(150);
        EXPECT_EQ(said, 0) << info.Skeleton;
    }
}

TEST_F(RigsTest, EveryBossRigIdlesAttacksFlinchesAndDiesInEachLook) {
    const auto bosses = DrawnBosses();
    ASSERT_FALSE(bosses.empty());
    for (const auto& [id, rig] : bosses) {
        SCOPED_TRACE(rig);
        SkeletonAnimation* plain = Spawn(rig, "default");
        plain->SetAnimation(0, "idle", true);
        Step();
        // Big bosses fill most of the screen's width; mini-bosses about half of it.
        const float width = Width(plain);
        if (id < 16) {
            EXPECT_GE(width, 3.0f);
            EXPECT_LE(width, 4.0f);
        } else {
            EXPECT_GE(width, 1.8f);
            EXPECT_LE(width, 2.6f);
        }
        const std::set<std::string> plainLook = BodySprites(plain);
        for (const sky::SkinData& skin : plain->skeletonData()->skins()) {
            SkeletonAnimation* s = Spawn(rig, skin.name);
            Step();
            if (skin.name != "default") {
                EXPECT_NE(BodySprites(s), plainLook) << skin.name << " looks like the plain boss";
            }
            for (const char* a : {"idle", "attack", "hit", "dies"}) PlayThrough(s, a, rig + " " + skin.name);
        }

        // The attack fires in its middle and hands back to the idle loop at its end.
        const std::vector<std::string> attack = EventsOf(plain, "attack");
        ASSERT_GE(attack.size(), 2u);
        EXPECT_EQ(attack.front(), "shoot");
        EXPECT_EQ(attack.back(), "idle");

        // The idle loop never asks for itself again.
        int said = 0;
        sky::AnimationConnection c = plain->OnEvent("idle", [&](const sky::AnimationEvent&) { ++said; });
        plain->SetAnimation(0, "idle", true);
        Step(150);
        EXPECT_EQ(said, 0);

        // A dead boss leaves nothing on screen.
        plain->SetAnimation(0, "dies", false);
        Step(static_cast<int>(plain->AnimationDuration("dies") / kStep) + 2);
        plain->ForEachAttachment([&](const sky::PosedAttachment& a) { EXPECT_LT(a.color.a, 0.05f) << a.slot; });
    }
}

TEST_F(RigsTest, BossFightMovesSendTheirCuesInOrder) {
    struct Case {
        const char* rig;
        const char* animation;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"Boss/Boss16", "idle_charge", {"idle"}},
        {"Boss/Boss16_laser", "attack", {}},
        {"Boss/Boss17", "idle", {"to_laser"}},
        {"Boss/Boss17", "shoot_r", {"start_shoot_r", "end_shoot_r"}},
        {"Boss/Boss17", "shoot_l", {"start_shoot_l", "end_shoot_l"}},
        {"Boss/Boss17", "laser_l", {"start_laser_l", "stop_laser_l", "end_laser_l"}},
        {"Boss/Boss17", "laser_r", {"start_laser_r", "stop_laser_r", "end_laser_r"}},
        {"Boss/Boss18", "launch", {"idle"}},
        {"Boss/Boss20_quarter", "attack", {"shoot", "idle"}},
        {"Boss/Boss21_minion", "hover", {}},
        {"Boss/Boss21_minion", "dash", {}},
        {"Boss/Boss22", "summon_start", {"summon"}},
        {"Boss/Boss22", "summon_throw", {"fly_r", "fly_l", "summon_end"}},
        {"Boss/Boss22", "summon_end", {"idle"}},
        {"Boss/Boss22_minion", "dash", {}},
        {"Boss/Boss23", "teleport", {"teleport"}},
        {"Boss/Boss23", "throw_r", {"grab_r", "release_r"}},
        {"Boss/Boss23", "throw_l", {"grab_l", "release_l"}},
        {"Boss/Boss25", "attack", {"shoot", "idle"}},
        {"Boss/Boss26", "attack", {"shoot", "throw", "idle"}},
        {"Boss/Boss28", "idle", {"beat"}},
        {"Boss/Boss28", "release", {"release", "release_done"}},
        {"Boss/Boss28_small", "charge", {"charge_end"}},
        {"Boss/Boss29", "spin", {"volley", "start_windup"}},
        {"Boss/Boss29", "windup", {"windup_step"}},
        {"Boss/Boss29", "shoot", {"shoot", "spin_over"}},
    };
    for (const Case& c : cases) {
        SkeletonAnimation* s = Spawn(c.rig, "default");
        PlayThrough(s, c.animation, c.rig);
        EXPECT_EQ(EventsOf(s, c.animation), c.events) << c.rig << " " << c.animation;
    }
    // Every part rig a fight sends out can also die.
    for (const char* part : {"Boss/Boss16_laser", "Boss/Boss20_quarter", "Boss/Boss20_half", "Boss/Boss21_minion",
                             "Boss/Boss22_minion", "Boss/Boss28_small"}) {
        SkeletonAnimation* s = Spawn(part, "default");
        for (const char* a : {"idle", "hit", "dies"}) PlayThrough(s, a, part);
    }
}

TEST_F(RigsTest, BossesCarryThePointsTheirFightsAimFrom) {
    struct Case {
        const char* rig;
        std::vector<std::string> bones;
    };
    const Case cases[] = {
        {"Boss/Boss9", {"saw_l", "saw_r"}},          {"Boss/Boss12", {"turret_l", "turret_r"}},
        {"Boss/Boss13", {"cannon_l", "cannon_r"}},   {"Boss/Boss16", {"laser", "rotor_l", "rotor_r"}},
        {"Boss/Boss17", {"cannon_l", "cannon_r", "laser_l", "laser_r"}},
        {"Boss/Boss18", {"aim_l", "aim_r"}},         {"Boss/Boss19", {"aim_l", "aim_r", "laser_l", "laser_r"}},
        {"Boss/Boss20", {"quarter_0", "quarter_1", "quarter_2", "quarter_3"}},
        {"Boss/Boss23", {"hand_l", "hand_r"}},       {"Boss/Boss25", {"beam"}},
        {"Boss/Boss26", {"hand"}},                   {"Boss/Boss27", {"bomb"}},
        {"Boss/Boss28", {"release"}},
    };
    for (const Case& c : cases) {
        SkeletonAnimation* s = Spawn(c.rig, "default");
        Step();
        EXPECT_TRUE(s->HasBone("muzzle")) << c.rig;
        for (const std::string& b : c.bones) {
            EXPECT_TRUE(s->HasBone(b)) << c.rig << " " << b;
            // A left point sits left of the boss's middle, a right one right of it.
            const float x = s->BoneSkeletonPosition(b).x;
            const std::string side = b.size() > 2 ? b.substr(b.size() - 2) : "";
            if (side == "_l") {
                EXPECT_LT(x, 0.0f) << c.rig << " " << b;
            } else if (side == "_r") {
                EXPECT_GT(x, 0.0f) << c.rig << " " << b;
            }
        }
    }
}

}  // namespace
