/*
 * Holds the live player record and applies the game's changes to it. On waking it loads the stored
 * JSON, or creates a copy of the default record, and then repairs the lists so that ids and
 * fighter types can serve as indexes. After that the setters follow one pattern: check the input,
 * change m_data in memory, then call Save, which writes the whole record under SAVE_KEY. A
 * SaveFunction::Batch joins several such saves into one flush. Currency changes also refresh the
 * titles and are reported to the log manager.
 */
#include "game/save/PlayerSave.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "game/collection/RVDebug.h"
#include "game/data/FighterData.h"
#include "game/data/TempLevelData.h"
#include "game/save/CurrencyReason.h"
#include "game/save/DailySave.h"
#include "game/save/EndlessSave.h"
#include "game/save/SaveFunction.h"
#include "game/save/SaveLinks.h"
#include "game/save/SaveMath.h"
#include "game/save/TimeSystem.h"
#include "game/services/LogManager.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::Save {

using Game::Data::AchievementType;
using Game::Data::CurrencyType;
using Game::Data::DifficultType;
using Game::Data::FighterType;
using Game::Data::ItemType;
using Game::Data::ItemValue;
using Tovrin::Collection::SaveFunction;
using Tovrin::Collection::TimeSystem;

namespace {

// Coin and gem are the currencies the record has a balance for, so other values are turned away
// before any arithmetic or reporting.
bool IsCurrency(CurrencyType type) { return type == CurrencyType::Coin || type == CurrencyType::Gem; }

// Relies on the fighter items having consecutive values. EarnGift uses the same run to get the
// fighter: the item two above Fighter1 gives FighterType 2.
bool IsFighterItem(ItemType type) {
    return static_cast<int>(type) >= static_cast<int>(ItemType::Fighter1) &&
           static_cast<int>(type) <= static_cast<int>(ItemType::Fighter7);
}

// The rewards are already granted when this runs, so a missing popup manager costs the player
// nothing but the display.
void ShowRewards(const std::vector<ItemValue>& items) {
    if (auto* popup = Game::UI::Popup::PopupManager::Instance()) {
        popup->ShowRewards(items);
    } else {
        RVDebug::LogWarning("PlayerSave: no popup manager to show the rewards");
    }
}

// The ads counter of a lucky box kind; the first slot for the normal box and for any other kind.
size_t LuckyBoxSlot(ItemType type) {
    // A kind one above BoxNormal gets slot 1, two above gets slot 2. Callers index LuckyBoxAds
    // with the result unchecked, so a new box kind also needs a larger kLuckyBoxKinds.
    const int t = static_cast<int>(type);
    if (t >= static_cast<int>(ItemType::BoxEpic) && t <= static_cast<int>(ItemType::BoxUnique)) {
        return static_cast<size_t>(t - static_cast<int>(ItemType::BoxNormal));
    }
    return 0;
}

// The time of day is cut off, so stored days can be compared with == and <.
sky::DateTime Today() { return TimeSystem::Now().Date(); }

// A stored date text; nothing when it was never set or cannot be read.
std::optional<sky::DateTime> ReadDate(const std::string& text, const char* field) {
    // An empty text is silently taken as unset; text that fails to parse is logged as well.
    if (text.empty()) return std::nullopt;
    sky::DateTime value;
    if (!sky::DateTime::TryParse(text, value)) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: %s holds an unreadable date '%s'; taken as unset", field,
                                             text.c_str()));
        return std::nullopt;
    }
    return value;
}

// Yesterday stands in for a missing date because it fails both "today is before it" and "today is
// it". A player without stored dates therefore has no monthly pass and has claimed nothing today.
sky::DateTime DayOrYesterday(const std::string& text, const char* field) {
    std::optional<sky::DateTime> day = ReadDate(text, field);
    return day ? day->Date() : Today().AddDays(-1);
}

