/*
 * Builds the task screen and pays out its goals: a daily page with commissions and milestones, and
 * an achievement page. PopupTask::ShowTab activates a page, which creates its rows on first use
 * and redraws them from the save each time. A claim runs from ButtonTaskProgress through its
 * OnClaim hook to the row, which records the claim in the save, pays the reward, redraws itself
 * and asks its tab to refresh. Rows cache isClaimed, isEnough and itemValue, so UpdateState must
 * have run before a claim is tested. Claim-all uses the same path but refreshes the tab once at
 * the end.
 */
#include "game/ui/popup/PopupTask.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/core/QuestControl.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/TitleCurrency.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

using Game::Data::AchievementType;
using Game::Data::ButtonColorType;
using Game::Data::DailyCommissionType;
using Game::Data::GoToType;
using Game::Data::ItemValue;

namespace {

constexpr sky::Vec2 kPanel{1010.0f, 1660.0f};
constexpr sky::Vec2 kRow{900.0f, 210.0f};
// Used between rows and also above the first and below the last one. RowY and FitContent must
// agree on it.
constexpr float kRowGap = 16.0f;
constexpr sky::Vec2 kMilestone{290.0f, 270.0f};

Game::Save::PlayerSave* Player() { return Game::Save::PlayerSave::Instance(); }
// Returns null when there is no player save yet, so callers test the result and draw their goals
// as not reached.
Game::Save::DailySave* Daily() {
    auto* save = Player();
    return save != nullptr ? save->DAILY() : nullptr;
}

void PlayClick() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
}

// Only plays the collecting effect. The reward itself is paid by the caller, so a missing effect
// object costs the player nothing.
void Fly(const ItemValue& item) {
    if (item.Type == Game::Data::ItemType::None || item.Value <= 0) return;
    if (auto* effect = sky::FindObjectOfType<CollectItemEffect>(true)) effect->Inito(item);
}

sky::Image* Plate(const std::string& name, sky::Transform* parent, sky::Vec2 size, sky::Vec2 position,
                  const std::string& sprite, sky::Color fallback) {
    // The fallback colour shows only when the sprite is missing. With art the tint becomes white,
    // which leaves the sprite's own colours unchanged.
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, fallback, size, position);
    if (auto art = UiStyle::OptionalSprite(sprite)) {
        image->SetSprite(art);
        image->SetColor(sky::Color::White());
    }
    // Plates are decoration and stay out of hit tests, so they do not take touches from what lies
    // around them.
    image->SetRaycastTarget(false);
    return image;
}

// A text bound to a term, in ink on the light row.
sky::LocalizedText* InkTerm(const std::string& name, sky::Transform* parent, const std::string& term, int size,
                            sky::Vec2 box, sky::Vec2 position, sky::TextAnchor anchor) {
    sky::Text* text = sky::UiBuilder::CreateText(name, parent, "", size, box, position);
    text->SetColor(UiStyle::kInk);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return ScreenKit::Localize(text, term);
}

ProgressBar* Bar(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position) {
    sky::Image* fill = UiStyle::CreateLoadingBar(parent, size, position);
    // CreateLoadingBar hands back the moving fill. The component and the count text belong on its
    // parent, the frame, because the fill changes with progress.
    sky::Transform* frame = fill->transform()->parent();
    auto* bar = frame->gameObject()->AddComponent<ProgressBar>();
    bar->img = fill;
    // The font follows the bar's height: a bar 52 high gives 52 * 0.62 = 32.24, cut to 32.
    bar->txt = UiStyle::CreateTitle("Count", frame, "0/0", static_cast<int>(size.y * 0.62f), size, {0.0f, 2.0f},
                                    sky::Color::White());
    return bar;
}

