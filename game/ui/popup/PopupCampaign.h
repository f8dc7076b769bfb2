#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Transform;
class UiLine;
}  // namespace sky

namespace Game::UI {

// The line from one level button to the next, with arrows running along it once the level is
// passed.
class LineBetweenLevel : public sky::Behaviour {
public:
    // Arrow spacing and speed are in steps of this many canvas units.
    static constexpr float kUnit = 120.0f;
    sky::Ref<sky::UiLine> lineRender;
    std::shared_ptr<sky::Sprite> arrowSprite;
    float rateDistance = 0.12f;
    float speed = 0.3f;
    std::vector<sky::Ref<sky::Transform>> listArrow;
    bool isMoving = false;
    float startX = 0.0f;
    float endX = 0.0f;

    void Inito(sky::Vec2 start, sky::Vec2 end);
    void CreateRunningLine();
    void DestroyRunningLine();
    void Update() override;
    float Length() const { return -endX; }
};

// One level of the campaign map.
class ButtonCampaignLevel : public sky::Behaviour {
public:
    ButtonCampaignLevel() { m_receivesUpdates = false; }
    // Levels from here on are not playable yet: shown, never started.
    static constexpr int kPlayableLevels = 60;

    int id = 0;
    sky::Color txtColorOff = sky::Color::Black();
    sky::Color txtColorOn = sky::Color::White();
    std::shared_ptr<sky::Sprite> sprStarOff, sprStarOn, sprBgOff, sprBgDoing, sprBgDone, sprBgBoss, sprHighlight,
        sprHighlightBoss;
    sky::Ref<sky::RectTransform> rectTransform;
    sky::Ref<sky::Image> imgBG;
    std::vector<sky::Ref<sky::Image>> stars;
    std::vector<sky::Ref<sky::Image>> highlights;
    sky::Ref<sky::Text> txtLevel;
    sky::Ref<sky::GameObject> objStars, objHighlight, objChoose, objLock;
    sky::Ref<LineBetweenLevel> line;
    std::function<void(int)> onPlay;
    std::function<void()> onCantPlay;

    void Inito(int levelId, std::function<void(int)> play, std::function<void()> cantPlay);
    void UpdateState();
    void InitoLine(sky::Vec2 end);
    void InitoRunningLine();
    void _OnClick();
    sky::Vec2 AnchoredPostion() const;
    // What the button shows now, for the map's own checks.
    bool IsLockShown() const;
    bool IsHighlightShown() const;
    int LitStars() const;
    bool StarsShown() const;
    const std::shared_ptr<sky::Sprite>& Background() const;
};

}  // namespace Game::UI

namespace Game::UI::Popup {

class PopupCampaign;
class PopupMessage;

// The introduction of boss mode and endless mode the first time each becomes available.
class PopupTutorialCampaign : public BasePopup {
public:
    static constexpr int levelUnlockBoss = 3;
    static constexpr int levelUnlockEndelss = 4;
    // The unlock animation's length, scaled seconds.
    static constexpr float kUnlockTime = 4.0f;

    std::string strUnlockBoss = "_unlock_boss_mode";
    std::string strUnlockEndless = "_unlock_endless_mode";
    std::string strBossDes = "now_you_can_raid_boss_anytime_to_get_many_big_reward!";
    std::string strEndlessDes = "play_endless_to_get_many_lucky_boxes";
    Game::Audio::SFXAudio bgSound;
    sky::Ref<sky::LocalizedText> locDetail, locTitle;
    sky::Ref<sky::GameObject> objLock, objDetail;
    sky::Ref<sky::GameObject> objHightlightBoss, objLockBoss, objHighlightEndless, objLockEndless;
    sky::Ref<PopupCampaign> popupCampaign;

    static PopupTutorialCampaign* Create(sky::Transform* parent);

    static bool UnlockBoss();
    static void SetUnlockBoss(bool value);
    static bool ClickBoss();
    static void SetClickBoss(bool value);
    static bool UnlockEndless();
    static void SetUnlockEndless(bool value);
    static bool ClickEndless();
    static void SetClickEndless(bool value);

    void CheckShow() override;
    void _OnClick_Unlock();
    void StartAnimation();
    bool IsUnlocking() const;
    void _ClickBoss();
    void _ClickEndless();
    // Introductions waiting behind the one on screen.
    int Waiting() const { return static_cast<int>(m_queue.size()); }

private:
    enum class Intro { Boss, Endless };
    void Present(Intro intro);
    void RefreshMarks();
    sky::Routine Unlocking();
    std::vector<Intro> m_queue;
};

// The campaign map: the levels in a vertical scroll, the fighter marker on the next level to
// play, the stars earned and the buttons of boss mode and endless mode.
class PopupCampaign : public BasePopup {
public:
    // The marker's move to a chosen level, scaled seconds.
    static constexpr float kMoveTime = 1.5f;

    sky::Ref<sky::ScrollRect> scorllRect;
    std::vector<sky::Ref<Game::UI::ButtonCampaignLevel>> btnLevels;
    sky::Ref<sky::GameObject> objMask;
    sky::Ref<sky::RectTransform> objFighter;
    // Where the marker waits once every level is passed.
    sky::Ref<sky::RectTransform> objFinish;
    sky::Ref<sky::Text> txtStar;
    sky::Ref<PopupTutorialCampaign> popupTutorial;
    sky::Ref<PopupMessage> popupMessange;
    sky::Ref<sky::GameObject> btnBoss, btnEndless;

    static PopupCampaign* Create(sky::Transform* parent, int levelCount);

    void Awake() override;
    void Show() override;
    void Hide() override;
    void _OnClick_Close() override;
    void _OnClick_Boss();
    void _OnClick_Endless();
    void AutoClickPlay();
    void OnPlay(int levelId);
    void OnCantPlayLevel();
    static bool IsUnLockBoss();
    static bool IsUnlockEndless();

    // The level after the highest passed one; the number of levels once all are passed.
    int NextLevel() const;
    // Where the marker stands for a level (the finish place past the last level).
    sky::Vec2 PlaceOf(int levelId) const;
    bool IsOpening() const;

protected:
    void Init() override;
    void UpdateState() override;

private:
    sky::Routine Opening(int levelId);
    void StartLevel();
};

}  // namespace Game::UI::Popup