// Rebuilds a progress list so that entry i holds id i, for ids 0 to count - 1: stored states are
// kept by id, ids the list lacks come from the default record (or start unpassed), and entries
// with a repeated or impossible id are dropped. A list already in that shape is left alone.
bool RebuildById(std::vector<DifficultStateSave>& list, const std::vector<DifficultStateSave>& defaults, int count,
                 const char* what) {
    // Both the size and the order of ids have to match. For a count of 3, ids 0, 1, 2 are left
    // alone, while 0, 2, 1 or just 0, 1 lead to a rebuild.
    bool inShape = static_cast<int>(list.size()) == count;
    for (int i = 0; inShape && i < count; ++i) inShape = list[static_cast<size_t>(i)].Id == i;
    if (inShape) return false;

    // An optional tells a stored state of 0 apart from an id that was not stored, so a real 0 is
    // not replaced by the default's state.
    std::vector<std::optional<int>> states(static_cast<size_t>(count));
    for (const DifficultStateSave& entry : list) {
        // This test must come before the id is used as an index into states.
        if (entry.Id < 0 || entry.Id >= count) {
            RVDebug::LogWarning(sky::Log::Format("PlayerSave: dropping %s entry with id %d", what, entry.Id));
            continue;
        }
        auto& slot = states[static_cast<size_t>(entry.Id)];
        if (slot) {
            RVDebug::LogWarning(sky::Log::Format("PlayerSave: %s id %d is stored twice; keeping the first", what,
                                                 entry.Id));
            continue;
        }
        slot = entry.State;
    }
    std::vector<DifficultStateSave> rebuilt;
    rebuilt.reserve(static_cast<size_t>(count));
    for (int id = 0; id < count; ++id) {
        int state = 0;
        if (states[static_cast<size_t>(id)]) {
            state = *states[static_cast<size_t>(id)];
        } else {
            // The defaults are searched by id rather than indexed, since their order is not
            // checked here.
            for (const DifficultStateSave& d : defaults) {
                if (d.Id == id) {
                    state = d.State;
                    break;
                }
            }
        }
        rebuilt.emplace_back(id, state);
    }
    // Logged before the move below, while list still has its old size. The move replaces the
    // entries, so pointers into the old list must not be kept across this call.
    RVDebug::Log(sky::Log::Format("PlayerSave: %s list rebuilt from %zu to %d entries", what, list.size(), count));
    list = std::move(rebuilt);
    return true;
}

// Keeps one entry per kind, for kinds the game has: entries of an unknown kind, or a kind already
// listed, are dropped (logged), so the list never outgrows the catalogue.
template <class Entry>
void DropUnknownKinds(std::vector<Entry>& list, int kindCount, const char* what) {
    std::set<int> seen;
    size_t dropped = 0;
    std::erase_if(list, [&](const Entry& e) {
        const int kind = static_cast<int>(e.Type);
        // The range test comes first, so an unknown kind never enters the set, and insert reports
        // false for a kind seen before. With kindCount 6, the kinds 2, 9, 5, 2 shrink to 2, 5 and
        // dropped becomes 2.
        const bool keep = kind >= 0 && kind < kindCount && seen.insert(kind).second;
        if (!keep) ++dropped;
        return !keep;
    });
    if (dropped > 0) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: dropped %zu %s entr%s of an unknown or repeated kind", dropped,
                                             what, dropped == 1 ? "y" : "ies"));
    }
}

// Appends the default entries of every kind the stored list lacks, so an older record gains what
// a newer build added without touching what the player already has.
template <class Entry>
void AppendMissingKinds(std::vector<Entry>& list, const std::vector<Entry>& defaults, const char* what) {
    std::set<int> present;
    for (const Entry& e : list) present.insert(static_cast<int>(e.Type));
    for (const Entry& d : defaults) {
        // The insert also records the added kind, so a kind that the defaults list twice is
        // appended once.
        if (present.insert(static_cast<int>(d.Type)).second) {
            list.push_back(d);
            RVDebug::Log(sky::Log::Format("PlayerSave: added %s kind %d from the default record", what,
                                          static_cast<int>(d.Type)));
        }
    }
}

}  // namespace

// ---- lifetime ---------------------------------------------------------------------------------

void PlayerSave::Awake() {
    // Opened before anything else, so the saves made while loading, creating and repairing end in
    // one flush when the method returns.
    SaveFunction::Batch batch;
    Singleton::Awake();
    // This compares the object with Instance(), so it has to follow the base class's Awake. A
    // duplicate leaves before it can load, repair or create anything.
    if (!IsRegisteredSave()) {
        RVDebug::LogWarning("PlayerSave: a second player save woke; it leaves the stored record alone");
        return;
    }
    // The order matters: the record has to be loaded or created before its lists can be repaired.
    CheckData();
    CheckNewBossData();
}

// Save relies on this to keep a duplicate object from writing its own m_data over the stored
// record.
bool PlayerSave::IsRegisteredSave() const { return Instance() == this; }

// Compares game objects, not components. A null argument or a missing instance gives false.
bool PlayerSave::IsSaveObject(const sky::GameObject* obj) {
    const PlayerSave* owner = Instance();
    return obj != nullptr && owner != nullptr && owner->gameObject() == obj;
}

// Prefers the linked component and falls back to looking one up on this object. ENDLESS works the
// same way, and its caller EarnGift is prepared for null.
DailySave* PlayerSave::DAILY() const {
    if (DailySave* daily = dailySave.get()) return daily;
    return GetComponent<DailySave>();
}

EndlessSave* PlayerSave::ENDLESS() const {
    if (EndlessSave* endless = endlessSave.get()) return endless;
    return GetComponent<EndlessSave>();
}

// Writes the whole record, whatever field changed. On a stray instance the setters still alter
// that object's own m_data, but none of it is stored.
void PlayerSave::Save() {
    if (!IsRegisteredSave()) {
        RVDebug::LogWarning("PlayerSave: a stray player save does not write the record");
        return;
    }
    SaveFunction::SaveData(m_data, SAVE_KEY);
}

