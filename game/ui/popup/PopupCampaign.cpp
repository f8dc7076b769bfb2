/*
 * Builds and runs the campaign map, a scrolling road of level buttons joined by lines, with a
 * marker beside the next level and introductions for the boss and endless modes. Create builds the
 * objects, Init wires callbacks and lines when the map wakes, and UpdateState redraws the map from
 * the player's save. A tap on an open level goes from its button to OnPlay, which stores the
 * level, raises the mask and starts a routine that moves the marker before the next screen opens.
 * Levels count from 0 in the code and from 1 on the buttons.
 */
#include "game/ui/popup/PopupCampaign.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiLine.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SFXAudioAsset.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/core/MGameManager.h"
#include "game/devtools/HackMode.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/TitleCurrency.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMessage.h"

namespace Game::UI {

namespace {

// Gives a zero-based level, or -1 when there is no save. Callers treat this value plus one as the
// open level, so -1 leaves level 0 playable and locks the rest.
int HighestPassed() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->HighestLevelPassed() : -1;
}

void SetShown(sky::Ref<sky::GameObject>& ref, bool shown) {
    if (sky::GameObject* obj = ref.get()) obj->SetActive(shown);
}

}  // namespace

// ---- LineBetweenLevel ---------------------------------------------------------------------------

void LineBetweenLevel::Inito(sky::Vec2 start, sky::Vec2 end) {
    // The vector runs from end back to start, so after the rotation the end lies on the negative
    // local x axis. From (0, 0) to (0, 250) it is (0, -250), the angle is -90 degrees, and the
    // local point (-250, 0) lands on (0, 250). That is why endX is negative and the arrows move
    // towards smaller x.
    const sky::Vec2 d{start.x - end.x, start.y - end.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    if (auto* l = lineRender.get()) l->SetPoints({0.0f, 0.0f}, {-length, 0.0f});
    startX = 0.0f;
    endX = -length;
}

void LineBetweenLevel::CreateRunningLine() {
    // UpdateState of the map calls this again at each refresh; clearing first keeps a second set
    // of arrows from piling up on the line.
    DestroyRunningLine();
    const int n = static_cast<int>(Length() * 0.5f * rateDistance) + 5;
    for (int i = 0; i < n; ++i) {
        sky::Image* arrow = sky::UiBuilder::CreateImage("Arrow", transform(), sky::Color::White(), {30.0f, 30.0f},
                                                        {rateDistance * kUnit * -static_cast<float>(i), 0.0f});
        arrow->SetRaycastTarget(false);
        if (arrowSprite != nullptr) {
            arrow->SetSprite(arrowSprite);
            arrow->SetPreserveAspect(true);
        } else {
            arrow->SetColor(UiStyle::kGoldLight);
        }
        // Past the end of the line an arrow is hidden until it comes round again.
        arrow->gameObject()->SetActive(arrow->rectTransform()->anchoredPosition().x >= endX);
        listArrow.emplace_back(arrow->transform());
    }
    isMoving = true;
}

void LineBetweenLevel::DestroyRunningLine() {
    listArrow.clear();
    // Walks backwards so that removing a child cannot shift the ones still to visit. It destroys
    // all children of the line, so nothing but arrows may be parented here.
    for (int i = transform()->childCount() - 1; i >= 0; --i) sky::GameObject::Destroy(transform()->GetChild(i)->gameObject());
    isMoving = false;
}

void LineBetweenLevel::Update() {
    if (!isMoving) return;
    // Speed is scaled by the same kUnit as the arrow spacing, and by the frame time, so the pace
    // does not depend on the frame rate.
    const float step = speed * kUnit * sky::Time::deltaTime();
    for (auto& ref : listArrow) {
        sky::Transform* arrow = ref.get();
        if (arrow == nullptr) continue;
        auto* rect = arrow->gameObject()->GetComponent<sky::RectTransform>();
        float x = rect->anchoredPosition().x - step;
        // The end of the line is the lower bound: an arrow that passes it starts again at startX,
        // the button the line belongs to.
        if (x < endX) x = startX;
        rect->SetAnchoredPositionX(x);
        arrow->gameObject()->SetActive(true);
    }
}

// ---- ButtonCampaignLevel ------------------------------------------------------------------------

void ButtonCampaignLevel::Inito(int levelId, std::function<void(int)> play, std::function<void()> cantPlay) {
    // The callbacks are kept for later taps, and the closing UpdateState draws the button from the
    // save at once. The label adds one to the zero-based id, so level 0 reads "1".
    onPlay = std::move(play);
    onCantPlay = std::move(cantPlay);
    id = levelId;
    if (auto* t = txtLevel.get()) t->SetText(std::to_string(id + 1));
    UpdateState();
}

// Resets the button to its plain look, then lets later steps override earlier ones, so the order
// matters. With 4 as the highest level passed, levels 0 to 4 look done, level 5 is the highlighted
// one to play, and levels from 6 on carry the lock. Because of the reset it can be called again at
// any time, and it also takes away the choose ring left by a tap.
void ButtonCampaignLevel::UpdateState() {
    const int h = HighestPassed();
    const auto* save = Game::Save::PlayerSave::Instance();
    sky::Image* bg = imgBG.get();
    if (bg != nullptr) bg->SetSprite(sprBgOff);
    if (auto* t = txtLevel.get()) t->SetColor(txtColorOff);
    SetShown(objStars, false);
    SetShown(objChoose, false);
    SetShown(objHighlight, false);
    if (id < kPlayableLevels) {
        SetShown(objStars, id <= h + 1);
        // The level's state is used as a number of stars: a state of 2 lights stars 0 and 1 and
        // leaves the third off. Without a save none is lit.
        const int state = save != nullptr ? save->Level_State(id) : 0;
        for (size_t i = 0; i < stars.size(); ++i) {
            if (auto* s = stars[i].get()) s->SetSprite(static_cast<int>(i) < state ? sprStarOn : sprStarOff);
        }
    }
    SetShown(objLock, id > h + 1);
    if (id <= h) {
        if (bg != nullptr) bg->SetSprite(sprBgDone);
        if (auto* t = txtLevel.get()) t->SetColor(txtColorOn);
    }
    if (id == h + 1) {
        if (bg != nullptr) bg->SetSprite(sprBgDoing);
        for (auto& ref : highlights) {
            if (auto* i = ref.get()) i->SetSprite(sprHighlight);
        }
        SetShown(objHighlight, true);
    }
    // Comes last so that the boss background replaces the off, done or doing one. The highlight
    // pictures change for every boss level, but they are seen only where the step above has shown
    // objHighlight.
    if (SupportFunction::IsBossLevel(id)) {
        if (bg != nullptr) bg->SetSprite(sprBgBoss);
        for (auto& ref : highlights) {
            if (auto* i = ref.get()) i->SetSprite(sprHighlightBoss);
        }
    }
}

void ButtonCampaignLevel::InitoLine(sky::Vec2 end) {
    if (auto* l = line.get()) l->Inito(AnchoredPostion(), end);
}

void ButtonCampaignLevel::InitoRunningLine() {
    auto* l = line.get();
    if (l == nullptr) return;
    // Arrows run on the lines that leave passed levels. With 2 as the highest passed, the lines
    // out of levels 0, 1 and 2 move, and the last of them leads to level 3, the one to play.
    if (id <= HighestPassed()) {
        l->CreateRunningLine();
    } else {
        l->DestroyRunningLine();
    }
}

// A level beyond the open one reports to onCantPlay; an open one at or past kPlayableLevels does
// nothing more than sound. Otherwise the choose ring appears and onPlay takes over. AutoClickPlay
// presses buttons through this method too, so a requested level passes the same checks as a tapped
// one.
void ButtonCampaignLevel::_OnClick() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    if (id > HighestPassed() + 1) {
        if (onCantPlay) onCantPlay();
        return;
    }
    if (id >= kPlayableLevels) return;
    SetShown(objChoose, true);
    if (onPlay) onPlay(id);
}

