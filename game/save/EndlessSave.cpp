/*
 * Drives the endless mode on top of one counter, the waves passed in the current run, from which
 * wave, planet and lap are all derived. A run first gets its starting count from
 * SetHighestWaveCurrentPlay or StartSweepRun, then PlayNewGame clears the tallies and draws the
 * waves of the planet that count points to. After that SetPassWave advances the counter, updates
 * the record and pays through the player save. The run's state lives only in memory, while m_data
 * is rewritten through Save, with a Batch grouping the writes of longer steps.
 */
#include "game/save/EndlessSave.h"

#include "engine/core/Random.h"
#include "game/collection/RVDebug.h"
#include "game/data/EndlessData.h"
#include "game/data/EndlessRewardData.h"
#include "game/data/ItemType.h"
#include "game/devtools/HackMode.h"
#include "game/save/CustomPrefs.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveFunction.h"
#include "game/save/SaveLinks.h"
#include "game/save/SaveMath.h"
#include "game/save/TimeSystem.h"

namespace Game::Save {

using Tovrin::Collection::SaveFunction;
using Tovrin::Collection::TimeSystem;

namespace {

// The developer panel's cheat switch lets every endless run start.

// The first `maxChars` characters of UTF-8 text, cut on a character boundary.
std::string LimitCharacters(const std::string& text, int maxChars) {
    int chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Only the first byte of a character counts. In a two-byte character such as C3 A9, the
        // second byte masks to 80 and is skipped, so the pair counts as one.
        if ((byte & 0xC0u) == 0x80u) continue;  // continuation byte
        // The cut waits for the start of the next character: with a limit of 20 it happens at the
        // first byte of the 21st, so the 20th keeps all its bytes.
        if (chars == maxChars) return text.substr(0, i);
        ++chars;
    }
    return text;
}

}  // namespace

const Game::Data::EndlessData* EndlessSave::Catalogue() {
    // The result is remembered in the public field. A null result is not, in effect, so the next
    // call tries again.
    if (gameData == nullptr) gameData = Game::Data::EndlessData::Checked();
    return gameData;
}

bool EndlessSave::IsOnSaveObject() const { return PlayerSave::IsSaveObject(gameObject()); }

void EndlessSave::Awake() {
    if (!IsOnSaveObject()) {
        RVDebug::LogWarning("EndlessSave: not on the object of the player save; leaving the endless record alone");
        return;
    }
    if (SaveFunction::HasData(KEY_SAVE)) {
        // Fields the stored record lacks start as a new player's: the turns of a fresh day.
        EndlessSaveData defaults;
        defaults.FreeTurn = maxFreeTurn;
        defaults.PaidTurn = maxPaidTurn;
        defaults.TicketAdTurn = maxTicketAdTurn;
        defaults.TicketGemTurn = maxTicketGemTurn;
        defaults.SweepAdTurn = maxSweepAdTurn;
        defaults.SweepGemTurn = maxSweepGemTurn;
        EndlessSaveData stored;
        // Read into a local so that a failed load cannot leave a half-filled m_data; it falls
        // through to a new record instead.
        if (SaveFunction::LoadData(stored, KEY_SAVE, defaults)) {
            m_data = std::move(stored);
            if (m_data.Group.size() > static_cast<size_t>(WavePerPlanet)) {
                // A planet has its six waves; a longer stored group is damage, not more waves.
                RVDebug::LogWarning(sky::Log::Format("EndlessSave: the stored group held %zu waves; kept the first %d",
                                                     m_data.Group.size(), WavePerPlanet));
                // Trimmed in memory only; the store follows with the next Save.
                m_data.Group.resize(static_cast<size_t>(WavePerPlanet));
            }
            return;
        }
    }
    // Reached both without a record and after a failed load. Tickets, best wave and identity start
    // from their defaults, and Reconfig fills in the turns and writes the result.
    m_data = EndlessSaveData{};
    Reconfig();
}

