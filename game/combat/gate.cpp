/*
 * Loops one of two skeleton animations: Busy switches to the hit one and its routine brings the
 * idle one back. Play serves both, and marks the gate started only when it finds a skeleton.
 */
#include "game/combat/gate.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// A gate built in code may get its skeleton after itself: it then starts idling on its first frame.
void gate::Awake() {
    if (GetComponent<sky::SkeletonComponent>() != nullptr) Play(binhthuong);
}

void gate::Start() {
    if (!m_started) Play(binhthuong);
}

void gate::Play(const std::string& animation) {
    sky::SkeletonComponent* skeleton = GetComponent<sky::SkeletonComponent>();
    if (skeleton == nullptr) {
        sky::Log::Warning("gate: no skeleton beside the gate", this);
        return;
    }
    m_started = true;
    skeleton->Initialize();
    if (!skeleton->SetAnimation(0, animation, true)) sky::Log::Warningf("gate: the skeleton has no animation %s", animation.c_str());
}

void gate::Busy() {
    isBusy = true;
    Play(trung_dan);
    // A new hit replaces the pending wait, so the 2 s count from the latest hit.
    StopRoutine("BusyFor");
    if (gameObject()->activeInHierarchy()) StartRoutine("BusyFor", BusyFor());
}

sky::Routine gate::BusyFor() {
    co_await sky::WaitSeconds(kBusySeconds);
    isBusy = false;
    Play(binhthuong);
}
