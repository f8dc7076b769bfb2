#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formations 31 and 32: group 0 flies from where it was spawned into a picture of dots.
class Type31 : public LV1_W1_ALL {
public:
    static constexpr int kPoints = 43;
    using Picture = std::array<sky::Vec3, kPoints>;
    // "SKY" in dots across the upper field.
    static const Picture kPicture;

    void RunIMethorInGame() override;

    // Point i of the picture on this screen.
    sky::Vec3 CellOf(int i) const { return Scaled(Points()[static_cast<size_t>(i)]); }

protected:
    virtual const Picture& Points() const { return kPicture; }
    virtual float Delay1() const { return 4.0f; }

private:
    void Controll();

    float TIME = 0.0f;
};
