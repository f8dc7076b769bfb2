#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class Image;
class Sprite;
}  // namespace sky

namespace Game::Core {

// The row of bullet-level pips: as many shown as the fighter's weapon ceiling, as many lit as its
// level, every shown pip in the power style while power mode is on.
class BulletShowControl : public sky::Behaviour {
public:
    BulletShowControl() { m_receivesUpdates = false; }

    std::shared_ptr<sky::Sprite> sprOff;
    std::shared_ptr<sky::Sprite> sprOn;
    std::shared_ptr<sky::Sprite> sprSuper;
    // The pips in order; as many as the highest ceiling a fighter can reach.
    std::vector<sky::Ref<sky::Image>> nodes;

    int CurrentMax() const { return currentMax; }
    int CurrentLevel() const { return currentLevel; }
    bool IsPow() const { return isPow; }

    // The weapon level shown, the ceiling and the power flag.
    void UpdateState(int current, int max, bool isPow);
    void SetSize(int n);
    void SetBullet(int n);
    void SetPow(bool p);

private:
    int Clamp(int n) const;
    sky::Image* Node(int i) const;
    void Paint(int i, const std::shared_ptr<sky::Sprite>& sprite) const;

    int currentMax = 0;
    int currentLevel = 0;
    bool isPow = false;
    mutable bool m_reportedOverflow = false;
};

}  // namespace Game::Core
