/*
 * Builds and runs the boss selection screen: two tabs, each with a strip of boss buttons, a
 * swipeable preview and three difficulty cards. A strip click, a swipe or an arrow ends in a
 * toggle click, whose callback ChangeBossByClick redraws the preview, name and cards for that
 * boss. The strip buttons and preview pages of a tab are made on its first Active and refreshed
 * from the save on each later one. currentPage is the shared state and indexes both btnToggles and
 * pageImages, so the two lists must keep the same order. An open card passes its boss and
 * difficulty to PopupBoss::PlayGame.
 */
#include "game/ui/popup/PopupBoss.h"

#include <algorithm>
#include <array>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/collection/UIExtension.h"
#include "game/core/CurrencyCalculator.h"
#include "game/core/MGameManager.h"
#include "game/data/BossData.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMessage.h"

namespace Game::UI {

using Game::Data::ButtonColorType;
using Game::Data::DifficultType;

namespace {

const Game::Data::BossData* Bosses() { return Game::Data::BossData::Asset.Value(); }

// Null here means the boss table is absent. The id goes to GetBoss as it is, so a non-null result
// is no proof that the id was a sensible one.
const Game::Data::BossInfo* BossInfoOf(int bossId) {
    const auto* data = Bosses();
    return data != nullptr ? &data->GetBoss(bossId) : nullptr;
}

// Without a save the result is -1, which is below an unlock level of 0, so even the earliest boss
// then counts as locked.
int HighestPassed() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->HighestLevelPassed() : -1;
}

void Paint(sky::Ref<ButtonColorControl>& color, ButtonColorType type) {
    if (auto* c = color.get()) {
        c->SetType(type);
        c->ChangeColor();
    }
}

// The cast gives null when the popup registered as Message is of another class, so callers test
// the result and simply skip the message.
Game::UI::Popup::PopupMessage* Toast() {
    auto* popups = Game::UI::Popup::PopupManager::Instance();
    return popups != nullptr ? dynamic_cast<Game::UI::Popup::PopupMessage*>(
                                   popups->GetPopup(Game::UI::Popup::PopupType::Message))
                             : nullptr;
}

// Skeletons are named from the animation folder.
std::string SkeletonName(const std::string& asset) { return asset.rfind("Anim/", 0) == 0 ? asset.substr(5) : asset; }

}  // namespace

// ---- ButtonChooseBoss ---------------------------------------------------------------------------

void ButtonChooseBoss::Inito(int index, int boss, std::function<void(int)> callback) {
    id = index;
    bossID = boss;
    onClick = std::move(callback);
    const auto* info = BossInfoOf(boss);
    if (auto* g = graphic.get(); g != nullptr && info != nullptr) g->SetSprite(UiStyle::OptionalSprite(info->Icon));
    // LevelUnlock is the level that must have been passed: with 9, a highest level of 8 shows the
    // lock and 9 removes it. UpdateState calls Inito again to refresh this.
    if (auto* lock = objLock.get()) lock->SetActive(info != nullptr && HighestPassed() < info->LevelUnlock);
}

void ButtonChooseBoss::SetOn() {
    // The callback runs before the button is painted and before the base class switches on, so the
    // tab has already moved to this boss by then. It passes the strip index, not the boss id.
    if (onClick) onClick(id);
    Paint(btnColor, ButtonColorType::SquareGreen);
    BasicToggle::SetOn();
}

void ButtonChooseBoss::SetOff() {
    Paint(btnColor, ButtonColorType::SquareBlue);
    BasicToggle::SetOff();
}

// ---- ButtonChooseBossDifficult ------------------------------------------------------------------

void ButtonChooseBossDifficult::Inito(int bossId) {
    id = bossId;
    const auto* save = Game::Save::PlayerSave::Instance();
    // Without a save the boss counts as not yet beaten, which gives the first-clear look and
    // reward.
    isNew = save == nullptr || !save->Boss_CheckPassed(id, difficultType);
    // This must follow the two assignments above, because the coin reward depends on both id and
    // isNew, and the reward rows below show its results.
    CalculateGift();
    if (auto* c = itemCoin.get()) c->Inito(Game::Data::ItemType::Coin, coin);
    if (auto* g = itemGem.get()) g->Inito(Game::Data::ItemType::Gem, gem);
    for (auto& ref : topImgs) {
        if (auto* image = ref.get()) image->SetSprite(isNew ? sprOff : sprOn);
    }
    if (auto* b = objBouns.get()) b->SetActive(isNew);
    if (auto* lock = objLock.get()) lock->SetActive(!IsOpen());
}