ButtonTaskProgress* TaskButton(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position) {
    sky::Button* button = ScreenKit::LocButton("BtnTask", parent, "_get", size, position, "green");
    auto* task = button->gameObject()->AddComponent<ButtonTaskProgress>();
    task->button = button;
    auto* colour = button->gameObject()->AddComponent<ButtonColorControl>();
    colour->imgBtn = button->GetComponent<sky::Image>();
    task->color = colour;
    // If the label is not found, localize stays empty and Paint leaves the text alone while still
    // setting colour and interactability.
    if (sky::Transform* label = button->transform()->Find("Label")) {
        task->localize = label->gameObject()->GetComponent<sky::LocalizedText>();
    }
    sky::Ref<ButtonTaskProgress> ref(task);
    // The handler goes through a Ref and tests it on each click, so it does nothing once the
    // component can no longer be reached.
    button->onClick().AddListener(task, [ref] {
        if (auto* t = ref.get()) t->_OnClick();
    });
    return task;
}

// A row's frame: plate, reward at the left, goal and progress in the middle, the button at the right.
template <class TFrame>
TFrame* Row(const std::string& name, sky::Transform* parent, float y) {
    sky::RectTransform* rect = sky::UiBuilder::CreateRect(name, parent, kRow);
    // Both anchors sit at the top centre of the parent, so y counts down from the top of the list
    // and rows keep their place when FitContent changes the content's height.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, y});
    auto* frame = rect->gameObject()->AddComponent<TFrame>();
    Plate("Plate", rect->transform(), kRow, {}, "Sprites/UI/Task/task_row", UiStyle::kGemLight);
    Plate("RewardSlot", rect->transform(), {170.0f, 170.0f}, {-350.0f, 0.0f}, "Sprites/UI/Task/reward_slot",
          UiStyle::kSteel);
    ItemCountShow* item = ItemCountShow::Create(rect->transform(), {140.0f, 160.0f}, {-350.0f, 0.0f});
    frame->item = item;
    frame->locTerm = InkTerm("Goal", rect->transform(), "", 38, {440.0f, 100.0f}, {-20.0f, 42.0f},
                             sky::TextAnchor::MiddleLeft);
    frame->progressBar = Bar(rect->transform(), {440.0f, 52.0f}, {-20.0f, -48.0f});
    frame->btnTask = TaskButton(rect->transform(), {210.0f, 104.0f}, {325.0f, 0.0f});
    return frame;
}

sky::ScrollRect* List(sky::Transform* page, sky::Vec2 size, sky::Vec2 position) {
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", page, size, position, true);
    // The rows carry their own plates; the list itself is see-through.
    if (auto* frame = list->GetComponent<sky::Image>()) frame->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    return list;
}

void FitContent(sky::ScrollRect* list, int rows) {
    if (list == nullptr) return;
    if (sky::RectTransform* content = list->content()) {
        sky::Vec2 size = content->sizeDelta();
        // Each row takes its height plus one gap, with one more gap to close the list: 3 rows give
        // 3 * (210 + 16) + 16 = 694.
        size.y = rows * (kRow.y + kRowGap) + kRowGap;
        content->SetSizeDelta(size);
    }
}

// Gives the centre of a row, negative because it lies below the top anchor. Row 0 is at -(16 +
// 105) = -121 and row 1 at -(121 + 226) = -347, which leaves 16 between their edges.
float RowY(int index) { return -(kRowGap + kRow.y * 0.5f + index * (kRow.y + kRowGap)); }

sky::Button* ClaimAllButton(sky::Transform* page, TaskTab* tab) {
    sky::Button* button = ScreenKit::LocButton("BtnClaimAll", page, "task_claim_all", {520.0f, 130.0f},
                                               {0.0f, -kPanel.y * 0.5f + 110.0f}, "green");
    auto* colour = button->gameObject()->AddComponent<ButtonColorControl>();
    colour->imgBtn = button->GetComponent<sky::Image>();
    tab->btnColor = colour;
    tab->btnClaimAll = button;
    sky::Ref<TaskTab> ref(tab);
    // The button knows only the TaskTab base, so each tab supplies its own claim loop through
    // _OnClick_ClaimAll.
    button->onClick().AddListener(tab, [ref] {
        if (auto* t = ref.get()) t->_OnClick_ClaimAll();
    });
    // Starts hidden. TaskTab::Active and Deactive switch it together with the page.
    button->gameObject()->SetActive(false);
    return button;
}

}  // namespace

// ---- ButtonTaskProgress ------------------------------------------------------------------------

