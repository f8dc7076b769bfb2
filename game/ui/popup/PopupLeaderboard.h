#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/net/HttpResponse.h"
#include "game/save/InfoUser.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Image;
class InputField;
class Sprite;
class Text;
class Transform;
}  // namespace sky

namespace Game::Services {
struct DataPull;
}

namespace Game::UI::Popup {

// One row of the leaderboard: rank (a medal for the first three), name and best position.
class ItemLeaderboard : public sky::Behaviour {
public:
    sky::Ref<sky::Text> txtRank;
    sky::Ref<sky::Text> txtName;
    sky::Ref<sky::Text> txtPlanetWave;
    sky::Ref<sky::Image> imgRank;
    sky::Ref<sky::Image> imgBg;
    std::array<std::shared_ptr<sky::Sprite>, 3> sprRanks;
    std::array<std::shared_ptr<sky::Sprite>, 3> sprBgs;
    // The background of ranks from 4 on, put back when a medal row moves down.
    std::shared_ptr<sky::Sprite> sprBgDefault;
    std::string planetWaveTerm = "leaderboard_planet_wave";
    std::string noNameTerm = "leaderboard_no_name";

    void Config(int rank, const Game::Save::InfoUser& info);
};

// Asks the player for a leaderboard name, once: the identity is made when the name is confirmed.
class PopupCreateInfo : public BasePopup {
public:
    static constexpr int kNameLimit = 10;

    sky::Ref<sky::InputField> fieldName;
    sky::Ref<sky::Text> txtWarning;
    sky::Ref<sky::Button> btnConfirm;
    std::function<void()> callback;
    bool isNullField = true;

    static PopupCreateInfo* Create(sky::Transform* parent);

    void Show(std::function<void()> callback);
    void OnChangeInputField();
    void OnClickSave();
};

// The global list of best endless positions with the player's own row underneath. It loads the
// list quietly on its first frame and keeps it for the scene; a new local best re-places the
// player without a new fetch.
class PopupLeaderboard : public BasePopup {
public:
    // The player's rank when absent from the list (0-based; shown as 1001).
    static constexpr int kAbsentRank = 1000;
    // Rows drawn at most; the player's own row shows the true rank beyond them.
    static constexpr int kMaxRows = 100;

    sky::Ref<ItemLeaderboard> prefItem;
    sky::Ref<ItemLeaderboard> myInfoItem;
    std::vector<sky::Ref<ItemLeaderboard>> items;
    // The busy overlay shown while a visible load runs.
    sky::Ref<sky::GameObject> popupLoadLeaderboard;
    sky::Ref<PopupCreateInfo> popupCreateInfo;
    std::vector<Game::Save::InfoUser> data;
    bool isConfigWhenStart = true;
    int myRank = kAbsentRank;

    static PopupLeaderboard* Create(sky::Transform* parent);

    void Start() override;
    void Show() override;
    void OnInitLeaderboard();
    void Config(const Game::Services::DataPull& answer);
    void SortingMyInfo();
    void OnCbSuccess(const sky::HttpResponse& request);
    void OnCbFailed(const sky::HttpResponse& request);

    bool IsLoading() const { return m_loading; }
    // Rows in use (the template and spare rows excluded).
    int RowCount() const { return m_rowsInUse; }

private:
    void SetBusy(bool on);
    void HideScreen();
    void ConfigRows();
    Game::Save::InfoUser LocalInfo() const;

    bool m_loading = false;
    int m_rowsInUse = 0;
};

// A waiting dialog with a failure panel.
class PopupLoadLeaderboard : public BasePopup {
public:
    sky::Ref<sky::GameObject> objFail;

    static PopupLoadLeaderboard* Create(sky::Transform* parent);

    void Start() override;
    void ShowFail();
    void _OnClick_Close() override;
};

}  // namespace Game::UI::Popup