void PlayerSave::CheckData() {
    bool loaded = false;
    if (SaveFunction::HasData(SAVE_KEY)) {
        // Fields an older (or damaged) record lacks take the authored defaults of a new player.
        PlayerDataSave stored;
        // Loading goes into a local record, so a failed read cannot leave m_data half filled. A
        // failure falls through to Create.
        if (SaveFunction::LoadData(stored, SAVE_KEY, DefaultRecord())) {
            m_data = std::move(stored);
            loaded = true;
        }
    }
    // Covers both a missing record and one that did not load. Create writes the default record
    // under SAVE_KEY in either case.
    if (!loaded) Create();
    // Until the upgrade tutorial is done, the first fighter starts every run without upgrades.
    if (!m_data.TutorialUpgrade) {
        // Power and bullet levels go back to 0 here; the transform level, the ads counts and the
        // unlock flags keep their values.
        FighterSave& first = m_data.Fighters[0];
        first.PowerLV = 0;
        first.BulletLV = 0;
        Save();
    }
}

void PlayerSave::CheckNewBossData() {
    const PlayerDataSave& defaults = DefaultRecord();
    // After this the boss ids run from 0 to kBossCount - 1 in order, which lets BossSlot use an id
    // as an index.
    RebuildById(m_data.Bosses, defaults.Bosses, kBossCount, "boss");
    // The campaign catalogue bounds the level list; without it, stored levels past the default are
    // kept (a newer build may have added them).
    const Game::Data::TempLevelData* campaign = Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kCampaignPath);
    // The larger of the two sizes wins, so neither source can shorten the other. With 30 default
    // levels and a catalogue of 40, the list gets 40 entries, and ids 30 to 39 that were not
    // stored start at state 0. Without a catalogue, 45 stored levels keep the count at 45.
    const size_t levelBound = campaign != nullptr ? static_cast<size_t>(campaign->Count()) : m_data.Levels.size();
    const int levelCount = static_cast<int>(std::max(defaults.Levels.size(), levelBound));
    RebuildById(m_data.Levels, defaults.Levels, levelCount, "level");
    DropUnknownKinds(m_data.Items, Game::Data::kItemTypeCount, "item");
    DropUnknownKinds(m_data.Achievements, Game::Data::kAchievementTypeCount, "achievement");
    AppendMissingKinds(m_data.Items, defaults.Items, "item");
    AppendMissingKinds(m_data.Achievements, defaults.Achievements, "achievement");
    for (int i = 0; i < PlayerDataSave::kFighterCount; ++i) {
        FighterSave& slot = m_data.Fighters[static_cast<size_t>(i)];
        // FighterSlot finds a fighter by position, so the position decides and the stored type is
        // corrected to match. Levels and unlock flags stay with their slot.
        if (static_cast<int>(slot.Type) != i) {
            RVDebug::LogWarning(sky::Log::Format("PlayerSave: fighter slot %d named fighter %d; renamed", i,
                                                 static_cast<int>(slot.Type)));
            slot.Type = static_cast<FighterType>(i);
        }
    }
    Save();
}

void PlayerSave::Create() {
    // Joins the write of the default record and the save inside SetSaleFighterTime into one flush.
    SaveFunction::Batch batch;
    // The live record is a JSON copy of the default, so the default asset never changes.
    SaveFunction::SaveData(DefaultRecord(), SAVE_KEY);
    PlayerDataSave copy;
    if (SaveFunction::LoadData(copy, SAVE_KEY)) {
        m_data = std::move(copy);
    } else {
        RVDebug::LogError("PlayerSave: the default record did not read back; using it as it is");
        m_data = DefaultRecord();
    }
    // The sale clock starts when the record is created, replacing whatever start time the default
    // record carries. This call also saves, so the stored copy gets the new time.
    SetSaleFighterTime(TimeSystem::Now());
}

// Replaces the player record alone; Create does not touch the daily and endless saves.
void PlayerSave::ResetSave() { Create(); }

// Keeps the asset pointer once it is found. While the asset is missing, each call tries again and
// rebuilds the fallback, so the returned reference is meant for reading straight away.
const PlayerDataSave& PlayerSave::DefaultRecord() {
    if (newData == nullptr) newData = NewPlayerData::Asset.Value();
    if (newData != nullptr) return newData->newData;
    RVDebug::LogError("PlayerSave: no default player record; starting from an empty one");
    PlayerDataSave& d = m_fallbackDefault;
    // The fallback is a member that outlives the call. Without this reset, each further call would
    // append another kBossCount bosses.
    d = PlayerDataSave{};
    for (int i = 0; i < PlayerDataSave::kFighterCount; ++i) {
        d.Fighters[static_cast<size_t>(i)].Type = static_cast<FighterType>(i);
    }
    // An empty record has every fighter locked, so the first one is opened to give the player
    // something to fly.
    d.Fighters[0].IsUnlocked = true;
    for (int id = 0; id < kBossCount; ++id) d.Bosses.emplace_back(id, 0);
    return d;
}

// ---- currency ---------------------------------------------------------------------------------

bool PlayerSave::Currency_CheckEnough(CurrencyType type, int value) const {
    // Gives false for anything but coin and gem, even for a value of 0.
    return m_data.Currency_CheckEnough(type, value);
}

