/*
 * Builds and runs the daily sale dialog for fighters 4 to 7. CheckShow uses the saved sale start
 * and the stored case number to decide whether to move on to the next case, and CheckSaleState
 * turns the case into isSale and isSkin. SetSaleFighter then derives fighterId and iapSale, which
 * the display, the test button and the purchase read. CheckSaleState has to run before
 * SetSaleFighter, because the product depends on isSkin. The sale's timing lives in two places,
 * the countdown component and the start time in the save, and an outfit sale that follows a
 * purchase restarts both.
 */
#include "game/ui/popup/PopupSaleFighter.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/BasicToggleGroup.h"
#include "game/collection/RVDebug.h"
#include "game/core/MGameManager.h"
#include "game/data/FighterAnimationConfig.h"
#include "game/data/FighterData.h"
#include "game/data/FighterType.h"
#include "game/save/PlayerSave.h"
#include "game/save/TimeCountdown.h"
#include "game/save/TimeSystem.h"
#include "game/save/TimeUtilities.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/OfferStore.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupFighter.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

using Game::Data::FighterType;
using Game::Data::IAP_Product;
using Game::Data::SaleFighterData;
using Tovrin::Collection::TimeSystem;
using Tovrin::Collection::TimeType;
using Tovrin::Collection::TimeUtilities;

namespace {

// Skeletons are authored in world units; on the canvas one unit is this many canvas units.
constexpr float kCanvasUnitsPerUnit = 180.0f;
// Comes to 288 canvas units per skeleton unit.
constexpr float kFighterScale = 1.6f * kCanvasUnitsPerUnit;

// Ids count from 0 and asset names from 1, so id 3 without fighter data gives
// "Anim/Fighter/Fighter4", returned as "Fighter/Fighter4". A null record or an empty SkeletonAsset
// falls back to the same built name.
std::string SkeletonName(int id) {
    const auto* data = Game::Data::FighterData::Asset.Value();
    const auto* info = data != nullptr ? data->GetFighterById(id) : nullptr;
    std::string asset = info != nullptr && !info->SkeletonAsset.empty() ? info->SkeletonAsset
                                                                       : "Anim/Fighter/Fighter" + std::to_string(id + 1);
    if (asset.rfind("Anim/", 0) == 0) asset = asset.substr(5);
    return asset;
}

// The rig's skin of the plain look or of the outfit.
std::string SkinName(int id, bool outfit) {
    const auto* config = sky::Resources::Load<Game::Data::FighterAnimationConfig>("Data/FighterAnimation/Fighter" +
                                                                                  std::to_string(id + 1));
    // Without a config, literal skin names are used: "default" for the plain look and "Skin1" for
    // the outfit. The config's Skin1 field, by contrast, is the plain look and its Skin2 the
    // outfit.
    if (config == nullptr) return outfit ? "Skin1" : "default";
    return outfit ? config->Skin2 : config->Skin1;
}

using ScreenKit::Picture;

// Missing remote settings count as the sale being off.
bool SaleIsOn() {
    const auto* remote = VMNetWork::RemoteSetting::current();
    return remote != nullptr && remote->IsSaleFighter();
}

// Null when there is no player save. Otherwise it points at the save's own record, not at a copy.
const Game::Save::FighterSave* FighterOf(FighterType type) {
    const auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? &save->Fighter_Get(type) : nullptr;
}

}  // namespace