void ButtonTaskProgress::Init(GoToType destination, bool isClaimed, bool enough) {
    // Both values are stored before painting, because SetGoTo reads goTo to pick the look and
    // _OnClick later reads isEnough to pick the action.
    goTo = destination;
    isEnough = enough;
    // Claimed is tested first: a finished goal usually still counts as enough and would otherwise
    // be offered again.
    if (isClaimed) {
        SetClaimed();
    } else if (enough) {
        SetClaim();
    } else {
        SetGoTo();
    }
}

namespace {
// Sets colour, text and interactability together so the three cannot disagree. A part that is not
// wired is skipped.
void Paint(ButtonTaskProgress& b, ButtonColorType colour, const char* term, bool interactable) {
    if (auto* c = b.color.get()) c->SetType(colour);
    if (auto* l = b.localize.get()) l->SetTerm(term);
    if (auto* btn = b.button.get()) btn->SetInteractable(interactable);
}
}  // namespace

void ButtonTaskProgress::SetClaimed() { Paint(*this, ButtonColorType::Gray, "_claimed", false); }
void ButtonTaskProgress::SetClaim() { Paint(*this, ButtonColorType::Green, "_get", true); }
void ButtonTaskProgress::SetGoTo() {
    // A goal with nowhere to pursue it shows a claim that is not ready yet.
    if (goTo == GoToType::None) {
        Paint(*this, ButtonColorType::Gray, "_get", false);
    } else {
        Paint(*this, ButtonColorType::Orange, "go", true);
    }
}

void ButtonTaskProgress::_OnClick() {
    PlayClick();
    // One button serves two purposes: below the target it leads to the place where the goal is
    // pursued, from the target on it claims. Claimed buttons are not interactable, and the rows'
    // OnClaim checks again before paying.
    if (!isEnough) {
        GoTo();
    } else if (OnClaim) {
        OnClaim();
    }
}

void ButtonTaskProgress::ClaimGift() {
    if (OnClaim) OnClaim();
}
// Runs the hook without the click sound and without testing isEnough. BaseFrameTask::AutoClaim
// makes that test before calling.
void ButtonTaskProgress::AutoClaim() {
    if (OnClaim) OnClaim();
}

void ButtonTaskProgress::GoTo() {
    auto* popups = PopupManager::Instance();
    if (popups == nullptr) return;
    // The task screen is closed before the destination opens, so the two do not lie on top of each
    // other.
    popups->Hide(PopupType::Task);
    switch (goTo) {
        case GoToType::Campaign: popups->Show(PopupType::Campaign); break;
        case GoToType::Boss:
        case GoToType::Endless: {
            // Boss and endless are reached through the campaign map, so the map is shown first and
            // then told which one to open. If the popup is not a PopupCampaign, the player simply
            // stays where Show led.
            popups->Show(PopupType::Campaign);
            auto* map = dynamic_cast<PopupCampaign*>(popups->GetPopup(PopupType::Campaign));
            if (map == nullptr) break;
            if (goTo == GoToType::Boss) {
                map->_OnClick_Boss();
            } else {
                map->_OnClick_Endless();
            }
            break;
        }
        case GoToType::LuckyWheel: popups->Show(PopupType::LuckyWheel); break;
        case GoToType::LuckyBox: popups->Show(PopupType::LuckyBox); break;
        case GoToType::Fighter: popups->Show(PopupType::Fighter); break;
        case GoToType::Free: popups->Show(PopupType::Free); break;
        case GoToType::None: break;
    }
}

std::string ButtonTaskProgress::Term() const {
    const auto* l = localize.get();
    return l != nullptr ? l->term() : std::string();
}

bool ButtonTaskProgress::Interactable() const {
    const auto* b = button.get();
    return b != nullptr && b->interactable();
}

// ---- rows --------------------------------------------------------------------------------------

void BaseFrameTask::AddCallBack(std::function<void()> callBack) {
    // Keeps the tab's refresh for later and connects the button to this row. Until this has run,
    // the row's button has no claim hook and a claim does nothing; btnTask must be set beforehand,
    // as Row does.
    onClaimCallBack = std::move(callBack);
    if (auto* b = btnTask.get()) {
        sky::Ref<BaseFrameTask> ref(this);
        b->OnClaim = [ref] {
            if (auto* row = ref.get()) row->OnClaim();
        };
    }
}

