/*
 * Once the fight starts, two things run side by side: an endless routine that moves the ring and
 * starts the fans, and Update, which drops bombs on its own clock. They meet in two flags. isFire,
 * raised by the start and cleared by a stop, gates both fans and bombs; ChophepThaBom, switched by
 * the routine, holds the bomb clock for part of each cycle. The shots receive their row once at
 * the start, while the bomb speed is looked up at each drop.
 */
#include "game/bosses/MiniBoss6.h"

#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/bosses/FormationPaths.h"
#include "game/bosses/MiniBossKit.h"
#include "game/bosses/MiniBossRows.h"
#include "game/collection/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/waves/MoveInLine.h"

using Tovrin::Collection::ObjectPool;

MiniBoss6::MiniBoss6() {
    InfoBoss = {{3.0f, 5, 0.0f, 1.0f},  {3.4f, 6, 0.3f, 1.2f}, {3.8f, 7, 0.6f, 1.4f},
                {3.6f, 6, 0.3f, 1.25f}, {4.0f, 7, 0.6f, 1.45f}, {4.4f, 8, 0.8f, 1.6f}};
    // These are the two ends of the daily table. Speeds and gravity are stepped between them,
    // while the bullet count jumps from 5 to 8 at row 5.
    const Info_Dificulty_Boss first{2.9f, 5, 0.0f, 0.95f};
    const Info_Dificulty_Boss last{4.6f, 8, 0.9f, 1.7f};
    for (int i = 0; i < BaseBoss::kRaidRows; ++i) {
        // The fan's count is authored per row, not stepped.
        templateBossDailyChallenger2.push_back({Bosses::DailyStep(first._BulletSpeed, last._BulletSpeed, i),
                                                i < 5 ? first._BulletNum : last._BulletNum,
                                                Bosses::DailyStep(first._AccelerationSpeed, last._AccelerationSpeed, i),
                                                Bosses::DailyStep(first.GravitiScale, last.GravitiScale, i)});
    }
    Circle4 = Bosses::RingPoints(kRing, kRadius);
    // Eight bullets stand 45 degrees apart, from -90 to 225.
    for (int i = 0; i < kRing; ++i) anggle.push_back(-90.0f + 45.0f * static_cast<float>(i));
}

// Looks the row up again on each call, so the result follows InfoBoss when a start or a stop swaps
// its rows. Don't hold the reference across such a swap.
const MiniBoss6::Info_Dificulty_Boss& MiniBoss6::Current() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss6 rows", m_loggedRow);
}

void MiniBoss6::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss6::OnSetUpBoss() {
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) {
        audio->SettingSFX(patternShootSound);
        for (const auto& shot : lockOnShots)
            if (sky::Shot* s = shot.get()) s->SetBulletSound(audio->SourceSFX(patternShootSound.PlaySource));
    }
    BeGinSetUpBoss();
    Bosses::ChooseRows(InfoBoss, cache2, templateBossDailyChallenger2, gameObject()->activeInHierarchy(), dokho, "MiniBoss6");
    SetfireRate();
}

void MiniBoss6::SetfireRate() {
    Idle_Default();
    const Info_Dificulty_Boss& row = Current();
    // At most the first two shots take the row; further entries keep their own settings. Bullet
    // and way counts get the same number so that they grow together.
    for (size_t k = 0; k < lockOnShots.size() && k < 2; ++k) {
        if (sky::Shot* shot = lockOnShots[k].get()) {
            shot->params().bulletCount = row._BulletNum;
            shot->params().wayCount = row._BulletNum;
            shot->params().speed = row._BulletSpeed;
            shot->params().accelerationSpeed = row._AccelerationSpeed;
            if (auto* fighter = Game::Core::PlayerController::Instance()) shot->SetTarget(fighter->transform());
        }
    }
    // Has to be set before the routine starts, because its first cycle checks isFire before it
    // fires the fans.
    isFire = true;
    StartRoutine("Bantia", Bantia());
}

void MiniBoss6::Idle_Default() {
    for (int i = 0; i < kRing; ++i) {
        sky::GameObject* b = bullet[static_cast<size_t>(i)].get();
        if (b == nullptr) continue;
        b->transform()->SetLocalPosition(Circle4[static_cast<size_t>(i)]);
        b->SetActive(true);
    }
}

