/*
 * Runs a level from setup to its end popups. Start resets the scene, lets the mode choose lives,
 * bullet level, revivals and waves, then flies the fighter in. The state kept in MGameManager
 * steers the rest: Setup while the fighter is away, Playing while time counts, then Win or Lose,
 * after which neither ending can run again. A death spends a life, offers a revival or ends the
 * level; both endings lead through popups towards the end-game popup. Weapon changes go through
 * bullet and isPow, which the pool, the pips and the fighter's look are refreshed from.
 */
#include "game/core/GameplayControl.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicType.h"
#include "game/collection/RVDebug.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/combat/Shield.h"
#include "game/core/GameplayUIControl.h"
#include "game/core/MGameManager.h"
#include "game/core/QuestControl.h"
#include "game/data/BossData.h"
#include "game/data/BounsType.h"
#include "game/data/EndlessRewardData.h"
#include "game/devtools/HackMode.h"
#include "game/data/FighterData.h"
#include "game/data/FighterType.h"
#include "game/data/ItemType.h"
#include "game/data/VipData.h"
#include "game/player/FighterAnimation.h"
#include "game/player/FighterPoolControl.h"
#include "game/player/PlayerController.h"
#include "game/player/Pow.h"
#include "game/save/DailySave.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/services/LogManager.h"
#include "game/ui/popup/BasePopup.h"
#include "game/ui/popup/PopupManager.h"
#include "game/waves/WaveManager.h"

namespace Game::Core {

using Game::Data::DifficultType;
using Game::Data::ItemType;
using Game::Data::VipBenefitType;
using Game::UI::Popup::PopupManager;
using Game::UI::Popup::PopupType;

namespace {

// Valid fighter ids run from 0 to 6.
constexpr int kFighterCount = 7;
constexpr float kEntrySeconds = 4.0f;
constexpr float kRespawnSeconds = 2.0f;
constexpr double kBackHomeWithoutPopupSeconds = 1.5;

// These accessors fetch the singleton at each use and may return null, so callers test the result
// and skip that step.
Game::Save::PlayerSave* SAVE() { return Game::Save::PlayerSave::Instance(); }
MGameManager* MANAGER() { return MGameManager::Instance(); }
GameplayUIControl* GAMEPLAYUI() { return GameplayUIControl::Instance(); }
PlayerController* PLAYER() { return PlayerController::Instance(); }
AudioManager* AUDIO() { return AudioManager::Instance(); }
PopupManager* POPUP() { return PopupManager::Instance(); }
WaveManager* WAVE_MANAGER() { return WaveManager::Instance(); }
const Game::Data::VipData* VIP_DATA() { return Game::Data::VipData::Asset.Value(); }

Game::Save::DailySave* DAILY() {
    auto* save = SAVE();
    return save != nullptr ? save->DAILY() : nullptr;
}

Game::Save::EndlessSave* ENDLESS() {
    auto* save = SAVE();
    return save != nullptr ? save->ENDLESS() : nullptr;
}

GameMode Mode() {
    const auto* manager = MANAGER();
    return manager != nullptr ? manager->Mode() : GameMode::Campaign;
}

GameState State() {
    const auto* manager = MANAGER();
    return manager != nullptr ? manager->State() : GameState::Setup;
}

void SetState(GameState state) {
    if (auto* manager = MANAGER()) manager->SetState(state);
}

// An absent table or benefit counts as 0, so callers can add the result without a check of their
// own.
float VipValue(VipBenefitType type) {
    const Game::Data::VipData* vip = VIP_DATA();
    return vip != nullptr && vip->HasBenefit(type) ? vip->GetBenefitValue(type) : 0.0f;
}

bool Chosen(ItemType type) {
    const auto* manager = MANAGER();
    return manager != nullptr && manager->CheckIfItemBeUsed(type);
}

// Without a save the result is -1, which PlayerDead takes as no level passed yet and answers with
// a free respawn.
int HighestLevelPassed() {
    const auto* save = SAVE();
    return save != nullptr ? save->HighestLevelPassed() : -1;
}

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Campaign: return "Campaign";
        case GameMode::Endless: return "Endless";
        case GameMode::Boss: return "Boss";
        case GameMode::TestFighter: return "TestFighter";
        case GameMode::DailyChallenger: return "DailyChallenger";
        case GameMode::TestWave: return "TestWave";
    }
    return "Campaign";
}

VMNetWork::LevelDifficulty ConvertDifficult(DifficultType type) {
    if (type == DifficultType::Hell) return VMNetWork::LevelDifficulty::Hell;
    if (type == DifficultType::Hard) return VMNetWork::LevelDifficulty::Hard;
    return VMNetWork::LevelDifficulty::Normal;
}

void ShowPopup(PopupType type) {
    if (auto* popups = POPUP()) popups->Show(type);
}

bool IsPopupShown(PopupType type) {
    auto* popups = POPUP();
    return popups != nullptr && popups->IsShow(type);
}

// Tells whether the popup exists in the scene, shown or not. The end-of-level code uses it to take
// another way out when a popup could never open.
bool HasPopup(PopupType type) {
    auto* popups = POPUP();
    return popups != nullptr && popups->GetPopup(type) != nullptr;
}

Game::Audio::SFXAudio Effect(Game::Audio::SFXSource channel, const char* clip, float volume) {
    return Game::Audio::SFXAudio{channel, sky::AudioMixer::Get().LoadClip(clip), volume};
}

}  // namespace

// ---- Properties --------------------------------------------------------------------------------

