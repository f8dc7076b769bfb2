#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/bosses/BossRecords.h"
#include "game/core/IMethorInGame.h"

class Done_DestroyByContact;
namespace Bosses {
struct BossRecord;
}

// The one operation every boss offers to pause its fire for a while.
class BossInterface {
public:
    virtual void PauseFireBoss() = 0;

protected:
    ~BossInterface() = default;
};

// What every boss script shares: health by game mode and difficulty, the timing rows by
// difficulty with their daily-challenge stand-ins, the fire pause, and the start and stop steps.
// A boss script sits on its body's object; the body's dispatch starts it once the boss has flown
// in, and the body stops it once when it dies or the wave ends.
class BaseBoss : public sky::Behaviour, public BossInterface, public IMethorInGame {
public:
    static constexpr int kRaidRows = 10;
    static constexpr float kFirePauseSeconds = 5.0f;

    sky::Ref<Done_DestroyByContact> done;
    std::vector<int> basicHP = std::vector<int>(3, 0);
    std::array<int, kRaidRows> raidHP{};
    bool isDoubleBoss = false;
    std::vector<ThongtinBoss> thongtin = std::vector<ThongtinBoss>(3);
    std::vector<ThongtinBoss> templateBossDailyChallenger;
    std::vector<ThongtinBoss> cache;
    int dokho = 0;
    // Nothing fires before the script starts: the body flies in unarmed.
    bool is1 = false;
    bool isStop = false;
    float watitTimeFireByPause = 0.0f;
    int totalHealth = 0;
    // Set by the start, cleared by the first stop.
    bool isCanbeStop = false;

    // The authored health, raid ends and timing rows of a boss id.
    void ApplyRecord(int bossId);

    void BeGinSetUpBoss();
    void PauseFireBoss() override;
    void RunIMethorInGame() override {}
    void Stop() override {}
    void Update() override { BaseUpdate(); }

    // The timing row in force.
    const ThongtinBoss& Row() const;
    // Pauses and plays this boss's own entry and sway moves.
    void PauseMoves() const;
    void PlayMoves() const;
    Done_DestroyByContact* Body() const;
    // A boss made of several bodies ends here when one of its parts dies: the main body breaks,
    // its explosion at the part that fell last. Only the first report ends the boss; answers
    // whether this one did.
    bool EndFromPart(sky::Transform* lastPart);

protected:
    // Lets a boss with tables of its own take them from its record.
    virtual void OnRecord(const Bosses::BossRecord&) {}
    // The fire-pause clock; scripts with a per-frame step of their own call it first.
    void BaseUpdate();
    void DisableBoss();

private:
    void Settemplate();
    void setfireRate();

    bool m_hasCache = false;
    bool m_endedFromParts = false;
    mutable bool m_loggedRow = false;
    bool m_loggedHP = false;
};

namespace Bosses {

// Rebuilds entries 1 to 8 of a raid health table from its ends, and rows 1 to 8 of a ten-row
// daily table from its rows 0 and 9 (speeds and fire rates only; other row counts stay as they
// are).
void InterpolateRaidHP(std::array<int, BaseBoss::kRaidRows>& raidHP);
void InterpolateDailyRows(std::vector<ThongtinBoss>& daily);

}  // namespace Bosses
