/*
 * Takes screenshots of a running level at several phone sizes and checks in most of the HUD scenes
 * that its parts stay on the screen and do not cover each other. The set-up starts the engine at
 * the size under test and loads a campaign level; each test then dresses the scene, fills the HUD
 * with fixed values, steps until animations have settled and saves an image. Layout checks turn
 * HUD objects into screen rectangles and compare them in pairs. The title, VIP and popup scenes
 * are saved for a look only.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HealthBar.h"
#include "game/core/Warning.h"
#include "game/player/PlayerController.h"
#include "game/ui/popup/PopupRevival.h"
#include "tests/game/ui/LevelUiFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using Game::Core::GameMode;
using Game::Core::GameState;
using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// A HUD part as a rectangle on the screen, (x0, y0) being the lower left and (x1, y1) the upper
// right corner. The name is there for failure messages.
struct Box {
    std::string name;
    float x0, y0, x1, y1;
};

// Screens of a level at a phone size, saved as images for a look and checked for what must hold
// whatever the art: every part of the HUD on the screen and no two on top of each other.
class LevelScreensTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    // The engine must start at the phone's size before the level loads, so this stands in for the
    // base set-up and does not call it.
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height);
        LoadLevel(GameMode::Campaign, 7);
        PassFirstLevels(8);
        Manager()->SetDifficult(Game::Data::DifficultType::Hard);
        Manager()->SetState(GameState::Playing);
    }

    // The size tag is part of the file name, so the same scene at two sizes does not overwrite
    // itself: "hud" becomes "level_hud_" plus the tag.
    std::string Shot(const std::string& name) { return Screenshot(std::string("level_") + name + "_" + GetParam().tag); }

    // What the other areas draw in a level, so the HUD is seen over it: the space and a few
    // enemies (none in a boss fight).
    void Decorate(bool enemies = true) {
        sky::GameObject* space = sky::GameObject::Create("Space");
        auto* bg = space->AddComponent<sky::SpriteRenderer>();
        bg->SetSprite(sky::Sprite::Load("Sprites/Background/space_1"));
        bg->SetSortingOrder(-100);
        // The backdrop is as tall as the view (10 units) and a little wider than a 9:16 screen.
        const float xs[] = {-2.0f, -0.7f, 0.7f, 2.0f};
        if (!enemies) return;
        for (float x : xs) Rig("Enemy/creep_normal_1", {x, 1.2f}, 1.0f);
        // The second row is pulled in to 0.8 of the spacing, from x = -1.6 to 1.6, and sits lower
        // than the first.
        for (float x : xs) Rig("Enemy/creep_bee", {x * 0.8f, 0.1f}, 1.0f);
    }

    sky::GameObject* Rig(const std::string& data, sky::Vec2 at, float scale) {
        sky::GameObject* go = sky::GameObject::Create(data);
        auto* anim = go->AddComponent<sky::SkeletonAnimation>(data);
        go->AddComponent<sky::SkeletonRenderer>();
        // Comparing rfind at position 0 tests for a prefix: data beginning with "Fighter" uses its
        // own idle name, all other rigs use "idle".
        anim->SetAnimation(0, data.rfind("Fighter", 0) == 0 ? "Fighter_Idle" : "idle", true);
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        go->transform()->SetLocalScale({scale, scale, 1.0f});
        return go;
    }

    // The HUD values are written last, after the 4.5 seconds of play, so nothing that happens in
    // the level during that time can change the numbers in the picture.
    void PlayingHud(bool enemies = true) {
        Decorate(enemies);
        // Past the fighter's entry, with whatever warning the first waves raised put away.
        Step(Frames(4.5));
        if (auto* warning = Hud()->warning.get()) warning->SetActiveFalseAll();
        Hud()->ShowUI();
        Hud()->UpdateScore(48250);
        Hud()->UpdateCoin(312);
        Hud()->UpdateLife(2);
        Hud()->UpdateBullet(9, 14, false);
        Hud()->SetUseRocket(true);
        Hud()->SetUseShield(true);
    }

    Box ScreenBox(const std::string& path) {
        sky::GameObject* obj = Child(Hud(), path);
        EXPECT_NE(obj, nullptr) << path;
        // A missing object is reported and then stands in as an empty box at the origin, so the
        // remaining parts are still checked.
        if (obj == nullptr) return {path, 0, 0, 0, 0};
        sky::Vec3 c[4];
        obj->GetComponent<sky::RectTransform>()->GetWorldCorners(c);
        // Corners run from the lower left clockwise, so 0 and 2 are opposite and enough to give
        // the rectangle.
        return {path, c[0].x, c[0].y, c[2].x, c[2].y};
    }

    void ExpectOnScreenAndApart(const std::vector<Box>& boxes) {
        const float w = static_cast<float>(GetParam().width);
        const float h = static_cast<float>(GetParam().height);
        for (const Box& b : boxes) {
            EXPECT_GE(b.x0, 0.0f) << b.name;
            EXPECT_GE(b.y0, 0.0f) << b.name;
            EXPECT_LE(b.x1, w) << b.name;
            EXPECT_LE(b.y1, h) << b.name;
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // Two boxes are apart if one ends before the other begins on either axis. Touching
                // edges count as apart: a box ending at x = 100 and one starting there pass.
                const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
            }
        }
    }

    std::vector<Box> HudBoxes() {
        return {ScreenBox("HudCanvas/PlayerUI/ScorePanel"), ScreenBox("HudCanvas/PlayerUI/CoinPanel"),
                ScreenBox("HudCanvas/PlayerUI/LifePanel"),  ScreenBox("HudCanvas/PlayerUI/Titles"),
                ScreenBox("HudCanvas/PlayerUI/BtnPause"),   ScreenBox("HudCanvas/PlayerUI/BtnShield"),
                ScreenBox("HudCanvas/PlayerUI/BtnRocket"),  ScreenBox("HudCanvas/PlayerUI/BulletPips")};
    }
};

TEST_P(LevelScreensTest, HudInPlay) {
    PlayingHud();
    Step(5);
    Shot("hud");
    ExpectOnScreenAndApart(HudBoxes());
}

// Mode and boss are set before PlayingHud, so they are in place when the HUD is shown and its boss
// grid has to be active.
TEST_P(LevelScreensTest, HudInABossFightWithItsHealthBar) {
    Manager()->SetMode(GameMode::Boss);
    Manager()->SetBossID(3);
    PlayingHud(false);
    Hud()->UpdateBullet(13, 20, false);
    sky::GameObject* boss = Rig("Enemy/creep_cockroach_leader", {0.0f, 1.6f}, 1.8f);
    Game::Core::HealthBar* bar = Game::Core::HealthBar::Create(boss->transform(), {0.0f, -0.95f}, 1.3f);
    bar->Setup(12000.0f);
    // 7400 of 12000 leaves the bar about 62 percent full, so both the filled and the empty part
    // can be seen.
    bar->UpdateHeath(7400.0f);
    Step(5);
    Shot("boss");
    ExpectOnScreenAndApart(HudBoxes());
    EXPECT_TRUE(Hud()->gridBoss.get()->activeSelf());
}

TEST_P(LevelScreensTest, HudWithTheDangerWarning) {
    PlayingHud();
    // Raised only after PlayingHud, which puts away any warning that is up.
    Hud()->SetWarning(22);
    Step(3);
    Shot("warning");
    std::vector<Box> boxes = HudBoxes();
    // The sign of the raised slot joins the HUD parts, so it too must be on the screen and clear
    // of all eight.
    boxes.push_back(ScreenBox("HudCanvas/Warning/Slot22/Sign"));
    ExpectOnScreenAndApart(boxes);
}

TEST_P(LevelScreensTest, HudWithAVipBannerInPowerMode) {
    Save()->Vip_SetValue(7);
    PlayingHud();
    Hud()->UpdateBullet(14, 20, true);
    Hud()->ShowVipEffect(Game::Data::VipBenefitType::ExtraSuperTime);
    Step(Frames(0.5));
    Shot("vip");
}

TEST_P(LevelScreensTest, VictoryTitle) {
    PlayingHud();
    Hud()->HideUI();
    Hud()->ShowTitleVictory(true);
    Step(Frames(1.2));
    Shot("victory_title");
}

// One popup picture and the state it is shown in; the end-of-game popup appears twice, as victory
// and as defeat.
struct PopupShot {
    const char* name;
    PopupType type;
    GameState state;
};

// All four tutorials are marked done, so the popups appear in their everyday form; the first-time
// forms have tests of their own below.
TEST_P(LevelScreensTest, LevelPopups) {
    PlayingHud();
    Gameplay()->SetScore(48250);
    Save()->SetTutorialRevival(true);
    Save()->SetTutorialNextlevel(true);
    Save()->SetTutorialReplay(true);
    Save()->SetTutorialUpgrade(true);
    const PopupShot shots[] = {
        {"pause", PopupType::Pause, GameState::Playing},
        {"revival", PopupType::Revival, GameState::Playing},
        {"victory", PopupType::EndGame, GameState::Win},
        {"defeat", PopupType::EndGame, GameState::Lose},
        {"bonus", PopupType::BounsReward, GameState::Win},
    };
    // The Playing rows come first because hiding the HUD and setting the mask are not undone
    // inside the loop.
    for (const PopupShot& s : shots) {
        Manager()->SetState(s.state);
        Gameplay()->SetCoinEndGame(s.state == GameState::Win ? 2592 : 0);
        if (s.state != GameState::Playing) {
            Hud()->HideUI();
            Hud()->SetMaskUI(true);
        }
        Game::UI::Popup::PopupManager::Instance()->Show(s.type);
        // The revival offer waits 3.2 seconds so that its countdown is seen running, at 7 of 10.
        // The others only need time to open.
        Step(Frames(s.type == PopupType::Revival ? 3.2 : 0.6));
        Shot(s.name);
        // Closing before the next Show also lets time run again after the pause, and the wait
        // leaves room for the fold to finish.
        Game::UI::Popup::PopupManager::Instance()->GetPopup(s.type)->_OnClick_Close();
        Step(Frames(0.4));
    }
}

// The next-level tutorial is not marked done here, so the win popup opens with it running.
TEST_P(LevelScreensTest, FirstWinTutorial) {
    PlayingHud();
    Gameplay()->SetScore(48250);
    Gameplay()->SetCoinEndGame(2592);
    Hud()->HideUI();
    Hud()->SetMaskUI(true);
    Manager()->SetState(GameState::Win);
    Game::UI::Popup::PopupManager::Instance()->Show(PopupType::EndGame);
    Step(Frames(0.6));
    Shot("victory_tutorial");
}

// The revival tutorial flag is left unset, which gives the free offer without a countdown.
TEST_P(LevelScreensTest, FirstRevivalTutorial) {
    PlayingHud();
    Game::UI::Popup::PopupManager::Instance()->Show(PopupType::Revival);
    Step(Frames(0.6));
    Shot("revival_first");
}

// The tag ends up in the test name, so it may hold only letters, digits and underscores and must
// differ between sizes.
INSTANTIATE_TEST_SUITE_P(Phones, LevelScreensTest,
                         skytest::PhoneSizes(),
                         [](const testing::TestParamInfo<ScreenSize>& info) { return std::string("s") + info.param.tag; });

}  // namespace