void GameplayControl::SetScore(int value) {
    score = value;
    if (auto* ui = GAMEPLAYUI()) ui->UpdateScore(score);
}

void GameplayControl::SetCoin(int value) {
    coin = value;
    if (auto* ui = GAMEPLAYUI()) ui->UpdateCoin(coin);
}

// Gives the ceiling for the current fighter, not the level it holds; that is in bullet and may be
// higher. Power mode uses MaxBullet, normal fire CurrentBullet, and 10 stands in without fighter
// data.
int GameplayControl::BulletLevel() const {
    const auto* fighters = Game::Data::FighterData::Asset.Value();
    if (fighters == nullptr) return 10;
    return isPow ? fighters->MaxBullet(fighterId) : fighters->CurrentBullet(fighterId);
}

bool GameplayControl::IsTransform() const {
    // In the daily mode a raid state of None transforms any fighter. Otherwise the fighter must
    // own the transformation and be in power mode or hold at least bullet level 5.
    if (Mode() == GameMode::DailyChallenger) {
        const auto* daily = DAILY();
        if (daily != nullptr && daily->RaidState() == Game::Data::BounsType::None) return true;
    }
    const auto* save = SAVE();
    if (save == nullptr) return false;
    const auto& fighter = save->Fighter_Get(static_cast<Game::Data::FighterType>(fighterId));
    return fighter.HasTransform && (isPow || bullet > 4);
}

bool GameplayControl::IsSkin() const {
    // The test outfit flag wins over what the save says about the fighter.
    const auto* manager = MANAGER();
    if (manager != nullptr && manager->IsTestOutfit()) return true;
    const auto* save = SAVE();
    return save != nullptr && save->Fighter_Get(static_cast<Game::Data::FighterType>(fighterId)).IsOutfit;
}

FighterPoolControl* GameplayControl::Pool() {
    // The pool sits beside the player controller and is looked up again whenever the kept
    // reference is empty, so it may be null early in the scene.
    if (auto* pool = fighterPool.get()) return pool;
    if (auto* player = PLAYER()) {
        if (auto* pool = player->GetComponent<FighterPoolControl>()) {
            fighterPool = sky::Ref<FighterPoolControl>(pool);
            return pool;
        }
    }
    return nullptr;
}

// ---- Scene lifecycle ---------------------------------------------------------------------------

void GameplayControl::LoadDefaultSounds() {
    using Game::Audio::SFXSource;
    addBulletSound = Effect(SFXSource::FighterEffect, "Sounds/pickup_bullet", 0.8f);
    winSound = Effect(SFXSource::Effect, "Sounds/victory", 1.0f);
    loseSound = Effect(SFXSource::Effect, "Sounds/defeat", 1.0f);
    exploreLargeSound = Effect(SFXSource::EnemyEffect, "Sounds/explosion_large", 0.9f);
    exploreSmallSound = Effect(SFXSource::EnemyEffect, "Sounds/explosion_small", 0.8f);
    meteorBreakSound = Effect(SFXSource::EnemyEffect, "Sounds/meteor_break", 0.8f);
    bossBreakSound = Effect(SFXSource::Boss_Die, "Sounds/explosion_boss", 1.0f);
    otherBreakSound = Effect(SFXSource::EnemyEffect, "Sounds/egg_crack", 0.8f);
    enemyDeadSounds = {Effect(SFXSource::EnemyHit_Die, "Sounds/chicken_die", 0.8f),
                       Effect(SFXSource::EnemyHit_Die, "Sounds/chicken_cluck", 0.7f),
                       Effect(SFXSource::EnemyHit_Die, "Sounds/explosion_small", 0.6f)};
}

void GameplayControl::Start() {
    // Invoke and CancelInvoke address methods by name, so both names are registered before
    // anything can schedule them.
    DefineMethod("EndPow", [this] { EndPow(); });
    DefineMethod("BackHome", [this] { BackHome(); });
    WireChainPopups();
    DefaultSetup();
    NewGame();
}

void GameplayControl::WireChainPopups() {
    // The popups the end of a level needs; one missing is reported now, not when the level ends.
    std::string missing;
    for (PopupType type : {PopupType::EndGame, PopupType::BounsReward, PopupType::Revival, PopupType::Pause}) {
        if (!HasPopup(type)) missing += " " + std::to_string(static_cast<int>(type));
    }
    if (!missing.empty()) {
        RVDebug::LogWarning("GameplayControl: the level's popups of these types are missing from the scene:" + missing);
    }
}

bool GameplayControl::OfferShows(PopupType type) {
    auto* popups = POPUP();
    Game::UI::Popup::BasePopup* offer = popups != nullptr ? popups->GetPopup(type) : nullptr;
    if (offer == nullptr) return false;
    offer->CheckShow();
    if (!offer->IsShow()) return false;
    // The end-game popup follows the offer the player dismisses.
    if (std::find(m_wiredOffers.begin(), m_wiredOffers.end(), offer) == m_wiredOffers.end()) {
        // The list remembers which popups already have the listener, so showing the same offer
        // again does not add a second one.
        m_wiredOffers.push_back(offer);
        offer->onHideEvents.AddListener(this, [this] { _ShowPopupEndGame(); });
    }
    return true;
}

void GameplayControl::Update() {
    // Time counts only while Playing, so the seconds sent to the log leave out the entry, respawn
    // waits and pauses.
    if (State() == GameState::Playing) timePlayed += sky::Time::deltaTime();
}

// ---- Level flow --------------------------------------------------------------------------------