void ButtonChooseBossDifficult::CalculateGift() {
    coin = Game::Core::CurrencyCalculator::BounsCoinBoss(id, difficultType, isNew);
    const auto* info = BossInfoOf(id);
    // Unlike the coins, the gem amount does not take isNew into account; it depends on the boss
    // record and the difficulty alone.
    gem = info != nullptr ? info->GemReward(difficultType) : 0;
}

// Decides whether the card is shaded. The level gate comes first for every difficulty, then Hard
// needs Normal beaten and Hell needs Hard beaten on the same boss; Normal has no further
// condition.
bool ButtonChooseBossDifficult::IsOpen() const {
    const auto* info = BossInfoOf(id);
    const auto* save = Game::Save::PlayerSave::Instance();
    if (info == nullptr || HighestPassed() < info->LevelUnlock) return false;
    if (difficultType == DifficultType::Hell) return save != nullptr && save->Boss_CheckPassed(id, DifficultType::Hard);
    if (difficultType == DifficultType::Hard) return save != nullptr && save->Boss_CheckPassed(id, DifficultType::Normal);
    return true;
}

// Goes through the same conditions as IsOpen, but one at a time so that each refusal can show its
// own message. A change to the unlock rules has to be made in both, or the shade and the click
// will disagree.
void ButtonChooseBossDifficult::_OnClick() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    const auto* info = BossInfoOf(id);
    const auto* save = Game::Save::PlayerSave::Instance();
    if (info == nullptr || save == nullptr) {
        RVDebug::LogWarning("ButtonChooseBossDifficult: no boss record or save; nothing starts");
        return;
    }
    auto* toast = Toast();
    using Game::UI::Popup::MessageType;
    if (save->HighestLevelPassed() < info->LevelUnlock) {
        // The message receives a number one above the stored threshold: a LevelUnlock of 9 is
        // passed as 10.
        if (toast != nullptr) toast->Show(MessageType::NotEnoughLevel, info->LevelUnlock + 1);
        return;
    }
    if (difficultType == DifficultType::Hell && !save->Boss_CheckPassed(id, DifficultType::Hard)) {
        // The argument tells the two refusals apart: 2 when Hell waits for Hard, 1 below when Hard
        // waits for Normal.
        if (toast != nullptr) toast->Show(MessageType::PassPreDifficult, 2);
        return;
    }
    if (difficultType == DifficultType::Hard && !save->Boss_CheckPassed(id, DifficultType::Normal)) {
        if (toast != nullptr) toast->Show(MessageType::PassPreDifficult, 1);
        return;
    }
    // Reached only when every gate is open. CreateTab binds this callback to PopupBoss::PlayGame.
    if (onClick) onClick(id, difficultType);
}

// ---- BossLockUI ---------------------------------------------------------------------------------

bool BossLockUI::IsLocked() const {
    const auto* info = BossInfoOf(id);
    return info == nullptr || HighestPassed() < info->LevelUnlock;
}

void BossLockUI::Inito(int bossId) {
    id = bossId;
    const auto* info = BossInfoOf(id);
    // The id is already stored at this point, so IsLocked answers for the new boss while the
    // picture, tint and scale stay as they were.
    if (info == nullptr) return;
    // SkeletonName drops a leading "Anim/", so "Anim/Boss/Boss1" becomes "Boss/Boss1"; other names
    // pass unchanged.
    const std::string asset = SkeletonName(info->Skeleton);
    // The main figure wears the first listed skin and the extra figures the last. With a single
    // name, as CreateTab sets, both are the same.
    const std::string first = skinNames.empty() ? std::string("default") : skinNames.front();
    const std::string last = skinNames.empty() ? std::string("default") : skinNames.back();
    const bool locked = IsLocked();
    const sky::Color tint = locked ? fadeColor : sky::Color::White();
    // The size is chosen by boss id, not by tab, so ids from 16 up are drawn at miniScale wherever
    // they are listed.
    const float scale = id >= 16 ? miniScale : bigScale;
    if (auto* a = anim.get()) {
        a->SetSkeletonDataAndSkin(asset, first);
        a->SetScale(scale);
        a->SetAnimation(0, "idle", true);
        a->SetColor(tint);
    }
    for (auto& ref : extraAnims) {
        if (auto* a = ref.get()) {
            a->SetSkeletonDataAndSkin(asset, last);
            a->SetScale(scale);
            a->SetAnimation(0, "idle", true);
            a->SetColor(tint);
        }
    }
    // This holds until the tab's next Update, which also hides the lock while the pages move.
    if (auto* lock = objLock.get()) lock->SetActive(locked);
}

}  // namespace Game::UI

