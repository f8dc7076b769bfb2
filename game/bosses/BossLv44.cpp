/*
 * Runs a boss on one shot controller and answers its shots with an attack animation. Each start
 * sets up health and timing, scales the delays by the row in force, then launches.
 */
#include "game/bosses/BossLv44.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PatternDelays.h"

void BossLv44::RunIMethorInGame() {
    isCanbeStop = true;
    m_attackAnimations = 0;
    BeGinSetUpBoss();
    sky::ShotController* controller = PatternShotCtrl.get();
    // Kept from the first start, so a later start doesn't scale delays that are already scaled.
    if (m_authored.empty()) m_authored = Bosses::DelaysOf(controller);
    Bosses::ScaleFirstDelays(controller, m_authored, kScaledEntries, Row().FireRate1, "BossLv44");
    Bosses::LaunchController(controller);
    // The listener outlives Stop, so it is added once; adding it at each start would count every
    // shot several times.
    if (controller != nullptr && !m_bound) {
        m_bound = true;
        controller->onShot().AddListener(this, [this] { AnimationAttack(); });
    }
}

void BossLv44::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
    Bosses::HaltController(PatternShotCtrl.get());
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
    // Rebuilds the skeleton, since the initial skin name is read when it initializes.
    skeleton->Initialize();
}

void BossLv44::AnimationAttack() {
    ++m_attackAnimations;
    Bosses::PlayOnce(skeletonAnim.get(), 1, animAttack);
}
