#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TimeSpan.h"
#include "game/save/TfPiece.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace sky

namespace Game::Save {
class EndlessSave;
}

namespace Game::UI::Popup {

// One transformer-piece icon slot of a panel.
struct ImgTfPieceData {
    Game::Save::TfPiece tfName = Game::Save::TfPiece::tf1;
    sky::Ref<sky::GameObject> imgPiece;
    sky::Ref<sky::Text> txtCount;
};

class PopupEndlessChooseSweep;
class PopupEndlessBuyTicket;
class PopupRewardProcess;
class PopupLeaderboard;

// The endless lobby: the day's runs, the tickets, the best position and the time to the renewal.
class PopupEndless : public BasePopup {
public:
    sky::Ref<sky::Text> txtFreeTurn;
    sky::Ref<sky::Text> txtPaidTurn;
    sky::Ref<sky::Text> txtTimeReset;
    sky::Ref<sky::Text> txtRecord;
    sky::Ref<sky::Text> txtTicket;
    sky::Ref<sky::Text> txtComeback;
    sky::Ref<sky::Button> btnPlay;
    sky::Ref<PopupEndlessBuyTicket> popupEndlessBuyTicket;
    sky::Ref<PopupEndlessChooseSweep> popupEndlessChooseSweep;
    sky::Ref<PopupRewardProcess> popupRewardProcess;
    sky::Ref<PopupLeaderboard> popupLeaderboard;
    std::string recordTerm = "endless_record";
    std::string timeTerm = "endless_time_reset";
    std::string freeAttempTerm = "endless_free_turn";
    std::string paidAttempTerm = "endless_paid_turn";
    std::string ticketTerm = "endless_ticket";

    static PopupEndless* Create(sky::Transform* parent);

    void Start() override;
    void Update() override;
    void OnClickPlay();
    void OnClickRewards();
    void OnClickLeaderboard();
    void _OnClick_Close() override;
    void ConfigTxtTicket();

    // The endless catalogue and reward table can serve a run; logged when not.
    static bool CanStartRun();
    static Game::Save::EndlessSave* ENDLESS();

protected:
    void UpdateState() override;

private:
    // Renews the day's allowance when the stored day is not today's.
    void RenewIfNewDay();
    void UpdateCountdown();

    std::string translatedTerm;
    sky::TimeSpan timeLeft;
    double lastTimeUpdate = -1.0;
};

// Buys one ticket (or one sweep) of the day's allowance for a rewarded ad or a gem.
class PopupEndlessBuy : public BasePopup {
public:
    sky::Ref<sky::Text> txtAdTurn;
    sky::Ref<sky::Text> txtGemTurn;
    sky::Ref<sky::Button> btnAds;
    sky::Ref<sky::Button> btnGems;
    std::string turnTerm = "endless_turns_today";

    void Show(std::function<void()> continuation);
    void OnClickWatchAd();
    void OnClickSpendGem();

protected:
    void UpdateState() override;
    virtual int AdTurn() const = 0;
    virtual int GemTurn() const = 0;
    virtual int MaxAdTurn() const = 0;
    virtual int MaxGemTurn() const = 0;
    virtual void SpendAdTurn() = 0;
    virtual void SpendGemTurn() = 0;
    virtual void AddStock() = 0;
    virtual const char* SpendReason() const = 0;

private:
    void OnCompleteEarn();
    std::function<void()> m_continuation;
};

class PopupEndlessBuyTicket : public PopupEndlessBuy {
public:
    static PopupEndlessBuyTicket* Create(sky::Transform* parent);

protected:
    int AdTurn() const override;
    int GemTurn() const override;
    int MaxAdTurn() const override;
    int MaxGemTurn() const override;
    void SpendAdTurn() override;
    void SpendGemTurn() override;
    void AddStock() override;
    const char* SpendReason() const override { return "BuyEndlessTicket"; }
};

class PopupEndlessBuySweep : public PopupEndlessBuy {
public:
    static PopupEndlessBuySweep* Create(sky::Transform* parent);

protected:
    int AdTurn() const override;
    int GemTurn() const override;
    int MaxAdTurn() const override;
    int MaxGemTurn() const override;
    void SpendAdTurn() override;
    void SpendGemTurn() override;
    void AddStock() override;
    const char* SpendReason() const override { return "BuyEndlessSweep"; }
};

// Between a fresh run from planet 1 and a sweep that starts at the last planet completed.
class PopupEndlessChooseSweep : public BasePopup {
public:
    sky::Ref<PopupEndlessBuySweep> popupEndlessBuySweep;
    sky::Ref<sky::Text> txtSweep;
    sky::Ref<sky::Text> txtInfoPlanet;
    sky::Ref<sky::Text> txtStarting;
    std::string sweepTicketTerm = "endless_sweep_ticket";
    std::string highestPlanetTerm = "endless_highest_planet";
    std::string currentPlanetTerm = "endless_current_planet";
    std::string startPlanetTerm = "endless_start_planet";

    static PopupEndlessChooseSweep* Create(sky::Transform* parent);

    void Init() override;
    void OnClickPlayTicket();
    void OnClickPlaySweep();
    // Spends the run's turn and starts it; false (logged) when nothing can pay for it.
    bool PlayEndless();
    // The number of runs started (for the scene's own checks).
    int RunsStarted() const { return m_runs; }

protected:
    void UpdateState() override;

private:
    int m_runs = 0;
};

// One row of the planet reward table.
class ItemReward : public sky::Behaviour {
public:
    sky::Ref<sky::Text> txtCoin;
    sky::Ref<sky::Text> txtGem;
    std::vector<ImgTfPieceData> imgTfPieces;
    sky::Ref<sky::Text> txtPlanet;
    sky::Ref<sky::Text> txtStatus;
    sky::Ref<sky::GameObject> imgComplete;
    std::string completeTerm = "endless_complete";
    std::string incompleteTerm = "endless_incomplete";
    std::string planetTerm = "endless_planet";

    void Config(int idItem);
};

// The table of planet rewards, 60 planets, filled once per scene.
class PopupRewardProcess : public BasePopup {
public:
    static constexpr int kRows = 60;
    sky::Ref<ItemReward> prefReward;
    std::vector<sky::Ref<ItemReward>> rewards;

    static PopupRewardProcess* Create(sky::Transform* parent);

protected:
    void Init() override;
};

}  // namespace Game::UI::Popup