void GameplayControl::DefaultSetup() {
    // The time scale is global, so a value changed earlier would otherwise carry over into this
    // level.
    sky::Time::SetTimeScale(1.0f);
    SetState(GameState::Setup);
    // One revival is granted to everyone and the VIP benefit adds to it: a benefit of 2 gives 3.
    maxRevival = static_cast<int>(VipValue(VipBenefitType::MoreRespawnByGems)) + 1;
    life = 0;
    bullet = 1;
    listMethor.clear();
    m_vipBulletApplied = false;
    m_awaitingRevival = false;
    m_endGameShown = false;
    if (auto* ui = GAMEPLAYUI()) {
        ui->DefaultUI();
        ui->SetMask(false);
    }
    if (auto* player = PLAYER()) {
        if (auto* shield = player->GetShield()) shield->Default();
        player->DeactiveFighter();
    }
    if (auto* drops = ManageSpawPresent::Instance()) drops->IsPowBuy = false;
    if (auto* waves = WAVE_MANAGER()) waves->Default();
}

void GameplayControl::NewGame() {
    if (auto* ui = GAMEPLAYUI()) {
        ui->StartGameSetup();
        ui->ShowUI();
    }
    if (auto* popups = POPUP()) popups->TurnOnBackGround();
    if (auto* audio = AUDIO()) {
        audio->Mute(false);
        audio->PlayMusic(Mode() == GameMode::Boss ? Game::Audio::MusicType::Boss1 : Game::Audio::MusicType::Ingame);
    }
    // The mode's setup must come first: it sets the fighter id, lives and bullet level that the
    // spawn and the HUD refresh below use.
    SetupNewGame();
    SpawnStartFighter();
    UpdateDefaultUI();
    if (auto* drops = ManageSpawPresent::Instance()) drops->DemGiayRaQua_();
}

void GameplayControl::SetupNewGame() {
    // The damage boost is cleared whenever a new game is set up. ContinueEndless calls
    // EndlessSetup directly and does not pass here, so a boost lasts from one planet to the next.
    if (auto* endless = ENDLESS()) endless->DmgBoost = 0.0f;
    switch (Mode()) {
        case GameMode::Campaign:
            CampaignSetup();
            break;
        case GameMode::Endless:
            EndlessSetup();
            break;
        case GameMode::Boss:
            BossSetup();
            break;
        case GameMode::TestFighter:
            TestFightSetup();
            break;
        case GameMode::DailyChallenger:
            DailySetup();
            break;
        case GameMode::TestWave:
            fighterId = 0;
            life = 0;
            bullet = 1;
            maxRevival = static_cast<int>(VipValue(VipBenefitType::MoreRespawnByGems)) + 1;
            break;
    }
}

void GameplayControl::CampaignSetup() {
    life = 0;
    bullet = 1;
    maxRevival = static_cast<int>(VipValue(VipBenefitType::MoreRespawnByGems)) + 1;
    if (auto* drops = ManageSpawPresent::Instance()) drops->SetSoGiayDemDeRaQua();
    if (auto* waves = WAVE_MANAGER()) waves->SetupWave(GameMode::Campaign);
    const auto* manager = MANAGER();
    fighterId = manager != nullptr ? manager->GetStartFighter() : 0;
}

void GameplayControl::EndlessSetup() {
    // The first setup of a run starts the fighter, its lives and revivals and pays a sweep; the
    // setups of the later planets keep what the bonus screen gave.
    if (!m_endlessStarted) {
        m_endlessStarted = true;
        // A fighter already set is kept. Only id 0 is replaced by the manager's start fighter,
        // which is then removed from the manager.
        if (fighterId == 0) {
            if (auto* manager = MANAGER()) {
                fighterId = manager->GetStartFighter();
                manager->RemoveStartFighter();
            }
        }
        life = 0;
        bullet = 1;
        maxRevival = static_cast<int>(VipValue(VipBenefitType::MoreRespawnByGems)) + 1;
        EndlessSweepPayOut();
    }
    // Runs on every call, for the first planet as for the later ones.
    if (auto* waves = WAVE_MANAGER()) waves->SetupWave(GameMode::Endless);
}

void GameplayControl::EndlessSweepPayOut() {
    auto* endless = ENDLESS();
    auto* save = SAVE();
    if (endless == nullptr || save == nullptr || !endless->IsSweepMode) return;
    // The table attached to the save is preferred to the shared asset. With neither, each wave
    // adds 0.
    const Game::Data::EndlessRewardData* rewards =
        save->endlessRewardData != nullptr ? save->endlessRewardData : Game::Data::EndlessRewardData::Asset.Value();
    int sum = 0;
    // The sweep pays every wave from 1 up to and including the highest: with 3 it adds the rewards
    // of waves 1, 2 and 3.
    for (int wave = 1; wave <= endless->HighestWaveCurrentPlay(); ++wave) {
        sum += rewards != nullptr ? rewards->GetPassWaveRwCoins(wave) : 0;
    }
    // The same sum is added to the run's own total and paid into the save's coins.
    endless->PassWaveCoinRw += sum;
    save->Currency_Earn(Game::Data::CurrencyType::Coin, sum, "EarnCoinPassWaveEndless");
}

void GameplayControl::BossSetup() {
    fighterId = 0;
    life = 0;
    // This may lie above the fighter's ceiling. The weapon and the pips are capped when shown, so
    // the surplus absorbs deaths: with a ceiling of 10, a death takes 13 to 12 and the fighter
    // still fires at 10.
    bullet = 13;
    maxRevival = static_cast<int>(VipValue(VipBenefitType::MoreRespawnByGems)) + 1;
    if (auto* waves = WAVE_MANAGER()) waves->SetupWave(GameMode::Boss);
}