void EndlessSave::Save() {
    if (!IsOnSaveObject()) {
        RVDebug::LogWarning("EndlessSave: a stray endless save does not write the record");
        return;
    }
    SaveFunction::SaveData(m_data, KEY_SAVE);
}

bool EndlessSave::SetHighestWaveCurrentPlay(int wave) {
    if (wave < 0) {
        RVDebug::LogWarning(sky::Log::Format("EndlessSave: refused to start a run at wave %d", wave));
        return false;
    }
    // The caller's count fixes the planet too, so it has to be set before PlayNewGame draws the
    // waves.
    m_highestWaveCurrentPlay = wave;
    return true;
}

bool EndlessSave::StartSweepRun() {
    if (HighestPlanetAllTime() < 1) {
        RVDebug::LogWarning("EndlessSave: no planet passed yet, so there is nothing to sweep");
        return false;
    }
    // Goes back to the start of the last completed planet. A best of 20 waves is 20 / 6 = 3
    // planets, so the run starts at 6 * (3 - 1) = 12 passed waves. The check above keeps this from
    // going negative. PlayNewGame leaves both this count and IsSweepMode alone, so it can follow
    // this call.
    m_highestWaveCurrentPlay = WavePerPlanet * (HighestPlanetAllTime() - 1);
    IsSweepMode = true;
    return true;
}

bool EndlessSave::IsPlayable() const {
    // Tickets and sweeps owned do not count here; only the turns left do.
    return m_data.FreeTurn > 0 || m_data.PaidTurn > 0 || Game::Hack::HackMode::Enable();
}