PopupSaleFighter* PopupSaleFighter::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupSaleFighter", parent, 24);
    auto* popup = screen.root->AddComponent<PopupSaleFighter>();
    popup->type = PopupType::SaleFighter;
    // The data is copied into the popup. If the load fails, the popup is still created and keeps
    // its default-built data.
    if (const auto* sale = sky::Resources::Load<SaleFighterData>(SaleFighterData::kPath)) {
        popup->data = *sale;
    } else {
        RVDebug::LogWarning("PopupSaleFighter: the sale data did not load; nothing goes on sale");
    }
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_sale_fighter", {940.0f, 1460.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    // This term and the skeleton below belong to fighter 4, matching the default fighterId of 3.
    // UpdateState replaces both once the popup is showing.
    sky::Text* name = ScreenKit::LocTitle("Name", panel, "item_fighter_4", 66, {760.0f, 96.0f}, {0.0f, 540.0f},
                                          UiStyle::kGold, true);
    popup->locFighterName = name->gameObject()->GetComponent<sky::LocalizedText>();
    sky::RectTransform* stage = sky::UiBuilder::CreateRect("Stage", panel, {700.0f, 600.0f}, {0.0f, 170.0f});
    Picture("Spotlight", stage->transform(), "Sprites/UI/shop/sale_spotlight", {620.0f, 620.0f}, {0.0f, 0.0f});
    sky::RectTransform* rig = sky::UiBuilder::CreateRect("Preview", stage->transform(), {400.0f, 400.0f}, {0.0f, 40.0f});
    auto* anim = rig->gameObject()->AddComponent<sky::SkeletonGraphic>(SkeletonName(3));
    rig->gameObject()->AddComponent<sky::SkeletonRenderer>();
    anim->SetScale(kFighterScale);
    anim->SetUnscaledTime(true);
    popup->animFighter = anim;
    sky::Image* badge = Picture("SaleBadge", stage->transform(), "Sprites/UI/shop/sale_badge", {210.0f, 210.0f},
                                {260.0f, 220.0f});
    badge->transform()->SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
    ScreenKit::LocTitle("Sale", badge->transform(), "_sale", 50, {170.0f, 90.0f}, {0.0f, 0.0f}, sky::Color::White(),
                        true);

    // The fighter line and the outfit line share one position, so only one may be active at a
    // time. CheckSaleState switches them by isSkin.
    sky::Text* fighterText = ScreenKit::LocTitle("TxtFighter", panel, "_sale_fighter_text", 42, {820.0f, 110.0f},
                                                 {0.0f, -200.0f}, sky::Color::White());
    popup->txtFighter = fighterText->gameObject();
    sky::Text* skinText = ScreenKit::LocTitle("TxtSkin", panel, "_sale_skin_text", 42, {820.0f, 110.0f},
                                              {0.0f, -200.0f}, sky::Color::White());
    popup->txtSkin = skinText->gameObject();
    skinText->gameObject()->SetActive(false);

    // How long the sale has left.
    sky::RectTransform* timer = sky::UiBuilder::CreateRect("Timer", panel, {600.0f, 110.0f}, {0.0f, -330.0f});
    Picture("Clock", timer->transform(), "Sprites/UI/shop/clock", {96.0f, 96.0f}, {-190.0f, 0.0f});
    ScreenKit::LocTitle("EndsIn", timer->transform(), "_sale_ends_in", 34, {260.0f, 50.0f}, {20.0f, 30.0f},
                        UiStyle::kGoldLight);
    sky::Text* time = UiStyle::CreateTitle("Time", timer->transform(), "", 52, {300.0f, 70.0f}, {40.0f, -24.0f},
                                           sky::Color::White());
    auto* countdown = screen.root->AddComponent<Tovrin::Collection::TimeCountdown>();
    countdown->txtCountdown = time;
    popup->countDown = countdown;

    sky::Button* test = ScreenKit::LocButton("BtnTest", panel, "_try", {360.0f, 120.0f}, {-210.0f, -540.0f}, "orange");
    test->onClick().AddListener(popup, [popup] { popup->_OnClick_Test(); });
    sky::Button* buy = ScreenKit::LocButton("BtnBuy", panel, "_buy", {360.0f, 120.0f}, {210.0f, -540.0f}, "green");
    buy->onClick().AddListener(popup, [popup] { popup->_OnClick_Buy(); });
    // Needs data and countDown, so it must come after both are assigned.
    popup->SetupCountdown();
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupSaleFighter::SetupCountdown() {
    if (auto* cd = countDown.get()) cd->Setting(data.CDKey, data.TimeType, data.TimeSale);
}

