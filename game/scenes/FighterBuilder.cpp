#include "engine/core/GameObject.h"
#include "game/combat/Shield.h"
#include "game/player/FighterAnimation.h"
#include "game/player/FighterPoolControl.h"
#include "game/player/PlayerController.h"
#include "game/player/Pow.h"
#include "game/scenes/GameplayScene.h"

void BuildPlayerFighter(sky::GameObject& root) {
    sky::GameObject* fighter = sky::GameObject::Create("Player", root.transform());
    fighter->SetTag("Player");
    auto* player = fighter->AddComponent<Game::Core::PlayerController>();
    fighter->AddComponent<Game::Core::Pow>();
    fighter->AddComponent<Shield>();
    fighter->AddComponent<FighterPoolControl>();
    player->SetFighterAnim(fighter->AddComponent<FighterAnimation>());
}