namespace Game::UI::Tab {

// The order matters: UpdateState indexes the toggles that Inito creates, so the build has to come
// first. It happens once, while the refresh runs on every activation.
void BaseTabBoss::Active() {
    gameObject()->SetActive(true);
    if (!isInited) Inito();
    UpdateState();
}

void BaseTabBoss::Deactive() { gameObject()->SetActive(false); }

// Meant to run once per tab. Clearing the lists only drops the references, so a second run would
// add another set of buttons and pages and a second page listener.
void BaseTabBoss::Inito() {
    currentPage = -1;
    btnToggles.clear();
    sky::RectTransform* parent = btnParent.get();
    const int count = Count();
    constexpr float kSlot = 180.0f;
    // Each boss takes a slot of 180 with a margin of 10 at both ends: 5 bosses give 920. Button
    // centres then fall at 100, 280, 460 and so on, which leaves gaps of 20 between buttons 160
    // wide.
    if (parent != nullptr) parent->SetSizeDelta({kSlot * static_cast<float>(count) + 20.0f, 0.0f});
    for (int i = 0; i < count; ++i) {
        if (parent == nullptr) break;
        sky::Image* bg = sky::UiBuilder::CreateImage("Boss" + std::to_string(i), parent->transform(), sky::Color::White(),
                                                     {160.0f, 160.0f}, {});
        sky::RectTransform* rect = bg->rectTransform();
        // Anchoring to the left edge lets the x position below be counted from the start of the
        // strip, whatever its width.
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->SetAnchoredPosition({10.0f + kSlot * (static_cast<float>(i) + 0.5f), 0.0f});
        auto* colour = bg->gameObject()->AddComponent<Game::UI::ButtonColorControl>();
        colour->imgBtn = bg;
        auto* button = bg->gameObject()->AddComponent<sky::Button>();
        auto* toggle = bg->gameObject()->AddComponent<Game::UI::ButtonChooseBoss>();
        toggle->btnColor = colour;
        sky::Image* icon = sky::UiBuilder::CreateImage("Icon", bg->transform(), sky::Color::White(), {128.0f, 128.0f}, {});
        icon->SetPreserveAspect(true);
        // The icon and the lock take no raycasts, so a tap on them still reaches the button
        // underneath.
        icon->SetRaycastTarget(false);
        toggle->graphic = icon;
        sky::Image* lock = sky::UiBuilder::CreateImage("Lock", bg->transform(), sky::Color::White(), {64.0f, 64.0f},
                                                       {46.0f, -46.0f});
        lock->SetSprite(UiStyle::OptionalSprite("Sprites/UI/lock"));
        lock->SetPreserveAspect(true);
        lock->SetRaycastTarget(false);
        toggle->objLock = lock->gameObject();
        // The callback receives the index in the strip; ChangeBossByClick turns it into a boss id
        // through the toggle.
        toggle->Inito(i, BossIdAt(i), [this](int index) { ChangeBossByClick(index); });
        toggle->SetGroup(toggleGroup.get());
        button->onClick().AddListener(toggle, [toggle] { toggle->_OnClick(); });
        // Gives the button its unselected colour without running the callback, so no boss is
        // chosen during the build.
        toggle->SetOff();
        btnToggles.emplace_back(toggle);
    }
    // One still page per boss under the animated picture.
    pageImages.clear();
    if (auto* snap = scrollSnap.get()) {
        if (auto* view = snap->GetComponent<sky::ScrollRect>(); view != nullptr && view->content() != nullptr) {
            for (int i = 0; i < count; ++i) {
                sky::RectTransform* page = sky::UiBuilder::CreateRect("Page" + std::to_string(i), view->content()->transform(),
                                                                     {0.0f, 0.0f});
                sky::Image* art = sky::UiBuilder::CreateImage("Art", page->transform(), sky::Color::White(), {380.0f, 380.0f});
                art->SetPreserveAspect(true);
                art->SetRaycastTarget(false);
                // Added in strip order, so page i and toggle i stand for the same boss.
                pageImages.emplace_back(art);
            }
            // Called after the loop, when every page is in place to be spread out.
            snap->DistributePages();
        }
        snap->onPageChanged().AddListener(this, [this](int page) {
            // ChangeBossByClick sets currentPage before it moves the pages, so a move that began
            // with a click stops here and does not click the toggle again.
            if (page != currentPage) ChangeBossByDrag(page);
        });
    }
    isInited = true;
}

// Swaps the live skeleton and the still pictures each frame. At rest the skeleton covers the
// chosen page; during a drag or glide it is hidden and the stills travel with the pages.
void BaseTabBoss::Update() {
    auto* snap = scrollSnap.get();
    auto* p = preview.get();
    if (snap == nullptr || p == nullptr) return;
    const auto* view = snap->GetComponent<sky::ScrollRect>();
    // Both tests are needed: the snap may not be gliding while a finger still holds the view.
    const bool resting = !snap->isMoving() && (view == nullptr || !view->isDragging());
    if (auto* a = p->anim.get()) a->gameObject()->SetActive(resting);
    if (auto* lock = p->objLock.get()) lock->SetActive(resting && p->IsLocked());
    for (size_t i = 0; i < pageImages.size(); ++i) {
        // At rest on page 2, every still except the one at index 2 is active; in motion all of
        // them are.
        if (auto* art = pageImages[i].get()) art->gameObject()->SetActive(!resting || static_cast<int>(i) != currentPage);
    }
}

void BaseTabBoss::UpdateState() {
    // Locks may have opened since the last visit.
    for (auto& ref : btnToggles) {
        // Index and boss stay the same; the repeated call is there to compare the lock with the
        // current save.
        if (auto* t = ref.get()) t->Inito(t->id, t->BossId(), [this](int index) { ChangeBossByClick(index); });
    }
    // Pages of bosses reached show in colour, the others dimmed.
    for (size_t i = 0; i < pageImages.size() && i < btnToggles.size(); ++i) {
        auto* art = pageImages[i].get();
        const auto* t = btnToggles[i].get();
        const auto* info = t != nullptr ? BossInfoOf(t->BossId()) : nullptr;
        if (art == nullptr || info == nullptr) continue;
        art->SetSprite(UiStyle::OptionalSprite(info->Icon));
        const bool locked = HighestPassed() < info->LevelUnlock;
        const auto* p = preview.get();
        // The dimming colour belongs to the preview, so a tab without one shows locked pages
        // undimmed.
        art->SetColor(locked && p != nullptr ? p->fadeColor : sky::Color::White());
    }
    const int page = AutoBossId();
    // Also covers an empty tab: AutoBossId then gives 0, which is not below a size of 0.
    if (page < 0 || page >= static_cast<int>(btnToggles.size())) return;
    if (auto* snap = scrollSnap.get()) {
        // The pages jump before the toggle is clicked, so ChangeBossByClick can find the target
        // page already set and has no need to glide there.
        snap->SetStartingScreen(page);
        snap->JumpToScreen(page);
    }
    auto* toggle = btnToggles[static_cast<size_t>(page)].get();
    if (toggle == nullptr) return;
    if (toggle->IsOn()) {
        // Already the group's choice: the click changes nothing, so redraw what the save says now.
        ChangeBossByClick(page);
    } else {
        toggle->_OnClick();
    }
}

// Gives -1 before a first choice, since Inito starts currentPage at -1, and also when the toggle
// no longer exists.
int BaseTabBoss::CurrentBossId() const {
    if (currentPage < 0 || currentPage >= static_cast<int>(btnToggles.size())) return -1;
    const auto* t = btnToggles[static_cast<size_t>(currentPage)].get();
    return t != nullptr ? t->BossId() : -1;
}

void BaseTabBoss::ChangeBossByClick(int index) {
    if (index < 0 || index >= static_cast<int>(btnToggles.size())) {
        RVDebug::LogWarning("BaseTabBoss: no boss at " + std::to_string(index));
        return;
    }
    // Set ahead of GoToScreen below, because the page listener compares against it to ignore moves
    // that started here.
    currentPage = index;
    auto* toggle = btnToggles[static_cast<size_t>(index)].get();
    if (toggle == nullptr) return;
    if (auto* scroll = scrollRect.get()) {
        Tovrin::Collection::UIExtension::SnapHorCenterTo(scroll, toggle->GetComponent<sky::RectTransform>());
    }
    // A swipe that is already heading for this page is left to finish; only a different target
    // starts a new move.
    if (auto* snap = scrollSnap.get(); snap != nullptr && snap->TargetPage() != index) snap->GoToScreen(index);
    const int bossId = toggle->BossId();
    if (auto* p = preview.get()) p->Inito(bossId);
    const auto* info = BossInfoOf(bossId);
    if (auto* name = locName.get(); name != nullptr && info != nullptr) name->SetTerm(info->Name);
    for (auto& ref : btnDifficults) {
        // Each card works out its rewards, skulls, ribbon and shade again for the new boss.
        if (auto* b = ref.get()) b->Inito(bossId);
    }
}

// Goes through the toggle rather than straight to ChangeBossByClick, so the highlighted button in
// the strip moves along with the page. The arrows use the same route.
void BaseTabBoss::ChangeBossByDrag(int page) {
    if (page < 0 || page >= static_cast<int>(btnToggles.size())) return;
    if (auto* t = btnToggles[static_cast<size_t>(page)].get()) t->_OnClick();
}

void BaseTabBoss::_OnClick_Next() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    // Stops at the last boss: with 5 toggles and currentPage 4, 5 < 5 fails and only the sound
    // plays.
    if (currentPage + 1 < static_cast<int>(btnToggles.size())) ChangeBossByDrag(currentPage + 1);
}