// A count of turns, tickets or sweeps never goes below zero.
#define SKY_ENDLESS_SETTER(Setter, field)                                                                  \
    void EndlessSave::Setter(int value) {                                                                  \
        if (value < 0) {                                                                                   \
            RVDebug::LogWarning(sky::Log::Format("EndlessSave: " #field " cannot go to %d; kept at 0", value)); \
            value = 0;                                                                                     \
        }                                                                                                  \
        m_data.field = value;                                                                              \
        Save();                                                                                            \
    }

// Each of these writes the record on its own, which is why methods that set several fields open a
// Batch first.
SKY_ENDLESS_SETTER(SetFreeTurn, FreeTurn)
SKY_ENDLESS_SETTER(SetPaidTurn, PaidTurn)
SKY_ENDLESS_SETTER(SetTicketAdTurn, TicketAdTurn)
SKY_ENDLESS_SETTER(SetTicketGemTurn, TicketGemTurn)
SKY_ENDLESS_SETTER(SetSweepAdTurn, SweepAdTurn)
SKY_ENDLESS_SETTER(SetSweepGemTurn, SweepGemTurn)
SKY_ENDLESS_SETTER(SetTicket, Ticket)
SKY_ENDLESS_SETTER(SetSweep, Sweep)
SKY_ENDLESS_SETTER(SetHighestWaveAllTime, HighestWaveAllTime)

#undef SKY_ENDLESS_SETTER

void EndlessSave::SetInfoUser(const Game::Save::InfoUser& value) {
    m_data.InfoUser = value;
    Save();
}

void EndlessSave::Reconfig() {
    SaveFunction::Batch batch;
    // The date lives in the player save and the turns in this record, so the batch spans both.
    // Without a player save only the stamp is skipped; the turns are still renewed.
    if (PlayerSave* player = PlayerSave::Instance()) {
        player->SetPlayEndlessDate(TimeSystem::Now());
    } else {
        RVDebug::LogWarning("EndlessSave: no player save to stamp the endless day on");
    }
    SetFreeTurn(maxFreeTurn);
    SetPaidTurn(maxPaidTurn);
    SetTicketAdTurn(maxTicketAdTurn);
    SetTicketGemTurn(maxTicketGemTurn);
    SetSweepAdTurn(maxSweepAdTurn);
    SetSweepGemTurn(maxSweepGemTurn);
    Save();
}

void EndlessSave::PlayNewGame() {
    SaveFunction::Batch batch;
    // These two fields are set directly, and the Save inside ClearGroup below writes them.
    m_data.Bullet = 1;
    m_data.Life = 1;
    PassPlanetCoinRw = 0;
    PassPlanetGemRw = 0;
    PassWaveCoinRw = 0;
    IsPassNewWave = false;
    IsPassNewPlanet = false;
    SumTfPiece.clear();
    // Gives every piece kind an entry, so a reader of the map also finds the kinds that earned
    // nothing.
    for (int k = 0; k < kTfPieceCount; ++k) SumTfPiece[static_cast<TfPiece>(k)] = 0;
    // Clearing must come first, because CreateGroup keeps any group that is not empty.
    ClearGroup();
    CreateGroup();
}

void EndlessSave::SetPassWave() {
    SaveFunction::Batch batch;
    IsPassNewWave = true;
    // Counted before anything else, so the record check and the rewards below all see the wave
    // just passed as included.
    m_highestWaveCurrentPlay = SaturatingAdd(m_highestWaveCurrentPlay, 1);
    bool newPlanet = false;
    // Strictly greater, so equalling the best is no record. The planet test sits inside this
    // branch, which makes the planet reward a one-time matter: with a best of 11, passing wave 12
    // is a record and 12 % 6 == 0 completes a planet, while reaching 12 in a later run pays wave
    // coins only.
    if (m_highestWaveCurrentPlay > m_data.HighestWaveAllTime) {
        SetHighestWaveAllTime(m_highestWaveCurrentPlay);
        IsNewRecord = true;
        if (m_highestWaveCurrentPlay % WavePerPlanet == 0) {
            IsPassNewPlanet = true;
            newPlanet = true;
        }
    }
    PayPassWave(newPlanet);
}

void EndlessSave::PayPassWave(bool newPlanet) {
    // Emptied before the early returns, so that a wave that could not be paid does not show the
    // previous wave's amounts.
    m_lastPassPay = PassPay{};
    PlayerSave* player = PlayerSave::Instance();
    if (player == nullptr) {
        RVDebug::LogWarning("EndlessSave: no player save to pay the passed wave into");
        return;
    }
    // A table set on the player save takes precedence over the shared asset.
    const Game::Data::EndlessRewardData* rewards =
        player->endlessRewardData != nullptr ? player->endlessRewardData : Game::Data::EndlessRewardData::Asset.Value();
    if (rewards == nullptr) {
        RVDebug::LogError("EndlessSave: no endless reward table; the passed wave pays nothing");
        return;
    }
    PassPay& pay = m_lastPassPay;
    pay.waveCoins = rewards->GetPassWaveRwCoins(m_highestWaveCurrentPlay);
    if (newPlanet) {
        // Counts completed planets from 1: after wave 12 it is 2. CurrentPlanet, by contrast, is a
        // position from 0 within the lap. A planet without a currency or piece entry in the table
        // simply adds nothing for that part.
        const int planet = HighestPlanet();
        pay.planet = true;
        if (const auto* currency = rewards->GetPassPlanetRwCurrency(planet)) {
            pay.planetCoins = currency->coins;
            pay.planetGems = currency->gems;
        }
        if (const auto* pieces = rewards->GetPassPlanetRwTfPiece(planet)) pay.pieces = pieces->tfName;
    }
    PassWaveCoinRw = SaturatingAdd(PassWaveCoinRw, pay.waveCoins);
    PassPlanetCoinRw = SaturatingAdd(PassPlanetCoinRw, pay.planetCoins);
    // Wave and planet coins are paid in one call under one reason, while the tallies above keep
    // them apart.
    player->Currency_Earn(Game::Data::CurrencyType::Coin, pay.waveCoins + pay.planetCoins, "EarnCoinPassWaveEndless");
    if (pay.planetGems > 0) {
        PassPlanetGemRw = SaturatingAdd(PassPlanetGemRw, pay.planetGems);
        player->Currency_Earn(Game::Data::CurrencyType::Gem, pay.planetGems, "EarnGemPassWaveEndless");
    }
    for (TfPiece piece : pay.pieces) {
        const int k = static_cast<int>(piece);
        // Checked before the number is used, since it is about to become an offset into the item
        // kinds and a key of the tally.
        if (k < 0 || k >= kTfPieceCount) {
            RVDebug::LogWarning(sky::Log::Format("EndlessSave: the reward table names piece %d, which no fighter has", k));
            continue;
        }
        // Relies on the transform card items standing in the same unbroken order as the pieces:
        // piece 2 becomes the item two after TransformCard1. A piece listed twice is granted
        // twice.
        player->EarnGift(static_cast<Game::Data::ItemType>(static_cast<int>(Game::Data::ItemType::TransformCard1) + k), 1);
        SumTfPiece[piece] += 1;
    }
}

LevelWave EndlessSave::GetWave(int id) const {
    if (id < 0 || id >= static_cast<int>(m_data.Group.size())) {
        RVDebug::LogWarning(sky::Log::Format("EndlessSave: the wave group has no entry %d", id));
        // A bad position still yields something to play, the first wave of the group, or a default
        // one when the group is empty.
        return m_data.Group.empty() ? LevelWave{} : m_data.Group.front();
    }
    const LevelWave& wave = m_data.Group[static_cast<size_t>(id)];
    // Level and wave are stored from 0 and logged from 1.
    RVDebug::Log(sky::Log::Format("level::%d/wave::%d", wave.Level + 1, wave.Wave + 1));
    return wave;
}

void EndlessSave::CreateGroup() {
    // An existing group is kept, so waves loaded from the store are not drawn again.
    if (!m_data.Group.empty()) return;
    const Game::Data::EndlessData* catalogue = Catalogue();
    if (catalogue == nullptr) {
        RVDebug::LogError("EndlessSave: no endless catalogue to draw the planet's waves from");
        return;
    }
    // The planet repeats with each lap of 90 waves: after 100 passed waves it is (100 % 90) / 6 =
    // 1, the same as after 10.
    m_data.Group = catalogue->GetWaves(CurrentPlanet());
    Save();
}

void EndlessSave::ClearGroup() {
    m_data.Group.clear();
    Save();
}

// Draws the current planet's waves afresh but, unlike PlayNewGame, leaves the run's tallies as
// they are.
void EndlessSave::NewGroup() {
    SaveFunction::Batch batch;
    ClearGroup();
    CreateGroup();
}

void EndlessSave::CreateInfoUser(const std::string& playerName) {
    SaveFunction::Batch batch;
    // Starts from a blank identity so nothing of an earlier one remains. The type is written in
    // full because the method InfoUser hides its name inside this class.
    SetInfoUser(Game::Save::InfoUser{});
    Game::Save::InfoUser& info = m_data.InfoUser;
    info.GUID = sky::Random::Service().Guid();
    info.PlayerName = LimitCharacters(playerName, kMaxPlayerNameLength);
    // The cut text is a prefix of the original, so comparing byte lengths is enough to tell
    // whether anything was lost.
    if (info.PlayerName.size() != playerName.size()) {
        RVDebug::LogWarning("EndlessSave: the player name was cut to its length limit");
    }
    info.HighestWaveAllTime = m_data.HighestWaveAllTime;
    // The fields were filled through a reference, past the setter, so the record has to be saved
    // here explicitly.
    Save();
    SaveLinks::PostInfoUser(info);
}

void EndlessSave::UpdateInfoUser() {
    // The identity carries its own copy of the best wave, which SetHighestWaveAllTime does not
    // touch; it is brought up to date here before posting.
    m_data.InfoUser.HighestWaveAllTime = m_data.HighestWaveAllTime;
    Save();
    SaveLinks::PostInfoUser(m_data.InfoUser);
}

void EndlessSave::Delete() {
    if (!IsOnSaveObject()) return;
    // Removes only the stored record. m_data keeps its values, so any later Save writes them back.
    SaveFunction::DeleteData(KEY_SAVE);
}

}  // namespace Game::Save