sky::Vec2 ButtonCampaignLevel::AnchoredPostion() const {
    const auto* rect = rectTransform.get();
    return rect != nullptr ? rect->anchoredPosition() : sky::Vec2{};
}

bool ButtonCampaignLevel::IsLockShown() const { return objLock.get() != nullptr && objLock.get()->activeSelf(); }
bool ButtonCampaignLevel::IsHighlightShown() const {
    return objHighlight.get() != nullptr && objHighlight.get()->activeSelf();
}
bool ButtonCampaignLevel::StarsShown() const { return objStars.get() != nullptr && objStars.get()->activeSelf(); }
int ButtonCampaignLevel::LitStars() const {
    int lit = 0;
    for (const auto& ref : stars) {
        // The check of sprStarOn matters when the picture is absent: an empty star sprite would
        // equal the empty sprStarOn, and unlit stars would be counted.
        if (const auto* s = ref.get(); s != nullptr && s->sprite() == sprStarOn && sprStarOn != nullptr) ++lit;
    }
    return lit;
}
const std::shared_ptr<sky::Sprite>& ButtonCampaignLevel::Background() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const std::shared_ptr<sky::Sprite> none;
    const auto* bg = imgBG.get();
    return bg != nullptr ? bg->sprite() : none;
}

}  // namespace Game::UI

