/*
 * Drives a lasting beam instead of spawning bullets, so Fire is empty and the work happens when
 * the level changes. SetBullet and Pow turn their strength into damage base, width and glow size,
 * and Apply pushes these to the beam object and its drawing. TurnOff closes the beam, and the next
 * Apply opens it again.
 */
#include "game/player/FighterShoot5.h"

#include "engine/core/Transform.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/core/MGameManager.h"
#include "game/data/FighterData.h"
#include "game/data/FighterType.h"
#include "game/data/VipData.h"
#include "game/player/LightningDame.h"
#include "game/save/PlayerSave.h"

namespace {
constexpr int kFighter5 = 4;
}

void FighterShoot5::SetBullet(int amount) {
    MainShoot::SetBullet(amount);
    // Level 5 gives a base of 65 * 5 + 100 = 425, a width of 0.5 and a glow of 0.04 * 2.3 * 5 =
    // 0.46.
    Apply(BeamBase(amount), Width(amount), kBallPerLevel * 2.3f * static_cast<float>(amount));
}

void FighterShoot5::Pow() {
    MainShoot::Pow();
    Apply(kPowDamage, kPowWidth, kBallPerLevel * 25.0f);
}

void FighterShoot5::TurnOff() {
    MainShoot::TurnOff();
    if (lightningDame) lightningDame->Close();
}

void FighterShoot5::SettingBulletDisplay() {
    const auto* save = Game::Save::PlayerSave::Instance();
    const auto* manager = Game::Core::MGameManager::Instance();
    // The outfit look goes with the outfit being worn, like every other fighter's shots.
    const bool worn = save != nullptr && save->Fighter_Get(Game::Data::FighterType::Fighter5).IsOutfit;
    const bool skin = worn || (manager != nullptr && manager->IsTestOutfit());
    currentLine = skin ? lineSkin : line;
    currentBall = skin ? ballSkin : ball;
    if (lightningDame) lightningDame->isHasSkin = skin;
    if (lazeSkin) lazeSkin->SetActive(skin);
    if (laze) laze->SetActive(!skin);
}

void FighterShoot5::Apply(float base, float width, float ballScale) {
    // Must run first, because it picks the currentLine and currentBall that are resized below.
    SettingBulletDisplay();
    if (!lightningDame) return;
    lightningDame->Open();
    const Game::Data::FighterData* data = Game::Data::FighterData::Asset.Value();
    const Game::Data::VipData* vip = Game::Data::VipData::Asset.Value();
    // Without this instance the beam keeps the damage it had before. With every other factor at 1,
    // a base of 425 and an extra of 0.2 give 425 * 0.1 * 1.2 = 51 per second.
    if (const ManageSpawPresent* drops = ManageSpawPresent::Instance()) {
        const float power = data != nullptr ? data->PowerCoeff(kFighter5) * data->SkinCoeff(kFighter5) : 1.0f;
        const float extra = vip != nullptr ? vip->GetBenefitValue(Game::Data::VipBenefitType::ExtraATK) : 0.0f;
        lightningDame->lightdame =
            power * base * fixRate * drops->DameGivePresentToIntroduce[kFighter5] * (1.0f + extra);
    }
    if (currentLine) currentLine->width = width;
    if (currentBall) {
        const sky::Vec3 s = currentBall->localScale();
        // Only x follows the level; y and z keep their present scale.
        currentBall->SetLocalScale({ballScale, s.y, s.z});
    }
}
