/*
 * Flies one body at the fighter and, unless it chases without end, back to the place it left.
 * RunIMethorInGame resets the state and starts a delay; after that Update launches a cycle
 * whenever a dive is asked for and none is running. The cycle is a routine that waits on its
 * tweens, and isControl is the lock between the two: false from the start of a cycle to its end.
 */
#include "game/waves/FindAndFly2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitTween.h"
#include "game/player/PlayerController.h"

void FindAndFly2::SetUp(int typeMoveValue, float times, float waitForFly, float timebegin) {
    typeMove = typeMoveValue;
    timeBegin = timebegin;
    timespace = times;
    wait_for_fly = waitForFly;
    ApplyKind(typeMoveValue);
}

void FindAndFly2::ApplyKind(int kind) {
    switch (kind) {
        case 1: isfindEndless = true; isup = false; break;
        case 2: isfindEndless = false; isup = false; break;
        case 3: isfindEndless = false; isup = true; break;
        default: break;
    }
}

void FindAndFly2::OnBodyHit() {
    // A hit during a dive is remembered, because the cycle cleared the flag at its start: a body
    // of kind 2 dives again once it is back. Several hits in one dive still ask for only one more.
    if (typeMove == 1 || typeMove == 2) bienSoan = true;
}

void FindAndFly2::RunIMethorInGame() {
    bienSoan = false;
    isControl = true;
    isbegin = false;
    m_cycles = 0;
    if (!gameObject()->activeInHierarchy()) return;
    StopRoutine(coro2);
    coro2 = StartRoutine("waitbegin", waitbegin());
}

void FindAndFly2::Stop() {
    const bool midCycle = !isControl && m_cycles > 0;
    kk.Kill();
    a.Kill();
    b.Kill();
    isbegin = false;
    StopRoutine(coro1);
    StopRoutine(coro2);
    if (!midCycle || !gameObject()->activeInHierarchy()) return;
    // A body stopped mid-dive would stay wherever the dive left it, often low on the screen where
    // the fighter's shots cannot reach it: it flies back to its place instead, and no new dive
    // follows.
    const sky::Vec3 place = isfindEndless ? m_home : mytransform;
    // Giving control back starts no dive, since Update does nothing while isbegin is false.
    isControl = true;
    b = sky::Tweens::LocalMove(transform(), place, timespace).SetEase(sky::Ease::Linear);
}

sky::Routine FindAndFly2::waitbegin() {
    co_await sky::NextFrame();
    isbegin = false;
    co_await sky::WaitSeconds(timeBegin);
    isbegin = true;
}

void FindAndFly2::Update() {
    if (!isbegin) return;
    if (isfindEndless) bienSoan = true;
    if (!bienSoan || !isControl) return;
    coro1 = StartRoutine("waittotal", waittotal());
}

sky::Routine FindAndFly2::waittotal() {
    isControl = false;
    ++m_cycles;
    if (isfindEndless) {
        bienSoan = true;
        random = {sky::Random::Range(-kSpread, kSpread), sky::Random::Range(-kSpread, kSpread), 0.0f};
        timeRD = sky::Random::Range(0.0f, 1.0f);
        wait_for_fly = 0.0f;
        co_await sky::WaitSeconds(timeRD);
    } else {
        bienSoan = false;
        random = {};
        timeRD = 0.0f;
        co_await sky::WaitSeconds(wait_for_fly);
    }
    // Taken after the wait, as the formation may have carried the body on meanwhile.
    mytransform = transform()->localPosition();
    if (m_cycles == 1) m_home = mytransform;
    if (isup && !isfindEndless) {
        const sky::Vec3 top{sky::Random::Range(-kSpread, kSpread), kRiseHeight, 0.0f};
        // The rise takes half of timespace: with 3 seconds, kind 3 rises for 1.5, dives for 3 and
        // returns for 3.
        kk = sky::Tweens::Move(transform(), top, timespace / 2.0f).SetEase(sky::Ease::Linear);
        co_await sky::WaitTween(kk);
    }
    const auto* player = Game::Core::PlayerController::Instance();
    // The target is fixed here, so the dive does not follow a fighter that moves away.
    const sky::Vec3 target = (player != nullptr ? player->CurrentPosition() : transform()->position()) + random;
    a = sky::Tweens::Move(transform(), target, timespace).SetEase(sky::Ease::Linear);
    co_await sky::WaitTween(a);
    if (isfindEndless) {
        isControl = true;
        co_return;
    }
    b = sky::Tweens::LocalMove(transform(), mytransform, timespace).SetEase(sky::Ease::Linear);
    co_await sky::WaitTween(b);
    isControl = true;
}
