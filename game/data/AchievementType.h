/*
 * Numbers the achievement kinds from 0 without gaps, so a loop below kAchievementTypeCount visits
 * each one; adding a kind means raising that count too.
 */
#pragma once

namespace Game::Data {

enum class AchievementType {
    KillEnemy = 0,
    PassCampaignWaves = 1,
    PassCampaign = 2,
    PassCampaignLevel = 3,
    KillBoss = 4,
    KillBossNormal = 5,
    KillBossHard = 6,
    KillBossHell = 7,
    KillBossInBossMode = 8,
    Pass10WavesInEndless = 9,
    Pass20WavesInEndless = 10,
    Pass30WavesInEndless = 11,
    Pass40WavesInEndless = 12,
};

inline constexpr int kAchievementTypeCount = 13;

}  // namespace Game::Data