void BaseFrameTask::UpdateState() {
    // Passes on the flags as they stand. Derived rows compute them first and arrive here through
    // DrawCommon.
    if (auto* b = btnTask.get()) b->Init(goTo, isClaimed, isEnough);
}

void BaseFrameTask::DrawCommon(int current, int target) {
    if (auto* w = item.get()) {
        w->Inito(itemValue);
        w->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
        // A goal that pays nothing hides its reward widget. The widget is switched back on as soon
        // as a later step has an item.
        w->gameObject()->SetActive(itemValue.Type != Game::Data::ItemType::None);
    }
    if (auto* bar = progressBar.get()) bar->Init(static_cast<float>(current), static_cast<float>(target));
    // The qualified name matters: a plain UpdateState call would dispatch to the derived row,
    // which calls DrawCommon again and would never end.
    BaseFrameTask::UpdateState();
}

// Pays the reward without checking whether it is due. Derived rows test that and mark the claim in
// the save before they call this.
void BaseFrameTask::OnClaim() {
    if (auto* save = Player()) {
        if (itemValue.Type != Game::Data::ItemType::None && itemValue.Value > 0) save->EarnGift(itemValue, false);
    }
    Fly(itemValue);
    // Must follow the payment and the effect, since the redraw may replace itemValue with the
    // reward of the next step.
    UpdateState();
    // In a claim-all run the tab's callback is left out, because the tab redraws itself once after
    // its loop.
    if (isAutoClaim) {
        isAutoClaim = false;
    } else if (onClaimCallBack) {
        onClaimCallBack();
    }
}

void BaseFrameTask::AutoClaim() {
    if (!isEnough || isClaimed) return;
    // Set before the hook runs, since BaseFrameTask::OnClaim reads it to decide whether to call
    // the tab back.
    isAutoClaim = true;
    if (auto* b = btnTask.get()) b->AutoClaim();
    // Cleared here as well for the case that OnClaim returned early or there is no button. A flag
    // left on would make the next manual claim skip the tab's refresh.
    isAutoClaim = false;
}

void FrameAchievement::Inito(AchievementType kind) {
    type = kind;
    const auto* data = Game::Data::AchievementData::Asset.Value();
    // With no data or an empty table, info keeps its initial contents and Get is not called.
    if (data != nullptr && data->Count() > 0) info = data->Get(kind);
    goTo = info.GoTo;
    if (auto* t = locTerm.get()) t->SetTerm(data != nullptr ? data->GetI2Term(kind) : std::string());
}

void FrameAchievement::UpdateState() {
    const auto* save = Player();
    const Game::Save::AchievementSave* progress = save != nullptr ? save->Achievement_Get(type) : nullptr;
    // TargetNode is the index of the step to be claimed next. A missing record counts as step 0
    // with no progress, and a negative index is raised to 0.
    const int node = progress != nullptr ? std::max(0, progress->TargetNode) : 0;
    const int value = progress != nullptr ? progress->Value : 0;
    const int n = static_cast<int>(info.Targets.size());
    if (n == 0) {
        // A ladder with no steps has nothing left to reach and nothing to pay.
        isClaimed = true;
        isEnough = false;
        itemValue = {};
        if (auto* t = locTerm.get()) t->SetParameter("VALUE", "0");
        DrawCommon(value, 0);
        return;
    }
    // With 3 steps, nodes 0 to 2 are open and node 3 means all were paid. The index below is then
    // held at 2, so the finished row goes on showing its last step.
    isClaimed = node >= n;
    const auto& step = info.Targets[static_cast<size_t>(std::min(node, n - 1))];
    isEnough = value >= step.Target;
    itemValue = {step.Type, step.Value};
    // The target changes from step to step, so the number in the goal text is renewed on each
    // redraw and not just in Inito.
    if (auto* t = locTerm.get()) t->SetParameter("VALUE", std::to_string(step.Target));
    DrawCommon(value, step.Target);
}

void FrameAchievement::OnClaim() {
    if (isClaimed || !isEnough) return;
    // The node moves on before the payment. itemValue still holds the step just reached, so that
    // one is paid, and the redraw inside BaseFrameTask::OnClaim then reads the new node.
    if (auto* save = Player()) save->Achievement_UpdateNode(type, 1);
    BaseFrameTask::OnClaim();
}

