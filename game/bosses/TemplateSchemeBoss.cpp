/*
 * Runs a pattern boss in one of two ways, chosen at each start by the game mode. Ordinary modes
 * switch on the controller of the current difficulty. The daily challenge takes a row from an
 * interpolated table, scales the delays and shot speeds of a separate daily set by that row's
 * factor, and runs its controller. Both ways then meet to aim, bind the sound and start the
 * routine. Stopping switches the controllers off and, after a daily run, puts the authored numbers
 * back.
 */
#include "game/bosses/TemplateSchemeBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PatternShots.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/MGameManager.h"

using Game::Core::GameMode;

namespace {

// Without a manager the boss runs as in the ordinary modes.
bool InDailyChallenge() {
    const Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

// Decides in SetTemRaidBoss whether a shot's random speed bounds are scaled as well as its plain
// speed.
bool UsesRandomSpeeds(sky::BulletPattern p) {
    return p == sky::BulletPattern::Random || p == sky::BulletPattern::RandomLockOn ||
           p == sky::BulletPattern::RandomMultiSpiral;
}

}  // namespace

// Ten rows have nine steps between them: with heso 1.0 in the first and 2.8 in the last, each step
// is 0.2 and row 4 gets 1.8. The end rows are not written, so running this at every start gives
// the same table.
void TemplateSchemeBoss::InterpolateDaily(std::vector<BossSPIDER>& rows, bool withHealth) {
    if (rows.size() != static_cast<size_t>(kRaidRows)) return;
    const BossSPIDER first = rows.front();
    const BossSPIDER last = rows.back();
    for (int i = 1; i <= 8; ++i) {
        BossSPIDER& row = rows[static_cast<size_t>(i)];
        row.heso = first.heso + (last.heso - first.heso) / 9.0f * static_cast<float>(i);
        if (withHealth) row.health = first.health + (last.health - first.health) / 9.0f * static_cast<float>(i);
    }
}

void TemplateSchemeBoss::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void TemplateSchemeBoss::OnSetUpBoss() {
    // The table must be filled in before SetfireRate reads a row from it. SetfireRate also comes
    // after BeGinSetUpBoss so that a daily health is written last.
    Settemplate();
    BeGinSetUpBoss();
    SetfireRate();
}

void TemplateSchemeBoss::Settemplate() { InterpolateDaily(templateBossDailyChallenger2, scheme.dailyHealth); }

// Gives the object to switch for a difficulty: the rack's child when there is one at that index,
// otherwise the controller's own object. A rack of two children therefore answers difficulty 2
// with the controller's object.
sky::GameObject* TemplateSchemeBoss::SwitchOf(int difficulty) const {
    if (scheme.onRack) {
        sky::Transform* holder = rack.get();
        if (holder != nullptr && difficulty >= 0 && difficulty < holder->childCount())
            return holder->GetChild(difficulty)->gameObject();
    }
    sky::ShotController* controller = patternShotCtrl[static_cast<size_t>(std::clamp(difficulty, 0, 2))].get();
    return controller != nullptr ? controller->gameObject() : nullptr;
}

void TemplateSchemeBoss::SetfireRate() {
    Done_DestroyByContact* body = Body();
    // Kept unclamped because the daily table has more rows than there are difficulty controllers;
    // the ordinary branch clamps its own copy.
    LvDifficulty = body != nullptr ? body->doKhoBoss : 0;
    m_attackAnimations = 0;
    m_daily = InDailyChallenge();
    // The attack animation plays on whichever controller runs, the daily one included.
    if (scheme.attackAnim == TemplateScheme::AttackAnim::BeforeStart) {
        for (const auto& c : patternShotCtrl) BindAnimation(c.get());
        BindAnimation(templateBoss.patternShotCtrl.get());
    }
    sky::ShotController* run = nullptr;
    if (m_daily) {
        const BossSPIDER& row = Bosses::RowAt(templateBossDailyChallenger2, LvDifficulty,
                                              "pattern boss daily rows", m_loggedDaily);
        if (scheme.dailyHealth && body != nullptr) {
            const int hp = static_cast<int>(row.health);
            totalHealth = hp;
            // The total keeps the full figure while a double boss's body gets half by integer
            // division: 1001 gives 500.
            body->SetHealthToBoss(static_cast<float>(isDoubleBoss ? hp / 2 : hp));
        }
        run = templateBoss.patternShotCtrl.get();
        if (run != nullptr) run->gameObject()->SetActive(true);
        // The scaling is done before StartShotRoutine below, so the opening shots already use the
        // scaled numbers.
        SetTemRaidBoss(row.heso);
    } else {
        // Indices past Hell (the late laps) keep Hell's controller.
        const int index = std::clamp(LvDifficulty, 0, 2);
        if (index != LvDifficulty) sky::Log::Warningf("%s: difficulty %d has no controller; Hell's runs", scheme.name, LvDifficulty);
        if (sky::GameObject* holder = SwitchOf(index)) holder->SetActive(true);
        run = patternShotCtrl[static_cast<size_t>(index)].get();
        // The rack child and the controller's object can be two different objects, and stopping
        // switches both off. Switching on the rack child alone may leave the controller inactive.
        if (run != nullptr && !run->gameObject()->activeInHierarchy()) run->gameObject()->SetActive(true);
    }
    m_running = run;
    if (run == nullptr) {
        sky::Log::Warningf("%s: no shot controller to run", scheme.name);
        return;
    }
    Bosses::AimAtFighter(run);
    Bosses::BindPatternSound(run);
    run->StartShotRoutine();
    if (scheme.attackAnim == TemplateScheme::AttackAnim::AfterStart) {
        for (const auto& c : patternShotCtrl) BindAnimation(c.get());
        BindAnimation(templateBoss.patternShotCtrl.get());
    }
}

void TemplateSchemeBoss::BindAnimation(sky::ShotController* controller) {
    // Starts repeat and slots may share a controller; the list of bound controllers keeps each to
    // a single listener, so one shot counts once.
    if (controller == nullptr || std::find(m_bound.begin(), m_bound.end(), controller) != m_bound.end()) return;
    m_bound.push_back(controller);
    controller->onShot().AddListener(this, [this] { SetAnimAttack(); });
}

void TemplateSchemeBoss::SetAnimAttack() {
    ++m_attackAnimations;
    Bosses::PlayOnce(skeletonAnim.get(), 1, a_Attack);
}

bool TemplateSchemeBoss::SetTemRaidBoss(float heso) {
    if (!std::isfinite(heso) || heso <= 0.0f) {
        sky::Log::Warningf("%s: raid factor %g refused; the daily set keeps its authored numbers", scheme.name,
                           static_cast<double>(heso));
        return false;
    }
    sky::ShotController* controller = templateBoss.patternShotCtrl.get();
    if (!m_scaled) {
        // The authored numbers are kept once, before the first change, and every scaling starts from them.
        m_authored = {};
        if (controller != nullptr)
            for (int i = 0; i < controller->entryCount(); ++i) m_authored.delays.push_back(controller->afterDelay(i));
        // An empty shot slot still gets an entry, which keeps params[k] matched with shots[k].
        for (const auto& shot : templateBoss.shots)
            m_authored.params.push_back(shot.get() != nullptr ? shot->params() : sky::ShotParams{});
    }
    if (controller != nullptr) {
        const int entries = static_cast<int>(m_authored.delays.size());
        // With three entries, -1 gives 3, 2 gives 2 and 5 is cut to 3.
        const int count = scheme.scaledEntries < 0 ? entries : std::min(scheme.scaledEntries, entries);
        for (int i = 0; i < count; ++i) controller->SetAfterDelay(i, m_authored.delays[static_cast<size_t>(i)] / heso);
    }
    for (size_t k = 0; k < templateBoss.shots.size() && k < m_authored.params.size(); ++k) {
        sky::Shot* shot = templateBoss.shots[k].get();
        if (shot == nullptr) continue;
        const sky::ShotParams& authored = m_authored.params[k];
        sky::ShotParams& p = shot->params();
        p.speed = authored.speed * heso;
        if (UsesRandomSpeeds(shot->pattern())) {
            p.randomSpeedMin = authored.randomSpeedMin * heso;
            if (!scheme.randomMinimumOnly) p.randomSpeedMax = authored.randomSpeedMax * heso;
        }
    }
    m_scaled = true;
    return true;
}

// Puts back the delays and the three speed fields that the scaling may change. Clearing m_scaled
// makes the next scaling take a fresh copy, so the restored numbers must be in place by then.
void TemplateSchemeBoss::RestoreRaidScaling() {
    if (!m_scaled) return;
    if (sky::ShotController* controller = templateBoss.patternShotCtrl.get()) {
        for (size_t i = 0; i < m_authored.delays.size(); ++i)
            controller->SetAfterDelay(static_cast<int>(i), m_authored.delays[i]);
    }
    for (size_t k = 0; k < templateBoss.shots.size() && k < m_authored.params.size(); ++k) {
        sky::Shot* shot = templateBoss.shots[k].get();
        if (shot == nullptr) continue;
        const sky::ShotParams& authored = m_authored.params[k];
        shot->params().speed = authored.speed;
        shot->params().randomSpeedMin = authored.randomSpeedMin;
        shot->params().randomSpeedMax = authored.randomSpeedMax;
    }
    m_scaled = false;
}

void TemplateSchemeBoss::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void TemplateSchemeBoss::OnDisableBoss() {
    DisableBoss();
    // Goes through every difficulty and not just the one started, so a controller left on by an
    // earlier start goes off too.
    for (int d = 0; d < 3; ++d) {
        if (sky::GameObject* holder = SwitchOf(d)) holder->SetActive(false);
        if (sky::ShotController* c = patternShotCtrl[static_cast<size_t>(d)].get()) c->gameObject()->SetActive(false);
    }
    // The daily controller ends with the boss as well.
    if (sky::ShotController* daily = templateBoss.patternShotCtrl.get()) daily->gameObject()->SetActive(false);
    // Runs after the daily controller is switched off. The bound listeners stay, which is why
    // m_bound is not cleared here.
    if (m_daily) RestoreRaidScaling();
    m_running = nullptr;
}