void GameplayControl::TestFightSetup() {
    const auto* manager = MANAGER();
    // The id comes from the manager, so it is held within 0 to 6 before it reaches the fighter
    // tables.
    fighterId = manager != nullptr ? std::clamp(manager->StartFighterId(), 0, kFighterCount - 1) : 0;
    life = 10000;
    bullet = 10;
    // No revival is offered in this mode; once its lives are gone, the next death is a defeat.
    maxRevival = 0;
    if (auto* waves = WAVE_MANAGER()) waves->SetupWave(GameMode::TestFighter);
}

void GameplayControl::DailySetup() {
    auto* manager = MANAGER();
    const auto* daily = DAILY();
    const auto raid = daily != nullptr ? daily->RaidState() : Game::Data::BounsType::X2;
    fighterId = manager != nullptr ? std::clamp(manager->StartFighterId(), 0, kFighterCount - 1) : 0;
    // Two raid states bring one spare life, the others none.
    life = raid == Game::Data::BounsType::X4 || raid == Game::Data::BounsType::None ? 1 : 0;
    bullet = 11;
    // The tier played is the one before the stored state; a state that was never advanced allows
    // no revival rather than a negative count.
    maxRevival = std::max(0, static_cast<int>(raid) - 1);
    // A tester may force the raid boss.
    if (manager != nullptr && Game::Hack::HackMode::RaidBossId) {
        manager->SetBossID(Game::Hack::HackMode::BossId);
    } else if (manager != nullptr && daily != nullptr) {
        manager->SetBossID(daily->RaidBossId());
    }
    if (auto* waves = WAVE_MANAGER()) waves->SetupWave(GameMode::DailyChallenger);
}

void GameplayControl::SpawnStartFighter() {
    sky::Time::SetTimeScale(1.0f);
    Turn_Off_Fire();
    if (auto* player = PLAYER()) player->DeactiveFighter();
    // A running entry is stopped first, so two entries never work on the fighter at once.
    StopRoutine(m_entry);
    m_entry = StartRoutine("IE_SpawnFighterAtStart", IE_SpawnFighterAtStart());
}

sky::Routine GameplayControl::IE_SpawnFighterAtStart() {
    if (auto* player = PLAYER()) player->ActiveFighter();
    // Boosters come before SetupFighter because they can raise bullet, and the look chosen there
    // depends on it: above 4 the fighter may start transformed.
    SetupBooster(true);
    SetupFighter(fighterId);
    if (auto* player = PLAYER()) player->StartMove();
    // The state stays Setup during the entry flight, so these seconds are not counted as play
    // time.
    co_await sky::WaitSeconds(kEntrySeconds);
    SetPlayingFromSetup();
    if (auto* player = PLAYER()) {
        if (auto* shield = player->GetShield()) shield->ShortActive();
    }
    // Adding 0 changes no level above the minimum. It hands the current one to the pool, which
    // Turn_Off_Fire had switched off, and refreshes the pips and the look.
    AddBullet(0);
}

void GameplayControl::SetPlayingFromSetup() {
    // A paused level stays paused (closing the pause resumes it); a won or lost one stays ended.
    if (State() == GameState::Setup) SetState(GameState::Playing);
}

// ---- Fighter, lives and revivals ---------------------------------------------------------------

void GameplayControl::PlayerDead() {
    const GameState state = State();
    if (state == GameState::Win || state == GameState::Lose) return;
    // The fighter is away: the level waits in Setup until it is back.
    if (state == GameState::Playing) SetState(GameState::Setup);
    // Until a first level has been passed, a death costs neither a life nor a revival.
    if (HighestLevelPassed() < 0) {
        ReSpawnFighter();
        return;
    }
    // Lives are spares: with 1 left, this death uses it and the next one arrives here with 0 and
    // goes to the revival check.
    if (life <= 0) {
        CheckRevival();
        return;
    }
    --life;
    UpdateLifeUI();
    ReSpawnFighter();
}

void GameplayControl::CheckRevival() {
    if (revivalTime < maxRevival) {
        // Raised before the popup opens, because Revival ignores any call while the flag is down.
        m_awaitingRevival = true;
        ShowPopup(PopupType::Revival);
        if (!HasPopup(PopupType::Revival)) {
            // Without the offer on screen there is nothing to take: the level is lost.
            m_awaitingRevival = false;
            Defeat();
        }
        return;
    }
    Defeat();
}

void GameplayControl::Revival() {
    // One paid offer brings one revival, however often its callbacks report it.
    if (!m_awaitingRevival || !CanEndLevel()) return;
    m_awaitingRevival = false;
    // CheckRevival compares this count with maxRevival: with a limit of 1, the next death without
    // a spare life ends in Defeat.
    ++revivalTime;
    ReSpawnFighter();
}

void GameplayControl::AddMoreRevival(int value) { maxRevival += value; }

void GameplayControl::UpdateLife(int addValue) {
    life += addValue;
    UpdateLifeUI();
}

void GameplayControl::ReSpawnFighter() {
    sky::Time::SetTimeScale(1.0f);
    Turn_Off_Fire();
    // The level is taken at the moment of respawning, before the 2 s wait, so the pips show the
    // loss at once.
    BulletDeduction();
    // Replaces a respawn still waiting, so the fighter is not brought back twice.
    StopRoutine(m_respawn);
    m_respawn = StartRoutine("IE_ReSpawnFighter", IE_ReSpawnFighter());
}