void PlayerSave::Currency_Earn(CurrencyType type, int value, const std::string& where) {
    // A negative amount would lower the balance without the check for enough funds that
    // Currency_Spend makes.
    if (value < 0) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: refused to earn a negative amount %d (%s)", value,
                                             where.c_str()));
        return;
    }
    if (!IsCurrency(type)) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: %d is not a currency to earn (%s)", static_cast<int>(type),
                                             where.c_str()));
        return;
    }
    m_data.Currency_Earn(type, value);
    Save();
    SaveLinks::UpdateCurrencyTitles();
    // HighestLevelPassed is a zero-based index with -1 for none, so adding 1 gives the number of
    // levels passed in a row from the start: 0 for a new player, 3 once levels 0 to 2 are passed.
    VMNetWork::LogManager::LogResource(VMNetWork::FlowType::Source, where, type, value, HighestLevelPassed() + 1);
}

void PlayerSave::Currency_Spend(CurrencyType type, int value, const std::function<void()>& onCan,
                                const std::function<void()>& onCant, const std::string& where) {
    // An invalid request counts as a failed purchase: onCant runs, but no popup claims that the
    // player is short of money.
    if (value < 0 || !IsCurrency(type)) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: refused to spend %d of currency %d (%s)", value,
                                             static_cast<int>(type), where.c_str()));
        if (onCant) onCant();
    } else if (m_data.Currency_CheckEnough(type, value)) {
        // Reported before the balance changes.
        VMNetWork::LogManager::LogResource(VMNetWork::FlowType::Sink, where, type, value, HighestLevelPassed() + 1);
        // The callbacks are left out because this method runs them itself; handing them on would
        // run onCan twice.
        m_data.Currency_Spend(type, value, nullptr, nullptr);
        // Runs after the balance has dropped and before the save below, so what onCan changes in
        // the record is stored with the payment.
        if (onCan) onCan();
    } else {
        if (auto* popup = Game::UI::Popup::PopupManager::Instance()) {
            popup->NotEnoughCurrency(type);
        } else {
            RVDebug::LogWarning("PlayerSave: not enough currency and no popup manager to say so");
        }
        if (onCant) onCant();
    }
    // Reached on every path, so the record is written and the titles are refreshed after a refused
    // spend too.
    Save();
    SaveLinks::UpdateCurrencyTitles();
}

// ---- VIP --------------------------------------------------------------------------------------

void PlayerSave::Vip_EarnPoint(int value) {
    // Adds points and leaves the Vip level alone; that changes through Vip_Upgrade and
    // Vip_SetValue.
    m_data.VipPoint = SaturatingAdd(m_data.VipPoint, value);
    Save();
}

void PlayerSave::Vip_Upgrade() {
    m_data.Vip = SaturatingAdd(m_data.Vip, 1);
    Save();
}

void PlayerSave::Vip_SetValue(int value) {
    m_data.Vip = value;
    Save();
}

// ---- levels and bosses ------------------------------------------------------------------------

DifficultStateSave* PlayerSave::LevelSlot(int id) {
    // RebuildById has put id i at index i, so a bounds check is the whole lookup. The pointer is
    // good until the list is rebuilt or replaced.
    if (id < 0 || id >= static_cast<int>(m_data.Levels.size())) return nullptr;
    return &m_data.Levels[static_cast<size_t>(id)];
}

DifficultStateSave* PlayerSave::BossSlot(int id) {
    if (id < 0 || id >= static_cast<int>(m_data.Bosses.size())) return nullptr;
    return &m_data.Bosses[static_cast<size_t>(id)];
}

const DifficultStateSave* PlayerSave::Level_Get(int id) const {
    // The cast lets this const getter share the lookup of the changing methods. Nothing is
    // written, and the caller gets a pointer to const.
    DifficultStateSave* slot = const_cast<PlayerSave*>(this)->LevelSlot(id);
    if (slot == nullptr) RVDebug::LogWarning(sky::Log::Format("PlayerSave: no campaign level %d", id));
    return slot;
}

const DifficultStateSave* PlayerSave::Boss_Get(int id) const {
    DifficultStateSave* slot = const_cast<PlayerSave*>(this)->BossSlot(id);
    if (slot == nullptr) RVDebug::LogWarning(sky::Log::Format("PlayerSave: no boss %d", id));
    return slot;
}

// A missing level reads as 0, the same as a level that has not been passed.
int PlayerSave::Level_State(int id) const {
    const DifficultStateSave* level = Level_Get(id);
    return level != nullptr ? level->State : 0;
}

bool PlayerSave::Level_CheckPassed(int id, DifficultType type) const {
    const DifficultStateSave* level = Level_Get(id);
    return level != nullptr && level->CheckPass(type);
}

bool PlayerSave::Boss_CheckPassed(int id, DifficultType type) const {
    const DifficultStateSave* boss = Boss_Get(id);
    return boss != nullptr && boss->CheckPass(type);
}

