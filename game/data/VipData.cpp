/*
 * Answers questions about VIP levels by joining the VIP table with the level and points in the
 * player save. The lookups by id go through GetInfo, which bounds the index, while the benefit
 * queries start from CurrentLevel. Without a save the player counts as level 0 with 0 points.
 */
#include "game/data/VipData.h"

#include "game/collection/RVDebug.h"
#include "game/save/PlayerSave.h"

namespace Game::Data {

using Game::Save::PlayerSave;

Tovrin::Collection::ResourceAsset<VipData> VipData::Asset(VipData::kPath);

namespace {

int PlayerVip() {
    PlayerSave* save = PlayerSave::Instance();
    return save != nullptr ? save->Vip() : 0;
}

int PlayerVipPoint() {
    PlayerSave* save = PlayerSave::Instance();
    return save != nullptr ? save->VipPoint() : 0;
}

}  // namespace

// Null only for an empty table, so callers test for null and not for a bad id. With 5 levels, id 7
// or -1 gives entry 0.
const VipInfo* VipData::GetInfo(int id) const {
    if (listInfo.empty()) {
        RVDebug::LogError("VipData: the VIP table is empty");
        return nullptr;
    }
    if (id < 0 || id >= Count()) {
        RVDebug::LogWarning(sky::Log::Format("VipData: no VIP level %d, using the first", id));
        return &listInfo.front();
    }
    return &listInfo[static_cast<size_t>(id)];
}

std::vector<ItemValue> VipData::GetItems(int id) const {
    const VipInfo* info = GetInfo(id);
    return info != nullptr ? info->Items : std::vector<ItemValue>{};
}

std::vector<VipBenefit> VipData::GetBenifits(int id) const {
    const VipInfo* info = GetInfo(id);
    return info != nullptr ? info->Benefits : std::vector<VipBenefit>{};
}

int VipData::GetVipPointRequire(int id) const {
    const VipInfo* info = GetInfo(id);
    return info != nullptr ? info->VipPointRequire : 0;
}

std::string VipData::GetIcon(int id) const {
    const VipInfo* info = GetInfo(id);
    return info != nullptr ? info->Icon : std::string();
}

std::string VipData::GetBenefitTerm(VipBenefitType type) const {
    for (const LocalizeBenefitTerm& term : benefitTerms) {
        if (term.Type == type) return term.Term;
    }
    return {};
}

const VipInfo* VipData::CurrentLevel() const { return GetInfo(PlayerVip()); }

bool VipData::HasBenefit(VipBenefitType type) const {
    const VipInfo* info = CurrentLevel();
    if (info == nullptr) return false;
    for (const VipBenefit& b : info->Benefits) {
        if (b.Type == type) return true;
    }
    return false;
}

// The first matching benefit wins and duplicates are not added up. A result of 0 can mean absent
// or a listed value of 0, which HasBenefit tells apart.
float VipData::GetBenefitValue(VipBenefitType type) const {
    const VipInfo* info = CurrentLevel();
    if (info == nullptr) return 0.0f;
    for (const VipBenefit& b : info->Benefits) {
        if (b.Type == type) return b.Value;
    }
    return 0.0f;
}

bool VipData::IsCanUpgrade() const {
    const int vip = PlayerVip();
    // The top level has no next one. Without this test GetInfo would fall back to the first entry
    // and its points would be compared instead.
    if (vip >= Count() - 1) return false;
    return GetVipPointRequire(vip + 1) < PlayerVipPoint();
}

bool VipData::IsPassThisVip(int id) const { return GetVipPointRequire(id) < PlayerVipPoint(); }

// Negative once the player holds more than the level asks: 100 required with 130 held gives -30.
int VipData::VipPointRequireToUpgrade(int id) const { return GetVipPointRequire(id) - PlayerVipPoint(); }

}  // namespace Game::Data
