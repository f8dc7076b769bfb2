// The escort guns of the level-48 and level-56 bosses: a second, slower shot list that opens fire by
// itself a few seconds after the boss appears and keeps going beside the boss's own attacks. Which
// boss closes those levels is the level data's choice, so the guns follow it.
#include "game/bosses/EscortGuns.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bosses/BOSSLV48.h"
#include "game/bosses/BOSSLV56.h"
#include "game/bosses/PatternShots.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/data/TempLevelData.h"

using sky::BulletPattern;

namespace Bosses {

namespace {

using P = BulletPattern;
using Plans = std::vector<ShotPlan>;

enum Picture { kFan = 0, kAim = 1, kOrb = 2, kSeed = 3 };

const std::vector<std::string>& PictureNames() {
    static const std::vector<std::string> names = {"fan", "aim", "orb", "seed"};
    return names;
}

ShotPlan S(P pattern, Picture picture, float after) { return ShotPlan(pattern, picture, after); }

// The bosses that carry bullet pictures of the pattern kinds; others borrow these.
constexpr int kFirstPatternPictures = 5;
constexpr int kLastPatternPictures = 15;
constexpr int kRingPictures = 11;
constexpr int kScatterPictures = 13;

// A slow ring with a gap toward the fighter, then an aimed string, every few seconds.
Plans EscortRing() {
    return {
        S(P::HoleCircleLockOn, kOrb, 3.2f).Bullets(18, 1.9f).Hole(180.0f, 60.0f).At(0.0f, -0.2f),
        S(P::LinearLockOn, kAim, 3.6f).Bullets(3, 3.6f).Between(0.12f).At(0.0f, -0.2f),
    };
}

// An aimed pair from high on the boss, then a scatter of grapeshot.
Plans EscortScatter() {
    return {
        S(P::NWayLockOn, kAim, 3.0f).Bullets(4, 3.4f).Ways(2, 8.0f).Lines(0.2f).At(0.0f, 1.1f),
        S(P::Random, kOrb, 3.4f).Bullets(10, 2.2f).Center(180.0f).Fan(70.0f, 1.8f, 2.6f, 0.02f, 0.05f).At(0.0f, 1.1f),
    };
}

template <class Gun>
BOSSLV48* Mount(sky::GameObject& root, Done_DestroyByContact& body, int bossId, const Plans& plans, int otherPictures) {
    const bool ownPictures = bossId >= kFirstPatternPictures && bossId <= kLastPatternPictures;
    // The gun's controller is the first child of its own holder.
    sky::GameObject* holder = sky::GameObject::Create("EscortGun", root.transform());
    sky::ShotController* controller =
        BuildController(*holder, "Escort", plans, PatternSprites(ownPictures ? bossId : otherPictures, PictureNames()));
    auto* gun = root.AddComponent<Gun>();
    gun->done = &body;
    gun->controller = controller;
    return gun;
}

}  // namespace

int BossOfCampaignLevel(int level) {
    const Game::Data::TempLevelData* data = Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kCampaignPath);
    if (data == nullptr || level < 1 || level > data->Count()) return -1;
    const Game::Data::InfoLevel& info = data->Get(level - 1);
    return info.Boss.empty() ? -1 : info.Boss.back().ID_BOSS;
}

BOSSLV48* AttachEscortGun(sky::GameObject& root, Done_DestroyByContact& body, int bossId) {
    if (bossId < 0) return nullptr;
    if (bossId == BossOfCampaignLevel(kEscortLevel48)) return Mount<BOSSLV48>(root, body, bossId, EscortRing(), kRingPictures);
    if (bossId == BossOfCampaignLevel(kEscortLevel56)) return Mount<BOSSLV56>(root, body, bossId, EscortScatter(), kScatterPictures);
    return nullptr;
}

}  // namespace Bosses
