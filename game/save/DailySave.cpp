/*
 * Runs the life of the daily record: Awake decides whether the stored day is still valid,
 * CheckData loads it or draws a new one, and the setters write each change back. Everything works
 * on the single m_data, and Save is the one place here that writes it to the store. Milestones are
 * measured against the number of claimed commissions, so claiming a commission is what moves them
 * forward. A component that is not on the player save's object may change its own memory but
 * leaves the store untouched.
 */
#include "game/save/DailySave.h"

#include "game/collection/RVDebug.h"
#include "game/collection/RandomUtilities.h"
#include "game/data/BossData.h"
#include "game/data/VipData.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveFunction.h"
#include "game/save/TimeSystem.h"

namespace Game::Save {

using Game::Data::BounsType;
using Game::Data::DailyCommissionData;
using Game::Data::DailyCommissionType;
using Tovrin::Collection::SaveFunction;
using Tovrin::Collection::TimeSystem;

const DailyCommissionData* DailySave::TASK_DATA() { return DailyCommissionData::Checked(); }

bool DailySave::IsOnSaveObject() const { return PlayerSave::IsSaveObject(gameObject()); }

void DailySave::Awake() {
    SaveFunction::Batch batch;
    // This test has to come before the deletes below, or a stray component could erase the real
    // day's record.
    if (!IsOnSaveObject()) {
        RVDebug::LogWarning("DailySave: not on the object of the player save; leaving the daily record alone");
        return;
    }
    // The day check must run before UpdateLastLogin, which moves the stamp it relies on; swapped,
    // a new day would go unnoticed and yesterday's record would stay.
    if (TimeSystem::IsPassDay()) {
        SaveFunction::DeleteData(SAVE_DAILY_V2);
        SaveFunction::DeleteData(SAVE_DAILY);
    }
    CheckData();
    TimeSystem::UpdateLastLogin();
    // The day stamp goes to storage with the record, so a kill now cannot wipe the new day twice.
    Save();
}

void DailySave::CheckData() {
    // Loading goes into a local, so a failed read leaves m_data alone and falls through to Create,
    // the same path as having no record.
    if (SaveFunction::HasData(SAVE_DAILY_V2)) {
        // Fields the stored day lacks take the values of a freshly drawn day.
        DailySaveData stored;
        if (SaveFunction::LoadData(stored, SAVE_DAILY_V2, [this] { return Fresh(); })) {
            m_data = std::move(stored);
            BoundLists();
            return;
        }
    }
    Create();
}

void DailySave::BoundLists() {
    const DailyCommissionData* tasks = TASK_DATA();
    if (tasks == nullptr) return;
    // A day never holds more commissions than the catalogue has kinds, nor more milestones than it lists.
    auto bound = [](auto& list, int count, const char* what) {
        // A negative count sets no limit. With a catalogue count of 8, a list of 10 keeps its
        // first 8 entries and a list of 6 is left as it is. The warning comes before the resize
        // because it reports the old size.
        if (count < 0 || list.size() <= static_cast<size_t>(count)) return;
        RVDebug::LogWarning(sky::Log::Format("DailySave: the day held %zu %s, more than the catalogue's %d; kept the first",
                                             list.size(), what, count));
        list.resize(static_cast<size_t>(count));
    };
    bound(m_data.Commissions, tasks->Count(), "commissions");
    bound(m_data.Tasks, tasks->TargetCount(), "milestones");
}

void DailySave::Create() {
    m_data = Fresh();
    Save();
}

// Builds the record without touching m_data or the store, so it serves both as a whole new day and
// as the source of defaults for a stored one. A missing catalogue costs only its own part of the
// day.
DailySaveData DailySave::Fresh() const {
    DailySaveData fresh;

    const Game::Data::BossData* bosses = Game::Data::BossData::Asset.Value();
    const std::vector<float> bossIds = bosses != nullptr ? bosses->AllBossId() : std::vector<float>{};
    if (bossIds.empty()) {
        RVDebug::LogError("DailySave: no boss catalogue to draw the raid boss from; using boss 0");
    } else {
        // Drawn only from a non-empty list; otherwise RaidBossId keeps its default 0. The
        // catalogue's ids are floats, hence the cast.
        fresh.RaidBossId = static_cast<int>(Tovrin::Collection::RandomUtilities::RandomElement(bossIds));
    }

    const Game::Data::VipData* vip = Game::Data::VipData::Asset.Value();
    const float moreSpins = vip != nullptr ? vip->GetBenefitValue(Game::Data::VipBenefitType::MoreSpinWheel) : 0.0f;
    // One spin is free to everybody and the VIP benefit adds to it, with fractions dropped: a
    // benefit of 2.5 gives 1 + 2 = 3 spins, and no VIP data gives 1.
    fresh.SpinWheelTime = 1 + static_cast<int>(moreSpins);
    fresh.AdsLeft_Coin = kFreeCurrencyAdsPerDay;
    fresh.AdsLeft_Gem = kFreeCurrencyAdsPerDay;

    if (const DailyCommissionData* tasks = TASK_DATA()) {
        // Each milestone takes its required number of claims as its Id, which is the value the
        // milestone methods later search for.
        for (int i = 0; i < tasks->TargetCount(); ++i) fresh.Tasks.emplace_back(tasks->GetTaskRequire(i), false);
        for (int v : tasks->GetRandomDaily()) fresh.Commissions.emplace_back(tasks->GetType(v), 0, false);
    } else {
        RVDebug::LogError("DailySave: no commission catalogue; today has no commissions");
    }

    return fresh;
}

void DailySave::Save() {
    if (!IsOnSaveObject()) {
        RVDebug::LogWarning("DailySave: a stray daily save does not write the record");
        return;
    }
    SaveFunction::SaveData(m_data, SAVE_DAILY_V2);
}

bool DailySave::IsThisTaskEnough(int value) const { return TotalTaskDone() >= value; }

bool DailySave::IsThisTaskClaimed(int value) const {
    // The count is tested before the flag, so a milestone of 5 reads as unclaimed while only 3
    // commissions are claimed, whatever its stored flag says. A value that matches no milestone is
    // also unclaimed.
    if (TotalTaskDone() < value) return false;
    for (const DailyTaskProgress& task : m_data.Tasks) {
        if (task.Id == value) return task.IsClaimed;
    }
    return false;
}

void DailySave::UpdateCommissionProgress(DailyCommissionType type, int value) {
    // The value is added to the progress, not set as a new total. Nothing is written when today
    // lacks this kind.
    if (m_data.UpdateValue(type, value)) Save();
}

void DailySave::ClaimCommission(DailyCommissionType type) {
    CommissionProgress* commission = m_data.GetCommission(type);
    if (commission == nullptr) {
        RVDebug::LogWarning(sky::Log::Format("DailySave: commission kind %d is not among today's",
                                             static_cast<int>(type)));
        return;
    }
    // Only the flag is set here; the progress value is not consulted. The flag raises
    // TotalTaskDone by one the first time, and repeating the claim does not count again.
    commission->IsClaimed = true;
    Save();
}

const CommissionProgress* DailySave::GetCommission(DailyCommissionType type) const {
    return m_data.GetCommission(type);
}

const CommissionProgress* DailySave::GetCommission(int id) const {
    if (id < 0 || id >= TotalDaily()) {
        RVDebug::LogWarning(sky::Log::Format("DailySave: no commission at position %d", id));
        return nullptr;
    }
    // The pointer leads into the vector itself, so it must not be kept across anything that
    // resizes or replaces the day's commissions.
    return &m_data.Commissions[static_cast<size_t>(id)];
}

void DailySave::ClaimCommissionTask(int value) {
    for (DailyTaskProgress& task : m_data.Tasks) {
        if (task.Id == value) task.IsClaimed = true;
    }
    Save();
}

// Each generated setter stores the value as given and rewrites the whole record, even when the
// value has not changed.
#define SKY_DAILY_SETTER(Setter, Type, field) \
    void DailySave::Setter(Type value) {      \
        m_data.field = value;                 \
        Save();                               \
    }

// The first argument is the public method and the last the stored field. They differ in two rows:
// SetSpineWheelTime writes SpinWheelTime, and SetShowRaid writes ShowRaidBoss.
SKY_DAILY_SETTER(SetRaidState, BounsType, RaidState)
SKY_DAILY_SETTER(SetSpineWheelTime, int, SpinWheelTime)
SKY_DAILY_SETTER(SetTCP_CommomCount, int, TCP_CommomCount)
SKY_DAILY_SETTER(SetTCP_PremiumCount, int, TCP_PremiumCount)
SKY_DAILY_SETTER(SetTotalAdsWatch, int, TotalAdsWatch)
SKY_DAILY_SETTER(SetShowDailyCount, int, ShowDailyCount)
SKY_DAILY_SETTER(SetAdsLeft_Coin, int, AdsLeft_Coin)
SKY_DAILY_SETTER(SetAdsLeft_Gem, int, AdsLeft_Gem)
SKY_DAILY_SETTER(SetClaimDaily, bool, ClaimDaily)
SKY_DAILY_SETTER(SetClaimDailyX2, bool, ClaimDailyX2)
SKY_DAILY_SETTER(SetShowClaimDailyX2, bool, ShowClaimDailyX2)
SKY_DAILY_SETTER(SetSaleFighter, bool, SaleFighter)
SKY_DAILY_SETTER(SetShowRaid, bool, ShowRaidBoss)
SKY_DAILY_SETTER(SetBuyDaily, bool, BuyDaily)

#undef SKY_DAILY_SETTER

}  // namespace Game::Save
