/*
 * Starts and stops bosses that fire through a shot controller. Most starts copy the controller's
 * authored after-delays once, write quickened values worked out from that copy, then switch the
 * controller on, aim it and start its routine. BOSS_LV28 skips the quickening and picks one of
 * three controllers instead. BOSSLV48 follows the same path from a routine begun when it is
 * enabled, while the others wait for RunIMethorInGame and end through Stop.
 */
#include "game/bosses/SingleControllerBosses.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PatternShots.h"
#include "game/combat/Done_DestroyByContact.h"

namespace Bosses {

std::vector<float> DelaysOf(const sky::ShotController* controller) {
    std::vector<float> delays;
    if (controller == nullptr) return delays;
    for (int i = 0; i < controller->entryCount(); ++i) delays.push_back(controller->afterDelay(i));
    return delays;
}

// With authored delays 1.0, 2.0, 0.5 and 3.0, a count of 3 and a factor of 0.8, the controller
// gets 0.8, 1.6 and 0.4, and the fourth entry is not written.
int ScaleFirstDelays(sky::ShotController* controller, const std::vector<float>& authored, int count, float factor,
                     const char* who) {
    if (controller == nullptr) return 0;
    if (!std::isfinite(factor) || factor <= 0.0f) {
        sky::Log::Warningf("%s: delay factor %g refused; the authored delays stand", who, static_cast<double>(factor));
        // Carrying on with 1 instead of returning rewrites the authored delays, which also undoes
        // an earlier scaling of these entries.
        factor = 1.0f;
    }
    // The smaller length keeps the index valid in both the controller and the authored copy.
    const int entries = std::min(controller->entryCount(), static_cast<int>(authored.size()));
    if (count > entries) sky::Log::Warningf("%s: %d steps to quicken but the list holds %d", who, count, entries);
    const int n = std::clamp(count, 0, entries);
    for (int i = 0; i < n; ++i) controller->SetAfterDelay(i, authored[static_cast<size_t>(i)] * factor);
    return n;
}

namespace {

void Launch(sky::ShotController* controller) {
    if (controller == nullptr) return;
    // Halt switches this object off, so a second start has to switch it on again before the
    // routine begins.
    controller->gameObject()->SetActive(true);
    AimAtFighter(controller);
    BindPatternSound(controller);
    controller->StartShotRoutine();
}

void Halt(sky::ShotController* controller) {
    if (controller != nullptr) controller->gameObject()->SetActive(false);
}

}  // namespace

}  // namespace Bosses

// --- BossLv44 ---------------------------------------------------------------------------------

void BossLv44::RunIMethorInGame() {
    isCanbeStop = true;
    m_attackAnimations = 0;
    BeGinSetUpBoss();
    sky::ShotController* controller = PatternShotCtrl.get();
    // Has to come before the scaling: delays read afterwards would already be quickened, and the
    // next start would multiply them again. A null controller leaves the list empty, so the next
    // start tries anew.
    if (m_authored.empty()) m_authored = Bosses::DelaysOf(controller);
    Bosses::ScaleFirstDelays(controller, m_authored, kScaledEntries, Row().FireRate1, "BossLv44");
    Bosses::Launch(controller);
    // One listener serves later starts too; adding another each time would count a single shot
    // more than once.
    if (controller != nullptr && !m_bound) {
        m_bound = true;
        controller->onShot().AddListener(this, [this] { AnimationAttack(); });
    }
}

void BossLv44::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
    Bosses::Halt(PatternShotCtrl.get());
}

void BossLv44::SetSkin(int id) {
    sky::SkeletonAnimation* skeleton = skeletonAnim.get();
    if (skeleton == nullptr || skins.empty()) return;
    size_t pick = 0;
    if (id >= 0 && id < static_cast<int>(skins.size())) {
        pick = static_cast<size_t>(id);
    } else {
        sky::Log::Warningf("BossLv44: no skin %d of %d; the first is worn", id, static_cast<int>(skins.size()));
    }
    skeleton->SetInitialSkinName(skins[pick]);
    skeleton->Initialize();
}

void BossLv44::AnimationAttack() {
    ++m_attackAnimations;
    Bosses::PlayOnce(skeletonAnim.get(), 1, animAttack);
}

// --- BOSSLV60 ---------------------------------------------------------------------------------

void BOSSLV60::RunIMethorInGame() {
    isCanbeStop = true;
    BeGinSetUpBoss();
    sky::ShotController* controller = PatternShotCtrl.get();
    if (m_authored.empty()) m_authored = Bosses::DelaysOf(controller);
    Bosses::ScaleFirstDelays(controller, m_authored, kScaledEntries, Row().FireRate1, "BOSSLV60");
    Bosses::Launch(controller);
}

void BOSSLV60::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
    Bosses::Halt(PatternShotCtrl.get());
}

// --- BOSS_LV28 --------------------------------------------------------------------------------

void BOSS_LV28::RunIMethorInGame() {
    isCanbeStop = true;
    BeGinSetUpBoss();
    // The clamp keeps the index inside the three slots: 5 becomes 2 and -1 becomes 0.
    LvDifficulty = std::clamp(dokho, 0, 2);
    Bosses::Launch(patternShotCtrl[static_cast<size_t>(LvDifficulty)].get());
}

void BOSS_LV28::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
    // Halting all three slots means Stop does not depend on LvDifficulty still naming the
    // controller that was started.
    for (const auto& controller : patternShotCtrl) Bosses::Halt(controller.get());
}

// --- BOSSLV48 / BOSSLV56 ----------------------------------------------------------------------

float BOSSLV48::DelayFactor(int difficulty) {
    if (difficulty == 2) return 0.7f;
    if (difficulty == 1) return 0.8f;
    return 1.0f;
}

void BOSSLV48::OnEnable() {
    m_opened = false;
    // Unarmed and untouchable until it opens fire.
    if (Done_DestroyByContact* body = Body()) body->SetToMyColider(false);
    StartRoutine("Opening", Opening());
}

void BOSSLV48::OnDisable() {
    m_opened = false;
    if (sky::ShotController* c = controller.get()) c->StopShotRoutine();
}

sky::Routine BOSSLV48::Opening() {
    co_await sky::NextFrame();
    sky::ShotController* c = controller.get();
    if (m_authored.empty()) m_authored = Bosses::DelaysOf(c);
    // The difficulty is read after the one-frame wait, so a value set on the body later in the
    // enabling frame still counts.
    const Done_DestroyByContact* body = Body();
    const float factor = DelayFactor(body != nullptr ? body->doKhoBoss : 0);
    Bosses::ScaleFirstDelays(c, m_authored, static_cast<int>(m_authored.size()), factor, "BOSSLV48");
    co_await sky::WaitSeconds(kOpeningWait);
    BeGinSetUpBoss();
    m_opened = true;
    Bosses::Launch(c);
}
