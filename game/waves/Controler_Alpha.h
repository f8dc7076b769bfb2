#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "game/core/IMethorInGame.h"

namespace sky {
class Text;
}

// The wave title: fades in and out with the wave number (wave n of m), the planet, the boss name
// or the test-flight title. Always the first item of a wave.
class Controler_Alpha : public sky::Behaviour, public IMethorInGame {
public:
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFirstWaveDelay = 3.0f;

    sky::Ref<sky::Text> myText;
    sky::Ref<sky::Text> txtLvl;
    sky::Sequence tweenTxtFade;
    std::string stringTitleLevel;

    void SetStringNameLv(int wave, int sowave);
    void RunIMethorInGame() override;
    void Stop() override;
    void stopanimation() {}
    std::string StrPlanet() const;
    std::string strWave() const;

    void OnDestroy() override;

private:
    sky::Routine SetActive(float delay);
};
