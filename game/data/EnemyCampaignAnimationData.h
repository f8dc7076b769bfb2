#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/data/NameCreep.h"
#include "game/data/NameSkin.h"
#include "game/data/Point_Instantiate.h"

namespace Game::Data {

enum class TypeWave {
    waveMeteo = 0,
    waveEnemy = 1,
    waveBoss = 2,
};

// The looks of one campaign wave, made for one formation id.
struct XEPCHUAN {
    TypeWave typeWave = TypeWave::waveEnemy;
    int typeOfWave = 0;
    Point_Instantiate SetToMeteorite;
    std::vector<Point_Instantiate> CachXepEnemy;
};

SKY_RECORD(XEPCHUAN, typeWave, typeOfWave, SetToMeteorite, CachXepEnemy)

// The looks of one campaign level, by wave number - 1.
struct EachLevel {
    int idLevel = 0;
    std::vector<XEPCHUAN> listWave;
};

SKY_RECORD(EachLevel, idLevel, listWave)

// An older per-group description of the looks, kept in the asset for the designers.
struct InfoAnimEnemy {
    NameCreep nameCreep = NameCreep::creep_normal_1;
    NameSkin nameSkin = NameSkin::blue;
};

SKY_RECORD(InfoAnimEnemy, nameCreep, nameSkin)

struct EachGroupEnemyOfWave {
    std::vector<InfoAnimEnemy> listEnemy;
};

SKY_RECORD(EachGroupEnemyOfWave, listEnemy)

struct EachWave {
    std::vector<EachGroupEnemyOfWave> listGroup;
};

SKY_RECORD(EachWave, listGroup)

struct AllWaveOfLevel {
    std::vector<EachWave> listWave;
};

SKY_RECORD(AllWaveOfLevel, listWave)

struct AllLevel {
    std::vector<AllWaveOfLevel> listLevel;
};

SKY_RECORD(AllLevel, listLevel)

// The enemy looks of every campaign level, by campaign level index.
struct EnemyCampaignAnimationData {
    static constexpr const char* kPath = "Levels/EnemyCampaignAnimationData";
    static const EnemyCampaignAnimationData* Load();

    std::vector<EachLevel> dataLevel;
    AllLevel dataAll;

    const std::vector<EachLevel>& DataLevel() const { return dataLevel; }
    const AllLevel& DataAll() const { return dataAll; }
    // The looks of wave number `wave` (1-based) of campaign level `level`; null when not authored.
    const XEPCHUAN* GetWaveLooks(int level, int wave) const;
};

SKY_RECORD(EnemyCampaignAnimationData, dataLevel, dataAll)

}  // namespace Game::Data