sky::Routine GameplayControl::IE_ReSpawnFighter() {
    co_await sky::WaitSeconds(kRespawnSeconds);
    if (auto* player = PLAYER()) player->ActiveFighter();
    // The boosters are not set up again here, so a respawn grants no further life or bullet level.
    SetupFighter(fighterId);
    SetPlayingFromSetup();
    if (auto* player = PLAYER()) {
        if (auto* shield = player->GetShield()) shield->ShortActive();
    }
    AddBullet(0);
}

void GameplayControl::BulletDeduction() {
    const GameMode mode = Mode();
    // The other modes keep their level through a death. The value may fall to 0 here; AddBullet(0)
    // at the end of the respawn lifts it back to 1.
    if (mode == GameMode::Campaign || mode == GameMode::Boss || mode == GameMode::TestWave) --bullet;
    UpdateBulletUI();
    UpdateFighterState();
}

// ---- Weapon and fighter ------------------------------------------------------------------------

void GameplayControl::AddBullet(int addValue) {
    bullet += addValue;
    if (bullet < 1) bullet = 1;
    // In power mode the pool is left alone and the new level is only recorded; it takes effect
    // when EndPow calls AddBullet(0). The cap applies to what is fired, not to bullet itself: with
    // 13 and a ceiling of 10, the pool gets 10 and 13 is kept.
    if (!isPow) {
        if (auto* pool = Pool()) pool->SetBullet(fighterId, std::min(bullet, BulletLevel()));
    }
    UpdateBulletUI();
    UpdateFighterState();
}

void GameplayControl::SetupFighter(int id) {
    // An id outside 0 to 6 is replaced by 0 before it is stored, because fighterId later selects
    // entries in the save and the fighter data.
    if (id < 0 || id >= kFighterCount) {
        RVDebug::LogWarning("GameplayControl: no fighter " + std::to_string(id) + "; flying the first one");
        id = 0;
    }
    fighterId = id;
    if (auto* pool = Pool()) pool->SetFighter(id);
    if (auto* player = PLAYER()) {
        if (auto* anim = player->FighterAnim()) anim->SetupNew(IsSkin(), IsTransform(), isPow);
    }
}

void GameplayControl::ChangeFighter(int id) {
    // Picking the fighter already flown counts as a bullet level instead.
    if (id == fighterId) {
        AddBullet(1);
        return;
    }
    SetupFighter(id);
    // The new fighter takes over the power mode. The pending EndPow is not touched, so only the
    // remaining time is left to it.
    if (isPow) {
        SetPowState();
    } else {
        AddBullet(0);
    }
}

void GameplayControl::Pow() {
    auto* drops = ManageSpawPresent::Instance();
    // Read before the flag is cleared below, since it decides the duration.
    const bool isPowBuy = drops != nullptr && drops->IsPowBuy;
    const float extra = VipValue(VipBenefitType::ExtraSuperTime);
    SetPowState();
    // A bought power lasts 12 s and a collected one 10 s, plus the VIP extra: with an extra of 3
    // they last 15 and 13.
    const float duration = (isPowBuy ? 12.0f : 10.0f) + extra;
    if (auto* player = PLAYER()) {
        if (auto* wings = player->GetPow()) wings->Inito(duration);
    }
    if (drops != nullptr) drops->IsPowBuy = false;
    // The earlier timer is dropped, so a second pickup runs its full duration from now instead of
    // being cut off by the first.
    CancelInvoke("EndPow");
    Invoke("EndPow", duration);
}

void GameplayControl::SetPowState() {
    // This also sets isPow to false, so it has to run before the flag is raised.
    Turn_Off_Fire();
    isPow = true;
    if (auto* pool = Pool()) pool->SetPow(fighterId);
    if (auto* player = PLAYER()) {
        if (auto* wings = player->GetPow()) wings->Active();
    }
    // Both refreshes read isPow, for the transformation and for the higher ceiling, so they follow
    // the change.
    UpdateFighterState();
    UpdateBulletUI();
}

void GameplayControl::EndPow() {
    auto* player = PLAYER();
    // A dead fighter gets no weapon back here. ReSpawnFighter leaves power mode by itself, and its
    // routine restores normal fire.
    if (player == nullptr || !player->IsLive()) return;
    Turn_Off_Fire();
    // With isPow cleared, this gives the pool the normal weapon at the level held, including
    // levels collected during power mode.
    AddBullet(0);
}

void GameplayControl::Turn_Off_Fire() {
    // Ends power mode as well as the firing. To fire again, a caller has to follow with AddBullet
    // or SetPowState.
    isPow = false;
    if (auto* pool = Pool()) pool->TurnOff();
}

void GameplayControl::SetupBooster(bool isAddLifeAndBullet) {
    // The chosen life and bullet items are added only on request; a call with false still
    // refreshes the buttons and the power drop.
    if (isAddLifeAndBullet) {
        if (Chosen(ItemType::Heart)) ++life;
        if (Chosen(ItemType::B)) ++bullet;
    }
    if (auto* ui = GAMEPLAYUI()) {
        ui->ShowShieldButton(Chosen(ItemType::Shield));
        ui->ShowRocketButton(Chosen(ItemType::Rocket));
    }
    if (Chosen(ItemType::P)) {
        if (auto* drops = ManageSpawPresent::Instance()) drops->SetCountEnemytoSpawPow();
    }
    AddVIPBullet();
}

