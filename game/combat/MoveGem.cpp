/*
 * Moves a gem toward the fighter's current position until it touches the fighter or its shield,
 * then destroys it. Run must be called first, since Update does nothing until isRun is set.
 */
#include "game/combat/MoveGem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerController.h"

namespace Tags = Game::Core::Tags;

void MoveGem::Run() {
    transform()->SetPosition({kStartX, kStartY, 0.0f});
    isRun = true;
}

void MoveGem::Update() {
    if (!isRun) return;
    const Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    if (player == nullptr) return;
    step = speed * static_cast<float>(sky::Time::deltaTime());
    // MoveTowards never goes past its goal, so a long frame cannot overshoot the fighter.
    transform()->SetPosition(sky::Vec3::MoveTowards(transform()->position(), player->CurrentPosition(), step));
}

void MoveGem::OnTriggerEnter2D(sky::Collider2D* other) {
    if (other == nullptr) return;
    const std::string& tag = other->tag();
    if (tag != Tags::kPlayer && tag != Tags::kBattu) return;
    isRun = false;
    sky::GameObject::Destroy(gameObject());
}
