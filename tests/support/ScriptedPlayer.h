#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/bullet/BulletPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameLayers.h"
#include "game/core/GameState.h"
#include "game/core/MGameManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/popup/BasePopup.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupType.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

namespace skytest {

// A player for the tests that plays a level the way a person does, through the real input path:
// one finger down on the fighter drags it about the lower part of the screen, under the enemy
// nearest above it so the auto-fire hits, sidestepping what falls towards it (eggs, fireballs,
// pattern bullets, diving bodies and rocks), going for the presents and drumsticks that fall
// within reach, and taking the revival when it is offered. Every frame it injects at most one
// touch and steps the engine once.
class ScriptedPlayer {
public:
    struct Tally {
        int frames = 0;
        int revivals = 0;      // revival offers answered with a revive
        int deaths = 0;        // times the fighter went from live to not live
        float lowestHeadroom = std::numeric_limits<float>::max();  // nearest threat seen, units
    };

    explicit ScriptedPlayer(sky::Engine& engine) : m_engine(engine) {}

    // Whether a revival offer is answered with a revive (else with "no, thanks": the first, free
    // offer waits for an answer).
    bool takeRevivals = true;
    // When false the finger goes down on the fighter (which ends the first-play slow motion) and
    // stays there: a fighter that never moves.
    bool steer = true;
    // The fighter's usual height, world units (the screen spans -5..5).
    float flyHeight = -3.4f;

    // Steps the engine by one frame; a caller may time or wrap it.
    std::function<void()> step;

    const Tally& tally() const { return m_tally; }

    // One frame of play.
    void Frame() {
        ++m_tally.frames;
        if (AnswerRevival()) return;
        Game::Core::PlayerController* fighter = Game::Core::PlayerController::Instance();
        Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
        const bool live = fighter != nullptr && fighter->IsLive() && manager != nullptr &&
                          manager->State() == Game::Core::GameState::Playing;
        if (m_wasLive && !live && fighter != nullptr && !fighter->IsLive()) ++m_tally.deaths;
        m_wasLive = live;
        if (!live) {
            Lift();
            StepOnce();
            return;
        }
        const sky::Vec2 at = fighter->CurrentPosition().XY();
        if (!steer && m_fingerDown) {
            StepOnce();
            return;
        }
        if (!m_fingerDown) {
            m_finger = at;
            sky::Input::InjectTouch(0, ToScreen(m_finger), sky::Input::TouchAction::Down);
            m_fingerDown = true;
            StepOnce();
            return;
        }
        const sky::Vec2 goal = ChooseGoal(at);
        const float dx = std::clamp(goal.x - at.x, -kStep, kStep);
        const float dy = std::clamp(goal.y - at.y, -kStep, kStep);
        m_finger = {m_finger.x + dx, m_finger.y + dy};
        sky::Input::InjectTouch(0, ToScreen(m_finger), sky::Input::TouchAction::Move);
        StepOnce();
    }

    // Plays until the level is won or lost, or `seconds` of frames pass. True on a win.
    bool PlayUntilTheLevelEnds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames && !Ended(); ++i) Frame();
        Lift();
        StepOnce();
        Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
        return manager != nullptr && manager->State() == Game::Core::GameState::Win;
    }

    static bool Ended() {
        Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
        if (manager == nullptr) return true;
        const Game::Core::GameState state = manager->State();
        return state == Game::Core::GameState::Win || state == Game::Core::GameState::Lose;
    }

    // Lifts the finger if it is down (the next frame's input).
    void Lift() {
        if (m_fingerDown) sky::Input::InjectTouch(0, ToScreen(m_finger), sky::Input::TouchAction::Up);
        m_fingerDown = false;
    }