namespace Game::UI::Popup {

using Game::UI::ButtonCampaignLevel;

namespace {

// The vertical step between two levels. RoadPlace and the content height in Create both rest on it
// and on kMapMargin, so the road and the scroll range change together.
constexpr float kLevelSpacing = 250.0f;
constexpr float kMapMargin = 260.0f;
// The marker stands beside its level, clear of the stars and the number.
constexpr sky::Vec2 kMarkerOffset{-150.0f, -10.0f};

void SetShown(sky::Ref<sky::GameObject>& ref, bool shown) {
    if (sky::GameObject* obj = ref.get()) obj->SetActive(shown);
}

bool PrefFlag(const char* key) { return sky::PrefStore::Current().GetInt(key, 0) == 1; }
void SetPrefFlag(const char* key, bool value) { sky::PrefStore::Current().SetInt(key, value ? 1 : 0); }

// The winding road of the map: level i, counted from the bottom.
sky::Vec2 RoadPlace(int i, float contentHeight) {
    // Places are measured down from the top edge, hence the negative y. Ten levels make a content
    // height of 2 * 260 + 10 * 250 = 3020: level 0 lies at -2760, level 1 at -2510, and place 10,
    // the finish, at -260. The sine keeps x within 280 of the centre.
    const float x = 280.0f * std::sin(static_cast<float>(i) * 0.85f);
    return {x, -(contentHeight - kMapMargin - kLevelSpacing * static_cast<float>(i))};
}

using ScreenKit::Picture;

// Builds one level button and the line that leaves it, both at the same road place but under
// different parents. The far end of the line is not set here, because it needs the position of the
// next button; Init sets it once all buttons exist.
ButtonCampaignLevel* CreateLevelButton(sky::Transform* content, sky::Transform* lines, int i, float contentHeight) {
    const sky::Vec2 at = RoadPlace(i, contentHeight);
    // The line lives under the buttons so every button draws over the lines.
    sky::RectTransform* lineRect = sky::UiBuilder::CreateRect("Line" + std::to_string(i + 1), lines, {4.0f, 4.0f}, at);
    // RoadPlace measures from the top centre of the content, so the line is anchored there and its
    // position is written again against those anchors. The button below gets the same treatment,
    // which keeps the two together.
    lineRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    lineRect->SetAnchoredPosition(at);
    auto* uiLine = lineRect->gameObject()->AddComponent<sky::UiLine>();
    uiLine->SetThickness(12.0f);
    uiLine->SetColor({UiStyle::kGemLight.r, UiStyle::kGemLight.g, UiStyle::kGemLight.b, 0.45f});
    auto* line = lineRect->gameObject()->AddComponent<Game::UI::LineBetweenLevel>();
    line->lineRender = uiLine;
    line->arrowSprite = UiStyle::OptionalSprite("Sprites/UI/map_arrow");

    sky::Button* button = sky::UiBuilder::CreateButton("Level" + std::to_string(i + 1), content, "", {170.0f, 170.0f},
                                                       at, sky::Color::White());
    // The button's own texts are emptied because the level number is a separate title created
    // below.
    for (sky::Text* old : button->gameObject()->GetComponentsInChildren<sky::Text>(true)) old->SetText("");
    auto* rect = button->GetComponent<sky::RectTransform>();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition(at);
    auto* level = button->gameObject()->AddComponent<ButtonCampaignLevel>();
    level->rectTransform = rect;
    level->imgBG = button->GetComponent<sky::Image>();
    level->sprBgOff = UiStyle::OptionalSprite("Sprites/UI/level_off");
    level->sprBgDoing = UiStyle::OptionalSprite("Sprites/UI/level_doing");
    level->sprBgDone = UiStyle::OptionalSprite("Sprites/UI/level_done");
    level->sprBgBoss = UiStyle::OptionalSprite("Sprites/UI/level_boss");
    level->sprHighlight = UiStyle::OptionalSprite("Sprites/UI/level_highlight");
    level->sprHighlightBoss = UiStyle::OptionalSprite("Sprites/UI/level_highlight_boss");
    level->sprStarOn = UiStyle::OptionalSprite("Sprites/UI/star_on");
    level->sprStarOff = UiStyle::OptionalSprite("Sprites/UI/star_off");
    level->txtColorOff = UiStyle::kInk;
    level->txtColorOn = sky::Color::White();
    level->line = line;

    // Behind the button: the glow of the next level to play.
    sky::RectTransform* glow = sky::UiBuilder::CreateRect("Highlight", button->transform(), {250.0f, 250.0f});
    glow->transform()->SetSiblingIndex(0);
    level->highlights.emplace_back(Picture("Ring", glow->transform(), "Sprites/UI/level_highlight", {250.0f, 250.0f}, {}));
    level->objHighlight = glow->gameObject();
    sky::Text* number = UiStyle::CreateTitle("Number", button->transform(), std::to_string(i + 1), 64, {160.0f, 90.0f},
                                             {0.0f, 4.0f}, sky::Color::White());
    level->txtLevel = number;
    sky::RectTransform* starRow = sky::UiBuilder::CreateRect("Stars", button->transform(), {180.0f, 60.0f}, {0.0f, 100.0f});
    for (int s = 0; s < 3; ++s) {
        // The three stars stand at x -56, 0 and 56, with the middle one raised by 10 to form an
        // arch.
        const float dy = s == 1 ? 10.0f : 0.0f;
        level->stars.emplace_back(Picture("Star" + std::to_string(s), starRow->transform(), "Sprites/UI/star_off",
                                          {54.0f, 52.0f}, {(s - 1) * 56.0f, dy}));
    }
    level->objStars = starRow->gameObject();
    level->objLock = Picture("Lock", button->transform(), "Sprites/UI/lock", {70.0f, 70.0f}, {56.0f, -56.0f})->gameObject();
    level->objChoose = Picture("Choose", button->transform(), "Sprites/UI/level_choose", {200.0f, 200.0f}, {})->gameObject();
    // Index 1 puts the ring just above the glow at index 0 and under the number, the stars and the
    // lock.
    level->objChoose.get()->transform()->SetSiblingIndex(1);
    button->onClick().AddListener(level, [level] { level->_OnClick(); });
    return level;
}

// Makes a wide button with the icon on its left and moves the button's own label to the right to
// clear it. The label is found by the name "Label"; if there is none, the button keeps just its
// icon.
sky::Button* ModeButton(sky::Transform* parent, const std::string& name, const std::string& icon,
                        const std::string& term, float x, const std::string& colour) {
    sky::Button* button = UiStyle::CreateButton(name, parent, "", {440.0f, 170.0f}, {x, 0.0f}, colour);
    Picture("Icon", button->transform(), icon, {130.0f, 130.0f}, {-150.0f, 6.0f});
    if (sky::Transform* label = button->transform()->Find("Label")) {
        auto* rect = label->gameObject()->GetComponent<sky::RectTransform>();
        rect->SetSizeDelta({300.0f, 150.0f});
        rect->SetAnchoredPosition({60.0f, 4.0f});
        auto* text = label->gameObject()->GetComponent<sky::Text>();
        text->SetFontSize(46);
        text->SetWrap(true);
        ScreenKit::Localize(text, term, true);
    }
    return button;
}

}  // namespace

// ---- PopupTutorialCampaign ----------------------------------------------------------------------

bool PopupTutorialCampaign::UnlockBoss() { return PrefFlag("UnlockBoss"); }
// These flags live in the preference store, apart from the player save, and a key never written
// reads as false. For each mode, Unlock records that its introduction was presented, and Click
// that its button has since opened the mode.
void PopupTutorialCampaign::SetUnlockBoss(bool value) { SetPrefFlag("UnlockBoss", value); }
bool PopupTutorialCampaign::ClickBoss() { return PrefFlag("ClickBoss"); }
void PopupTutorialCampaign::SetClickBoss(bool value) { SetPrefFlag("ClickBoss", value); }
bool PopupTutorialCampaign::UnlockEndless() { return PrefFlag("UnlockEndless"); }
void PopupTutorialCampaign::SetUnlockEndless(bool value) { SetPrefFlag("UnlockEndless", value); }
bool PopupTutorialCampaign::ClickEndless() { return PrefFlag("ClickEndless"); }
void PopupTutorialCampaign::SetClickEndless(bool value) { SetPrefFlag("ClickEndless", value); }

// Builds the introduction panel and the padlock once for both modes. The panel starts out with the
// boss texts and picture, and Present swaps them for the introduction at hand.
PopupTutorialCampaign* PopupTutorialCampaign::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupTutorialCampaign", parent, 14);
    auto* popup = screen.root->AddComponent<PopupTutorialCampaign>();
    sky::Transform* root = screen.content->transform();
    sky::Color dim = UiStyle::kInk;
    dim.a = 0.8f;
    sky::Image* shade = sky::UiBuilder::CreateImage("Dim", root, dim, {0.0f, 0.0f});
    shade->rectTransform()->StretchToParent();

