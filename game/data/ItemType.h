#pragma once

namespace Game::Data {

// Every reward and inventory kind. The values are stored in saves and data assets, so they never
// move; new kinds go at the end.
enum class ItemType {
    None = 0,
    Coin = 1,
    Gem = 2,
    VipPoint = 3,
    B = 4,
    P = 5,
    Heart = 6,
    Rocket = 7,
    Shield = 8,
    Fighter1 = 9,
    Fighter2 = 10,
    Fighter3 = 11,
    Fighter4 = 12,
    Fighter5 = 13,
    Fighter6 = 14,
    Fighter7 = 15,
    OutfitCard1 = 16,
    OutfitCard2 = 17,
    OutfitCard3 = 18,
    OutfitCard4 = 19,
    OutfitCard5 = 20,
    OutfitCard6 = 21,
    OutfitCard7 = 22,
    TransformCard1 = 23,
    TransformCard2 = 24,
    TransformCard3 = 25,
    TransformCard4 = 26,
    TransformCard5 = 27,
    TransformCard6 = 28,
    TransformCard7 = 29,
    BoxNormal = 30,
    BoxEpic = 31,
    BoxSuperRare = 32,
    BoxMystic = 33,
    BoxUnique = 34,
    Transform1 = 35,
    Transform2 = 36,
    Transform3 = 37,
    Transform4 = 38,
    Transform5 = 39,
    Transform6 = 40,
    Transform7 = 41,
    EndlessSweep = 42,
    EndlessTicket = 43,
};

// One past the last kind, for tables that cover every kind.
inline constexpr int kItemTypeCount = 44;

}  // namespace Game::Data