private:
    void StepOnce() {
        if (step) {
            step();
        } else {
            m_engine.Step();
        }
    }

    static constexpr float kStep = 0.11f;        // the finger's pace, units per frame
    static constexpr float kHalfWidth = 2.75f;    // where the fighter may go, either side
    static constexpr float kLookAhead = 0.9f;     // seconds of a threat's flight foreseen
    static constexpr float kThreatRadius = 0.75f; // how close a bullet may pass
    static constexpr float kBodyRadius = 1.15f;   // how close an enemy body or rock may pass
    static constexpr float kSenseRadius = 4.5f;   // threats further than this are ignored
    static constexpr float kFighterReach = 0.6f;  // the fighter's own half size and a margin
    static constexpr float kPickupHeight = -2.6f; // pickups are taken once they fall below this
    static constexpr float kCloseAbove = 1.6f;    // enemies nearer above the fighter are not aimed at
    static constexpr float kLowestAim = -4.7f;    // the lowest the fighter goes to get under one

    struct Threat {
        sky::Vec2 at;
        sky::Vec2 velocity;
        float radius;  // how close it may pass
    };

    static sky::Vec2 ToScreen(sky::Vec2 world) {
        sky::Camera* camera = sky::Camera::main();
        if (camera == nullptr) return {540.0f, 960.0f};
        return camera->WorldToScreenPoint({world.x, world.y, 0.0f}).XY();
    }

    // A tap on a UI button, as a finger does (the overlay canvases' world space is screen pixels).
    void TapUi(const sky::Transform* element) {
        Lift();
        sky::Vec3 corners[4];
        element->gameObject()->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        const sky::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        sky::Input::InjectMouseButton(sky::MouseButton::Left, true, centre);
        StepOnce();
        sky::Input::InjectMouseButton(sky::MouseButton::Left, false, centre);
        StepOnce();
        m_tally.frames += 2;
    }

    // Answers a showing revival offer once it has settled; true when it took this frame.
    bool AnswerRevival() {
        auto* popups = Game::UI::Popup::PopupManager::Instance();
        if (popups == nullptr || !popups->IsShow(Game::UI::Popup::PopupType::Revival)) {
            m_revivalFrames = 0;
            return false;
        }
        // Give the popup's show animation time to end, as a person reading it does.
        if (++m_revivalFrames < 45) {
            Lift();
            StepOnce();
            return true;
        }
        auto* popup = popups->GetPopup(Game::UI::Popup::PopupType::Revival);
        if (popup == nullptr) return false;
        if (!takeRevivals) {
            const sky::Transform* no = popup->transform()->Find("Panel/BtnNoThanks");
            if (no == nullptr || !no->gameObject()->activeInHierarchy()) return false;
            TapUi(no);
            m_revivalFrames = -600;
            return true;
        }
        for (const char* button : {"Panel/Tutorial/BtnFree", "Panel/BtnAds", "Panel/BtnGem"}) {
            const sky::Transform* found = popup->transform()->Find(button);
            if (found != nullptr && found->gameObject()->activeInHierarchy()) {
                TapUi(found);
                ++m_tally.revivals;
                m_revivalFrames = -600;  // one answer per offer: wait for it to go away
                return true;
            }
        }
        return false;
    }

    // What may hit the fighter soon: enemy bullets, bodies and rocks with their velocities, and the
    // pattern bullets.
    std::vector<Threat> Threats(sky::Vec2 at) {
        std::vector<Threat> threats;
        const int mask = sky::Physics2D::LayerMask({Game::Core::Layers::kEnemy, Game::Core::Layers::kEnemyBullet});
        std::vector<PastPosition> now;
        for (sky::Collider2D* collider : sky::Physics2D::OverlapCircleAll(at, kSenseRadius, mask)) {
            if (collider == nullptr || !collider->enabled()) continue;
            // Bodies and rocks are wide and turn; bullets are small and fly straight.
            float radius = kThreatRadius;
            if (collider->gameObject()->layer() == Game::Core::Layers::kEnemy) {
                // The big kinds reach further than the small: their own size plus the fighter's.
                radius = kBodyRadius;
                if (const auto* circle = dynamic_cast<const sky::CircleCollider2D*>(collider)) {
                    const sky::Vec3 scale = collider->transform()->lossyScale();
                    const float size = circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
                    radius = std::max(kBodyRadius, size + kFighterReach);
                }
            }
            const sky::Vec2 position = collider->transform()->position().XY();
            sky::Vec2 velocity{0.0f, 0.0f};
            for (const PastPosition& past : m_past) {
                if (past.collider == collider) {
                    velocity = {(position.x - past.at.x) * 60.0f, (position.y - past.at.y) * 60.0f};
                    break;
                }
            }
            now.push_back({collider, position});
            threats.push_back({position, velocity, radius});
        }
        m_past = std::move(now);
        // Beams, lasers, their warnings and electric links: every drawn line that is not the
        // fighter's own, as a row of still threats along it.
        auto* fighter = Game::Core::PlayerController::Instance();
        for (sky::LineRenderer* line : sky::FindObjectsOfType<sky::LineRenderer>()) {
            if (line->positionCount() < 2 || !line->enabled()) continue;
            if (fighter != nullptr && line->transform()->IsChildOf(fighter->transform())) continue;
            for (int i = 0; i + 1 < line->positionCount(); ++i) {
                sky::Vec3 a = line->GetPosition(i);
                sky::Vec3 b = line->GetPosition(i + 1);
                if (!line->useWorldSpace()) {
                    a = line->transform()->TransformPoint(a);
                    b = line->transform()->TransformPoint(b);
                }
                const float length = std::hypot(b.x - a.x, b.y - a.y);
                const int samples = std::max(1, static_cast<int>(length / 0.4f));
                for (int k = 0; k <= samples; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(samples);
                    threats.push_back({{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, {0.0f, 0.0f}, kThreatRadius});
                }
            }
        }
        if (sky::BulletPool* pool = sky::BulletPool::Find()) {
            pool->ForEachLive([&](const sky::Bullet& bullet, sky::BulletHandle) {
                const float ddx = bullet.position.x - at.x;
                const float ddy = bullet.position.y - at.y;
                if (ddx * ddx + ddy * ddy < kSenseRadius * kSenseRadius)
                    threats.push_back({bullet.position, bullet.velocity, kThreatRadius});
            });
        }
        return threats;
    }

    // How dangerous standing at `spot` is over the next moments.
    static float Danger(sky::Vec2 spot, const std::vector<Threat>& threats, float* nearest) {
        float danger = 0.0f;
        for (const Threat& threat : threats) {
            for (float t = 0.0f; t <= kLookAhead; t += 0.15f) {
                const float x = threat.at.x + threat.velocity.x * t - spot.x;
                const float y = threat.at.y + threat.velocity.y * t - spot.y;
                const float d = std::sqrt(x * x + y * y);
                if (t == 0.0f && nearest != nullptr) *nearest = std::min(*nearest, d);
                if (d < threat.radius) danger += (threat.radius - d) * (1.5f - t);
            }
        }
        return danger;
    }

    // Where to be to shoot the enemy nearest the fighter that is on screen and well above it: under
    // it, at the usual height; when only low ones are left, under the nearest of those. The
    // fighter's own column when none is.
    sky::Vec2 EnemyAim(sky::Vec2 fighter) const {
        WaveManager* runner = WaveManager::Instance();
        InfoWave* wave = runner != nullptr ? runner->InforWave() : nullptr;
        if (wave == nullptr) return {fighter.x, flyHeight};
        sky::Vec2 best{fighter.x, flyHeight};
        sky::Vec2 low{fighter.x, flyHeight};
        float bestDistance = std::numeric_limits<float>::max();
        float lowDistance = std::numeric_limits<float>::max();
        for (const auto& handle : wave->ListDone) {
            const Done_DestroyByContact* body = handle.get();
            if (body == nullptr || !body->gameObject()->activeInHierarchy()) continue;
            const sky::Vec3 p = body->transform()->position();
            // Just off the top or a side edge still counts: the fire reaches it there.
            if (p.y > 5.4f || p.y < -4.9f || std::abs(p.x) > 3.3f) continue;
            const float distance = std::abs(p.x - fighter.x) + 0.2f * std::abs(p.y - fighter.y);
            // One that has come down near the fighter's height is a thing to keep away from, not
            // to get under (under it there is only the bottom of the screen), while others are left.
            if (p.y < flyHeight + kCloseAbove) {
                // Under one at the bottom there is no room at all: it is only kept away from.
                if (p.y < kLowestAim + 1.1f) continue;
                if (distance < lowDistance) {
                    lowDistance = distance;
                    low = {p.x, std::max(std::min(flyHeight, p.y - 1.4f), kLowestAim)};
                }
                continue;
            }
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {p.x, flyHeight};
            }
        }
        return bestDistance < std::numeric_limits<float>::max() ? best : low;
    }

    // The nearest present or drumstick that has fallen within reach, if any.
    static bool PickupNear(sky::Vec2 at, sky::Vec2* pickup) {
        const int mask = sky::Physics2D::LayerMask({Game::Core::Layers::kPickup});
        float best = 2.2f;
        bool found = false;
        for (sky::Collider2D* collider : sky::Physics2D::OverlapCircleAll(at, best, mask)) {
            if (collider == nullptr || !collider->enabled()) continue;
            const sky::Vec2 p = collider->transform()->position().XY();
            // One still high up falls to the fighter in time: going up for it among the enemies
            // is what gets a fighter killed.
            if (p.y > kPickupHeight || p.y < -4.6f) continue;
            const float d = std::hypot(p.x - at.x, p.y - at.y);
            if (d < best) {
                best = d;
                *pickup = p;
                found = true;
            }
        }
        return found;
    }

    sky::Vec2 ChooseGoal(sky::Vec2 at) {
        const std::vector<Threat> threats = Threats(at);
        float nearest = std::numeric_limits<float>::max();
        Danger(at, threats, &nearest);
        m_tally.lowestHeadroom = std::min(m_tally.lowestHeadroom, nearest);
        sky::Vec2 aim = EnemyAim(at);
        sky::Vec2 pickup;
        if (PickupNear(at, &pickup)) aim = {pickup.x, std::min(flyHeight, std::max(pickup.y, flyHeight - 0.8f))};
        sky::Vec2 best = at;
        float bestCost = std::numeric_limits<float>::max();
        for (float y : {aim.y - 0.9f, aim.y, aim.y + 0.9f, aim.y + 1.8f, aim.y + 2.7f}) {
            if (y < -4.7f) continue;
            for (float x = -kHalfWidth; x <= kHalfWidth + 1e-3f; x += 0.25f) {
                const sky::Vec2 spot{x, y};
                const float travel = std::hypot(x - at.x, y - at.y);
                // Only spots the finger can reach before the danger comes count as a way out.
                const float cost = Danger(spot, threats, nullptr) * 12.0f + travel * 0.35f +
                                   std::abs(x - aim.x) * 0.6f + std::abs(y - aim.y) * 0.3f +
                                   // Up among the enemies there is less time to see what comes.
                                   std::max(0.0f, y - flyHeight) * 0.8f +
                                   Danger({(x + at.x) * 0.5f, (y + at.y) * 0.5f}, threats, nullptr) * 6.0f;
                if (cost < bestCost) {
                    bestCost = cost;
                    best = spot;
                }
            }
        }
        return best;
    }

    struct PastPosition {
        const sky::Collider2D* collider;
        sky::Vec2 at;
    };

    sky::Engine& m_engine;
    Tally m_tally;
    bool m_fingerDown = false;
    bool m_wasLive = false;
    int m_revivalFrames = 0;
    sky::Vec2 m_finger{};
    std::vector<PastPosition> m_past;
};

}  // namespace skytest