    sky::Image* detail = sky::UiBuilder::CreateImage("Detail", root, sky::Color::White(), {860.0f, 900.0f}, {0.0f, 60.0f});
    detail->SetSprite(UiStyle::OptionalSprite("Sprites/UI/panel"));
    popup->objDetail = detail->gameObject();
    sky::Image* header = Picture("Header", detail->transform(), "Sprites/UI/panel_header", {760.0f, 140.0f},
                                 {0.0f, 440.0f});
    sky::Text* title = UiStyle::CreateTitle("Title", header->transform(), "", 52, {700.0f, 120.0f}, {0.0f, 4.0f},
                                            sky::Color::White());
    title->SetWrap(true);
    popup->locTitle = ScreenKit::Localize(title, popup->strUnlockBoss, true);
    // Present finds this child by its name to change the picture, so the two names must stay
    // equal.
    Picture("ModeIcon", detail->transform(), "Sprites/UI/mode_boss", {300.0f, 300.0f}, {0.0f, 170.0f});
    // Body text on the light panel: plain ink, no outline.
    sky::Text* text = sky::UiBuilder::CreateText("Description", detail->transform(), "", 44, {700.0f, 240.0f},
                                                 {0.0f, -110.0f});
    text->SetColor(UiStyle::kInk);
    text->SetRaycastTarget(false);
    text->SetWrap(true);
    popup->locDetail = ScreenKit::Localize(text, popup->strBossDes);
    sky::Button* unlock = ScreenKit::LocButton("BtnUnlock", detail->transform(), "_unlock", {440.0f, 150.0f},
                                               {0.0f, -330.0f}, "orange");
    unlock->onClick().AddListener(popup, [popup] { popup->_OnClick_Unlock(); });

