/*
 * Makes fighter bodies on demand and keeps them, with the body, animation and weapon of one
 * fighter stored in three arrays under the same zero-based id. SetBullet is the full path: it
 * silences the weapons, puts the requested body on show through SetFighter, then hands the level
 * to that fighter's weapon. SetPow only looks the weapon up, so it does nothing for a fighter that
 * has not been created yet.
 */
#include "game/player/FighterPoolControl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/collection/ObjectPool.h"
#include "game/core/GameplayControl.h"
#include "game/data/FighterScaleConfig.h"
#include "game/player/FighterAnimation.h"
#include "game/player/MainShoot.h"
#include "game/player/PlayerController.h"

// Ids count from 0 but the messages name fighters from 1, so the fallback id 0 is the "fighter 1"
// of the warning. Both -1 and 7 end up there.
int FighterPoolControl::Checked(int id) {
    if (id >= 0 && id < kFighterCount) return id;
    sky::Log::Warning("FighterPoolControl: fighter id " + std::to_string(id) + " is not a fighter, flying fighter 1");
    return 0;
}

void FighterPoolControl::CreateFighter(int id) {
    sky::Template* tpl = fighterTemplates[static_cast<size_t>(id)];
    if (tpl == nullptr) {
        sky::Log::Warning("FighterPoolControl: no template for fighter " + std::to_string(id + 1), gameObject());
        return;
    }
    sky::Transform* parent = spawnParent ? spawnParent.get() : transform();
    sky::GameObject* body = sky::Instantiate(*tpl, parent, true);
    const Game::Data::FighterScaleConfig* scales = Game::Data::FighterScaleConfig::Load();
    const float entry = scales != nullptr ? scales->Get(id).Scale : 1.0f;
    // With a config scale of 0.5 and a defaultScale of 2, id 6 gets 0.5 * 1.2 * 2 = 1.2 and the
    // others get 1.0.
    const float size = entry * (id == kLargeFighter ? kLargeFighterScale * defaultScale : defaultScale);
    body->transform()->SetLocalScale({size, size, 1.0f});
    body->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    const size_t i = static_cast<size_t>(id);
    fighters[i] = body->transform();
    fighterAnimations[i] = body->GetComponentInChildren<FighterAnimation>(true);
    fighterFires[i] = body->GetComponentInChildren<MainShoot>(true);
}

void FighterPoolControl::SetFighter(int id) {
    id = Checked(id);
    // Hiding every body first, the requested one included, leaves at most one on show. If creation
    // then fails for lack of a template, none is shown, yet m_current still takes the id.
    for (const auto& body : fighters) {
        if (body) body->gameObject()->SetActive(false);
    }
    const size_t i = static_cast<size_t>(id);
    if (!fighters[i]) CreateFighter(id);
    if (fighters[i]) fighters[i]->gameObject()->SetActive(true);
    m_current = id;
    if (auto* player = Game::Core::PlayerController::Instance()) player->SetFighterAnim(fighterAnimations[i].get());
}

void FighterPoolControl::SetBullet(int id, int level) {
    // This comes before the switch so that the outgoing weapon is silenced before SetFighter
    // deactivates its body.
    TurnOff();
    id = Checked(id);
    SetFighter(id);
    if (MainShoot* weapon = Weapon(id)) weapon->SetBullet(level);
}

void FighterPoolControl::SetPow(int id) {
    if (MainShoot* weapon = Weapon(Checked(id))) weapon->Pow();
}

void FighterPoolControl::TurnOff() {
    for (const auto& weapon : fighterFires) {
        if (weapon) weapon->TurnOff();
    }
}

MainShoot* FighterPoolControl::Weapon(int id) const {
    if (id < 0 || id >= kFighterCount) return nullptr;
    return fighterFires[static_cast<size_t>(id)].get();
}

sky::Transform* FighterPoolControl::FighterBody(int id) const {
    if (id < 0 || id >= kFighterCount) return nullptr;
    return fighters[static_cast<size_t>(id)].get();
}

void FighterPoolControl::Awake() {
    // The level controller gives its weapon orders through this pool.
    if (auto* level = Game::Core::GameplayControl::Instance(); level != nullptr && !level->fighterPool) {
        level->fighterPool = this;
    }
}

void FighterPoolControl::Start() {
    for (const auto& [tpl, count] : startupBullets) Tovrin::Collection::ObjectPool::CreatePool(tpl, count);
}
