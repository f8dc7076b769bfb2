#pragma once

namespace Game::Core {

// What the fighter pool asks of every fighter's weapon: silence it, give it a level, or switch
// it to its power strength.
class IFighterFire {
public:
    virtual void TurnOff() = 0;
    virtual void SetBullet(int amount) = 0;
    virtual void Pow() = 0;

protected:
    ~IFighterFire() = default;
};

}  // namespace Game::Core
