/*
 * Finds bosses by id or by list position and picks their rewards by difficulty. Both reward
 * methods share one selector, and GetBossName goes through GetBoss, so an unknown id gives the
 * first big boss's name.
 */
#include "game/data/BossData.h"

#include "engine/loc/Localization.h"
#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<BossData> BossData::Asset(BossData::kPath);

namespace {

// None leaves the switch and gives 0, as does a number outside the enum. With no default label, a
// compiler can warn when a difficulty is added without a case.
int ByDifficulty(DifficultType difficulty, int normal, int hard, int hell) {
    switch (difficulty) {
        case DifficultType::Normal: return normal;
        case DifficultType::Hard: return hard;
        case DifficultType::Hell: return hell;
        case DifficultType::None: break;
    }
    return 0;
}

}  // namespace

int BossInfo::CoinReward(DifficultType difficulty) const {
    return ByDifficulty(difficulty, CoinRewardNormal, CoinRewardHard, CoinRewardHell);
}

int BossInfo::GemReward(DifficultType difficulty) const {
    return ByDifficulty(difficulty, GemRewardNormal, GemRewardHard, GemRewardHell);
}

const BossInfo& BossData::GetBoss(int id) const {
    auto hasId = [id](const BossInfo& boss) { return boss.Id == id; };
    if (const BossInfo* boss = Lookup::FindFirst(listBoss, hasId)) return *boss;
    if (const BossInfo* boss = Lookup::FindFirst(listMiniBoss, hasId)) return *boss;
    return Lookup::AtOrFirst(listBoss, 0, "BossData.GetBoss");
}

const BossInfo& BossData::GetBigBoss(int index) const {
    return Lookup::AtOrFirst(listBoss, index, "BossData.GetBigBoss");
}

// The index counts within listMiniBoss alone: where mini-boss ids start at 16, boss 18 is index 2.
const BossInfo& BossData::GetMiniBoss(int index) const {
    return Lookup::AtOrFirst(listMiniBoss, index, "BossData.GetMiniBoss");
}

std::string BossData::GetBossName(int id) const { return sky::Localization::Get().Translate(GetBoss(id).Name); }

std::vector<float> BossData::AllBossId() const {
    std::vector<float> ids;
    ids.reserve(listBoss.size() + listMiniBoss.size());
    // A float holds whole numbers of this size exactly, so casting back to int restores the id.
    for (const BossInfo& boss : listBoss) ids.push_back(static_cast<float>(boss.Id));
    for (const BossInfo& boss : listMiniBoss) ids.push_back(static_cast<float>(boss.Id));
    return ids;
}

}  // namespace Game::Data
