#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/bullet/ShotController.h"
#include "game/bosses/BaseBoss.h"

// A pattern boss outside the dispatch that starts by itself whenever it is switched on: it takes
// its health, waits a frame, quickens its controller for Hard and Hell, and four seconds later
// opens fire. It takes no hits until then. The quickening is worked out from the authored delays
// at every use, so switching it on again never quickens it twice. On the body of a boss with a
// script of its own it is an escort gun: it only fires, and the script looks after the body.
class BOSSLV48 : public BaseBoss {
public:
    static constexpr float kOpeningWait = 4.0f;

    // The controller on the first child of the boss's third child (set by the template).
    sky::Ref<sky::ShotController> controller;

    void RunIMethorInGame() override {}
    void Stop() override {}
    void OnEnable() override;
    void OnDisable() override;

    // The delay factor of a difficulty index: Hell 0.7, Hard 0.8, anything else 1.
    static float DelayFactor(int difficulty);
    bool HasOpenedFire() const { return m_opened; }
    // The body carries a boss script of its own, which looks after its health and hits.
    bool BesideTheBodysScript() const;

private:
    sky::Routine Opening();

    std::vector<float> m_authored;
    bool m_opened = false;
};
