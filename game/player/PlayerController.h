#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class FighterAnimation;
class Shield;

namespace Game::Core {

class Pow;

// The player's fighter: the one object the rest of the game addresses. Enemies, bosses and
// seeking shots aim at CurrentPosition.
class PlayerController : public sky::Behaviour {
public:
    // The fighter of the gameplay scene; null when there is none.
    static PlayerController* Instance() { return s_instance.get(); }

    bool IsLive() const;
    sky::GameObject* Fighter() const { return gameObject(); }
    sky::Vec3 CurrentPosition() const;
    FighterAnimation* FighterAnim() const;
    void SetFighterAnim(FighterAnimation* anim);
    Pow* GetPow() const;
    Shield* GetShield() const;

    void Dead();
    void DeactiveFighter();
    void ActiveFighter();
    void LevelUPEffect();
    void StartMove();
    void StopStartMove();
    void VictoryMove();
    void SpawnAtomBoom();

    void Awake() override;

private:
    sky::Ref<FighterAnimation> m_fighterAnim;
    static inline sky::Ref<PlayerController> s_instance;
};

}  // namespace Game::Core
