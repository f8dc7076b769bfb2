/*
 * Runs two independent countdowns, one for the middle shot and one for the seekers, plus a looping
 * charge when the outfit is on. The charge has no countdown of its own: a tween that grows Tukhi
 * is the timer, and its completion calls ReleaseCharge. SetBullet and Pow recheck the outfit,
 * while TurnOff and ResetCountdowns drop a running charge.
 */
#include "game/player/FighterShoot4.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/MGameManager.h"
#include "game/data/FighterType.h"
#include "game/player/BuletPlayerController.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"

void FighterShoot4::SetBullet(int amount) {
    m_level = amount;
    m_isFire = true;
    DecideOutfitCharge();
}

void FighterShoot4::Pow() {
    MainShoot::Pow();
    DecideOutfitCharge();
}

void FighterShoot4::TurnOff() {
    MainShoot::TurnOff();
    // A charge cut short is lost: only a finished charge releases its shot.
    CancelCharge();
}

void FighterShoot4::ResetCountdowns() {
    CountDown1 = 0.0f;
    CountDown2 = 0.0f;
    CancelCharge();
}

void FighterShoot4::DecideOutfitCharge() {
    if (Tukhi) Tukhi->SetActive(false);
    const auto* save = Game::Save::PlayerSave::Instance();
    const auto* manager = Game::Core::MGameManager::Instance();
    const bool worn = save != nullptr && save->Fighter_Get(Game::Data::FighterType::Fighter4).IsOutfit;
    isSkin = worn || (manager != nullptr && manager->IsTestOutfit());
}

void FighterShoot4::Fire(float dt) {
    // This stands before the level check, so the outfit charges even at level 0. An inactive tween
    // is the signal to start again, which makes the charge repeat after each release.
    if (isSkin && chargeTemplate != nullptr && !m_charge.IsActive()) StartCharge();
    if (m_level == 0) return;
    if (Tick(CountDown1, MiddlePeriod(), dt)) MiddleShot();
    if (Tick(CountDown2, SeekerPeriod(), dt)) SeekerVolley();
}

void FighterShoot4::MiddleShot() {
    BuletPlayerController* bullet = Spawn(bulletTemplate, transform()->position(), 0.0f);
    if (bullet == nullptr) return;
    bullet->SetGocSpeed(0.0f, speed);
    Launch(bullet, MiddleFactor());
}

void FighterShoot4::SeekerVolley() {
    Seeker(right1, 30);
    Seeker(left1, 150);
    if (m_level >= kSecondPairLevel) {
        Seeker(right2, -30);
        Seeker(left2, -150);
    }
}

void FighterShoot4::Seeker(const sky::Ref<sky::Transform>& from, int heading) {
    if (seekerTemplate == nullptr) return;
    BuletPlayerController* bullet = Spawn(seekerTemplate, MuzzleOf(from), 0.0f);
    if (bullet == nullptr) return;
    // The wing heading travels in gocbay, while SetGocSpeed gets 0 for every seeker.
    bullet->gocbay = heading;
    bullet->SetGocSpeed(0.0f, speed);
    Launch(bullet, bullet->hesoDameTangdan);
}

void FighterShoot4::StartCharge() {
    // Without Tukhi there is nothing to scale, so no tween runs and no charged shot is fired.
    if (!Tukhi) return;
    Tukhi->SetActive(true);
    Tukhi->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    // The callback holds a Ref and checks it, so a tween that finishes after the weapon is gone
    // does not call into it.
    sky::Ref<FighterShoot4> self(this);
    m_charge = sky::Tweens::Scale(Tukhi->transform(), kChargeScale, thoiGianTuKhi)
                   .SetTarget(Tukhi.get())
                   .OnComplete([self] {
                       if (FighterShoot4* weapon = self.get()) weapon->ReleaseCharge();
                   });
}

void FighterShoot4::CancelCharge() {
    m_charge.Kill();
    m_charge = {};
    if (Tukhi) Tukhi->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void FighterShoot4::ReleaseCharge() {
    // Cleared before the early returns below, so a charge that ends without a shot still lets Fire
    // begin the next one.
    m_charge = {};
    if (Tukhi) Tukhi->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    const auto* player = Game::Core::PlayerController::Instance();
    if (!m_isFire || (player != nullptr && !player->IsLive())) return;
    BuletPlayerController* bullet = Spawn(chargeTemplate, MuzzleOf(mid), 0.0f);
    if (bullet == nullptr) return;
    bullet->SetGocSpeed(0.0f, kChargedSpeed, 0.0f, scale, 0.0f);
    // Level 0 counts as 1, or the blast would be zero. With chargeBlast 1, level 5 gives 1 * 10 *
    // 5 = 50.
    const int level = m_level > 0 ? m_level : 1;
    bullet->heSoOverlap = chargeBlast * kChargeBlastPerLevel * static_cast<float>(level);
    Launch(bullet, bullet->hesoDameTangdan);
}