// Normal is also the answer for a missing level, so the result alone does not prove a pass;
// Level_CheckPassed is the method that answers that.
DifficultType PlayerSave::Level_HighestPassed(int id) const {
    const DifficultStateSave* level = Level_Get(id);
    return level != nullptr ? level->HighestPassed() : DifficultType::Normal;
}

DifficultType PlayerSave::Boss_HighestPassed(int id) const {
    const DifficultStateSave* boss = Boss_Get(id);
    return boss != nullptr ? boss->HighestPassed() : DifficultType::Normal;
}

void PlayerSave::Level_SetState(int id, DifficultType type, bool isHacking) {
    DifficultStateSave* level = LevelSlot(id);
    if (level == nullptr) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: cannot set the state of campaign level %d", id));
        return;
    }
    // A difficulty below the highest one passed is ignored and nothing is saved, so replaying an
    // easier run does not undo progress. An equal one goes through, and isHacking lifts the rule
    // so that a lower difficulty can be set.
    if (!isHacking && static_cast<int>(type) < static_cast<int>(level->HighestPassed())) return;
    level->SetState(type);
    Save();
}

void PlayerSave::Boss_SetState(int id, DifficultType type) {
    DifficultStateSave* boss = BossSlot(id);
    if (boss == nullptr) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: cannot set the state of boss %d", id));
        return;
    }
    // The same rule as for levels, but with no flag to get around it.
    if (static_cast<int>(type) < static_cast<int>(boss->HighestPassed())) return;
    boss->SetState(type);
    Save();
}

// Stops at the first level that is not passed, so later passes beyond a gap do not count: states
// 3, 1, 0, 2 give 1. An empty list or an unpassed first level gives -1, and a fully passed list
// gives its last index.
int PlayerSave::HighestLevelPassed() const {
    const auto& levels = m_data.Levels;
    for (size_t k = 0; k < levels.size(); ++k) {
        if (levels[k].State <= 0) return static_cast<int>(k) - 1;
    }
    return static_cast<int>(levels.size()) - 1;
}

// Each level's state doubles as its star count, so states 3, 1, 0, 2 give 6. Gaps do not matter
// here, unlike in HighestLevelPassed, and bosses are not counted.
int PlayerSave::TotalStar() const {
    int total = 0;
    for (const DifficultStateSave& level : m_data.Levels) total = SaturatingAdd(total, level.State);
    return total;
}

// ---- fighters ---------------------------------------------------------------------------------

FighterSave* PlayerSave::FighterSlot(FighterType type) {
    // The range is tested on the integer because an enum value made by a cast, as in EarnGift, can
    // lie outside the named fighters.
    const int index = static_cast<int>(type);
    if (index < 0 || index >= PlayerDataSave::kFighterCount) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: no fighter %d", index));
        return nullptr;
    }
    return &m_data.Fighters[static_cast<size_t>(index)];
}

// A reference has to name some fighter, so a type out of range reads as fighter 0. The methods
// that change a fighter return without doing anything in that case.
const FighterSave& PlayerSave::Fighter_Get(FighterType type) const {
    const FighterSave* slot = const_cast<PlayerSave*>(this)->FighterSlot(type);
    return slot != nullptr ? *slot : m_data.Fighters[0];
}

bool PlayerSave::Fighter_IsUnlockAll() const {
    return std::all_of(m_data.Fighters.begin(), m_data.Fighters.end(), [](const FighterSave& f) { return f.IsUnlocked; });
}

void PlayerSave::Fighter_Upgrade(FighterType type, int addPower, int addBullet, int addTransform) {
    FighterSave* fighter = FighterSlot(type);
    if (fighter == nullptr) return;
    // The levels are raised before the catalogue lookup because the new level is the index of the
    // next step.
    fighter->PowerLV = SaturatingAdd(fighter->PowerLV, addPower);
    fighter->BulletLV = SaturatingAdd(fighter->BulletLV, addBullet);
    fighter->TransformLV = SaturatingAdd(fighter->TransformLV, addTransform);
    const Game::Data::FighterData* catalogue = Game::Data::FighterData::Asset.Value();
    const Game::Data::FighterInfo* info =
        catalogue != nullptr ? catalogue->GetFighterById(static_cast<int>(type)) : nullptr;
    if (info == nullptr) {
        RVDebug::LogWarning("PlayerSave: no fighter catalogue; the ads counts of the next steps stay as they are");
    } else {
        // At the last step the ads count keeps its old value.
        if (addPower >= 1 && fighter->PowerLV >= 0 && fighter->PowerLV < static_cast<int>(info->PowerUpInfo.size())) {
            // Going from level 2 to 3 reads entry 3. With 10 entries, levels 0 to 9 have one, and
            // reaching level 10 fails the bounds test.
            fighter->PowerAdsLeft = info->PowerUpInfo[static_cast<size_t>(fighter->PowerLV)].AdsRequest;
        }
        // Tested apart from power, so an upgrade of one kind does not reset the ads still to be
        // watched for the other.
        if (addBullet >= 1 && fighter->BulletLV >= 0 &&
            fighter->BulletLV < static_cast<int>(info->BulletUpInfo.size())) {
            fighter->BulletAdsLeft = info->BulletUpInfo[static_cast<size_t>(fighter->BulletLV)].AdsRequest;
        }
    }
    // The raised levels are saved even when the catalogue is missing.
    Save();
}