    // The unlock animation: an open padlock that swells and turns.
    sky::Image* lock = Picture("Unlocking", root, "Sprites/UI/lock_open", {360.0f, 360.0f}, {0.0f, 100.0f});
    // The padlock has to start hidden: IsUnlocking reads its active state, and a visible one would
    // block the unlock button and closing the map.
    lock->gameObject()->SetActive(false);
    popup->objLock = lock->gameObject();
    popup->bgSound = Game::Audio::SFXAudioAsset{Game::Audio::SFXSource::Effect, "Sounds/box_open", 1.0f}.Load();
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Each mode button passes through three looks: a lock until its introduction is presented, a glow
// until the mode is first opened, then neither. The marks sit on the map's buttons;
// PopupCampaign::Create makes them and stores them in these refs.
void PopupTutorialCampaign::RefreshMarks() {
    SetShown(objLockBoss, !UnlockBoss());
    SetShown(objHightlightBoss, UnlockBoss() && !ClickBoss());
    SetShown(objLockEndless, !UnlockEndless());
    SetShown(objHighlightEndless, UnlockEndless() && !ClickEndless());
}

// Queues the introductions that have come due and presents the first if none is on screen. The map
// calls it at the end of each refresh, so it must bear repeated calls, including some while an
// introduction is showing.
void PopupTutorialCampaign::CheckShow() {
    const auto* save = SAVE();
    const int h = save != nullptr ? save->HighestLevelPassed() : -1;
    // Both introductions may be due at once: the second waits for the first one's unlock.
    const bool onScreen = IsShow() && !m_queue.empty();
    // Entries left from a popup that is no longer shown are dropped, or they would count as queued
    // and hold up a new start. One that was never presented still has its flag unset and is queued
    // again just below.
    if (!onScreen) m_queue.clear();
    const auto queued = [this](Intro intro) { return std::find(m_queue.begin(), m_queue.end(), intro) != m_queue.end(); };
    // The test amounts to h >= levelUnlockBoss. An introduction on screen already has its flag set
    // by Present, so the flag keeps it from being queued twice; the queue lookup does the same for
    // one that is still waiting.
    if (!UnlockBoss() && h > levelUnlockBoss - 1 && !queued(Intro::Boss)) m_queue.push_back(Intro::Boss);
    if (!UnlockEndless() && h > levelUnlockEndelss - 1 && !queued(Intro::Endless)) m_queue.push_back(Intro::Endless);
    if (!m_queue.empty() && !onScreen) Present(m_queue.front());
    RefreshMarks();
}

void PopupTutorialCampaign::Present(Intro intro) {
    if (auto* title = locTitle.get()) title->SetTerm(intro == Intro::Boss ? strUnlockBoss : strUnlockEndless);
    if (auto* detail = locDetail.get()) detail->SetTerm(intro == Intro::Boss ? strBossDes : strEndlessDes);
    if (sky::GameObject* panel = objDetail.get()) {
        if (sky::Transform* icon = panel->transform()->Find("ModeIcon")) {
            icon->gameObject()->GetComponent<sky::Image>()->SetSprite(
                UiStyle::OptionalSprite(intro == Intro::Boss ? "Sprites/UI/mode_boss" : "Sprites/UI/mode_endless"));
        }
    }
    // The flag is set when the introduction appears, not when its button is tapped, so an
    // introduction left halfway does not come back at the next CheckShow.
    if (intro == Intro::Boss) SetUnlockBoss(true);
    if (intro == Intro::Endless) SetUnlockEndless(true);
    // Every introduction comes with its description.
    SetShown(objDetail, true);
    SetShown(objLock, false);
    // For the second introduction in a row the popup is still open and only its contents change.
    if (!IsShow()) Show();
}

void PopupTutorialCampaign::_OnClick_Unlock() {
    // The padlock is visible for the whole animation, so a second tap in that time is ignored and
    // cannot start the routine again.
    if (IsUnlocking()) return;
    SoundWhenClick();
    SetShown(objDetail, false);
    StartAnimation();
}

void PopupTutorialCampaign::StartAnimation() {
    SetShown(objLock, true);
    if (auto* audio = AUDIO()) audio->PlaySFX(bgSound, false);
    if (sky::GameObject* lock = objLock.get()) {
        // The same padlock serves both introductions. Without this reset the second animation
        // would begin at the size the first one ended with.
        lock->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
        sky::Tweens::Scale(lock->transform(), 1.25f, 1.2f).SetTarget(lock);
    }
    // Each finished routine removes one entry from the queue, so no earlier one may still be
    // running beside the new one.
    StopRoutine("Unlocking");
    StartRoutine("Unlocking", Unlocking());
}

// Ends one introduction after the animation time and moves on to the next. With Boss and Endless
// queued, the first run removes Boss and presents Endless in the open popup; the run after the
// next tap empties the queue and hides the popup. The padlock is hidden first, so IsUnlocking is
// false again before the next introduction takes taps.
sky::Routine PopupTutorialCampaign::Unlocking() {
    co_await sky::WaitSeconds(kUnlockTime);
    SetShown(objLock, false);
    RefreshMarks();
    if (!m_queue.empty()) m_queue.erase(m_queue.begin());
    if (!m_queue.empty()) {
        Present(m_queue.front());
    } else {
        Hide();
    }
}

bool PopupTutorialCampaign::IsUnlocking() const { return objLock.get() != nullptr && objLock.get()->activeSelf(); }

// Called by the map once the boss screen has been asked for; from then on the glow on the boss
// button stays off.
void PopupTutorialCampaign::_ClickBoss() {
    if (!ClickBoss()) SetClickBoss(true);
    RefreshMarks();
}

void PopupTutorialCampaign::_ClickEndless() {
    if (!ClickEndless()) SetClickEndless(true);
    RefreshMarks();
}

// ---- PopupCampaign ------------------------------------------------------------------------------

PopupCampaign* PopupCampaign::Create(sky::Transform* parent, int levelCount) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupCampaign", parent, 10);
    auto* popup = screen.root->AddComponent<PopupCampaign>();
    popup->type = PopupType::Campaign;
    sky::Transform* root = screen.content->transform();