void GameplayControl::AddVIPBullet() {
    // The VIP start bonus is a start bonus: once per level, not again at every endless bonus.
    if (m_vipBulletApplied) return;
    const Game::Data::VipData* vip = VIP_DATA();
    if (vip == nullptr || !vip->HasBenefit(VipBenefitType::StartBulletLevel)) return;
    m_vipBulletApplied = true;
    if (auto* ui = GAMEPLAYUI()) ui->ShowVipEffect(VipBenefitType::StartBulletLevel);
    // The benefit names the level to start with, and level 1 is already there, so one is taken
    // off: a benefit of 3 adds 2.
    bullet += static_cast<int>(vip->GetBenefitValue(VipBenefitType::StartBulletLevel) - 1.0f);
}

// ---- HUD refreshes -----------------------------------------------------------------------------

void GameplayControl::UpdateLifeUI() {
    if (auto* ui = GAMEPLAYUI()) ui->UpdateLife(life);
}

void GameplayControl::UpdateBulletUI() {
    // The sound and the level-up effect belong to every refresh, not only to a pickup: a deduction
    // or AddBullet(0) triggers them too.
    if (auto* audio = AUDIO()) audio->PlaySFX(addBulletSound);
    if (auto* player = PLAYER()) player->LevelUPEffect();
    const int level = BulletLevel();
    // Lit pips never exceed those shown: a level of 13 under a ceiling of 10 is drawn as 10 of 10.
    if (auto* ui = GAMEPLAYUI()) ui->UpdateBulletPips(std::min(bullet, level), level, isPow);
}

void GameplayControl::UpdateFighterState() {
    if (auto* player = PLAYER()) {
        if (auto* anim = player->FighterAnim()) anim->Transformer(IsTransform());
    }
}

void GameplayControl::UpdateDefaultUI() {
    // Setting a value to itself pushes it to the HUD, which the setters do on every call.
    SetCoin(coin);
    SetScore(score);
    UpdateLifeUI();
    UpdateBulletUI();
}

// ---- Sounds ------------------------------------------------------------------------------------

void GameplayControl::PlayExploreLargeSound() {
    if (auto* audio = AUDIO()) audio->PlaySFX(exploreLargeSound);
}
void GameplayControl::PlayExploreSmallSound() {
    if (auto* audio = AUDIO()) audio->PlaySFX(exploreSmallSound);
}
void GameplayControl::PlayMeteorBreakSound() {
    if (auto* audio = AUDIO()) audio->PlaySFX(meteorBreakSound);
}
void GameplayControl::PlayBossBreakSound() {
    if (auto* audio = AUDIO()) audio->PlaySFX(bossBreakSound);
}
void GameplayControl::PlayOtherBreakSound() {
    if (auto* audio = AUDIO()) audio->PlaySFX(otherBreakSound);
}
void GameplayControl::PlayEnemyDeadSound() {
    auto* audio = AUDIO();
    if (audio == nullptr) return;
    // Picks a death sound at random, so the list must not be empty; LoadDefaultSounds fills it
    // with three.
    const int index = sky::Random::Range(0, static_cast<int>(enemyDeadSounds.size()));
    audio->PlaySFX(enemyDeadSounds[static_cast<size_t>(index)]);
}
bool GameplayControl::IsPlayingExploreLargeSound() const {
    const auto* audio = AUDIO();
    // The question is about the channel, not the clip. With the default sounds, both explosions,
    // the meteor and the other break sound share one channel.
    return audio != nullptr && audio->IsSFXPlaying(exploreLargeSound.PlaySource);
}
bool GameplayControl::IsPlayingExploreSmallSound() const {
    const auto* audio = AUDIO();
    return audio != nullptr && audio->IsSFXPlaying(exploreSmallSound.PlaySource);
}

// The list holds plain pointers and does not own the effects; DefaultSetup empties it.
void GameplayControl::AddNewMethor(IMethorInGame* methor) { listMethor.push_back(methor); }

// ---- End of the level --------------------------------------------------------------------------

bool GameplayControl::CanEndLevel() const {
    const GameState state = State();
    // Setup must count as well: PlayerDead moves the level there before a death can lead to
    // Defeat. A paused or already ended level cannot end.
    return state == GameState::Setup || state == GameState::Playing;
}

bool GameplayControl::IsEndOfLevelRunning() const { return m_endRoutine.IsRunning(); }

