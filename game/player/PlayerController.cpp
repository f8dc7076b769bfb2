#include "game/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/Shield.h"
#include "game/player/FighterAnimation.h"
#include "game/player/Pow.h"

namespace Game::Core {

bool PlayerController::IsLive() const { return gameObject()->activeSelf(); }
sky::Vec3 PlayerController::CurrentPosition() const { return transform()->position(); }
void PlayerController::SetFighterAnim(FighterAnimation* anim) { m_fighterAnim = anim; }
Pow* PlayerController::GetPow() const { return GetComponent<Pow>(); }
Shield* PlayerController::GetShield() const { return GetComponent<Shield>(); }
FighterAnimation* PlayerController::FighterAnim() const { return m_fighterAnim.get(); }

void PlayerController::Dead() {}
void PlayerController::DeactiveFighter() {
    gameObject()->SetActive(false);
    transform()->SetPosition({0.0f, -4.0f, 0.0f});
}
void PlayerController::ActiveFighter() { gameObject()->SetActive(true); }
void PlayerController::LevelUPEffect() {}
void PlayerController::StartMove() {}
void PlayerController::StopStartMove() {}
void PlayerController::VictoryMove() {}
void PlayerController::SpawnAtomBoom() {}

void PlayerController::Awake() { s_instance = this; }

}  // namespace Game::Core
