#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/IMethorInGame.h"

namespace sky {
class SpriteRenderer;
}

class DestroyAfterTime;
class Done_DestroyByContact_For_Bullet;

// The straight mover of enemy eggs, meteor rocks and falling presents: a constant velocity, an
// optional pull toward the fighter when it is near, a lifetime, and the first-play slow-motion
// hint that shows a new player what is coming at them.
class MoveInLine : public sky::Behaviour, public IMethorInGame {
public:
    // Movement is scaled by these on each axis, so authored speeds read as screen feel.
    static constexpr float kStepFactorX = 1.25f;
    static constexpr float kStepFactorY = 1.15f;
    // A mover told to stand nearly still falls at this speed instead (it must leave the screen).
    static constexpr float kSlowestFall = -3.26f;
    static constexpr float kSlowestSpeed = 0.5f;
    // Seconds of flight a lifetime allows for each unit per second of fall: the screen and a margin.
    static constexpr float kLifeDistance = 11.0f;
    static constexpr float kPullRange = 4.0f;
    static constexpr float kCertainPullRange = 6.0f;
    static constexpr float kPullSpeed = 5.0f;
    static constexpr float kHintTimeScale = 0.1f;
    static constexpr float kHintDelay = 2.0f;

    float speedx = 0.0f;
    float speedy = 0.0f;
    bool isRock = false;
    sky::Ref<DestroyAfterTime> afterTime;
    bool isMoveToPlayer = false;
    bool isCertaintyMoveToPlayer = false;
    sky::Ref<sky::SpriteRenderer> renderer;
    sky::Ref<Done_DestroyByContact_For_Bullet> DoneDestroyByContactForBullet;
    bool isTimeScaleByTutorial = false;
    bool isPlayerDie = false;
    bool isCanbeStop = false;

    void ControlSpeed(float spx, float spy);
    void RunIMethorInGame() override;
    void Stop() override;

    // Whether this mover slowed the game for the hint right now.
    bool IsHoldingSlowMotion() const { return m_holdsSlowMotion; }
    // Movers that hold the hint's slow motion at present.
    static int SlowMotionHolders() { return s_slowMotionHolders; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    sky::Routine Show();
    // One of the two moves of a frame: pulled to the fighter within `range`, else straight on.
    // Answers whether the fighter was in range (and the hint could apply).
    bool Step(bool pulls, float range);
    void HoldSlowMotion(bool wanted);

    bool m_holdsSlowMotion = false;
    static inline int s_slowMotionHolders = 0;
};