void FrameAchievement::AutoClaim() {
    // Every step already reached is claimed in one press; the count bounds a ladder that never ends.
    for (size_t guard = 0; guard <= info.Targets.size() && isEnough && !isClaimed; ++guard) {
        // Each pass depends on the redraw within OnClaim, which recomputes isEnough and isClaimed
        // for the next step. With targets 10, 20, 30 and a value of 25, two steps are paid and the
        // loop stops because 25 < 30.
        BaseFrameTask::AutoClaim();
    }
}

int FrameDailyCommission::Progress(DailyCommissionType kind, int stored) {
    const bool minutes = kind == DailyCommissionType::PlayIn30Mins || kind == DailyCommissionType::PlayIn60Mins ||
                         kind == DailyCommissionType::PlayIn90Mins;
    // Play-time goals are stored in seconds but compared and shown in whole minutes. The division
    // cuts off: 1799 gives 29, and only 1800 reaches 30.
    return minutes ? stored / 60 : stored;
}

void FrameDailyCommission::Inito(DailyCommissionType kind) {
    type = kind;
    const auto* data = Game::Data::DailyCommissionData::Asset.Value();
    if (data != nullptr) {
        // An unknown kind leaves info as it was, so the row is still built.
        if (const auto* found = data->Get(kind)) info = *found;
    }
    goTo = info.GoTo;
    if (auto* t = locTerm.get()) {
        t->SetTerm(data != nullptr ? data->GetTerm(kind) : std::string());
        // A commission has a single target, so its number is set once here and UpdateState need
        // not touch it.
        t->SetParameter("VALUE", std::to_string(info.Target));
    }
}

void FrameDailyCommission::UpdateState() {
    const auto* daily = Daily();
    const Game::Save::CommissionProgress* p = daily != nullptr ? daily->GetCommission(type) : nullptr;
    isClaimed = p != nullptr && p->IsClaimed;
    itemValue = {info.ItemType, info.Value};
    const int v = p != nullptr ? Progress(type, p->Value) : 0;
    // The record must exist as well: without it the value reads 0, which would otherwise pass for
    // a target of 0.
    isEnough = p != nullptr && v >= info.Target;
    DrawCommon(v, info.Target);
}

void FrameDailyCommission::OnClaim() {
    if (isClaimed || !isEnough) return;
    // The claim is recorded before the base class pays and redraws, so that redraw already finds
    // the commission claimed and locks the button.
    if (auto* daily = Daily()) daily->ClaimCommission(type);
    BaseFrameTask::OnClaim();
}

void FrameTaskProgress::Init(const Game::Data::DailyCommissionTask& task) {
    // The target doubles as the key by which DailySave finds this milestone, both for its state
    // and for its claim.
    count = task.Target;
    items = task.Items;
    if (auto* holder = parent.get()) {
        const int n = static_cast<int>(items.size());
        const float step = 110.0f;
        for (int i = 0; i < n; ++i) {
            const ItemValue& reward = items[static_cast<size_t>(i)];
            // Spreads the rewards evenly around the centre of the holder: three land at -110, 0
            // and 110, two at -55 and 55. Widgets are added on each call, so Init is meant to run
            // once per milestone.
            ItemCountShow* w = ItemCountShow::Create(holder, {96.0f, 110.0f}, {(i - (n - 1) * 0.5f) * step, 0.0f});
            w->Inito(reward);
            const ItemCustom custom = ItemCustomConfig::Default().Get(reward.Type);
            w->SetScale(custom.Scale);
            w->SetColor(custom.Color);
        }
    }
    if (auto* b = btnTask.get()) {
        sky::Ref<FrameTaskProgress> ref(this);
        // Milestones are not BaseFrameTask rows, so they connect the hook themselves instead of
        // using AddCallBack.
        b->OnClaim = [ref] {
            if (auto* m = ref.get()) m->OnClaim();
        };
    }
    if (auto* t = txtCount.get()) {
        t->SetTerm(termCount);
        t->SetParameter("VALUE", std::to_string(count));
    }
    UpdateState();
}

