#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

enum class VipBenefitType {
    ExtraCoins = 0,
    ExtraGems = 1,
    ExtraATK = 2,
    ExtraSuperTime = 3,
    ExtraShieldTime = 4,
    ReduceSpinWheel = 5,
    MoreSpinWheel = 6,
    MoreRespawnByGems = 7,
    StartBulletLevel = 8,
};

struct VipBenefit {
    VipBenefitType Type = VipBenefitType::ExtraCoins;
    float Value = 0.0f;
    bool IsPercent = false;  // how the screens print it; no rule reads it
};

SKY_RECORD(VipBenefit, Type, Value, IsPercent)

struct LocalizeBenefitTerm {
    VipBenefitType Type = VipBenefitType::ExtraCoins;
    std::string Term;
};

SKY_RECORD(LocalizeBenefitTerm, Type, Term)

// One VIP level: the points to pass, the reward claimed on reaching it and its benefits.
struct VipInfo {
    std::string Icon;
    int Id = 0;
    int VipPointRequire = 0;
    std::vector<ItemValue> Items;
    std::vector<VipBenefit> Benefits;
    std::string ParticleEffect;
};

SKY_RECORD(VipInfo, Icon, Id, VipPointRequire, Items, Benefits, ParticleEffect)

// The VIP levels ("Data/VipData"), indexed by level, in rising order of points. Benefit lookups
// read the player's current level.
struct VipData {
    static constexpr const char* kPath = "Data/VipData";
    static Tovrin::Collection::ResourceAsset<VipData> Asset;

    std::vector<VipInfo> listInfo;
    std::vector<LocalizeBenefitTerm> benefitTerms;

    int Count() const { return static_cast<int>(listInfo.size()); }
    // Level id; the first level (and a log line) for a level outside the table.
    const VipInfo* GetInfo(int id) const;
    std::vector<ItemValue> GetItems(int id) const;
    std::vector<VipBenefit> GetBenifits(int id) const;
    int GetVipPointRequire(int id) const;
    std::string GetIcon(int id) const;
    std::string GetBenefitTerm(VipBenefitType type) const;

    bool HasBenefit(VipBenefitType type) const;
    float GetBenefitValue(VipBenefitType type) const;
    // Reaching a level takes strictly more points than it asks for.
    bool IsCanUpgrade() const;
    bool IsPassThisVip(int id) const;
    int VipPointRequireToUpgrade(int id) const;

private:
    const VipInfo* CurrentLevel() const;
};

SKY_RECORD(VipData, listInfo, benefitTerms)

}  // namespace Game::Data