void BaseTabBoss::_OnClick_Pre() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    if (currentPage > 0) ChangeBossByDrag(currentPage - 1);
}

int TabBoss::Count() const { return Bosses() != nullptr ? Bosses()->BossCount() : 0; }
// The fallback of 0 is not met while building, because Count is 0 without the table and the loop
// in Inito never runs.
int TabBoss::BossIdAt(int index) const { return Bosses() != nullptr ? Bosses()->GetBigBoss(index).Id : 0; }

// Despite the name the result is a page index. A converted value of 3 gives page 2, a value of 0
// is raised to page 0, and a value past the end is held at the last page. An empty tab gives 0.
int TabBoss::AutoBossId() const {
    const int last = static_cast<int>(btnToggles.size()) - 1;
    const int id = std::max(0, SupportFunction::ConvertLevelToBossId(HighestPassed()) - 1);
    return std::min(id, std::max(0, last));
}

int TabMiniBoss::Count() const { return Bosses() != nullptr ? Bosses()->MiniBossCount() : 0; }
int TabMiniBoss::BossIdAt(int index) const { return Bosses() != nullptr ? Bosses()->GetMiniBoss(index).Id : 0; }

// Picks the page before the first locked boss, or the last page when none is locked. With unlock
// levels 5, 15 and 25 and a highest level of 17, index 2 is locked and the result is 1. This
// relies on unlock levels rising along the strip.
int TabMiniBoss::AutoBossId() const {
    const int highest = HighestPassed();
    for (size_t i = 0; i < btnToggles.size(); ++i) {
        const auto* t = btnToggles[i].get();
        const auto* info = t != nullptr ? BossInfoOf(t->BossId()) : nullptr;
        if (info != nullptr && info->LevelUnlock > highest) return std::max(0, static_cast<int>(i) - 1);
    }
    return std::max(0, static_cast<int>(btnToggles.size()) - 1);
}

}  // namespace Game::UI::Tab