    // The road: a scroll view between the top bar and the mode buttons.
    sky::ScrollRect* scroll = sky::UiBuilder::CreateScrollView("Map", root, {1080.0f, 1400.0f}, {0.0f, 0.0f}, true);
    auto* frame = scroll->GetComponent<sky::RectTransform>();
    frame->StretchToParent();
    frame->SetOffsetMin({0.0f, 250.0f});
    frame->SetOffsetMax({0.0f, -270.0f});
    if (auto* image = scroll->GetComponent<sky::Image>()) image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    popup->scorllRect = scroll;
    sky::RectTransform* content = scroll->content();
    // A negative count is treated as an empty map, which still has the two margins and the finish
    // place.
    const int count = std::max(0, levelCount);
    // One more place past the last level: where the marker waits once every level is passed.
    const float height = kMapMargin * 2.0f + kLevelSpacing * static_cast<float>(count);
    content->SetSizeDelta({0.0f, height});
    sky::RectTransform* lines = sky::UiBuilder::CreateRect("Lines", content->transform(), {0.0f, 0.0f});
    lines->StretchToParent();
    sky::RectTransform* buttons = sky::UiBuilder::CreateRect("Levels", content->transform(), {0.0f, 0.0f});
    buttons->StretchToParent();
    for (int i = 0; i < count; ++i) {
        popup->btnLevels.emplace_back(CreateLevelButton(buttons->transform(), lines->transform(), i, height));
    }
    sky::Image* finish = Picture("Finish", buttons->transform(), "Sprites/UI/map_finish", {220.0f, 220.0f},
                                 RoadPlace(count, height));
    finish->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    finish->rectTransform()->SetAnchoredPosition(RoadPlace(count, height));
    popup->objFinish = finish->rectTransform();
    ScreenKit::LocTitle("Cleared", finish->transform(), "_all_levels_cleared", 40, {600.0f, 60.0f}, {0.0f, 140.0f},
                        UiStyle::kGoldLight, true);
    // The marker over the level to play.
    sky::Image* marker = Picture("Fighter", buttons->transform(), "Sprites/Icons/fighter_1", {150.0f, 150.0f}, {});
    marker->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    marker->rectTransform()->SetSizeDelta({120.0f, 120.0f});
    popup->objFighter = marker->rectTransform();

    // The top bar: back, the title and the stars earned; the coin and gem bar under it.
    const ScreenKit::TopBar topBar = ScreenKit::CreateTopBar(root, "_campaign", {-20.0f, 0.0f});
    sky::RectTransform* top = topBar.bar;
    sky::Button* back = topBar.back;
    back->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Image* starPanel = UiStyle::CreatePanel("StarPanel", top->transform(), {230.0f, 92.0f}, {400.0f, 0.0f},
                                                 UiStyle::kInk);
    Picture("Star", starPanel->transform(), "Sprites/UI/star_on", {76.0f, 72.0f}, {-68.0f, 2.0f});
    popup->txtStar = UiStyle::CreateTitle("Value", starPanel->transform(), "0", 50, {130.0f, 80.0f}, {40.0f, 0.0f},
                                          UiStyle::kGoldLight);
    TitleCurrency::Create(root, 210.0f);

    // The bottom bar: boss mode and endless mode.
    sky::RectTransform* bottom = sky::UiBuilder::CreateRect("Bottom", root, {1080.0f, 240.0f});
    bottom->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    bottom->SetPivot({0.5f, 0.0f});
    bottom->SetAnchoredPosition({0.0f, 0.0f});
    sky::Image* shelf = UiStyle::CreatePanel("Band", bottom->transform(), {1100.0f, 250.0f}, {0.0f, 110.0f}, UiStyle::kInk);
    shelf->SetRaycastTarget(false);
    sky::Button* boss = ModeButton(bottom->transform(), "BtnBoss", "Sprites/UI/mode_boss", "_boss_mode", -255.0f, "red");
    boss->GetComponent<sky::RectTransform>()->SetAnchoredPositionY(120.0f);
    boss->onClick().AddListener(popup, [popup] { popup->_OnClick_Boss(); });
    popup->btnBoss = boss->gameObject();
    sky::Button* endless = ModeButton(bottom->transform(), "BtnEndless", "Sprites/UI/mode_endless", "_endless_mode",
                                      255.0f, "purple");
    endless->GetComponent<sky::RectTransform>()->SetAnchoredPositionY(120.0f);
    endless->onClick().AddListener(popup, [popup] { popup->_OnClick_Endless(); });
    popup->btnEndless = endless->gameObject();

