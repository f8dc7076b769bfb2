/*
 * Flies body i of group 0 to dot i of a picture, then hands over after a delay. The picture and
 * the delay come from the virtual Points and Delay1, so a derived class changes both without
 * touching the flight code.
 */
#include "game/waves/Type31.h"

void Type31::RunIMethorInGame() { Controll(); }

void Type31::Controll() {
    TIME = WaveTime();
    // Asks for kPoints bodies because CellOf indexes the picture without a check of its own.
    const Bodies bodies = GroupBodies(0, kPoints);
    for (size_t i = 0; i < bodies.size(); ++i) Fly(bodies[i], CellOf(static_cast<int>(i)), TIME + 2.0f);
    HandOver(Delay1());
}

// The order decides who flies where: dots 0 to 18 form the S, 19 to 33 the K and 34 to 42 the Y,
// so a smaller group leaves gaps in the Y first. The count must stay equal to kPoints.
const Type31::Picture Type31::kPicture{{
    sky::Vec3{-2.46f, 3.49f, 90.0f},
    sky::Vec3{-2.16f, 3.49f, 90.0f},
    sky::Vec3{-1.87f, 3.49f, 90.0f},
    sky::Vec3{-1.57f, 3.49f, 90.0f},
    sky::Vec3{-1.27f, 3.49f, 90.0f},
    sky::Vec3{-2.46f, 3.06f, 90.0f},
    sky::Vec3{-2.16f, 3.06f, 90.0f},
    sky::Vec3{-2.46f, 2.62f, 90.0f},
    sky::Vec3{-2.16f, 2.62f, 90.0f},
    sky::Vec3{-1.87f, 2.62f, 90.0f},
    sky::Vec3{-1.57f, 2.62f, 90.0f},
    sky::Vec3{-1.27f, 2.62f, 90.0f},
    sky::Vec3{-1.57f, 2.19f, 90.0f},
    sky::Vec3{-1.27f, 2.19f, 90.0f},
    sky::Vec3{-2.46f, 1.76f, 90.0f},
    sky::Vec3{-2.16f, 1.76f, 90.0f},
    sky::Vec3{-1.87f, 1.76f, 90.0f},
    sky::Vec3{-1.57f, 1.76f, 90.0f},
    sky::Vec3{-1.27f, 1.76f, 90.0f},
    sky::Vec3{-0.68f, 3.49f, 90.0f},
    sky::Vec3{0.21f, 3.49f, 90.0f},
    sky::Vec3{0.51f, 3.49f, 90.0f},
    sky::Vec3{-0.68f, 3.06f, 90.0f},
    sky::Vec3{-0.08f, 3.06f, 90.0f},
    sky::Vec3{0.21f, 3.06f, 90.0f},
    sky::Vec3{-0.68f, 2.62f, 90.0f},
    sky::Vec3{-0.38f, 2.62f, 90.0f},
    sky::Vec3{-0.08f, 2.62f, 90.0f},
    sky::Vec3{-0.68f, 2.19f, 90.0f},
    sky::Vec3{-0.08f, 2.19f, 90.0f},
    sky::Vec3{0.21f, 2.19f, 90.0f},
    sky::Vec3{-0.68f, 1.76f, 90.0f},
    sky::Vec3{0.21f, 1.76f, 90.0f},
    sky::Vec3{0.51f, 1.76f, 90.0f},
    sky::Vec3{1.10f, 3.49f, 90.0f},
    sky::Vec3{2.29f, 3.49f, 90.0f},
    sky::Vec3{1.10f, 3.06f, 90.0f},
    sky::Vec3{1.40f, 3.06f, 90.0f},
    sky::Vec3{1.99f, 3.06f, 90.0f},
    sky::Vec3{2.29f, 3.06f, 90.0f},
    sky::Vec3{1.70f, 2.62f, 90.0f},
    sky::Vec3{1.70f, 2.19f, 90.0f},
    sky::Vec3{1.70f, 1.76f, 90.0f},
}};
