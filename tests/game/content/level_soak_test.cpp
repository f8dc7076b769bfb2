#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/PrefStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/collection/ObjectPool.h"
#include "game/core/GameMode.h"
#include "game/core/MGameManager.h"
#include "game/data/DifficultType.h"
#include "game/save/DailySaveData.h"
#include "game/save/EndlessSave.h"
#include "game/save/EndlessSaveData.h"
#include "game/save/PlayerDataSave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/save/save_fixture.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using Game::Core::GameMode;
using Tovrin::Collection::ObjectPool;

// Frames of the soak: SKY_SOAK_FRAMES, or a short run for every test pass (the benchmark script
// runs the long one).
int SoakFrames() {
    if (const char* text = std::getenv("SKY_SOAK_FRAMES")) {
        const int frames = std::atoi(text);
        if (frames > 0) return frames;
    }
    return 10000;
}

// Everything a player's hands and a phone's life can throw at the game, at random, over the
// begin scene, campaign levels, boss fights and the end-of-level chain: touches and drags
// anywhere, taps on whatever is under them (pause, resume, home, revival, next, replay), the app
// sent to the background and back, and scene changes out of the middle of a fight. Between
// stretches of noise the scripted player plays, so levels are also won and lost and their
// end-of-level popups come up.
class LevelSoakTest : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        RegisterGameScenes();
    }

    sky::Vec2 AnyPoint() {
        std::uniform_real_distribution<float> x(0.0f, 1080.0f);
        std::uniform_real_distribution<float> y(0.0f, 1920.0f);
        return {x(m_random), y(m_random)};
    }

    // The idle copies of the object pool hold no routine and no tween: whatever was running on a
    // body, bullet or effect ended when it went back.
    void ExpectTheIdleCopiesAreQuiet() {
        ObjectPool* pool = sky::FindObjectOfType<ObjectPool>(true);
        if (pool == nullptr) return;
        // Idle copies sit inactive under the pool object and under its shelf objects.
        std::vector<sky::Transform*> copies;
        sky::Transform* root = pool->transform();
        for (int i = 0; i < root->childCount(); ++i) {
            sky::Transform* child = root->GetChild(i);
            if (!child->gameObject()->activeSelf()) {
                copies.push_back(child);
                continue;
            }
            for (int j = 0; j < child->childCount(); ++j) {
                if (!child->GetChild(j)->gameObject()->activeSelf()) copies.push_back(child->GetChild(j));
            }
        }
        for (sky::Transform* copy : copies) {
            EXPECT_EQ(sky::Tweens::CountTweensOf(copy->gameObject(), true), 0)
                << copy->gameObject()->Name() << " is idle in the pool with tweens on it";
            for (sky::Behaviour* b : copy->gameObject()->GetComponentsInChildren<sky::Behaviour>(true)) {
                EXPECT_EQ(engine->routines().CountOf(b), 0)
                    << copy->gameObject()->Name() << " is idle in the pool with a routine running";
            }
            ++m_idleChecked;
        }
    }

    // One of the ways a run goes on: into a level, a boss fight or the home screen.
    void ChangeScene() {
        auto* manager = Game::Core::MGameManager::Instance();
        std::uniform_int_distribution<int> pick(0, 4);
        switch (pick(m_random)) {
            case 0:
                engine->scenes().LoadScene("HomeScene");
                return;
            case 1:
            case 2:
                manager->SetMode(GameMode::Campaign);
                manager->SetLevel(std::uniform_int_distribution<int>(0, 7)(m_random));
                break;
            default:
                manager->SetMode(GameMode::Boss);
                manager->SetLevel(std::uniform_int_distribution<int>(0, 4)(m_random));
                manager->SetBossID(manager->Level());
                break;
        }
        manager->SetDifficult(static_cast<Game::Data::DifficultType>(std::uniform_int_distribution<int>(0, 2)(m_random)));
        engine->scenes().LoadScene("GameplayScene");
    }

    template <class Record>
    static void ExpectParses(const char* key) {
        const std::string stored = Prefs().GetString(key);
        if (stored.empty()) return;
        Record record;
        EXPECT_TRUE(sky::Json::Read(stored, record)) << key << " no longer parses";
    }

    std::mt19937 m_random{424242};
    int m_idleChecked = 0;
};

TEST_F(LevelSoakTest, RandomHandsPausesFocusLossAndSceneChangesLeaveNothingBroken) {
    BootGame();
    skytest::ScriptedPlayer player(*engine);
    const int frames = SoakFrames();
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    int fingers = 0;
    bool background = false;
    int scripted = 0;  // frames left for the scripted player
    int sceneChanges = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (scripted > 0) {
            --scripted;
            player.Frame();
            continue;
        }
        player.Lift();
        const float roll = chance(m_random);
        if (background) {
            // Back from the background after a while.
            if (roll < 0.02f) {
                engine->DeliverApplicationPause(false);
                background = false;
            }
        } else if (roll < 0.05f) {
            // A finger goes down, moves about and comes up.
            const sky::Vec2 at = AnyPoint();
            if (fingers == 0) {
                sky::Input::InjectTouch(0, at, sky::Input::TouchAction::Down);
                fingers = 1;
            } else if (roll < 0.04f) {
                sky::Input::InjectTouch(0, at, sky::Input::TouchAction::Move);
            } else {
                sky::Input::InjectTouch(0, at, sky::Input::TouchAction::Up);
                fingers = 0;
            }
        } else if (roll < 0.07f) {
            // A tap on whatever is there: buttons of the HUD and the popups.
            const sky::Vec2 at = AnyPoint();
            sky::Input::InjectMouseButton(sky::MouseButton::Left, true, at);
            engine->Step();
            sky::Input::InjectMouseButton(sky::MouseButton::Left, false, at);
        } else if (roll < 0.0715f) {
            engine->DeliverApplicationPause(true);
            background = true;
        } else if (roll < 0.0725f) {
            if (fingers > 0) sky::Input::InjectTouch(0, AnyPoint(), sky::Input::TouchAction::Up);
            fingers = 0;
            ChangeScene();
            ++sceneChanges;
        } else if (roll < 0.075f) {
            // The scripted player takes over for a while (up to 40 s), so fights end.
            scripted = std::uniform_int_distribution<int>(300, 2400)(m_random);
        }
        engine->Step();
        if (frame % 500 == 0) ExpectTheIdleCopiesAreQuiet();
        if (HasFailure()) break;
    }
    if (background) engine->DeliverApplicationPause(false);
    engine->StepFrames(60);
    ExpectTheIdleCopiesAreQuiet();
    EXPECT_GT(sceneChanges, 0);
    EXPECT_GT(m_idleChecked, 0) << "the pool was looked into";

    // What the run stored still reads back, after the saves are flushed as a quit does.
    Prefs().Save();
    ExpectParses<Game::Save::PlayerDataSave>(Game::Save::PlayerSave::SAVE_KEY);
    ExpectParses<Game::Save::DailySaveData>("DailySaveDataV2");
    ExpectParses<Game::Save::EndlessSaveData>(Game::Save::EndlessSave::KEY_SAVE);
    EXPECT_FALSE(Prefs().GetString(Game::Save::PlayerSave::SAVE_KEY).empty()) << "the run stored the player's save";
}

}  // namespace