// The arguments are amounts to take off the remaining counts, not new counts.
void PlayerSave::Fighter_UpdateAds(FighterType type, int powerAds, int bulletAds) {
    FighterSave* fighter = FighterSlot(type);
    if (fighter == nullptr) return;
    fighter->PowerAdsLeft = SaturatingSub(fighter->PowerAdsLeft, powerAds);
    fighter->BulletAdsLeft = SaturatingSub(fighter->BulletAdsLeft, bulletAds);
    Save();
}

void PlayerSave::Fighter_Unlock(FighterType type, bool unlock) {
    FighterSave* fighter = FighterSlot(type);
    if (fighter == nullptr) return;
    fighter->IsUnlocked = unlock;
    Save();
}

void PlayerSave::Fighter_UnlockOutfit(FighterType type, bool unlock) {
    FighterSave* fighter = FighterSlot(type);
    if (fighter == nullptr) return;
    // A new outfit is worn at once.
    fighter->HasOutfit = unlock;
    // With unlock false both flags are cleared, so an outfit the player no longer has is not left
    // on.
    fighter->IsOutfit = unlock;
    Save();
}

void PlayerSave::Fighter_UnlockTransform(FighterType type, bool unlock) {
    FighterSave* fighter = FighterSlot(type);
    if (fighter == nullptr) return;
    fighter->HasTransform = unlock;
    Save();
}

void PlayerSave::Fighter_UseOutfit(FighterType type) {
    FighterSave* fighter = FighterSlot(type);
    if (fighter == nullptr) return;
    // A toggle: a second call puts the fighter back as it was.
    fighter->IsOutfit = !fighter->IsOutfit;
    Save();
}

// ---- inventory --------------------------------------------------------------------------------

ItemSave* PlayerSave::ItemSlot(ItemType type, bool createMissing) {
    // CheckNewBossData leaves one entry per kind, so the first match is the only one.
    for (ItemSave& item : m_data.Items) {
        if (item.Type == type) return &item;
    }
    // None never gets an entry, which is why callers that pass true still have to check for null.
    if (!createMissing || type == ItemType::None) return nullptr;
    // A kind the record lacks gets its entry rather than losing the reward.
    RVDebug::LogWarning(sky::Log::Format("PlayerSave: the inventory had no entry for item %d; added",
                                         static_cast<int>(type)));
    // Growing the vector can move its entries, so an item pointer taken earlier must not be used
    // after this.
    m_data.Items.emplace_back(type, 0);
    return &m_data.Items.back();
}

const ItemSave* PlayerSave::Item_Get(ItemType type) const {
    // Passing false means the lookup cannot add an entry, so the cast does not let a const call
    // change the inventory.
    return const_cast<PlayerSave*>(this)->ItemSlot(type, false);
}

int PlayerSave::Item_Amount(ItemType type) const {
    const ItemSave* item = Item_Get(type);
    return item != nullptr ? item->Amount : 0;
}

void PlayerSave::Item_Use(ItemType type, int value, const std::function<void()>& onCan,
                          const std::function<void()>& onCant) {
    ItemSave* item = ItemSlot(type, false);
    if (value < 0) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: refused to use a negative amount %d of item %d", value,
                                             static_cast<int>(type)));
        // Clearing the pointer sends a negative amount down the same failure path as a missing
        // item, so onCant still runs.
        item = nullptr;
    }
    // Holding exactly the amount is enough: using 3 of 3 leaves 0. Using 0 of an item with no
    // entry still fails.
    if (item == nullptr || item->Amount < value) {
        if (onCant) onCant();
        return;
    }
    // Plain subtraction is enough, as value lies between 0 and Amount at this point.
    item->Amount -= value;
    Save();
    // Unlike in Currency_Spend, the save has already happened, so a change that onCan makes to the
    // record needs its own save.
    if (onCan) onCan();
}

bool PlayerSave::LuckyBox_HasAny() const {
    // Relies on the box kinds having consecutive values from BoxNormal to BoxUnique.
    for (int t = static_cast<int>(ItemType::BoxNormal); t <= static_cast<int>(ItemType::BoxUnique); ++t) {
        if (Item_Amount(static_cast<ItemType>(t)) > 0) return true;
    }
    return false;
}

int PlayerSave::LuckyBox_Ads(ItemType type) const { return m_data.LuckyBoxAds[LuckyBoxSlot(type)]; }

// Adds to the counter despite its name, so a negative value counts it down.
void PlayerSave::LuckyBox_SetAds(ItemType type, int addValue) {
    int& ads = m_data.LuckyBoxAds[LuckyBoxSlot(type)];
    ads = SaturatingAdd(ads, addValue);
    Save();
}

