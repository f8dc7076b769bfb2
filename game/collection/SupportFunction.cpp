#include "game/collection/SupportFunction.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/render/Screen.h"
#include "game/collection/RVDebug.h"
#include "game/data/VipData.h"

using Game::Core::SceneType;
using Game::Data::CurrencyType;
using Game::Data::ItemType;
using Game::Data::ItemValue;
using Game::Data::VipBenefitType;
using Game::Data::VipData;

namespace {

// The aspect of the 1080x1920 portrait layout the scenes are authored for, as the game pins it.
constexpr float kPortraitAspect = 1.7777778f;

// Products of small decimals land a hair below the whole number in binary (1.15 x 100 is
// 114.99999999999999). A result this close (relative) to the next whole unit counts as that unit:
// far above the binary error, far below the smallest real fraction an authored benefit can give.
constexpr double kWholeUnitTolerance = 1e-12;

float Benefit(VipBenefitType type) {
    const VipData* data = VipData::Asset.Value();
    if (data == nullptr) {
        RVDebug::LogWarning("SupportFunction: no VIP data; rewards get no VIP bonus");
        return 0.0f;
    }
    return data->GetBenefitValue(type);
}

}  // namespace

float SupportFunction::fixedScreenAspect = 0.0f;

ItemType SupportFunction::ToItem(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Coin: return ItemType::Coin;
        case CurrencyType::Gem: return ItemType::Gem;
        default: return ItemType::None;
    }
}

CurrencyType SupportFunction::ToCurrency(ItemType item) {
    switch (item) {
        case ItemType::Coin: return CurrencyType::Coin;
        case ItemType::Gem: return CurrencyType::Gem;
        default: return CurrencyType::None;
    }
}

std::vector<ItemValue> SupportFunction::ConvertValueForVip(const std::vector<ItemValue>& list) {
    std::vector<ItemValue> result;
    result.reserve(list.size());
    for (const ItemValue& entry : list) {
        if (entry.Type == ItemType::Coin) {
            result.emplace_back(ItemType::Coin, ApplyVipBonus(entry.Value, Benefit(VipBenefitType::ExtraCoins)));
        } else if (entry.Type == ItemType::Gem) {
            result.emplace_back(ItemType::Gem, ApplyVipBonus(entry.Value, Benefit(VipBenefitType::ExtraGems)));
        } else {
            result.push_back(entry);
        }
    }
    return result;
}

int SupportFunction::ApplyVipBonus(int amount, float benefit) {
    if (!std::isfinite(benefit)) {
        RVDebug::LogWarning("SupportFunction: a VIP benefit is not a number; no bonus");
        return amount;
    }
    // The float's shortest decimal (0.05f reads "0.05"), so the product is the authored one.
    double decimal = 0.0;
    if (!sky::Format::ParseDouble(sky::Format::General(benefit), decimal)) decimal = benefit;
    const double exact = static_cast<double>(amount) * (1.0 + decimal);
    const double truncated = std::trunc(exact + exact * kWholeUnitTolerance);
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

float SupportFunction::FixedScreenAspect() {
    // The desktop window letterboxes instead of changing the logical screen, so once is enough.
    if (fixedScreenAspect == 0.0f) fixedScreenAspect = ScreenAspect(sky::Screen::width(), sky::Screen::height());
    return fixedScreenAspect;
}

float SupportFunction::ScreenAspect(int width, int height) {
    if (width <= 0 || height <= 0) {
        sky::Log::Warning(sky::Log::Format("SupportFunction: screen %dx%d has no aspect; using 1", width, height));
        return 1.0f;
    }
    return static_cast<float>(width) * kPortraitAspect / static_cast<float>(height);
}

std::string SupportFunction::GetSceneName(SceneType type) {
    switch (type) {
        case SceneType::Home: return "HomeScene";
        case SceneType::Gameplay: return "GameplayScene";
        default: return "BeginScene";
    }
}

int SupportFunction::ConvertLevelToBossId(int level) { return (level + 1) / 4; }

bool SupportFunction::IsBossLevel(int level) { return level % 4 == 3; }
