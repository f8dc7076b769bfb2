#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/audio/SFXAudio.h"
#include "game/player/IFighterFire.h"

namespace sky {
class Template;
class Transform;
}  // namespace sky

class BuletPlayerController;

// The frame every fighter weapon shares: its level and firing switch, the firing cycle (nothing
// fires outside the Playing state), the muzzle flash, and spawning and starting one bullet.
// A weapon keeps only its own tables, periods and the shape of its volley.
class MainShoot : public sky::Behaviour, public Game::Core::IFighterFire {
public:
    int idFighter = 0;
    sky::Ref<sky::GameObject> loesang;
    sky::Template* bulletTemplate = nullptr;
    float scale = 1.0f;
    float tatsang = 0.0f;
    bool Battat = false;
    Game::Audio::SFXAudio shootAudio;

    // How long the muzzle flash stays lit.
    static constexpr float kFlashSeconds = 0.04f;

    void SetBullet(int amount) override;
    void Pow() override;
    void TurnOff() override;

    int Level() const { return m_level; }
    bool IsFire() const { return m_isFire; }
    virtual int PowerLevel() const = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    // One frame of the weapon's countdowns while it may fire.
    virtual void Fire(float dt) = 0;
    virtual void ResetCountdowns() = 0;
    // Whether the cycle runs at level 0 (a charge that does not depend on the level).
    virtual bool FiresWithoutLevel() const { return false; }

    // Adds the frame to a countdown; true (and the countdown back at 0) once it passes the period.
    static bool Tick(float& countdown, float period, float dt);
    // The level as an index into a table of `size` entries (0 up to the power level).
    int LevelIndex(int size) const;

    // A bullet of `tpl` at a world position, turned `degrees` about the screen normal, carrying
    // `fighterId`; null when the pool gave nothing.
    BuletPlayerController* Spawn(sky::Template* tpl, sky::Vec3 position, float degrees, int fighterId);
    BuletPlayerController* Spawn(sky::Template* tpl, sky::Vec3 position, float degrees) {
        return Spawn(tpl, position, degrees, idFighter);
    }
    // Damage factor, start and registration with the level.
    static void Launch(BuletPlayerController* bullet, float damageFactor);
    void Flash();
    void PlayShot(const Game::Audio::SFXAudio& audio) const;
    sky::Vec3 MuzzleOf(const sky::Ref<sky::Transform>& muzzle) const;

    int m_level = 0;
    bool m_isFire = false;
};