void FrameTaskProgress::UpdateState() {
    const auto* daily = Daily();
    if (auto* b = btnTask.get()) {
        // With no destination, an unreached milestone shows a gray claim button instead of one
        // that leads elsewhere. A missing daily save makes both flags false and gives the same
        // look.
        b->Init(GoToType::None, daily != nullptr && daily->IsThisTaskClaimed(count),
                daily != nullptr && daily->IsThisTaskEnough(count));
    }
}

void FrameTaskProgress::OnClaim() {
    auto* daily = Daily();
    // Tests the save directly rather than cached flags, so a second press after the claim was
    // recorded pays nothing.
    if (daily == nullptr || !daily->IsThisTaskEnough(count) || daily->IsThisTaskClaimed(count)) return;
    if (auto* save = Player()) save->EarnGifts(items, false);
    daily->ClaimCommissionTask(count);
    for (const ItemValue& item : items) Fly(item);
    // Only this milestone is redrawn, as its claim does not go through the tab's callback.
    UpdateState();
}

// ---- tabs --------------------------------------------------------------------------------------

void TaskTab::Active() {
    if (auto* p = page.get()) p->SetActive(true);
    // Rows are built when the page is first opened, while UpdateState runs on each opening and
    // picks up progress made in between.
    if (!isInited) Inito();
    UpdateState();
    if (auto* b = btnClaimAll.get()) b->gameObject()->SetActive(true);
}

void TaskTab::Deactive() {
    // The page is only hidden. Its rows stay and are used again by the next Active.
    if (auto* p = page.get()) p->SetActive(false);
    if (auto* b = btnClaimAll.get()) b->gameObject()->SetActive(false);
}

void TaskTab::DrawClaimAll(bool done) {
    // The red dot, the button and its colour all follow the same flag, so a dot on the tab means
    // claim-all can be pressed.
    if (auto* dot = objNotif.get()) dot->SetActive(done);
    if (auto* b = btnClaimAll.get()) b->SetInteractable(done);
    if (auto* c = btnColor.get()) c->SetType(done ? ButtonColorType::Green : ButtonColorType::Gray);
}

void TabAchievement::Inito() {
    TaskTab::Inito();
    const auto* data = Game::Data::AchievementData::Asset.Value();
    sky::Transform* holder = parent.get();
    if (data == nullptr || holder == nullptr) return;
    int row = 0;
    for (int id = 0; id < data->Count(); ++id) {
        const auto& info = data->GetAchievement(id);
        // Disabled entries use up an id but no row. With ids 0 to 2 and id 1 disabled, the frames
        // become rows 0 and 1 with no gap between them.
        if (!info.IsEnable) continue;
        auto* frame = Row<FrameAchievement>("FrameAchievement" + std::to_string(row), holder, RowY(row));
        frame->Inito(info.Type);
        sky::Ref<TabAchievement> ref(this);
        // A single claim refreshes the whole tab, because it may have been the last one due and
        // the claim-all button and dot must then go out.
        frame->AddCallBack([ref] {
            if (auto* tab = ref.get()) tab->UpdateState();
        });
        tasks.emplace_back(frame);
        ++row;
    }
    // The holder is the scroll list's content, so the list is found by searching upwards from it.
    // Its height follows the rows actually created.
    if (auto* list = holder->gameObject()->GetComponentInParent<sky::ScrollRect>()) FitContent(list, row);
}

void TabAchievement::UpdateState() {
    const auto* quests = Game::Core::QuestControl::Instance();
    DrawClaimAll(quests != nullptr && quests->IsAnyAchievementDone());
    for (auto& ref : tasks) {
        if (auto* row = ref.get()) row->UpdateState();
    }
}

void TabAchievement::_OnClick_ClaimAll() {
    PlayClick();
    for (auto& ref : tasks) {
        if (auto* row = ref.get()) row->AutoClaim();
    }
    // The one refresh for the whole run, needed because automatic claims do not call the tab back.
    UpdateState();
}