namespace Game::UI::Popup {

using Game::Data::DifficultType;
using Game::UI::ButtonChooseBossDifficult;
using Game::UI::Tab::BaseTabBoss;

namespace {

constexpr float kCanvasUnitsPerUnit = 180.0f;

using ScreenKit::Picture;

// A reward as "<icon> amount" on one line.
ItemCountShow* RewardRow(sky::Transform* parent, sky::Vec2 size, sky::Vec2 at) {
    // The factor sets the figure's size from the row height, so a row of 70 has a figure of 42.
    return ItemCountShow::CreateRow(parent, size, at, 0.6f);
}

// The index selects the title, the band colour and the difficulty together, so it must stay within
// 0 to 2.
ButtonChooseBossDifficult* CreateDifficulty(sky::Transform* parent, int index, float x) {
    static const std::array<const char*, 3> kTerms{"_normal", "_hard", "_hell"};
    static const std::array<sky::Color, 3> kBands{UiStyle::kGreen, UiStyle::kGoldDeep, sky::Color{0.90f, 0.22f, 0.27f, 1.0f}};
    sky::Image* card = UiStyle::CreatePanel(std::string("Difficult") + kTerms[static_cast<size_t>(index)], parent,
                                            {310.0f, 470.0f}, {x, 0.0f}, UiStyle::kSpaceBottom);
    auto* button = card->gameObject()->AddComponent<sky::Button>();
    auto* diff = card->gameObject()->AddComponent<ButtonChooseBossDifficult>();
    // The cast needs the enum to run Normal, Hard, Hell from 0, in step with the titles above.
    diff->difficultType = static_cast<DifficultType>(index);
    diff->sprOn = UiStyle::OptionalSprite("Sprites/UI/equipment/skull_on");
    diff->sprOff = UiStyle::OptionalSprite("Sprites/UI/equipment/skull_off");
    sky::Transform* t = card->transform();
    sky::Image* band = UiStyle::CreatePanel("Band", t, {290.0f, 80.0f}, {0.0f, 185.0f}, kBands[static_cast<size_t>(index)]);
    band->SetRaycastTarget(false);
    ScreenKit::LocTitle("Title", band->transform(), kTerms[static_cast<size_t>(index)], 44, {280.0f, 70.0f}, {},
                        sky::Color::White(), true);
    // One skull per step of difficulty, gold once the boss fell at it.
    for (int s = 0; s <= index; ++s) {
        // Centres the row of skulls at a spacing of 84: one sits at 0, two at -42 and 42, three at
        // -84, 0 and 84.
        const float sx = (static_cast<float>(s) - static_cast<float>(index) * 0.5f) * 84.0f;
        diff->topImgs.emplace_back(Picture("Skull" + std::to_string(s), t, "Sprites/UI/equipment/skull_off",
                                           {76.0f, 76.0f}, {sx, 92.0f}));
    }
    diff->itemCoin = RewardRow(t, {250.0f, 70.0f}, {0.0f, 4.0f});
    diff->itemGem = RewardRow(t, {250.0f, 70.0f}, {0.0f, -78.0f});
    sky::Image* fight = UiStyle::CreatePanel("Fight", t, {270.0f, 84.0f}, {0.0f, -178.0f}, UiStyle::kTeal);
    fight->SetRaycastTarget(false);
    ScreenKit::LocTitle("Text", fight->transform(), "_fight", 42, {260.0f, 70.0f}, {}, sky::Color::White(), true);
    sky::Image* bonus = Picture("FirstClear", t, "Sprites/UI/equipment/ribbon_bonus", {300.0f, 84.0f}, {0.0f, 262.0f});
    ScreenKit::LocTitle("Text", bonus->transform(), "_first_clear", 30, {240.0f, 56.0f}, {0.0f, 6.0f},
                        sky::Color::White(), true);
    // The ribbon is switched by Inito and shows only while this difficulty is unbeaten.
    diff->objBouns = bonus->gameObject();
    // A closed difficulty stays readable under a light shade, its lock on the corner.
    sky::Image* shade = sky::UiBuilder::CreateImage("Locked", t, sky::Color{0.07f, 0.08f, 0.17f, 0.5f}, {300.0f, 460.0f});
    // A shaded card must still receive taps, because _OnClick is what tells the player why it is
    // closed.
    shade->SetRaycastTarget(false);
    Picture("Lock", shade->transform(), "Sprites/UI/lock", {84.0f, 84.0f}, {118.0f, 124.0f});
    diff->objLock = shade->gameObject();
    button->onClick().AddListener(diff, [diff] { diff->_OnClick(); });
    return diff;
}

// Lays out a tab's fixed parts, the same for both kinds. The strip and the preview pages stay
// empty until the tab's own Inito, which asks TabT for its bosses.
template <class TabT>
TabT* CreateTab(PopupBoss* popup, sky::Transform* body, const std::string& name) {
    sky::RectTransform* page = sky::UiBuilder::CreateRect(name, body, {1080.0f, 1500.0f}, {0.0f, -70.0f});
    auto* tab = page->gameObject()->AddComponent<TabT>();
    sky::Transform* t = page->transform();

    // The chosen boss, large.
    sky::Text* bossName = UiStyle::CreateTitle("Name", t, "", 64, {820.0f, 96.0f}, {0.0f, 660.0f}, sky::Color::White());
    tab->locName = ScreenKit::Localize(bossName, "", true);
    sky::Image* stage = Picture("Stage", t, "Sprites/UI/equipment/boss_stage", {900.0f, 560.0f}, {0.0f, 340.0f});
    sky::RectTransform* rig = sky::UiBuilder::CreateRect("Preview", stage->transform(), {520.0f, 440.0f}, {0.0f, 20.0f});
    // This skeleton is a starting value; BossLockUI::Inito replaces it with the chosen boss's.
    auto* anim = rig->gameObject()->AddComponent<sky::SkeletonGraphic>("Boss/Boss0");
    rig->gameObject()->AddComponent<sky::SkeletonRenderer>();
    auto* lockUi = stage->gameObject()->AddComponent<Game::UI::BossLockUI>();
    lockUi->anim = anim;
    lockUi->skinNames = {"default"};
    lockUi->fadeColor = sky::Color{0.16f, 0.17f, 0.30f, 1.0f};
    // Big bosses are 3 to 4 units wide, mini-bosses about 2.
    lockUi->bigScale = 0.75f * kCanvasUnitsPerUnit;
    // The scales come to 135 and 207, so a big boss 3 to 4 units wide spans 405 to 540 and a
    // mini-boss of 2 units about 414.
    lockUi->miniScale = 1.15f * kCanvasUnitsPerUnit;
    // The pages lie under the animated boss and take the swipes.
    sky::ScrollRect* pages = sky::UiBuilder::CreateScrollView("Pages", stage->transform(), {740.0f, 460.0f}, {0.0f, 20.0f}, false);
    // Fully transparent, so the swipe area does not cover the stage picture.
    pages->GetComponent<sky::Image>()->SetColor(sky::Color{0.0f, 0.0f, 0.0f, 0.0f});
    // The snap must share the object with the ScrollRect, since the tab finds the view by
    // GetComponent on the snap.
    tab->scrollSnap = pages->gameObject()->AddComponent<sky::HorizontalScrollSnap>();
    tab->scrollSnap.get()->SetTransitionSpeed(12.0f);
    // The rig was created before the pages, so it is moved last to draw over them. The lock is
    // created after this and therefore lies above the boss.
    rig->transform()->SetAsLastSibling();
    sky::Image* lock = Picture("Lock", stage->transform(), "Sprites/UI/lock", {150.0f, 150.0f}, {0.0f, 20.0f});
    lockUi->objLock = lock->gameObject();
    tab->preview = lockUi;
    sky::Button* pre = ScreenKit::IconButton("BtnPre", t, "Sprites/UI/button_next", {110.0f, 110.0f}, {-460.0f, 340.0f});
    // A negative x scale mirrors the arrow, so both buttons share one sprite.
    pre->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    pre->onClick().AddListener(tab, [tab] { tab->_OnClick_Pre(); });
    sky::Button* next = ScreenKit::IconButton("BtnNext", t, "Sprites/UI/button_next", {110.0f, 110.0f}, {460.0f, 340.0f});
    next->onClick().AddListener(tab, [tab] { tab->_OnClick_Next(); });

    // The strip of every boss of the tab.
    sky::ScrollRect* scroll = sky::UiBuilder::CreateScrollView("Strip", t, {1020.0f, 200.0f}, {0.0f, -10.0f}, false);
    tab->scrollRect = scroll;
    tab->btnParent = scroll->content();
    // The group has to exist before the tab's first Active, when each new toggle joins it.
    tab->toggleGroup = page->gameObject()->AddComponent<Tovrin::Collection::BasicToggleGroup>();

    // The three difficulties of the chosen boss.
    sky::RectTransform* row = sky::UiBuilder::CreateRect("Difficults", t, {1020.0f, 480.0f}, {0.0f, -390.0f});
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -340, 0 and 340; cards 310 wide leave gaps of 30 and fit the row of
        // 1020.
        ButtonChooseBossDifficult* diff = CreateDifficulty(row->transform(), i, -340.0f + 340.0f * static_cast<float>(i));
        diff->onClick = [popup](int id, DifficultType type) { popup->PlayGame(id, type); };
        tab->btnDifficults.emplace_back(diff);
    }
    // Starts hidden, so nothing is built for a tab until ShowTab activates it.
    page->gameObject()->SetActive(false);
    return tab;
}

}  // namespace