// A length of 2 hours adds 7200 s to the start. A negative conversion result is treated as 0, so
// the end equals the start and CheckShow hides the sale once the clock has moved past it.
sky::DateTime PopupSaleFighter::SaleEnd(const sky::DateTime& start) const {
    double seconds = TimeUtilities::ConvertTimeType(data.TimeSale, data.TimeType, TimeType::Second);
    if (seconds < 0.0) {
        RVDebug::LogWarning("PopupSaleFighter: the sale's time unit is unknown; the sale lasts no time");
        seconds = 0.0;
    }
    return start.AddSeconds(seconds);
}

// A call on a different date from the saved start moves on to the next case; a call on the same
// date keeps the case and only tests for expiry. Dates are compared, not elapsed hours, so a sale
// started at 23:00 gives way to the next case on a call at 00:10. With the sale off or no save,
// nothing changes, not even the visibility.
void PopupSaleFighter::CheckShow() {
    if (!SaleIsOn()) return;
    auto* save = SAVE();
    if (save == nullptr) return;
    auto* cd = countDown.get();
    const sky::DateTime now = TimeSystem::Now();
    if (now.Date() != save->SaleFighterTime().Date()) {
        // A stored 2 becomes 3, which sells fighter 7. A stored 3 becomes 4, which is past
        // kLastCase and ends the series.
        const int saleCase = SaleFighterData::SaleCase() + 1;
        SaleFighterData::SetSaleCase(saleCase);
        if (saleCase > kLastCase) {
            // The four sale days are over, for good.
            if (auto* button = btnSaleFighter.get()) sky::GameObject::Destroy(button);
            btnSaleFighter = {};
            return;
        }
        // Saving the start makes later calls today take the same-date path; otherwise each of them
        // would advance the case again.
        save->SetSaleFighterTime(now);
        SetupCountdown();
        // A new day's sale runs its own full length from now, like the day's expiry below: a
        // countdown left over from yesterday's sale is not carried into it.
        if (cd != nullptr) cd->Delete();
    } else if (now > SaleEnd(save->SaleFighterTime())) {
        Hide();
        return;
    }
    CheckSaleState();
    // A countdown that already exists is left running, so repeated calls on one day do not
    // lengthen the sale. With nothing to sell, none is created.
    if (isSale && cd != nullptr && !cd->IsExist()) cd->Create();
    if (isSale) {
        Show();
    } else {
        Hide();
    }
}

// A locked fighter is sold itself; only cases 0 and 1 go on to an outfit. In case 0, an unlocked
// Fighter4 with HasOutfit false sets both isSale and isSkin, while one with its outfit clears
// both.
void PopupSaleFighter::CheckSaleState() {
    isSkin = false;
    const int saleCase = SaleFighterData::SaleCase();
    auto fighterOrOutfit = [this](FighterType type) {
        const auto* fighter = FighterOf(type);
        // Without a save the fighter counts as locked here, whereas cases 2 and 3 then put nothing
        // on sale.
        if (fighter == nullptr || !fighter->IsUnlocked) {
            isSale = true;
            isSkin = false;
        } else {
            isSale = isSkin = !fighter->HasOutfit;
        }
    };
    switch (saleCase) {
        case 0: fighterOrOutfit(FighterType::Fighter4); break;
        case 1: fighterOrOutfit(FighterType::Fighter5); break;
        case 2: {
            const auto* fighter = FighterOf(FighterType::Fighter6);
            isSale = fighter != nullptr && !fighter->IsUnlocked;
            break;
        }
        case 3: {
            const auto* fighter = FighterOf(FighterType::Fighter7);
            isSale = fighter != nullptr && !fighter->IsUnlocked;
            break;
        }
        default: break;
    }
    if (auto* t = txtFighter.get()) t->SetActive(!isSkin);
    if (auto* t = txtSkin.get()) t->SetActive(isSkin);
}

