/*
 * Holds, for one fighter, the skeleton asset and the animation and skin names as plain strings, so
 * the names are data rather than code. The fields form two parallel sets, one for the fighter
 * shape and one for the transformed shape, joined by an animation for each direction of the
 * change.
 */
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Game::Data {

// The skeleton of one fighter and the names of its animations and skins.
struct FighterAnimationConfig {
    std::string skeletonAsset;
    std::string Fighter_Idle;
    std::string Fighter_Tilt_R;
    std::string Fighter_R;
    std::string Fighter_StopTilt_R;
    std::string Fighter_Tilt_L;
    std::string Fighter_L;
    std::string Fighter_StopTilt_L;
    std::string Fighter_To_Transform;
    std::string Transform_Idle;
    std::string Transform_Tilt_R;
    std::string Transform_R;
    std::string Transform_StopTilt_R;
    std::string Transform_Tilt_L;
    std::string Transform_L;
    std::string Transform_StopTilt_L;
    std::string Transform_To_Fighter;
    // These two have no counterpart in the fighter set above.
    std::string Transform_Pow;
    std::string Transform_PowIdle;
    std::string Skin1;
    std::string Skin2;
};

// Names the struct's fields in the order of their declaration.
SKY_RECORD(FighterAnimationConfig, skeletonAsset, Fighter_Idle, Fighter_Tilt_R, Fighter_R, Fighter_StopTilt_R,
           Fighter_Tilt_L, Fighter_L, Fighter_StopTilt_L, Fighter_To_Transform, Transform_Idle, Transform_Tilt_R,
           Transform_R, Transform_StopTilt_R, Transform_Tilt_L, Transform_L, Transform_StopTilt_L,
           Transform_To_Fighter, Transform_Pow, Transform_PowIdle, Skin1, Skin2)

}  // namespace Game::Data