sky::Routine MiniBoss6::Bantia() {
    // Four laps of 3 s fill the two 6 s waits. With 5 s of widening and 4 s of narrowing a cycle
    // lasts 21 s, the value of kCycle, so a changed path time needs its wait changed too.
    for (;;) {
        ++m_cycles;
        for (int s = 0; s < kRing; ++s) {
            if (sky::GameObject* b = bullet[static_cast<size_t>(s)].get())
                Bosses::LocalPathMove(b->transform(), Bosses::Way2(s, Circle4), 3.0f, true).SetLoops(4, sky::LoopType::Restart);
        }
        // The ring flies on after a stop, but the fans are part of the fight.
        if (sky::ShotController* c = shotCtrl.get(); isFire && c != nullptr && c->gameObject()->activeInHierarchy())
            c->StartShotRoutine();
        // Bombs are held for the first 6 s of a cycle and allowed for the other 15.
        ChophepThaBom = false;
        co_await sky::WaitSeconds(6.0f);
        ChophepThaBom = true;
        co_await sky::WaitSeconds(6.0f);
        Bosses::PlaySound(extendSound);
        for (int s = 0; s < kRing; ++s) {
            // The spiral's last point is stored for each index, even where the bullet is gone,
            // because the narrowing paths are built from the full outer ring and must begin where
            // the widening ended.
            std::vector<sky::Vec3> spiral = Bosses::Way2_bigger(s, Circle4, 0.5f);
            Circle6[static_cast<size_t>(s)] = spiral.back();
            if (sky::GameObject* b = bullet[static_cast<size_t>(s)].get()) Bosses::LocalPathMove(b->transform(), spiral, 5.0f);
        }
        co_await sky::WaitSeconds(5.0f);
        Bosses::PlaySound(narrowSound);
        const std::vector<sky::Vec3> outer(Circle6.begin(), Circle6.end());
        for (int s = 0; s < kRing; ++s) {
            if (sky::GameObject* b = bullet[static_cast<size_t>(s)].get())
                Bosses::LocalPathMove(b->transform(), Bosses::Way2_smaller(s, outer, 0.5f), 4.0f);
        }
        co_await sky::WaitSeconds(4.0f);
    }
}

// Leaves the Bantia routine running; clearing isFire is what keeps it from starting more fans and
// Update from dropping more bombs.
void MiniBoss6::DefaultState() {
    if (sky::ShotController* c = shotCtrl.get()) c->StopShotRoutine();
    isFire = false;
    ChophepThaBom = true;
    TimeBoom = 0.0f;
}

void MiniBoss6::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss6::OnDisableBoss() {
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
}

// A bomb counts in m_bombs as soon as it is spawned; one without a MoveInLine is then left without
// a position or speed from here.
void MiniBoss6::Fire() {
    if (shot1 == nullptr) return;
    sky::GameObject* bomb = ObjectPool::Spawn(shot1, transform());
    dandich1 = bomb;
    if (bomb == nullptr) return;
    ++m_bombs;
    if (ObjectPool* pool = ObjectPool::instance(); pool != nullptr && pool->EnemyBulletParent)
        bomb->transform()->SetParent(pool->EnemyBulletParent.get(), true);
    auto* mover = bomb->GetComponent<MoveInLine>();
    if (mover == nullptr) return;
    if (bomb->transform()->childCount() > 0) bomb->transform()->GetChild(0)->SetRotation(sky::Quat::Identity());
    const sky::Vec3 from = shootPos ? shootPos->position() : transform()->position();
    bomb->transform()->SetPosition(from);
    // The row's GravitiScale multiplies a downward speed of 5, so 1.2 gives -6.
    mover->ControlSpeed(0.0f, -5.0f * Current().GravitiScale);
    mover->RunIMethorInGame();
}

void MiniBoss6::Update() {
    if (!m_started) {
        m_started = true;
        DefaultState();
    }
    BaseUpdate();
    if (!isFire) return;
    // While bombs are held the clock stands still but keeps its value: 0.4 s gathered before the
    // hold leaves 0.6 s to run after it.
    if (ChophepThaBom) TimeBoom += sky::Time::deltaTime();
    // The clock restarts from zero and drops any overshoot, so the gap between bombs is slightly
    // over one second.
    if (TimeBoom > 1.0f) {
        TimeBoom = 0.0f;
        Bosses::PlaySound(bombSound);
        Fire();
    }
}
