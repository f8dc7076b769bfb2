/*
 * Gives a boss its health and timing rows when its fight starts, and takes them back when it
 * stops. ApplyRecord loads the authored tables; BeGinSetUpBoss then fills in the rows between
 * their ends, reads the difficulty from the body and picks health by game mode. Row() reads the
 * table in force at that difficulty, so it is meaningful only after set-up. DisableBoss puts the
 * authored rows back, and BaseUpdate ends a fire pause by switching `is1` on again.
 */
#include "game/bosses/BaseBoss.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossTables.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/MGameManager.h"
#include "game/data/EndlessHP.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/waves/BOSS.h"

using Game::Core::GameMode;
using Game::Core::MGameManager;

namespace Bosses {

void InterpolateRaidHP(std::array<int, BaseBoss::kRaidRows>& raidHP) {
    // The step is a whole number, taken before it is multiplied, so rounding never piles up.
    const int step = (raidHP[9] - raidHP[0]) / 9;
    // Ends of 1000 and 1950 give a step of 950 / 9 = 105, so entry 8 is 1840 and the last gap,
    // 110, takes up the remainder.
    for (int k = 1; k <= 8; ++k) raidHP[static_cast<size_t>(k)] = raidHP[0] + step * k;
}

void InterpolateDailyRows(std::vector<ThongtinBoss>& daily) {
    if (daily.size() != static_cast<size_t>(BaseBoss::kRaidRows)) return;
    const ThongtinBoss first = daily.front();
    const ThongtinBoss last = daily.back();
    // Each row is a ninth of the way further: from 1.0 to 1.9, row 3 gets 1.3.
    auto lerp = [](float a, float b, int k) { return a + (b - a) / 9.0f * static_cast<float>(k); };
    for (int k = 1; k <= 8; ++k) {
        ThongtinBoss& row = daily[static_cast<size_t>(k)];
        row.speed1 = lerp(first.speed1, last.speed1, k);
        row.FireRate1 = lerp(first.FireRate1, last.FireRate1, k);
        row.speed2 = lerp(first.speed2, last.speed2, k);
        row.FireRate2 = lerp(first.FireRate2, last.FireRate2, k);
        row.speed3 = lerp(first.speed3, last.speed3, k);
        row.FireRate3 = lerp(first.FireRate3, last.FireRate3, k);
    }
}

}  // namespace Bosses

void BaseBoss::ApplyRecord(int bossId) {
    const Bosses::BossRecord& record = Bosses::RecordOf(bossId);
    basicHP = record.basicHP;
    // Only the two ends are authored; the zeros between them last until set-up interpolates.
    raidHP = {};
    raidHP[0] = record.raidFirst;
    raidHP[9] = record.raidLast;
    thongtin = record.thongtin;
    templateBossDailyChallenger = record.daily;
    OnRecord(record);
}

Done_DestroyByContact* BaseBoss::Body() const {
    if (Done_DestroyByContact* body = done.get()) return body;
    return GetComponent<Done_DestroyByContact>();
}

bool BaseBoss::EndFromPart(sky::Transform* lastPart) {
    Done_DestroyByContact* body = Body();
    if (m_endedFromParts || body == nullptr || body->HasDied()) return false;
    // Set before the body breaks, so a report from another part during the break is turned away.
    m_endedFromParts = true;
    body->SetCurrentHealth(-1.0f);
    body->positionOfEffect_if_miniBosss = lastPart;
    body->BreakObject();
    return true;
}

void BaseBoss::BeGinSetUpBoss() {
    Settemplate();
    setfireRate();
}

void BaseBoss::Settemplate() {
    Bosses::InterpolateRaidHP(raidHP);
    Bosses::InterpolateDailyRows(templateBossDailyChallenger);
}

void BaseBoss::setfireRate() {
    Done_DestroyByContact* body = Body();
    dokho = body != nullptr ? body->doKhoBoss : 0;
    // Saved before the daily rows can replace the table, since DisableBoss restores from this
    // copy.
    cache = thongtin;
    m_hasCache = true;
    const MGameManager* manager = MGameManager::Instance();
    const GameMode mode = manager != nullptr ? manager->Mode() : GameMode::Campaign;
    // Without daily rows the authored timing stays in force, though health still comes from the
    // raid table.
    if (mode == GameMode::DailyChallenger && gameObject()->activeInHierarchy() && !templateBossDailyChallenger.empty())
        thongtin = templateBossDailyChallenger;

    int hp = 0;
    if (mode == GameMode::Endless) {
        const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
        const Game::Save::EndlessSave* endless = save != nullptr ? save->ENDLESS() : nullptr;
        // Without an endless save the boss is given the health of lap rate 1.
        const int lapRate = endless != nullptr ? endless->LapRate() : 1;
        hp = Game::Data::EndlessHP::Default().GetBossHP(manager != nullptr ? manager->BossID() : 0, lapRate);
    } else if (mode == GameMode::DailyChallenger) {
        hp = Bosses::RowAt(std::vector<int>(raidHP.begin(), raidHP.end()), dokho, "BaseBoss raidHP", m_loggedHP);
    } else {
        hp = Bosses::RowAt(basicHP, dokho, "BaseBoss basicHP", m_loggedHP);
    }
    totalHealth = hp;
    if (body != nullptr) {
        // A double boss gives this body half, rounded down: 501 becomes 250. `totalHealth` keeps
        // the full figure.
        body->SetHealthToBoss(static_cast<float>(isDoubleBoss ? hp / 2 : hp));
        // Opened to hits only after the health is in place, so no hit lands on the old value.
        body->SetToMyColider(true);
    }
    is1 = true;
}

void BaseBoss::DisableBoss() {
    // A stop with no set-up before it has nothing saved, and restoring would empty the timing
    // table.
    if (m_hasCache) thongtin = cache;
    is1 = false;
    dokho = 0;
}

void BaseBoss::PauseFireBoss() {
    is1 = false;
    isStop = true;
    // Pausing again during a pause restarts the full wait.
    watitTimeFireByPause = 0.0f;
}

void BaseBoss::BaseUpdate() {
    if (!isStop) return;
    watitTimeFireByPause += sky::Time::deltaTime();
    if (watitTimeFireByPause > kFirePauseSeconds) {
        watitTimeFireByPause = 0.0f;
        is1 = true;
        isStop = false;
    }
}

const ThongtinBoss& BaseBoss::Row() const { return Bosses::RowAt(thongtin, dokho, "BaseBoss thongtin", m_loggedRow); }

void BaseBoss::PauseMoves() const {
    // The moves are found by an id made from the body's object, so the pause reaches this boss's
    // moves only.
    if (const Done_DestroyByContact* body = Body()) sky::Tweens::Pause(BOSS::MoveIdOf(body->gameObject()));
}

void BaseBoss::PlayMoves() const {
    if (const Done_DestroyByContact* body = Body()) sky::Tweens::Play(BOSS::MoveIdOf(body->gameObject()));
}
