#pragma once

#include "engine/core/Json.h"
#include "game/data/FighterType.h"

namespace Game::Save {

// The saved state of one fighter. Power and bullet levels count the upgrades bought on top of the
// base level 10 that every fighter flies with.
struct FighterSave {
    Game::Data::FighterType Type = Game::Data::FighterType::Fighter1;
    int PowerLV = 0;
    int BulletLV = 0;
    int TransformLV = 0;
    int PowerAdsLeft = 0;
    int BulletAdsLeft = 0;
    bool IsUnlocked = false;
    bool HasOutfit = false;
    bool HasTransform = false;
    bool IsOutfit = false;

    FighterSave() = default;
    FighterSave(Game::Data::FighterType type, int powerLV, int bulletLV, int transformLV, int powerAdsLeft,
                int bulletAdsLeft, bool isUnlocked, bool hasOutfit, bool hasTransform, bool isOutfit)
        : Type(type), PowerLV(powerLV), BulletLV(bulletLV), TransformLV(transformLV), PowerAdsLeft(powerAdsLeft),
          BulletAdsLeft(bulletAdsLeft), IsUnlocked(isUnlocked), HasOutfit(hasOutfit), HasTransform(hasTransform),
          IsOutfit(isOutfit) {}
};

SKY_RECORD(FighterSave, Type, PowerLV, BulletLV, TransformLV, PowerAdsLeft, BulletAdsLeft, IsUnlocked, HasOutfit,
           HasTransform, IsOutfit)

}  // namespace Game::Save