void PlayerSave::LuckyBox_SetAmount(ItemType type, int addValue) {
    // This also adds to what is held rather than replacing it. A missing entry is created first,
    // so None is what the null check below turns away.
    ItemSave* item = ItemSlot(type, true);
    if (item == nullptr) return;
    item->Amount = SaturatingAdd(item->Amount, addValue);
    Save();
}

// ---- rewards ----------------------------------------------------------------------------------

void PlayerSave::EarnGift(ItemType type, int value) {
    // The branches below save on their own and another save follows at the end; the batch joins
    // them into one flush.
    SaveFunction::Batch batch;
    if (value >= 1) {
        switch (type) {
            case ItemType::Coin:
                // Going through Currency_Earn rather than changing the balance here keeps the
                // report and the title refresh for gifts.
                Currency_Earn(CurrencyType::Coin, value, CurrencyReason::GiftReward);
                break;
            case ItemType::Gem:
                Currency_Earn(CurrencyType::Gem, value, CurrencyReason::GiftReward);
                break;
            case ItemType::VipPoint:
                Vip_EarnPoint(value);
                break;
            case ItemType::EndlessSweep:
            case ItemType::EndlessTicket:
                if (EndlessSave* endless = ENDLESS()) {
                    // Tickets and sweeps live in the endless record, not in Items. The reference
                    // points into that record, so it is the endless save that has to be written
                    // afterwards.
                    int& count = type == ItemType::EndlessSweep ? endless->data().Sweep : endless->data().Ticket;
                    count = SaturatingAdd(count, value);
                    endless->Save();
                } else {
                    RVDebug::LogError("PlayerSave: no endless save to take an endless reward");
                }
                break;
            default:
                // A fighter item with an amount of 1 or more also lands here and is counted in the
                // inventory; it does not unlock the fighter.
                if (ItemSave* item = ItemSlot(type, true)) item->Amount = SaturatingAdd(item->Amount, value);
                break;
        }
    } else if (IsFighterItem(type)) {
        // A fighter is granted by a reward of its item kind with the amount 0.
        Fighter_Unlock(static_cast<FighterType>(static_cast<int>(type) - static_cast<int>(ItemType::Fighter1)), true);
    }
    Save();
}

void PlayerSave::EarnGift(const ItemValue& item, bool isShow) {
    EarnGift(item.Type, item.Value);
    if (isShow) ShowRewards({item});
}

void PlayerSave::EarnGifts(const std::vector<ItemValue>& items, bool isShow) {
    // The whole reward reaches the disk in one flush, before the popup shows it.
    {
        // Each EarnGift opens a batch of its own; this outer one holds the write back until the
        // whole list is granted. The braces close it before the popup opens.
        SaveFunction::Batch batch;
            for (const ItemValue& item : items) EarnGift(item.Type, item.Value);
    }
    if (isShow) ShowRewards(items);
}

// ---- achievements -----------------------------------------------------------------------------

AchievementSave* PlayerSave::AchievementSlot(AchievementType type) {
    // Null means the list is empty, since a kind without an entry yields the first one.
    // CheckNewBossData appends the kinds that the default record has, which keeps that fallback
    // from being needed for them.
    AchievementSave* entry = m_data.Achiemvent_Get(type);
    if (entry == nullptr) RVDebug::LogWarning("PlayerSave: the record holds no achievements");
    return entry;
}

const AchievementSave* PlayerSave::Achievement_Get(AchievementType type) const {
    return const_cast<PlayerSave*>(this)->AchievementSlot(type);
}

int PlayerSave::Achievement_Progess(AchievementType type) const {
    const AchievementSave* entry = Achievement_Get(type);
    return entry != nullptr ? entry->Value : 0;
}

void PlayerSave::Achievement_UpdateProgess(AchievementType type, int addValue) {
    AchievementSave* entry = AchievementSlot(type);
    if (entry == nullptr) return;
    // Adds to the progress, while Achievement_SetProgess below replaces it.
    entry->Value = SaturatingAdd(entry->Value, addValue);
    Save();
}

void PlayerSave::Achievement_SetProgess(AchievementType type, int value) {
    AchievementSave* entry = AchievementSlot(type);
    if (entry == nullptr) return;
    entry->Value = value;
    Save();
}

void PlayerSave::Achievement_UpdateNode(AchievementType type, int addValue) {
    AchievementSave* entry = AchievementSlot(type);
    if (entry == nullptr) return;
    // Moves the target on without touching Value, so progress carries over to the next node.
    entry->TargetNode = SaturatingAdd(entry->TargetNode, addValue);
    Save();
}

// ---- flags and counters -----------------------------------------------------------------------

#define SKY_PLAYER_FLAG(Setter, field) \
    void PlayerSave::Setter(bool value) { \
        m_data.field = value;           \
        Save();                         \
    }

