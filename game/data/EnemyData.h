/*
 * Declares the enemy catalogue: records that tie an enemy kind to its icon, id, name and skeleton,
 * and the table that holds them, reached through one shared asset.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/NameCreep.h"

namespace Game::Data {

struct EnemyInfo {
    std::string Icon;
    int Id = 0;
    NameCreep Type = NameCreep::creep_normal_1;
    std::string Name;
    std::string Skeleton;

    // Spelled out because the constructor below suppresses the implicit default one, and without
    // it a record could not be created empty.
    EnemyInfo() = default;
    EnemyInfo(std::string icon, int id, NameCreep type, std::string name, std::string skeleton)
        : Icon(std::move(icon)), Id(id), Type(type), Name(std::move(name)), Skeleton(std::move(skeleton)) {}
};

SKY_RECORD(EnemyInfo, Icon, Id, Type, Name, Skeleton)

struct EnemyData {
    static constexpr const char* kPath = "Data/EnemyData";
    static Tovrin::Collection::ResourceAsset<EnemyData> Asset;

    std::vector<EnemyInfo> data;

    // By enemy kind, else the first entry.
    const EnemyInfo& GetEnemy(NameCreep type) const;
    int Count() const { return static_cast<int>(data.size()); }
};

SKY_RECORD(EnemyData, data)

}  // namespace Game::Data