PopupBoss* PopupBoss::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupBoss", parent, 12);
    auto* popup = screen.root->AddComponent<PopupBoss>();
    popup->type = PopupType::Boss;
    sky::Transform* root = screen.content->transform();
    UiStyle::CreateSpaceBackdrop(root, 71u);

    const ScreenKit::TopBar topBar = ScreenKit::CreateTopBar(root, "_boss_mode");
    sky::Button* back = topBar.back;
    back->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });

    sky::RectTransform* body = sky::UiBuilder::CreateRect("Body", root, {1080.0f, 1920.0f});
    const std::array<const char*, 2> terms{"_big_bosses", "_mini_bosses"};
    for (int i = 0; i < 2; ++i) {
        sky::Button* b = ScreenKit::LocButton(std::string("Tab") + (i == 0 ? "Boss" : "MiniBoss"), body->transform(),
                                              terms[static_cast<size_t>(i)], {420.0f, 100.0f},
                                              {-220.0f + 440.0f * static_cast<float>(i), 780.0f}, "green");
        auto* colour = b->gameObject()->AddComponent<Game::UI::ButtonColorControl>();
        colour->imgBtn = b->GetComponent<sky::Image>();
        popup->tabButtons.emplace_back(colour);
        // The index is captured by value, because the loop variable is gone when the button is
        // pressed.
        b->onClick().AddListener(popup, [popup, i] {
            popup->SoundWhenClick();
            popup->ShowTab(i);
        });
    }
    // The order must match the tab buttons, big bosses first, because ShowTab uses one index for
    // both lists.
    popup->tabs.emplace_back(CreateTab<Game::UI::Tab::TabBoss>(popup, body->transform(), "TabBoss"));
    popup->tabs.emplace_back(CreateTab<Game::UI::Tab::TabMiniBoss>(popup, body->transform(), "TabMiniBoss"));
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupBoss::Show() {
    BasePopup::Show();
    // Home is hidden only after this screen has been shown and filled.
    if (auto* popups = POPUP()) popups->Hide(PopupType::Home);
}

