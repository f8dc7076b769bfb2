#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/NameCreep.h"
#include "game/data/NameSkin.h"

namespace Game::Data {

// One enemy look applied to a set of bodies of a wave: body x[i] of group y[i] for every i.
struct Point_Instantiate {
    std::string animationName = "idle";
    NameCreep nameCreep = NameCreep::creep_normal_1;
    NameSkin nameSkin = NameSkin::blue;
    std::vector<int> x;
    std::vector<int> y;
    int TypeExplosion = 0;
};

SKY_RECORD(Point_Instantiate, animationName, nameCreep, nameSkin, x, y, TypeExplosion)

}  // namespace Game::Data
