#pragma once

#include "game/collection/Singleton.h"

namespace Game::Core {

// Turns game events into progress on the player's achievements and daily commissions, counts
// play time for the play-time commissions and answers whether anything is ready to claim. Lives
// on the object kept across scene loads, so every hook is there in every scene.
class QuestControl : public Tovrin::Collection::Singleton<QuestControl> {
public:
    // One enemy killed.
    void KillEnemy();
    // A boss or mini-boss killed.
    void KillBoss();
    void KillBossMode();
    void KillBossEndless();
    void KillBossNormal();
    void KillBossHard();
    void KillBossHell();
    // A campaign level won.
    void WinCampaign();
    void PassLevelOfCampaign();
    void PassWavesOfCampaign();
    void UseBooster(int value);
    void UpgradeFighter();
    void SpinLuckyWheel();
    void OpenLuckyBox();
    void PlayEndless() {}
    // One second of play for the three play-time commissions.
    void Playing();

    bool IsAnyAchievementDone() const;
    bool IsAnyDailyDone() const;
    bool IsAnyQuestDone() const { return IsAnyDailyDone() || IsAnyAchievementDone(); }

    // Seconds counted toward the next play-time tick.
    float PendingTime() const { return time_; }

    void Update() override;

private:
    float time_ = 0.0f;
};

}  // namespace Game::Core