// Runs on every show, so the screen opens on the big bosses whichever tab was used last.
void PopupBoss::UpdateState() { ShowTab(0); }

void PopupBoss::ShowTab(int tab) {
    // Any value other than 1 falls back to the first tab.
    currentTab = tab == 1 ? 1 : 0;
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto* page = tabs[i].get();
        if (page == nullptr) continue;
        if (static_cast<int>(i) == currentTab) {
            // Also refreshes a tab that is already open, so pressing its button again returns it
            // to the boss AutoBossId picks.
            page->Active();
        } else {
            page->Deactive();
        }
        if (i < tabButtons.size()) {
            if (auto* c = tabButtons[i].get()) {
                c->SetType(static_cast<int>(i) == currentTab ? Game::Data::ButtonColorType::Green
                                                              : Game::Data::ButtonColorType::Gray);
                c->ChangeColor();
            }
        }
    }
}

BaseTabBoss* PopupBoss::CurrentTab() const {
    return currentTab >= 0 && currentTab < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(currentTab)].get()
                                                                         : nullptr;
}

// The end of the card's click path; the level and difficulty gates were checked in _OnClick and
// are not checked again here.
void PopupBoss::PlayGame(int id, DifficultType difficulty) {
    if (auto* manager = MANAGER()) {
        manager->ChooseGameMode(Game::Core::GameMode::Boss, difficulty, id);
    } else {
        RVDebug::LogWarning("PopupBoss: no game manager; the boss run cannot start");
    }
}

void PopupBoss::_OnClick_Close() {
    // The campaign screen is shown before the base call hides this one and plays the click sound.
    if (auto* popups = POPUP()) popups->Show(PopupType::Campaign);
    BasePopup::_OnClick_Close();
}

}  // namespace Game::UI::Popup