    // The blocker while a chosen level opens.
    sky::Image* mask = sky::UiBuilder::CreateImage("Mask", root, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f});
    mask->rectTransform()->StretchToParent();
    // The mask is fully transparent but takes the touches, which keeps the map from being tapped
    // while a level opens. Its active state is also what IsOpening reads, so it must start hidden.
    mask->SetRaycastTarget(true);
    mask->gameObject()->SetActive(false);
    popup->objMask = mask->gameObject();

    // The tutorial's marks over the two mode buttons.
    PopupTutorialCampaign* tutorial = PopupTutorialCampaign::Create(parent);
    tutorial->popupCampaign = popup;
    popup->popupTutorial = tutorial;
    // Adds the glow and the lock to a mode button of the map and hands both to the tutorial, which
    // switches them in RefreshMarks. The glow goes to index 0, beneath the icon and the label.
    auto marks = [](sky::Button* button, sky::Ref<sky::GameObject>& lockMark, sky::Ref<sky::GameObject>& glowMark) {
        sky::Image* glow = Picture("TutorialHighlight", button->transform(), "Sprites/UI/mode_highlight",
                                   {500.0f, 230.0f}, {});
        glow->transform()->SetSiblingIndex(0);
        glowMark = glow->gameObject();
        lockMark = Picture("TutorialLock", button->transform(), "Sprites/UI/lock", {90.0f, 90.0f}, {190.0f, 60.0f})
                       ->gameObject();
    };
    marks(boss, tutorial->objLockBoss, tutorial->objHightlightBoss);
    marks(endless, tutorial->objLockEndless, tutorial->objHighlightEndless);

    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupCampaign::Awake() {
    // The game flow presses these by name for its next-level, replay and endless-replay requests.
    DefineMethod("AutoClickPlay", [this] { AutoClickPlay(); });
    DefineMethod("_OnClick_Endless", [this] { _OnClick_Endless(); });
    // The map is built when it wakes, before its first show.
    Init();
}

void PopupCampaign::Init() {
    for (size_t i = 0; i < btnLevels.size(); ++i) {
        if (auto* b = btnLevels[i].get()) {
            b->Inito(static_cast<int>(i), [this](int id) { OnPlay(id); }, [this] { OnCantPlayLevel(); });
        }
    }
    // Written as i + 1 < size because size() - 1 would wrap around to a huge number on an empty
    // map.
    for (size_t i = 0; i + 1 < btnLevels.size(); ++i) {
        auto* b = btnLevels[i].get();
        auto* next = btnLevels[i + 1].get();
        if (b != nullptr && next != nullptr) b->InitoLine(next->AnchoredPostion());
    }
    isInited = true;
}

// The result may equal the number of buttons, which is not a level but the finish place. With ten
// levels, a highest passed of 9 gives 10, and -1 gives 0. Check the range before using it as an
// index.
int PopupCampaign::NextLevel() const {
    const auto* save = SAVE();
    const int next = (save != nullptr ? save->HighestLevelPassed() : -1) + 1;
    return std::clamp(next, 0, static_cast<int>(btnLevels.size()));
}

// Gives the marker's place, already shifted by kMarkerOffset from the level or the finish. A
// caller that wants the level's own position has to take the offset off again, as UpdateState does
// for scrolling.
sky::Vec2 PopupCampaign::PlaceOf(int levelId) const {
    if (levelId >= 0 && levelId < static_cast<int>(btnLevels.size())) {
        if (const auto* b = btnLevels[static_cast<size_t>(levelId)].get()) return b->AnchoredPostion() + kMarkerOffset;
    }
    // Past the last level (or before any): the finish place.
    const auto* finish = objFinish.get();
    return finish != nullptr ? finish->anchoredPosition() + kMarkerOffset : sky::Vec2{};
}

void PopupCampaign::UpdateState() {
    const int next = NextLevel();
    if (auto* marker = objFighter.get()) {
        // A move left over from an earlier opening would otherwise go on pulling the marker away
        // from the place set here.
        sky::Tweens::KillTweensOf(marker->gameObject());
        marker->SetAnchoredPosition(PlaceOf(next));
    }
    // Scroll so the next level sits in the middle of the view, within the scroll range.
    if (auto* scroll = scorllRect.get()) {
        sky::RectTransform* content = scroll->content();
        sky::RectTransform* view = scroll->viewport();
        if (content != nullptr && view != nullptr) {
            const float viewHeight = view->rect().height;
            const float contentHeight = content->sizeDelta().y;
            const float fromTop = -(PlaceOf(next) - kMarkerOffset).y;
            // With a content height of 3020 and a view of 1400, level 4 lies 1760 from the top and
            // gives 1760 - 700 = 1060. Level 0 would give 2060 and is held at the limit of 1620;
            // the finish would give -440 and is held at 0. The inner max keeps the upper bound
            // from dropping below the lower one when the content is shorter than the view.
            const float y = std::clamp(fromTop - viewHeight * 0.5f, 0.0f, std::max(0.0f, contentHeight - viewHeight));
            // Leftover scrolling speed would carry the content off the position set next.
            scroll->StopMovement();
            content->SetAnchoredPosition({0.0f, y});
        }
    }
    if (auto* stars = txtStar.get()) {
        const auto* save = SAVE();
        stars->SetText(std::to_string(save != nullptr ? save->TotalStar() : 0));
    }
    for (auto& ref : btnLevels) {
        if (auto* b = ref.get()) {
            b->UpdateState();
            b->InitoRunningLine();
        }
    }
    if (auto* tutorial = popupTutorial.get()) tutorial->CheckShow();
}

void PopupCampaign::Show() {
    BasePopup::Show();
    if (auto* popups = POPUP()) popups->Hide(PopupType::Home);
}

// Lowers the mask and stops a pending opening, so a map closed while the marker is moving does not
// start a level afterwards.
void PopupCampaign::Hide() {
    SetShown(objMask, false);
    StopRoutine("Opening");
    BasePopup::Hide();
}

