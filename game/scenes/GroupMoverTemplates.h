#pragma once

// The templates that carry the group movers: each is a self-contained piece of content that sets
// its group going as soon as it is in play.
namespace GroupMoverTemplates {

inline constexpr const char* kPiece = "Movers/Piece";
inline constexpr const char* kShot = "Movers/Shot";
inline constexpr const char* kBorderPiece = "Movers/BorderPiece";
inline constexpr const char* kCutChicken = "Movers/CutChicken";
inline constexpr const char* kHexagon = "Movers/Hexagon";
inline constexpr const char* kTornado = "Movers/Tornado";
inline constexpr const char* kInverter = "Movers/Inverter";
inline constexpr const char* kRipple = "Movers/Ripple";
inline constexpr const char* kRipple1 = "Movers/Ripple1";
inline constexpr const char* kSquareWalk = "Movers/SquareWalk";
inline constexpr const char* kLoopOnce = "Movers/LoopOnce";
inline constexpr const char* kHops = "Movers/Hops";
inline constexpr const char* kShotRing = "Movers/ShotRing";
inline constexpr const char* kFallingBorder = "Movers/FallingBorder";

// Defines the templates once per process (the enemy templates first).
void Define();

}  // namespace GroupMoverTemplates
