/*
 * Activates the object first, then plays the entry animation once with the idle loop queued behind
 * it on track 0; without a skeleton the object is still shown.
 */
#include "game/core/TitleVictory.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"

namespace Game::Core {

void TitleVictory::Show() {
    gameObject()->SetActive(true);
    sky::SkeletonGraphic* anim = skeleton.get();
    if (anim == nullptr) return;
    anim->SetAnimation(0, a_Apper, false);
    anim->AddAnimation(0, a_Idle, true, 0.0f);
}

void TitleVictory::Hide() { gameObject()->SetActive(false); }

}  // namespace Game::Core