void GameplayControl::Victory() {
    // A level ends once: a second report of the last wave, or one after a defeat, is ignored.
    if (!CanEndLevel()) return;
    auto* manager = MANAGER();
    auto* save = SAVE();
    const GameMode mode = Mode();
    // In endless mode a victory only closes a planet. The state is not set to Win, so the run can
    // go on through ContinueEndless after the bonus popup.
    if (mode == GameMode::Endless) {
        ShowPopupEndlessBonus();
        return;
    }
    // Set before the rewards, so a further call to Victory or Defeat stops at CanEndLevel and
    // nothing is paid twice.
    SetState(GameState::Win);
    m_awaitingRevival = false;
    VictoryState();
    if (auto* waves = WAVE_MANAGER()) waves->Default();

    const int level = manager != nullptr ? manager->Level() : 0;
    const DifficultType difficult = manager != nullptr ? manager->Difficult() : DifficultType::Normal;
    sky::Routine follow;
    bool hasFollow = false;
    switch (mode) {
        case GameMode::Campaign: {
            const float pass = save != nullptr && save->HasMonthlyPass() ? 1.2f : 1.0f;
            const float doubler = save != nullptr && save->X2Coin() ? 2.0f : 1.0f;
            const int reward = manager != nullptr ? manager->RewardCoin() : 0;
            // The coins collected in the level are multiplied together with the reward: 1000 + 50
            // with the pass and the doubler gives 1050 x 1.2 x 2 = 2520. The fraction is dropped
            // only at the end.
            float paid = pass * static_cast<float>(reward + coin);
            paid = paid * doubler;
            coinEndGame = static_cast<int>(paid);
            // Asked before Level_SetState records the result below, since afterwards a first win
            // could no longer be told from a replay. Without a save the level counts as new.
            m_wasNewLevel = save == nullptr || !save->Level_CheckPassed(level, difficult);
            if (m_wasNewLevel) {
                // Levels count from 0 in the manager and from 1 in the log.
                VMNetWork::LogManager::LogLevel(level + 1, ConvertDifficult(difficult), static_cast<int>(timePlayed),
                                                VMNetWork::PassLevelStatus::Pass, ModeName(GameMode::Campaign));
            }
            if (save != nullptr) save->Level_SetState(level, difficult, false);
            if (auto* quests = QuestControl::Instance()) quests->WinCampaign();
            follow = IE_WaitForShowPopup();
            hasFollow = true;
            break;
        }
        case GameMode::Boss: {
            const int bossID = manager != nullptr ? manager->BossID() : 0;
            coinEndGame = manager != nullptr ? manager->RewardCoinBoss() : 0;
            // As with campaign levels, this is read before Boss_SetState records the win. It
            // decides whether the gems are paid.
            m_wasNewLevel = save == nullptr || !save->Boss_CheckPassed(bossID, difficult);
            if (m_wasNewLevel) {
                if (manager != nullptr) manager->SetIsEarnGem(true);
                VMNetWork::LogManager::LogLevel(level + 1, ConvertDifficult(difficult), static_cast<int>(timePlayed),
                                                VMNetWork::PassLevelStatus::Pass, ModeName(GameMode::Boss));
                const auto* bosses = Game::Data::BossData::Asset.Value();
                int gems = 0;
                if (bosses != nullptr) {
                    const auto& boss = bosses->GetBoss(bossID);
                    // The gems belong to the difficulty just played and are paid only on the first
                    // win there.
                    if (difficult == DifficultType::Normal) gems = boss.GemRewardNormal;
                    if (difficult == DifficultType::Hard) gems = boss.GemRewardHard;
                    if (difficult == DifficultType::Hell) gems = boss.GemRewardHell;
                }
                if (save != nullptr && gems > 0) save->EarnGift(ItemType::Gem, gems);
            }
            if (save != nullptr) save->Boss_SetState(bossID, difficult);
            follow = IE_WaitForShowPopupBoss();
            hasFollow = true;
            break;
        }
        case GameMode::TestFighter:
            // This mode shows no popups; it goes home by itself after 4 s, through the name
            // registered in Start.
            Invoke("BackHome", 4.0);
            break;
        case GameMode::DailyChallenger:
            follow = IE_EndDailyChallenger();
            hasFollow = true;
            break;
        default:
            break;
    }
    // Paid before the follow-up routine starts, so the coins do not depend on what happens in the
    // popups.
    if (save != nullptr) save->Currency_Earn(Game::Data::CurrencyType::Coin, coinEndGame, "GameVictory");
    // The follow-ups of all modes share one routine name and one handle, which IsEndOfLevelRunning
    // reads.
    if (hasFollow) m_endRoutine = StartRoutine("IE_WaitForShowPopup", std::move(follow));
}

void GameplayControl::VictoryState() {
    Turn_Off_Fire();
    if (auto* player = PLAYER()) {
        if (auto* shield = player->GetShield()) shield->ShortActive();
    }
    if (auto* ui = GAMEPLAYUI()) {
        ui->HideUI();
        ui->ShowTitleVictory(true);
    }
    if (auto* audio = AUDIO()) audio->PlaySFX(winSound);
}

sky::Routine GameplayControl::IE_WaitForShowPopup() {
    const auto* manager = MANAGER();
    const int level = manager != nullptr ? manager->Level() : 0;
    // Counting levels from 1, the first, the third and every fourth (4, 8, 12) wait 6 s; the
    // others wait 4 s.
    const bool longPause = (level + 1) % 4 == 0 || level == 0 || level == 2;
    co_await sky::WaitSeconds(longPause ? 6.0 : 4.0);
    if (auto* ui = GAMEPLAYUI()) ui->SetMask(true);
    if (auto* player = PLAYER()) player->VictoryMove();
    if (auto* audio = AUDIO()) audio->StopAllIngame();
    co_await sky::WaitSeconds(0.5);
    co_await WaitBonusRewardThenChain(false);
}

sky::Routine GameplayControl::IE_WaitForShowPopupBoss() {
    co_await sky::WaitSeconds(6.0);
    if (auto* ui = GAMEPLAYUI()) ui->SetMask(true);
    if (auto* player = PLAYER()) player->VictoryMove();
    co_await sky::WaitSeconds(0.5);
    if (auto* audio = AUDIO()) audio->StopAllIngame();
    co_await WaitBonusRewardThenChain(false);
}

sky::Routine GameplayControl::IE_EndDailyChallenger() {
    co_await sky::WaitSeconds(0.5);
    co_await WaitBonusRewardThenChain(true);
}