// Each line produces a setter that stores the flag and saves at once. Some names differ from their
// field: SetStartOffer writes BuyStarter, and SetTutorialStartGame writes TutorialMoveFighter.
SKY_PLAYER_FLAG(SetRemoveAds, RemoveAds)
SKY_PLAYER_FLAG(SetX2Coin, X2Coin)
SKY_PLAYER_FLAG(SetStartOffer, BuyStarter)
SKY_PLAYER_FLAG(SetGreatOffer, BuyGreat)
SKY_PLAYER_FLAG(SetSuperOffer, BuySuper)
SKY_PLAYER_FLAG(SetDonate, BuyDonate)
SKY_PLAYER_FLAG(SetGoodhearted, BuyGoodhearted)
SKY_PLAYER_FLAG(SetKindness, BuyKindness)
SKY_PLAYER_FLAG(SetTutorialStartGame, TutorialMoveFighter)
SKY_PLAYER_FLAG(SetTutorialPlay, TutorialPlay)
SKY_PLAYER_FLAG(SetTutorialUpgrade, TutorialUpgrade)
SKY_PLAYER_FLAG(SetTutorialReplay, TutorialReplay)
SKY_PLAYER_FLAG(SetTutorialNextlevel, TutorialNextlevel)
SKY_PLAYER_FLAG(SetTutorialRevival, TutorialRevival)

#undef SKY_PLAYER_FLAG

void PlayerSave::SetTotalAdsWatch(int value) {
    m_data.TotalAdsWatch = value;
    Save();
}

void PlayerSave::SetCardCount(int value) {
    // The card count is stored under the name OpenTransformPackCount.
    m_data.OpenTransformPackCount = value;
    Save();
}

void PlayerSave::SetDailyCount(int value) {
    // Stepping past the last day starts the cycle again: if kDailyGiftDays were 7, then 6 would be
    // kept and 7 would become 0. Negative values become 0 too.
    m_data.DailyCount = (value >= 0 && value < kDailyGiftDays) ? value : 0;
    Save();
}

bool PlayerSave::GiftState(int id) const {
    // The array's own indexing does not check its bounds, so valid ids, 0 to 3, are enforced here
    // and in SetClaimedGift.
    if (id < 0 || id >= PlayerDataSave::kMoreGiftMilestones) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: no more-gifts milestone %d", id));
        return false;
    }
    return m_data.ClaimMoreGifts[static_cast<size_t>(id)];
}

void PlayerSave::SetClaimedGift(int id) {
    if (id < 0 || id >= PlayerDataSave::kMoreGiftMilestones) {
        RVDebug::LogWarning(sky::Log::Format("PlayerSave: cannot claim more-gifts milestone %d", id));
        return;
    }
    m_data.ClaimMoreGifts[static_cast<size_t>(id)] = true;
    Save();
}

void PlayerSave::ResetGifts() {
    // The ads total and the claimed flags start over together, so a new round begins with nothing
    // watched and nothing claimed.
    m_data.TotalAdsWatch = 0;
    m_data.ClaimMoreGifts = {};
    Save();
}

// ---- dates ------------------------------------------------------------------------------------

sky::DateTime PlayerSave::MonthlyPassDateBuy() const {
    return DayOrYesterday(m_data.MonthlyPassDateBuy, "MonthlyPassDateBuy");
}

void PlayerSave::SetMonthlyPassDateBuy(const sky::DateTime& value) {
    // Just the day is stored, to match the midnight value that Today() gives.
    m_data.MonthlyPassDateBuy = value.Date().ToString();
    Save();
}

sky::DateTime PlayerSave::MonthlyPassDateClaim() const {
    return DayOrYesterday(m_data.MonthlyPassDateClaim, "MonthlyPassDateClaim");
}

void PlayerSave::SetMonthlyPassDateClaim(const sky::DateTime& value) {
    // Dropping the time of day lets IsClaimedMonthlyPass compare with == at any hour of the claim
    // day.
    m_data.MonthlyPassDateClaim = value.Date().ToString();
    Save();
}

sky::DateTime PlayerSave::PlayEndlessDate() const { return DayOrYesterday(m_data.PlayEndlessDate, "PlayEndlessDate"); }

void PlayerSave::SetPlayEndlessDate(const sky::DateTime& value) {
    m_data.PlayEndlessDate = value.Date().ToString();
    Save();
}

// The stored day acts as an end that is itself excluded: with the 10th stored, the pass holds
// through the 9th and is gone on the 10th.
bool PlayerSave::HasMonthlyPass() const { return Today() < MonthlyPassDateBuy(); }

bool PlayerSave::IsClaimedMonthlyPass() const { return Today() == MonthlyPassDateClaim(); }

sky::DateTime PlayerSave::SaleFighterTime() const {
    // Unlike the other dates, this one keeps its time of day. While it is unset the answer is the
    // current moment, so it moves on with each call until a start is stored.
    std::optional<sky::DateTime> start = ReadDate(m_data.FirstPlayTime, "FirstPlayTime");
    return start ? *start : TimeSystem::Now();
}

void PlayerSave::SetSaleFighterTime(const sky::DateTime& value) {
    // Stored with its time, not cut to the day, because SaleFighterTime hands back the exact
    // moment.
    m_data.FirstPlayTime = value.ToString();
    Save();
}

}  // namespace Game::Save
