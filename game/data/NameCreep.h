/*
 * Numbers the enemy body kinds that Point_Instantiate chooses from.
 */
#pragma once

namespace Game::Data {

// The skeleton kinds of enemy bodies.
enum class NameCreep {
    creep_normal_1 = 0,
    creep_normal_dynamite = 1,
    creep_dragonfly = 2,
    creep_spider = 3,
    creep_maybug = 4,
    creep_mosquito = 5,
    creep_butterfly = 6,
    creep_featherhorned = 7,
    creep_ladybug = 8,
    creep_thornbeetles = 9,
    creep_cockroach_leader = 10,
    creep_bee = 11,
    creep_egg = 12,
};

// One past creep_egg (12), so it has to grow with each kind added at the end.
inline constexpr int kNameCreepCount = 13;

}  // namespace Game::Data