void TabDailyCommission::Inito() {
    TaskTab::Inito();
    const auto* data = Game::Data::DailyCommissionData::Asset.Value();
    const auto* daily = Daily();
    if (sky::Transform* strip = taskProParent.get(); strip != nullptr && data != nullptr) {
        for (int i = 0; i < 3; ++i) {
            const Game::Data::DailyCommissionTask* task = data->GetTask(i);
            if (task == nullptr) continue;
            // The middle milestone is centred and its neighbours lie 290 + 24 = 314 to either
            // side, 918 wide in all, which fits the 1010 panel.
            sky::Image* plate = Plate("FrameTaskProgress" + std::to_string(i), strip, kMilestone,
                                      {(i - 1) * (kMilestone.x + 24.0f), 0.0f}, "Sprites/UI/Task/milestone",
                                      UiStyle::kGemLight);
            auto* milestone = plate->gameObject()->AddComponent<FrameTaskProgress>();
            milestone->txtCount = InkTerm("Count", plate->transform(), "", 32, {kMilestone.x - 80.0f, 50.0f},
                                          {22.0f, kMilestone.y * 0.5f - 42.0f}, sky::TextAnchor::MiddleCenter);
            sky::RectTransform* rewards = sky::UiBuilder::CreateRect("Rewards", plate->transform(), {kMilestone.x, 110.0f},
                                                                     {0.0f, 10.0f});
            milestone->parent = rewards->transform();
            milestone->btnTask = TaskButton(plate->transform(), {200.0f, 76.0f}, {0.0f, -kMilestone.y * 0.5f + 52.0f});
            // Comes after the text, reward holder and button are assigned, since Init fills
            // whichever of them it finds.
            milestone->Init(*task);
            taksPrgs.emplace_back(milestone);
        }
    }
    sky::Transform* holder = taskParent.get();
    // The milestones above need only the data table, so they are built even when the missing daily
    // save leaves the commission list empty.
    if (daily == nullptr || holder == nullptr) return;
    const int n = daily->TotalDaily();
    for (int i = 0; i < n; ++i) {
        const Game::Save::CommissionProgress* p = daily->GetCommission(i);
        if (p == nullptr) continue;
        // The frame takes the position of its record's index, and the list is sized for all n
        // records.
        auto* frame = Row<FrameDailyCommission>("FrameDailyCommission" + std::to_string(i), holder, RowY(i));
        frame->Inito(p->Type);
        sky::Ref<TabDailyCommission> ref(this);
        frame->AddCallBack([ref] {
            if (auto* tab = ref.get()) tab->UpdateState();
        });
        tasks.emplace_back(frame);
    }
    if (auto* list = holder->gameObject()->GetComponentInParent<sky::ScrollRect>()) FitContent(list, n);
}

void TabDailyCommission::UpdateState() {
    const auto* quests = Game::Core::QuestControl::Instance();
    DrawClaimAll(quests != nullptr && quests->IsAnyDailyDone());
    for (auto& ref : tasks) {
        if (auto* row = ref.get()) row->UpdateState();
    }
    // Milestones are redrawn along with the rows, since a commission claimed through a row's
    // callback can change what they show.
    for (auto& ref : taksPrgs) {
        if (auto* m = ref.get()) m->UpdateState();
    }
}

void TabDailyCommission::_OnClick_ClaimAll() {
    PlayClick();
    // Only commission rows are claimed here. Milestones keep their own buttons and are merely
    // redrawn by the UpdateState below.
    for (auto& ref : tasks) {
        if (auto* row = ref.get()) row->AutoClaim();
    }
    UpdateState();
}

// ---- the screen --------------------------------------------------------------------------------