sky::Routine GameplayControl::WaitBonusRewardThenChain(bool dailyEnd) {
    // The reward popup is polled once per frame until it closes. If the scene has none, it never
    // reads as shown and the chain goes on at once.
    ShowPopup(PopupType::BounsReward);
    while (IsPopupShown(PopupType::BounsReward)) co_await sky::NextFrame();
    if (!dailyEnd) {
        _CheckShowPopup();
    } else if (HasPopup(PopupType::EndDailyChallenger)) {
        ShowPopup(PopupType::EndDailyChallenger);
    } else {
        _ShowPopupEndGame();
    }
}

void GameplayControl::Defeat() {
    if (!CanEndLevel()) return;
    const auto* manager = MANAGER();
    const GameMode mode = Mode();
    const int level = manager != nullptr ? manager->Level() : 0;
    const DifficultType difficult = manager != nullptr ? manager->Difficult() : DifficultType::Normal;
    // Logged once per level, because the guard above has already turned away a repeated defeat or
    // one after a win.
    VMNetWork::LogManager::LogLevel(level + 1, ConvertDifficult(difficult), static_cast<int>(timePlayed),
                                    VMNetWork::PassLevelStatus::Fail, ModeName(mode));
    SetState(GameState::Lose);
    m_awaitingRevival = false;
    DefeatState();
    switch (mode) {
        case GameMode::Endless:
            // Without the mode's own closing popup, the general end-game popup takes its place, so
            // the level still has a way out.
            if (HasPopup(PopupType::EndlessReward)) {
                ShowPopup(PopupType::EndlessReward);
            } else {
                _ShowPopupEndGame();
            }
            break;
        case GameMode::DailyChallenger:
            if (HasPopup(PopupType::EndDailyChallenger)) {
                ShowPopup(PopupType::EndDailyChallenger);
            } else {
                _ShowPopupEndGame();
            }
            break;
        case GameMode::TestFighter:
            if (auto* gameManager = MANAGER()) gameManager->OnBackHome();
            break;
        default:
            _CheckShowPopup();
            break;
    }
}

void GameplayControl::DefeatState() {
    if (auto* save = SAVE()) save->Currency_Earn(Game::Data::CurrencyType::Coin, coinEndGame, "GameLose");
    Turn_Off_Fire();
    if (auto* ui = GAMEPLAYUI()) ui->HideUI();
    if (auto* audio = AUDIO()) {
        // Everything still playing is stopped first; in the other order the stop could cut off the
        // defeat sound.
        audio->StopAllIngame();
        audio->PlaySFX(loseSound);
    }
}

void GameplayControl::_CheckShowPopup() {
    // Early players get no offers: the end-game popup comes directly until the highest passed
    // level is above 0.
    if (HighestLevelPassed() <= 0) {
        _ShowPopupEndGame();
        return;
    }
    if (auto* daily = DAILY()) {
        // The doubled daily gift is offered to someone who took the plain one, but not at once:
        // the first level end raises the count to 1, the second to 2 and opens the popup. The flag
        // then keeps it from being offered again.
        if (daily->ClaimDaily() && !daily->ClaimDailyX2() && !daily->ShowClaimDailyX2()) {
            daily->SetShowDailyCount(daily->ShowDailyCount() + 1);
            if (daily->ShowDailyCount() >= 2) {
                daily->SetShowClaimDailyX2(true);
                auto* popups = POPUP();
                Game::UI::Popup::BasePopup* gift = popups != nullptr ? popups->GetPopup(PopupType::DailyGift) : nullptr;
                if (gift != nullptr) {
                    gift->Show();
                    if (std::find(m_wiredOffers.begin(), m_wiredOffers.end(), gift) == m_wiredOffers.end()) {
                        m_wiredOffers.push_back(gift);
                        gift->onHideEvents.AddListener(this, [this] { _ShowPopupEndGame(); });
                    }
                }
            }
        }
    }
    // While the gift is on screen the chain pauses here; hiding it opens the end-game popup
    // through the listener.
    if (IsPopupShown(PopupType::DailyGift)) return;
    const GameState state = State();
    // The first offer that shows itself ends the search, so at most one appears per level end.
    // Rate and Donate need a win, Offer a defeat, and the other two follow either result. If none
    // shows, the end-game popup opens directly.
    if (state == GameState::Win && OfferShows(PopupType::Rate)) return;
    if (OfferShows(PopupType::PushGame)) return;
    if (state == GameState::Lose && OfferShows(PopupType::Offer)) return;
    if (state == GameState::Win && OfferShows(PopupType::Donate)) return;
    if (OfferShows(PopupType::RemoveAds)) return;
    _ShowPopupEndGame();
}

void GameplayControl::_ShowPopupEndGame() {
    // The end-game popup closes the level once, whichever offer hid last.
    if (m_endGameShown) return;
    m_endGameShown = true;
    if (!HasPopup(PopupType::EndGame)) {
        // Without its end-game popup the level has no buttons to leave by: it goes home on its own.
        RVDebug::LogWarning("GameplayControl: no end-game popup in the scene; returning home");
        Invoke("BackHome", kBackHomeWithoutPopupSeconds);
        return;
    }
    ShowPopup(PopupType::EndGame);
}

void GameplayControl::BackHome() {
    if (auto* manager = MANAGER()) manager->OnBackHome();
}

void GameplayControl::ShowPopupEndlessBonus() { ShowPopup(PopupType::EndlessBonus); }

void GameplayControl::ContinueEndless() {
    if (auto* endless = ENDLESS()) endless->NewGroup();
    // Calls the endless setup alone, not SetupNewGame. As the run has already started, only the
    // waves are set up again, and fighter, lives, bullet level and revivals stay as they are.
    EndlessSetup();
}

}  // namespace Game::Core
