/*
 * Runs the fight as a chain of timed routines. A start picks the rows, spins the blades and enters
 * the orbit step, which also launches the next attack routine. Each attack rests, gathers the
 * saws, moves them with tweens, spreads them again and ends by calling the orbit step, where the
 * parity of Chanle picks the other attack. The waits inside the routines are matched by hand to
 * the tween lengths, so the two must be changed together. A stop ends the routines and kills the
 * saws' tweens.
 */
#include "game/bosses/MiniBoss5.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/FormationPaths.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/bosses/MiniBossKit.h"
#include "game/bosses/MiniBossRows.h"

MiniBoss5::MiniBoss5() {
    // Seconds a thrown saw takes to reach the fighter: quicker throws at the harder difficulties.
    InfoBoss = {{1.2f}, {1.0f}, {0.85f}, {1.05f}, {0.9f}, {0.75f}};
    for (int i = 0; i < BaseBoss::kRaidRows; ++i) templateBossDailyChallenger2.push_back({Bosses::DailyStep(1.25f, 0.7f, i)});
    Circle4 = Bosses::RingPoints(kSaws, kRadius);
    // Five saws stand 72 degrees apart: -90, -18, 54, 126 and 198.
    for (int i = 0; i < kSaws; ++i) anggle.push_back(-90.0f + 72.0f * static_cast<float>(i));
}

void MiniBoss5::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss5::OnSetUpBoss() {
    BeGinSetUpBoss();
    Bosses::ChooseRows(InfoBoss, cache2, templateBossDailyChallenger2, gameObject()->activeInHierarchy(), dokho, "MiniBoss5");
    SetfireRate();
}

void MiniBoss5::SetfireRate() {
    // The blades spin clockwise, a turn a second, all fight long.
    for (const auto& blade : luoicua) {
        if (sky::GameObject* b = blade.get()) {
            // The spin loops without end and a stop does not kill it, so the old one goes first or
            // a restart would stack a second spin on the blade.
            sky::Tweens::KillTweensOf(b);
            sky::Tweens::LocalRotateBy(b->transform(), {0.0f, 0.0f, -36000.0f}, 100.0f)
                .SetEase(sky::Ease::Linear)
                .SetLoops(-1, sky::LoopType::Restart);
        }
    }
    Idle_Default();
    // Idle_Default has already started the attack by now; this works because both routines wait
    // kRest before they first read heso.
    heso = Bosses::RowAt(InfoBoss, dokho, "MiniBoss5 rows", m_loggedRow).Heso;
    // heso is the tween length in seconds and sets the waits between throws, so a value near zero
    // would make the attack instant; 1 replaces it.
    if (heso <= 0.05f) heso = 1.0f;
}

// Puts the saws back on their ring points before the looping paths start, then launches the next
// attack. Chanle begins at 0, so Bantia comes first and raises it to 1, which selects Bantia2 the
// next time.
void MiniBoss5::Idle_Default() {
    for (int i = 0; i < kSaws; ++i) {
        sky::GameObject* saw = bullet[static_cast<size_t>(i)].get();
        if (saw == nullptr) continue;
        saw->transform()->SetLocalPosition(Circle4[static_cast<size_t>(i)]);
        saw->SetActive(true);
    }
    const Game::Audio::SFXAudio spin = spinSound;
    for (int s = 0; s < kSaws; ++s) {
        sky::GameObject* saw = bullet[static_cast<size_t>(s)].get();
        if (saw == nullptr) continue;
        Bosses::LocalPathMove(saw->transform(), Bosses::X2Way2(s, Circle4), 3.0f, true)
            .SetEase(sky::Ease::InQuad)
            .SetDelay(2.01f)
            .OnStart([spin] { Bosses::PlaySound(spin); });
    }
    StartRoutine("Attack", Chanle % 2 == 1 ? Bantia2() : Bantia());
}

sky::Vec3 MiniBoss5::Home() const {
    if (const sky::GameObject* all = AllBullet.get()) return all->transform()->localPosition();
    return {};
}

// The PauseMoves here is answered by PlayMoves at the end of either attack, or in OnDisableBoss
// when a stop cuts the attack short. Saw 0 gets no path here or in Spread.
void MiniBoss5::Gather() {
    Bosses::PlaySound(laughSound);
    PauseMoves();
    Bosses::PlaySound(arrangeSound);
    for (int s = 1; s < kSaws; ++s) {
        if (sky::GameObject* saw = bullet[static_cast<size_t>(s)].get())
            Bosses::LocalPathMove(saw->transform(), Bosses::Way4(s, Circle4), 1.0f);
    }
}

