#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/data/FighterAnimationConfig.h"

namespace sky {
class SkeletonAnimation;
}

// One fighter's look: idle, banking right and left, the change into and out of the transformed
// form and the power form, on the fighter's skeleton.
class FighterAnimation : public sky::Behaviour {
public:
    Game::Data::FighterAnimationConfig config;
    sky::Ref<sky::SkeletonAnimation> skeletonAnimation;
    sky::Ref<sky::GameObject> fx_Fighter, fx_FighterSkin, fx_Transfomer, fx_TransformerSkin;
    bool isTransformer = false;
    bool isPow = false;
    std::string skinName;

    void SetupNew(bool isSkin, bool isTransformer, bool isPow);
    void Transformer(bool isTransformer);
    void UsePower(bool isPow);
    void TiltRight();
    void TiltLeft();
    void SetNextAnimation(const std::string& currentAnim);
    void UsePowWings(bool isUse);

    std::string CurrentAnimation() const;
    bool IsTiltRight() const;
    bool IsTiltLeft() const;

private:
    void Default();
    void SetupFx();
    void StopTiltRight();
    void StopTiltLeft();
    void StopTilt(const std::string& stopTilt);
    void Play(const std::string& name, bool loop);
    void PlayThen(const std::string& once, const std::string& looping);
    const std::string& Idle() const;
};

