#pragma once

#include <array>
#include <vector>

#include "game/waves/PathLoopFormation.h"

// Formation 49: twenty-four bodies drop from above onto three rings of a honeycomb, six on the
// inner ring, six on the middle one and twelve on the outer one, and the rings turn a lap forth
// and a lap back, over and over.
class Type49 : public PathLoopFormation {
public:
    static constexpr int kInner = 6;
    static constexpr int kMiddle = 6;
    static constexpr int kOuter = 12;
    static constexpr int kBodies = kInner + kMiddle + kOuter;
    static constexpr float kRadius = 0.8f;
    static constexpr float kGather = 2.0f;
    static constexpr float kLoopDelay = 2.01f;
    static constexpr float kLap = 10.0f;
    static constexpr sky::Vec3 kDrop{0.0f, 7.0f, 0.0f};

    // The rings of a honeycomb of `quantity` cells per ring about `centre`: the inner ring of radius
    // r, the middle one of 2r, and the two half-rings of the outer one at sqrt(7) r, and that outer
    // ring in order of angle.
    struct Honeycomb {
        std::vector<sky::Vec3> inner, middle, outerA, outerB, outer;
    };
    static Honeycomb HoneycombOf(sky::Vec3 centre, float r, int quantity);

    // The honeycomb's centre (scene data): a little above the middle of the screen.
    sky::Vec3 Center_circle{0.0f, 1.5f, 0.0f};

    void RunIMethorInGame() override;
    void Stop() override {}

private:
    void BeginControll();
    void StopControll() {}
    void Tachnhom();
    void MOVE();

    Bodies enemy, enemy0, enemy1, enemy2;
    float Radius = kRadius;
    int Quantity = 6;
    std::vector<sky::Vec3> Circle, Circle2, Circle3__, Circle5;
};
