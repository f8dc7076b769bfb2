#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/save/EndlessSaveData.h"
#include "game/save/TfPiece.h"

namespace Game::Data {
struct EndlessData;
}

namespace Game::Save {

// The endless mode's stored record (the day's allowance, tickets and sweeps, the best wave, the
// current planet's waves and the leaderboard identity, under "EndlessSave") plus the state of the
// run in progress, which is never stored. Every setter of a stored field rewrites the record.
class EndlessSave : public sky::Behaviour {
public:
    static constexpr const char* KEY_SAVE = "EndlessSave";
    static constexpr int maxFreeTurn = 3;
    static constexpr int maxPaidTurn = 7;
    static constexpr int maxTicketAdTurn = 2;
    static constexpr int maxTicketGemTurn = 5;
    static constexpr int maxSweepAdTurn = 3;
    static constexpr int maxSweepGemTurn = 7;
    static constexpr int GroupCount = 15;
    static constexpr int WavePerPlanet = 6;
    static constexpr int WavePerLap = 90;
    // The name field of the leaderboard screen takes no more characters than this.
    static constexpr int kMaxPlayerNameLength = 20;

    // Set by the scene: the endless catalogue.
    const Game::Data::EndlessData* gameData = nullptr;

    // State of the run in progress.
    bool IsPassNewWave = false;
    bool IsPassNewPlanet = false;
    bool IsSweepMode = false;
    bool IsNewRecord = false;
    float DmgBoost = 0.0f;
    int PassWaveCoinRw = 0;
    int PassPlanetCoinRw = 0;
    int PassPlanetGemRw = 0;
    std::map<TfPiece, int> SumTfPiece;

    // What the last passed wave paid, for the wave-end panel to show.
    struct PassPay {
        int waveCoins = 0;
        int planetCoins = 0;
        int planetGems = 0;
        bool planet = false;
        std::vector<TfPiece> pieces;
    };
    const PassPay& LastPassPay() const { return m_lastPassPay; }

    EndlessSaveData& data() { return m_data; }
    const EndlessSaveData& data() const { return m_data; }
    void Save();

    // Waves passed in this run. A negative count is refused (logged) and the old one kept.
    int HighestWaveCurrentPlay() const { return m_highestWaveCurrentPlay; }
    bool SetHighestWaveCurrentPlay(int wave);
    // Starts a sweep at the last planet reached: false (logged) while no planet has been passed.
    bool StartSweepRun();

    int CurrentWave() const { return m_highestWaveCurrentPlay % WavePerPlanet; }
    int HighestPlanet() const { return m_highestWaveCurrentPlay / WavePerPlanet; }
    int CurrentPlanet() const { return (m_highestWaveCurrentPlay % WavePerLap) / WavePerPlanet; }
    int Lap() const { return m_highestWaveCurrentPlay / WavePerLap + 1; }
    int LapRate() const { return (m_highestWaveCurrentPlay / WavePerLap) * 2 + 1; }
    int HighestPlanetAllTime() const { return m_data.HighestWaveAllTime / WavePerPlanet; }
    bool IsPlayable() const;
    bool IsNullInfo() const { return m_data.InfoUser.GUID.empty(); }

    int FreeTurn() const { return m_data.FreeTurn; }
    void SetFreeTurn(int value);
    int PaidTurn() const { return m_data.PaidTurn; }
    void SetPaidTurn(int value);
    int TicketAdTurn() const { return m_data.TicketAdTurn; }
    void SetTicketAdTurn(int value);
    int TicketGemTurn() const { return m_data.TicketGemTurn; }
    void SetTicketGemTurn(int value);
    int SweepAdTurn() const { return m_data.SweepAdTurn; }
    void SetSweepAdTurn(int value);
    int SweepGemTurn() const { return m_data.SweepGemTurn; }
    void SetSweepGemTurn(int value);
    int Ticket() const { return m_data.Ticket; }
    void SetTicket(int value);
    int Sweep() const { return m_data.Sweep; }
    void SetSweep(int value);
    int HighestWaveAllTime() const { return m_data.HighestWaveAllTime; }
    void SetHighestWaveAllTime(int value);
    const Game::Save::InfoUser& InfoUser() const { return m_data.InfoUser; }
    void SetInfoUser(const Game::Save::InfoUser& value);

    // Renews the day's allowance; tickets and sweeps owned are kept.
    void Reconfig();
    // Resets the run's tallies and draws the waves of the current planet.
    void PlayNewGame();
    // Counts a passed wave and pays it; a new best count is stored, and a planet completed for the
    // first time ever raises the planet flag and pays its reward with the same write as the record.
    void SetPassWave();
    LevelWave GetWave(int id) const;
    void CreateGroup();
    void ClearGroup();
    void NewGroup();
    void CreateInfoUser(const std::string& playerName);
    void UpdateInfoUser();
    void Delete();

    bool IsOnSaveObject() const;

protected:
    void Awake() override;

private:
    // The scene's catalogue, else the asset.
    const Game::Data::EndlessData* Catalogue();

    void PayPassWave(bool newPlanet);

    EndlessSaveData m_data;
    int m_highestWaveCurrentPlay = 0;
    PassPay m_lastPassPay;
};

}  // namespace Game::Save