// The flags and the countdown's settings come first because the closing test needs them: the popup
// stays up only if a countdown still exists after Check and something is on sale. No countdown is
// created here.
void PopupSaleFighter::Init() {
    CheckSaleState();
    SetupCountdown();
    auto* cd = countDown.get();
    if (cd != nullptr) cd->Check();
    BasePopup::Init();
    if (cd == nullptr || !cd->IsExist() || !isSale) Hide();
}

void PopupSaleFighter::Show() {
    BasePopup::Show();
    // The save is marked only when the popup is really showing after the base call.
    if (!IsShow()) return;
    if (auto* save = SAVE()) save->SetTutorialUpgrade(true);
}

void PopupSaleFighter::UpdateState() {
    if (!IsShow()) return;
    if (auto* cd = countDown.get()) cd->Check();
    // Must precede the name and the rig, which both depend on fighterId. isSkin is used as
    // CheckSaleState last left it.
    SetSaleFighter(SaleFighterData::SaleCase());
    if (auto* name = locFighterName.get()) {
        // For fighterId 3 the term is "item_fighter_4", or "_sale_outfit_4" when the outfit is on
        // sale.
        name->SetTerm(isSkin ? "_sale_outfit_" + std::to_string(fighterId + 1)
                             : "item_fighter_" + std::to_string(fighterId + 1));
    }
    if (auto* anim = animFighter.get()) {
        // Skeleton and skin are chosen before Initialize so that the rig is built with them; scale
        // and the looping idle animation follow.
        anim->SetSkeletonData(SkeletonName(fighterId));
        anim->SetInitialSkinName(SkinName(fighterId, isSkin));
        anim->Initialize();
        anim->SetScale(kFighterScale);
        anim->SetAnimation(0, a_Idle, true);
    }
}

// fighterId is the case plus 3, and iapSale is the sale product of the matching pair. An unknown
// case leaves both as they were.
void PopupSaleFighter::SetSaleFighter(int saleCase) {
    const Game::Data::IAP_Pair* pair = nullptr;
    switch (saleCase) {
        case 0:
            fighterId = 3;
            pair = isSkin ? &data.iapFighter4Skin : &data.iapFighter4;
            break;
        case 1:
            fighterId = 4;
            pair = isSkin ? &data.iapFighter5Skin : &data.iapFighter5;
            break;
        case 2:
            fighterId = 5;
            pair = &data.iapFighter6;
            break;
        case 3:
            fighterId = 6;
            pair = &data.iapFighter7;
            break;
        default: break;
    }
    if (pair != nullptr) iapSale = pair->Sale;
}

// With no product chosen, a click only plays its sound.
void PopupSaleFighter::_OnClick_Buy() {
    if (iapSale != IAP_Product::None) {
        sky::Ref<PopupSaleFighter> self(this);
        // Copied for the callbacks: OnCompleted_Buy can switch iapSale to the outfit, and data is
        // gone if the popup is destroyed while the store is open.
        const IAP_Product taken = iapSale;
        const SaleFighterData sale = data;
        // The first callback grants the purchase, through the popup if it still exists. The second
        // only opens the fighter screen, so it does nothing without the popup.
        Game::UI::OfferStore::Take(
            taken,
            [self, taken, sale] {
                if (auto* popup = self.get()) {
                    popup->OnCompleted_Buy(taken);
                    return;
                }
                // The screen went while the store was open: the purchase is granted all the same.
                auto* save = Game::Save::PlayerSave::Instance();
                if (save == nullptr) return;
                // This path only grants the product; it starts no outfit sale and leaves the
                // countdown alone.
                if (taken == sale.iapFighter4.Sale) save->Fighter_Unlock(FighterType::Fighter4, true);
                if (taken == sale.iapFighter5.Sale) save->Fighter_Unlock(FighterType::Fighter5, true);
                if (taken == sale.iapFighter6.Sale) save->Fighter_Unlock(FighterType::Fighter6, true);
                if (taken == sale.iapFighter7.Sale) save->Fighter_Unlock(FighterType::Fighter7, true);
                if (taken == sale.iapFighter4Skin.Sale) save->Fighter_UnlockOutfit(FighterType::Fighter4, true);
                if (taken == sale.iapFighter5Skin.Sale) save->Fighter_UnlockOutfit(FighterType::Fighter5, true);
            },
            [self] {
                if (auto* popup = self.get()) popup->ShowPopupFighter();
            });
    }
    SoundWhenClick();
}