void PopupCampaign::_OnClick_Close() {
    // Closing is refused while the padlock animation runs, as its routine still has to advance the
    // queue.
    if (auto* tutorial = popupTutorial.get(); tutorial != nullptr && tutorial->IsUnlocking()) return;
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

// Levels count from 0, so above 2 means that level 3, shown as 4, is passed; _OnClick_Boss hands
// that 4 to its message. Endless mode asks for one level more, shown as 5. HackMode opens both
// without the levels.
bool PopupCampaign::IsUnLockBoss() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return (save != nullptr && save->HighestLevelPassed() > 2) || Game::Hack::HackMode::Enable();
}

bool PopupCampaign::IsUnlockEndless() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return (save != nullptr && save->HighestLevelPassed() > 3) || Game::Hack::HackMode::Enable();
}

// Both checks come before Hide, so a refused tap leaves the map on screen. The tutorial is told
// last, and the glow on the button therefore goes out only when the boss screen was really
// requested.
void PopupCampaign::_OnClick_Boss() {
    SoundWhenClick();
    if (!IsUnLockBoss()) {
        if (auto* message = popupMessange.get()) message->Show(MessageType::NotEnoughLevelBoss, 4);
        return;
    }
    if (!ScreenKit::IsRegistered(PopupType::Boss)) {
        RVDebug::LogWarning("PopupCampaign: this build has no boss selection yet; the button does nothing");
        return;
    }
    Hide();
    ScreenKit::Open(PopupType::Boss);
    if (auto* tutorial = popupTutorial.get()) tutorial->_ClickBoss();
}

// Follows the same steps as the boss button. It is also registered by name in Awake, so a replay
// request from the game flow meets the same level check as a tap.
void PopupCampaign::_OnClick_Endless() {
    SoundWhenClick();
    if (!IsUnlockEndless()) {
        if (auto* message = popupMessange.get()) message->Show(MessageType::NotEnoughLevelEndless, 5);
        return;
    }
    if (!ScreenKit::IsRegistered(PopupType::Endless)) {
        RVDebug::LogWarning("PopupCampaign: this build has no endless lobby yet; the button does nothing");
        return;
    }
    Hide();
    ScreenKit::Open(PopupType::Endless);
    if (auto* tutorial = popupTutorial.get()) tutorial->_ClickEndless();
}

// Presses the button of the level the manager already holds, with all the checks of a real tap. It
// stays idle while an introduction is showing.
void PopupCampaign::AutoClickPlay() {
    if (auto* tutorial = popupTutorial.get(); tutorial != nullptr && tutorial->IsShow()) return;
    const auto* manager = MANAGER();
    if (manager == nullptr) return;
    const int level = manager->Level();
    // The manager's level can lie past the last button, and indexing with it unchecked would read
    // outside the vector.
    if (level < 0 || level >= static_cast<int>(btnLevels.size())) {
        RVDebug::LogWarning("PopupCampaign: no level button " + std::to_string(level) + " to press");
        return;
    }
    if (auto* b = btnLevels[static_cast<size_t>(level)].get()) b->_OnClick();
}

void PopupCampaign::OnCantPlayLevel() {
    if (auto* message = popupMessange.get()) message->Show(MessageType::LockedLevel, 0);
}

// Ignores further requests while the mask is up, so one routine runs at a time. The level is
// stored in the manager before the routine starts because StartLevel takes no level and relies on
// the one stored here.
void PopupCampaign::OnPlay(int levelId) {
    if (IsOpening()) return;
    if (auto* manager = MANAGER()) manager->SetLevel(levelId);
    SetShown(objMask, true);
    StartRoutine("Opening", Opening(levelId));
}

bool PopupCampaign::IsOpening() const { return objMask.get() != nullptr && objMask.get()->activeSelf(); }

sky::Routine PopupCampaign::Opening(int levelId) {
    sky::RectTransform* marker = objFighter.get();
    const sky::Vec2 to = PlaceOf(levelId);
    // The marker usually stands at the next level already, and then there is no move to wait for;
    // the routine still waits for the end of the frame before it starts the level. Replaying an
    // earlier level takes the other branch and lasts kMoveTime.
    if (marker == nullptr || (marker->anchoredPosition() - to).Length() < 1e-4f) {
        co_await sky::EndOfFrame();
    } else {
        sky::UiTweens::AnchorPos(marker, to, kMoveTime).SetTarget(marker);
        co_await sky::WaitSeconds(kMoveTime);
    }
    StartLevel();
}

void PopupCampaign::StartLevel() {
    // Called from the opening routine itself, so the routine is not stopped here.
    SetShown(objMask, false);
    // Calls the base version because the map's own Hide would stop "Opening", the routine this
    // code is running in.
    BasePopup::Hide();
    // When the equipment screen opens, mode, difficulty and start are not touched here.
    if (ScreenKit::Open(PopupType::LevelEquipment)) return;
    // Without the equipment screen the chosen level starts at once, at Normal.
    auto* manager = MANAGER();
    if (manager == nullptr) return;
    // Mode and difficulty are set before the start, so values left from another mode do not carry
    // over into the campaign level.
    manager->SetMode(Game::Core::GameMode::Campaign);
    manager->SetDifficult(Game::Data::DifficultType::Normal);
    manager->StartGame();
}

}  // namespace Game::UI::Popup
