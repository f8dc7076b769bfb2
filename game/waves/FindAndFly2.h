#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/IMethorInGame.h"

// The dive of an enemy body: it leaves its place in the formation, flies at the fighter and comes
// back, or keeps chasing. Kind 1 chases without end, kind 2 dives after being hit, kind 3 rises
// before it dives. One cycle runs at a time.
class FindAndFly2 : public sky::Behaviour, public IMethorInGame {
public:
    static constexpr float kRiseHeight = 2.1f;
    static constexpr float kSpread = 2.0f;

    bool isfindEndless = false;
    bool isup = false;
    bool bienSoan = false;
    float timespace = 3.0f;
    float wait_for_fly = 0.0f;
    bool isControl = true;
    sky::Vec3 mytransform;
    sky::Vec3 random;
    float timeRD = 0.0f;
    float timeBegin = 5.0f;
    bool isbegin = false;
    int typeMove = 0;
    sky::RoutineHandle coro1;
    sky::RoutineHandle coro2;
    sky::Tween kk;
    sky::Tween a;
    sky::Tween b;

    void SetUp(int typeMoveValue, float times, float waitForFly, float timebegin);
    // The dive's flags for a kind; other kinds leave them.
    void ApplyKind(int kind);
    // The body was hit: a body of kind 1 or 2 asks for a dive.
    void OnBodyHit();
    // Dive cycles begun in this use.
    int CyclesStarted() const { return m_cycles; }

    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;

private:
    sky::Routine waitbegin();
    sky::Routine waittotal();

    int m_cycles = 0;
    // Where the first dive of this use left from: a chase stopped mid-flight goes back there.
    sky::Vec3 m_home;
};