PopupTask* PopupTask::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupTask", parent, 24);
    auto* popup = screen.root->AddComponent<PopupTask>();
    popup->type = PopupType::Task;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_task", kPanel, {0.0f, -20.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    // Index 0 is the daily page and 1 the achievements. ShowTab's red dots, Commissions and
    // Achievements rely on this order.
    const char* tabTerms[2] = {"task_tab_daily", "task_tab_achievement"};
    for (int i = 0; i < 2; ++i) {
        const sky::Vec2 size{430.0f, 110.0f};
        sky::Button* tabButton = ScreenKit::LocButton(std::string("BtnTab") + (i == 0 ? "Daily" : "Achievement"), panel,
                                                      tabTerms[i], size, {(i - 0.5f) * 450.0f, kPanel.y * 0.5f - 150.0f},
                                                      "square_blue");
        auto* colour = tabButton->gameObject()->AddComponent<ButtonColorControl>();
        colour->imgBtn = tabButton->GetComponent<sky::Image>();
        popup->tabButtons.emplace_back(colour);
        sky::GameObject* dot = ScreenKit::Badge(tabButton->transform(), size);
        sky::Ref<PopupTask> ref(popup);
        tabButton->onClick().AddListener(popup, [ref, i] {
            if (auto* p = ref.get()) {
                p->SoundWhenClick();
                p->ShowTab(i);
            }
        });

        sky::RectTransform* page = sky::UiBuilder::CreateRect(i == 0 ? "PageDaily" : "PageAchievement", panel,
                                                              {kPanel.x, kPanel.y});
        TaskTab* tab = nullptr;
        if (i == 0) {
            auto* daily = page->gameObject()->AddComponent<TabDailyCommission>();
            sky::RectTransform* strip = sky::UiBuilder::CreateRect("Milestones", page->transform(),
                                                                   {kPanel.x, kMilestone.y}, {0.0f, 445.0f});
            daily->taskProParent = strip->transform();
            sky::ScrollRect* list = List(page->transform(), {940.0f, 940.0f}, {0.0f, -160.0f});
            daily->taskParent = list->content()->transform();
            tab = daily;
        } else {
            auto* achievements = page->gameObject()->AddComponent<TabAchievement>();
            sky::ScrollRect* list = List(page->transform(), {940.0f, 1240.0f}, {0.0f, -15.0f});
            achievements->parent = list->content()->transform();
            tab = achievements;
        }
        // The page and dot must be set before the first ShowTab, which reaches both through the
        // tab.
        tab->page = page->gameObject();
        tab->objNotif = dot;
        ClaimAllButton(page->transform(), tab);
        // Both pages start hidden, and their rows do not exist until ShowTab activates them.
        page->gameObject()->SetActive(false);
        popup->tabs.emplace_back(tab);
    }
    ScreenKit::FinishScreen(screen);
    return popup;
}

// An index out of range falls back to 0, but tabs[0] is then read without a further test, so there
// must be at least one tab. UpdateState checks this before calling.
void PopupTask::ShowTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        RVDebug::LogWarning("PopupTask: no tab " + std::to_string(index) + "; showing the first");
        index = 0;
    }
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        // The other pages are switched off before the chosen one is activated, so two pages are
        // not visible together.
        if (i != index) {
            if (auto* tab = tabs[static_cast<size_t>(i)].get()) tab->Deactive();
        }
        if (auto* c = tabButtons.size() > static_cast<size_t>(i) ? tabButtons[static_cast<size_t>(i)].get() : nullptr) {
            c->SetType(i == index ? ButtonColorType::SquareGreen : ButtonColorType::SquareBlue);
        }
    }
    currentTab = index;
    if (auto* tab = tabs[static_cast<size_t>(index)].get()) tab->Active();
    // The other tab's red dot follows its own quests too.
    const auto* quests = Game::Core::QuestControl::Instance();
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        auto* tab = tabs[static_cast<size_t>(i)].get();
        auto* dot = tab != nullptr ? tab->objNotif.get() : nullptr;
        if (dot == nullptr || quests == nullptr) continue;
        dot->SetActive(i == 0 ? quests->IsAnyDailyDone() : quests->IsAnyAchievementDone());
    }
}

void PopupTask::UpdateState() {
    // A refresh of the popup returns to the daily page, whichever tab was open before.
    if (!tabs.empty()) ShowTab(0);
}

void PopupTask::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    // Asked for only after the base class has closed this popup, so that the manager decides with
    // the task screen already gone.
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

TabDailyCommission* PopupTask::Commissions() const {
    // Gives null when the tabs are not built or the first one is of another type, so callers must
    // test the result.
    return tabs.empty() ? nullptr : dynamic_cast<TabDailyCommission*>(tabs[0].get());
}

TabAchievement* PopupTask::Achievements() const {
    return tabs.size() < 2 ? nullptr : dynamic_cast<TabAchievement*>(tabs[1].get());
}

}  // namespace Game::UI::Popup
