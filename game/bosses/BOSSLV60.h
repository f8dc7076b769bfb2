#pragma once

#include <vector>

#include "engine/bullet/ShotController.h"
#include "game/bosses/BaseBoss.h"

// The frying-pan boss (id 14): one long choreography whose first seventeen steps quicken with the
// difficulty row's fire rate.
class BOSSLV60 : public BaseBoss {
public:
    static constexpr int kScaledEntries = 17;

    sky::Ref<sky::ShotController> PatternShotCtrl;

    void RunIMethorInGame() override;
    void Stop() override;

private:
    std::vector<float> m_authored;
};