void MiniBoss5::Spread() {
    Bosses::PlaySound(divideSound);
    for (int s = 1; s < kSaws; ++s) {
        if (sky::GameObject* saw = bullet[static_cast<size_t>(s)].get())
            Bosses::LocalPathMove(saw->transform(), Bosses::Way3(s, Circle4), 1.0f);
    }
}

sky::Routine MiniBoss5::Bantia() {
    ++Chanle;
    co_await sky::WaitSeconds(kRest);
    ++m_throws;
    Gather();
    co_await sky::WaitSeconds(2.0f);
    for (int s = 0; s < kSaws; ++s) {
        Bosses::PlaySound(singleAttackSound);
        // Each saw flies to where the fighter is as its own throw begins.
        if (sky::GameObject* saw = bullet[static_cast<size_t>(s)].get())
            sky::Tweens::Move(saw->transform(), Bosses::PlayerPosition(), heso);
        // Half a flight passes between throws. At heso 1.2 a saw leaves every 0.6 s, the fifth at
        // 2.4 s, and it arrives at 3.6 s, before the 3 s loop and the 1 s pause after it are over.
        co_await sky::WaitSeconds(heso * 0.5f);
    }
    co_await sky::WaitSeconds(1.0f);
    for (int s = 0; s < kSaws; ++s) {
        Bosses::PlaySound(singleAttackSound);
        if (sky::GameObject* saw = bullet[static_cast<size_t>(s)].get())
            sky::Tweens::LocalMove(saw->transform(), Home() - sky::Vec3(0.0f, 2.0f, 0.0f), heso);
        co_await sky::WaitSeconds(heso * 0.5f);
    }
    co_await sky::WaitSeconds(1.0f);
    Spread();
    co_await sky::WaitSeconds(1.0f);
    PlayMoves();
    Idle_Default();
}

sky::Routine MiniBoss5::Bantia2() {
    ++Chanle;
    co_await sky::WaitSeconds(kRest);
    ++m_rows;
    Gather();
    co_await sky::WaitSeconds(2.0f);
    Bosses::PlaySound(singleAttackSound);
    // The row is one unit apart, from x +2 for saw 0 to -2 for saw 4, so saw 2 is the middle one.
    for (int i = 0; i < kSaws; ++i) {
        if (sky::GameObject* saw = bullet[static_cast<size_t>(i)].get())
            sky::Tweens::LocalMove(saw->transform(), Home() + sky::Vec3(2.0f - static_cast<float>(i), -2.0f, 0.0f), heso);
    }
    co_await sky::WaitSeconds(heso);
    Bosses::PlaySound(allAttack1Sound);
    for (int i = 0; i < kSaws; ++i) {
        // The middle saw falls first, the outer ones a little later.
        if (sky::GameObject* saw = bullet[static_cast<size_t>(i)].get())
            sky::Tweens::LocalMove(saw->transform(), Home() + sky::Vec3(2.0f - static_cast<float>(i), -10.0f, 0.0f), 1.0f)
                .SetDelay(static_cast<float>(std::abs(i - 2)) * 0.1f);
    }
    // Saws 0 and 4 start 0.2 s late and fall for 1 s, so 1.2 s is the shortest wait that lets the
    // whole row finish before it is called back.
    co_await sky::WaitSeconds(1.2f);
    Bosses::PlaySound(allAttack2Sound);
    for (int i = 0; i < kSaws; ++i) {
        if (sky::GameObject* saw = bullet[static_cast<size_t>(i)].get())
            sky::Tweens::LocalMove(saw->transform(), Home() - sky::Vec3(0.0f, 2.0f, 0.0f), 1.0f);
    }
    co_await sky::WaitSeconds(1.0f);
    Bosses::PlaySound(arrangeSound);
    Spread();
    co_await sky::WaitSeconds(1.0f);
    PlayMoves();
    Idle_Default();
}

void MiniBoss5::DefaultState() {
    if (sky::SkeletonAnimation* skeleton = Boss.get(); skeleton != nullptr && !animation_.empty())
        skeleton->SetAnimation(0, animation_[0], true);
}

void MiniBoss5::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss5::OnDisableBoss() {
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
    // A stopped boss throws nothing more; its saws stop where they are.
    StopAllRoutines();
    for (const auto& saw : bullet)
        if (sky::GameObject* s = saw.get()) sky::Tweens::KillTweensOf(s);
    PlayMoves();
}
