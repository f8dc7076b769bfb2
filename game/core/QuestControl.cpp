/*
 * Passes game events on to the player's save as achievement and daily commission progress, and
 * checks whether a reward can be claimed. Event methods go through two small helpers, one for
 * achievements and one for commissions, and a boss kill fans out by the mode and difficulty held
 * in MGameManager. Update gathers frame time and reports it in whole seconds. The progress itself
 * lives in the save; only the unfinished second is kept here.
 */
#include "game/core/QuestControl.h"

#include "engine/core/Time.h"
#include "game/core/GameMode.h"
#include "game/core/MGameManager.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementType.h"
#include "game/data/DailyCommissionData.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/services/AttributionTracking.h"

namespace Game::Core {

using Game::Data::AchievementType;
using Game::Data::DailyCommissionType;

namespace {

Game::Save::PlayerSave* SAVE() { return Game::Save::PlayerSave::Instance(); }

Game::Save::DailySave* DAILY() {
    auto* save = SAVE();
    return save != nullptr ? save->DAILY() : nullptr;
}

// Without a save the event is dropped, not kept for later, and so it is in Commission.
void Achievement(AchievementType type, int value) {
    if (auto* save = SAVE()) save->Achievement_UpdateProgess(type, value);
}

void Commission(DailyCommissionType type, int value) {
    if (auto* daily = DAILY()) daily->UpdateCommissionProgress(type, value);
}

// With no manager the mode reads as Campaign, so the boss-mode and endless commissions do not
// advance.
GameMode Mode() {
    const auto* manager = MGameManager::Instance();
    return manager != nullptr ? manager->Mode() : GameMode::Campaign;
}

bool IsPlayTime(DailyCommissionType type) {
    return type == DailyCommissionType::PlayIn30Mins || type == DailyCommissionType::PlayIn60Mins ||
           type == DailyCommissionType::PlayIn90Mins;
}

}  // namespace

void QuestControl::KillEnemy() {
    Achievement(AchievementType::KillEnemy, 1);
    Commission(DailyCommissionType::KillEnemy, 1);
}

// One kill can count several times. In Boss mode at Hard it advances the KillBoss,
// KillBossInBossMode and KillBossHard achievements and the BeatBossInBossMode and BeatBossHard
// commissions. The narrower methods are called from here, so calling one of them as well for the
// same kill would count it twice.
void QuestControl::KillBoss() {
    Achievement(AchievementType::KillBoss, 1);
    const GameMode mode = Mode();
    if (mode == GameMode::Boss) KillBossMode();
    if (mode == GameMode::Endless) KillBossEndless();
    const auto* manager = MGameManager::Instance();
    const auto difficult = manager != nullptr ? manager->Difficult() : Game::Data::DifficultType::Normal;
    switch (difficult) {
        case Game::Data::DifficultType::Normal:
            KillBossNormal();
            break;
        case Game::Data::DifficultType::Hard:
            KillBossHard();
            break;
        case Game::Data::DifficultType::Hell:
            KillBossHell();
            break;
        // A kill at another difficulty keeps the general and per-mode counts made above and adds
        // none by difficulty.
        default:
            break;
    }
}

void QuestControl::KillBossMode() {
    Achievement(AchievementType::KillBossInBossMode, 1);
    Commission(DailyCommissionType::BeatBossInBossMode, 1);
}

void QuestControl::KillBossEndless() { Commission(DailyCommissionType::BeatBossEndless, 1); }

// As with Hard and Hell below, the achievement counts in every mode, but the commission only in
// Boss mode.
void QuestControl::KillBossNormal() {
    Achievement(AchievementType::KillBossNormal, 1);
    if (Mode() == GameMode::Boss) Commission(DailyCommissionType::BeatBossNormal, 1);
}

void QuestControl::KillBossHard() {
    Achievement(AchievementType::KillBossHard, 1);
    if (Mode() == GameMode::Boss) Commission(DailyCommissionType::BeatBossHard, 1);
}

void QuestControl::KillBossHell() {
    Achievement(AchievementType::KillBossHell, 1);
    if (Mode() == GameMode::Boss) Commission(DailyCommissionType::BeatBossHell, 1);
}

void QuestControl::WinCampaign() {
    Achievement(AchievementType::PassCampaign, 1);
    Commission(DailyCommissionType::WinCampaign, 1);
    // This step reads the highest passed level from the save, so the win has to be recorded there
    // before WinCampaign is called, or the new level is not counted yet.
    PassLevelOfCampaign();
}

void QuestControl::PassLevelOfCampaign() {
    auto* save = SAVE();
    if (save == nullptr) return;
    const int highest = save->HighestLevelPassed();
    // The highest level is an index from 0 and the progress is a count. A highest of 4 with
    // progress 4 sets 5 and logs level 5; winning an older level again finds 4 against 5 and does
    // nothing, so no level is logged twice. A jump is caught up in one step: 9 against 4 sets 10.
    if (highest >= save->Achievement_Progess(AchievementType::PassCampaignLevel)) {
        save->Achievement_SetProgess(AchievementType::PassCampaignLevel, highest + 1);
        VMNetWork::AttributionTracking::LogPassLevel(highest + 1);
    }
}

void QuestControl::PassWavesOfCampaign() { Achievement(AchievementType::PassCampaignWaves, 1); }
void QuestControl::UseBooster(int value) { Commission(DailyCommissionType::UseBooster, value); }
void QuestControl::UpgradeFighter() { Commission(DailyCommissionType::UpgradeFighter, 1); }
void QuestControl::SpinLuckyWheel() { Commission(DailyCommissionType::SpinLuckyWheel, 1); }
void QuestControl::OpenLuckyBox() { Commission(DailyCommissionType::OpenBox, 1); }

void QuestControl::Playing() {
    Commission(DailyCommissionType::PlayIn30Mins, 1);
    Commission(DailyCommissionType::PlayIn60Mins, 1);
    Commission(DailyCommissionType::PlayIn90Mins, 1);
}

bool QuestControl::IsAnyAchievementDone() const {
    const auto* save = SAVE();
    const auto* data = Game::Data::AchievementData::Asset.Value();
    if (save == nullptr || data == nullptr) return false;
    for (int id = 0; id < data->Count(); ++id) {
        const Game::Data::AchievementInfo& info = data->GetAchievement(id);
        if (!info.IsEnable) continue;
        const Game::Save::AchievementSave* progress = save->Achievement_Get(info.Type);
        if (progress == nullptr) continue;
        const int node = progress->TargetNode;
        // TargetNode is the index of the target being worked on. Once it is past the last one
        // there is nothing left to claim, and the check also guards the array access below.
        if (node < 0 || node >= static_cast<int>(info.Targets.size())) continue;
        if (progress->Value >= info.Targets[static_cast<size_t>(node)].Target) return true;
    }
    return false;
}

bool QuestControl::IsAnyDailyDone() const {
    const auto* daily = DAILY();
    const auto* data = Game::Data::DailyCommissionData::Asset.Value();
    if (daily == nullptr || data == nullptr || data->Count() == 0) return false;
    for (int id = 0; id < daily->TotalDaily(); ++id) {
        const Game::Save::CommissionProgress* progress = daily->GetCommission(id);
        if (progress == nullptr || progress->IsClaimed) continue;
        const Game::Data::DailyCommissionInfo* info = data->Get(progress->Type);
        if (info == nullptr) continue;
        // Play time is counted in seconds but its target is in minutes. The division rounds down,
        // so with a target of 30, 1799 seconds give 29 and are not enough, while 1800 are.
        const int value = IsPlayTime(progress->Type) ? progress->Value / 60 : progress->Value;
        if (value >= info->Target) return true;
    }
    return false;
}

void QuestControl::Update() {
    const auto* daily = DAILY();
    if (daily == nullptr) return;
    // Time is gathered only while at least one play-time commission is held. Otherwise time_ keeps
    // its fraction until one is held again.
    if (!daily->HasThisCommission(DailyCommissionType::PlayIn30Mins) &&
        !daily->HasThisCommission(DailyCommissionType::PlayIn60Mins) &&
        !daily->HasThisCommission(DailyCommissionType::PlayIn90Mins)) {
        return;
    }
    time_ += sky::Time::deltaTime();
    // The fraction over each whole second is kept, so many short frames add up to the real time.
    while (time_ >= 1.0f) {
        // A long frame gives several ticks: 0.9 seconds pending plus a frame of 2.3 make 3.2, so
        // Playing runs three times and about 0.2 is left.
        time_ -= 1.0f;
        Playing();
    }
}

}  // namespace Game::Core