// Ends the running countdown and grants the product. The product arrives as an argument because
// iapSale can change in here, when an outfit sale follows.
void PopupSaleFighter::OnCompleted_Buy(IAP_Product taken) {
    auto* save = SAVE();
    auto* cd = countDown.get();
    if (cd != nullptr) cd->Delete();
    if (save == nullptr) return;
    // A bought fighter whose outfit is not owned yet: the outfit's sale follows at once, for a
    // full sale length from now.
    auto fighterThenOutfit = [this, save, cd](FighterType type) {
        // The unlock comes first because CheckSaleState reads it to switch from fighter to outfit.
        // With case 0 stored and no outfit owned, isSkin becomes true, fighterId stays 3 and
        // iapSale becomes the sale product of iapFighter4Skin.
        save->Fighter_Unlock(type, true);
        if (save->Fighter_Get(type).HasOutfit) return;
        // The saved start moves together with the countdown; otherwise CheckShow would still
        // measure the end from the first sale.
        save->SetSaleFighterTime(TimeSystem::Now());
        if (cd != nullptr) cd->Create();
        CheckSaleState();
        SetSaleFighter(SaleFighterData::SaleCase());
    };
    if (taken == data.iapFighter4.Sale) {
        fighterThenOutfit(FighterType::Fighter4);
    } else if (taken == data.iapFighter5.Sale) {
        fighterThenOutfit(FighterType::Fighter5);
    } else if (taken == data.iapFighter6.Sale) {
        save->Fighter_Unlock(FighterType::Fighter6, true);
    } else if (taken == data.iapFighter7.Sale) {
        save->Fighter_Unlock(FighterType::Fighter7, true);
    } else if (taken == data.iapFighter4Skin.Sale) {
        save->Fighter_UnlockOutfit(FighterType::Fighter4, true);
    } else if (taken == data.iapFighter5Skin.Sale) {
        save->Fighter_UnlockOutfit(FighterType::Fighter5, true);
    }
}

void PopupSaleFighter::ShowPopupFighter() {
    Hide();
    PopupManager* popups = POPUP();
    if (popups == nullptr) return;
    popups->Hide(PopupType::Home);
    // The screen set in tabFighter wins over the lookup by type.
    PopupFighter* fighter = tabFighter.get();
    if (fighter == nullptr) fighter = dynamic_cast<PopupFighter*>(popups->GetPopup(PopupType::Fighter));
    if (fighter == nullptr) {
        RVDebug::LogWarning("PopupSaleFighter: no fighter screen to show the bought fighter in");
        // Home was hidden above, so it is brought back when there is no fighter screen to replace
        // it.
        popups->Show(PopupType::Home);
        return;
    }
    fighter->Show();
    fighter->ChangeFighterSkin();
    // fighterId still names the bought fighter even if an outfit sale has just followed, since
    // fighter and outfit share the id.
    fighter->ChooseFighterFromSale(fighterId);
}

// The trial uses the look on offer, so an outfit sale is tried in the outfit. The popup closes
// even without a manager.
void PopupSaleFighter::_OnClick_Test() {
    if (auto* manager = MANAGER()) manager->TestFighter(fighterId, isSkin);
    SoundWhenClick();
    Hide();
}

}  // namespace Game::UI::Popup
