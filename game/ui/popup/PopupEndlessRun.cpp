/*
 * Deals, rolls and pays out the bonus cards of an endless run, and shows the pay at the end of a
 * wave and of the run. The bonus screen draws cards by rarity weight; a normal opening lets a
 * running light pick one, while a sweep takes them all. Picked cards wait in chooseItems, and
 * nothing is paid until OnHide, which adds up the tallies, uses up card limits, applies boosters
 * and then lets the level go on. The items and bonuses lists run in parallel, so a change to one
 * must be matched in the other. The two reward popups only read figures from the endless save and
 * clear its flags.
 */
#include "game/ui/popup/PopupEndlessRun.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/RVDebug.h"
#include "game/core/GameState.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/data/CurrencyType.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/HudWidgets.h"
#include "game/services/QZ_Control.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

using Game::Data::BonusRarity;
using Game::Data::BonusType;
using Game::Data::EndlessBonus;
using Game::Save::EndlessSave;

namespace {

// Waited in real seconds, because the bonus screen sets the time scale to 0 while it is open.
constexpr double kRollStepSeconds = 0.2;
// The kinds that are handed to the manager as items. UseBonus spends one of each per closing, and
// the other kinds take effect in AddBonus.
constexpr BonusType kBoosterKinds[] = {BonusType::B, BonusType::P, BonusType::Shield, BonusType::Rocket};

void SetText(const sky::Ref<sky::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->SetText(value);
}
void SetShown(sky::GameObject* obj, bool on) {
    if (obj != nullptr) obj->SetActive(on);
}
// A ref to a component switches the object that carries it; a ref to a game object switches that
// object itself. An unset ref is skipped, so a layout may leave out optional parts.
template <class T>
void SetShown(const sky::Ref<T>& ref, bool on) {
    if (auto* c = ref.get()) {
        if constexpr (std::is_same_v<T, sky::GameObject>) {
            c->SetActive(on);
        } else {
            c->gameObject()->SetActive(on);
        }
    }
}

// The row of piece slots shows only when one of them is on.
void ShowRowOf(std::vector<ImgTfPieceData>& slots, bool any) {
    // The row is found through the first slot alone, so the slots of one list are expected to
    // share a parent.
    if (slots.empty() || slots.front().imgPiece.get() == nullptr) return;
    if (sky::Transform* row = slots.front().imgPiece.get()->transform()->parent()) row->gameObject()->SetActive(any);
}

// Each slot is matched by tfName, so the order of the pieces doesn't matter and a piece that
// appears twice still lights one slot.
void ShowPieces(std::vector<ImgTfPieceData>& slots, const std::vector<Game::Save::TfPiece>& pieces) {
    for (ImgTfPieceData& slot : slots) {
        const bool on = std::find(pieces.begin(), pieces.end(), slot.tfName) != pieces.end();
        SetShown(slot.imgPiece, on);
    }
    ShowRowOf(slots, !pieces.empty());
}

// An amount's row (its icon with it).
void ShowRow(const sky::Ref<sky::Text>& text, bool on) {
    // Switches the parent rather than the text, otherwise the icon would stay behind without its
    // number.
    if (auto* t = text.get()) {
        if (sky::Transform* row = t->transform()->parent()) row->gameObject()->SetActive(on);
    }
}

}  // namespace

// ---- A card ------------------------------------------------------------------------------------

void ItemEndlessBonus::Config(const EndlessBonus& bonus, std::function<void(const EndlessBonus&, bool)> callback) {
    // The card keeps its own copy of the bonus. OnHide pays from this copy, so it must stay as
    // dealt until the popup closes.
    endlessBonus = bonus;
    addBonus = std::move(callback);
    if (auto* b = btnGet.get()) b->SetInteractable(true);
    if (auto* image = imgBonus.get()) {
        HudWidgets::SetSprite(image, bonus.sprBonus, HudWidgets::Palette::GemBlue);
        // The scale works on a square of 180 units: a sprScale of 0.5 gives a side of 90.
        const float side = 180.0f * bonus.sprScale;
        if (auto* rect = image->rectTransform()) rect->SetSizeDelta({side, side});
    }
    SetText(txtDescription, bonus.TranslateDescription());
    SetText(txtName, bonus.TranslateName());
    // Damage boosts are percentages, so a value of 10 reads "+10%" for them and "+10" for other
    // kinds.
    SetText(txtValue, "+" + std::to_string(bonus.value) + (bonus.bonusType == BonusType::DmgBoost ? "%" : ""));
    SetShown(imgDone, false);
    const sky::Color colour = bonus.bonusRarity == BonusRarity::legendary ? colorLegendary
                              : bonus.bonusRarity == BonusRarity::epic    ? colorEpic
                                                                          : colorCommon;
    if (auto* name = txtName.get()) name->SetColor(colour);
    const std::string& bg = bonus.bonusRarity == BonusRarity::legendary ? sprLegendary
                            : bonus.bonusRarity == BonusRarity::epic    ? sprEpic
                                                                        : sprCommon;
    if (auto* image = imgBg.get()) HudWidgets::SetSprite(image, bg, colour);
}

// A card already taken has its button switched off by OnCompleteGet, so a second click does
// nothing.
void ItemEndlessBonus::OnClickGet() {
    if (auto* b = btnGet.get(); b != nullptr && !b->IsInteractable()) return;
    OnCompleteGet(true);
}

// Marks the card as taken. The roll and the sweep call it directly, without a click. It pays
// nothing itself: a reward follows here only if Config was given a callback.
void ItemEndlessBonus::OnCompleteGet(bool isSuccess) {
    if (!isSuccess) return;
    SetShown(imgDone, true);
    if (auto* b = btnGet.get()) b->SetInteractable(false);
    ChangeLightUp(false);
    if (addBonus) addBonus(endlessBonus, isFree);
}

void ItemEndlessBonus::ChangeLightUp(bool on) { SetShown(imgLight, on); }
// isFree is passed on to the callback as its second argument, so the ad mark and the flag have to
// change together.
void ItemEndlessBonus::FreeState() {
    SetShown(imgAd, false);
    isFree = true;
}
void ItemEndlessBonus::AdState() {
    SetShown(imgAd, true);
    isFree = false;
}
// The mark on screen is the state itself; no separate flag is kept. Config hides the mark, which
// makes the card open to taking again.
bool ItemEndlessBonus::IsDone() const {
    const auto* done = imgDone.get();
    return done != nullptr && done->activeSelf();
}
bool ItemEndlessBonus::IsLit() const {
    const auto* light = imgLight.get();
    return light != nullptr && light->activeSelf();
}

// ---- Bonus screen ------------------------------------------------------------------------------

PopupEndlessBonus* PopupEndlessBonus::Instance() {
    auto* popups = PopupManager::Instance();
    // Gives null when there is no popup manager or when the popup it returns is of another type,
    // so callers must check.
    return popups != nullptr ? dynamic_cast<PopupEndlessBonus*>(popups->GetPopup(PopupType::EndlessBonus)) : nullptr;
}

void PopupEndlessBonus::Update() {
    // The level sets itself up in its own first frame; the run's bonus state follows it.
    if (!m_firstFrameDone) {
        // Set before the call, so the set-up runs once even though Update comes every frame.
        m_firstFrameDone = true;
        FirstFrame();
    }
}

void PopupEndlessBonus::FirstFrame() {
    if (bonusCounts.empty()) {
        for (int k = 0; k < Game::Data::kBonusTypeCount; ++k) bonusCounts[static_cast<BonusType>(k)] = 0;
    }
    if (!hasCurrentDatas) {
        const auto* save = SAVE();
        const Game::Data::EndlessBonusData* pools = Game::Data::EndlessBonusData::Checked();
        // The run works on its own copy of the pools, since CountBonuses lowers limits and erases
        // cards that the shared table must keep.
        if (pools != nullptr) currentDatas = *pools;
        for (BonusRarity rarity : {BonusRarity::common, BonusRarity::epic, BonusRarity::legendary}) {
            // Gives each card of the copy its own number, by which CountBonuses finds the pool
            // entry behind a dealt card.
            for (EndlessBonus& card : currentDatas.Pool(rarity)) card.uid = m_nextUid++;
        }
        hasCurrentDatas = true;
        (void)save;
        // A chance of 0 keeps DrawCard from choosing a rarity that has no cards left.
        if (currentDatas.commonBonuses.empty()) commonChance = 0;
        if (currentDatas.epicBonuses.empty()) epicChance = 0;
        if (currentDatas.legendaryBonuses.empty()) legendaryChance = 0;
    }
    const auto* manager = MANAGER();
    if (manager == nullptr || manager->Mode() != Game::Core::GameMode::Endless) return;
    EndlessSave* endless = PopupEndless::ENDLESS();
    isSweepMode = endless != nullptr && endless->IsSweepMode;
    if (!isSweepMode) return;
    if (auto* level = GAMEPLAY()) level->AddBullet(10);
    for (BonusType kind : kBoosterKinds) {
        // A booster already in use counts as one in the tally. Without this, UseBonus would find 0
        // at the first closing and remove the item.
        if (manager->CheckIfItemBeUsed(Game::Data::BonusItem(kind))) bonusCounts[kind] += 1;
    }
    Show();
}

int PopupEndlessBonus::Weight(BonusRarity rarity) const {
    switch (rarity) {
        case BonusRarity::epic: return epicChance;
        case BonusRarity::legendary: return legendaryChance;
        default: return commonChance;
    }
}

void PopupEndlessBonus::SpawnCards(sky::Transform* parent, int count) {
    // prefItemBonus is called as a factory with the parent and an index; a null result is left out
    // of the list.
    if (!prefItemBonus || parent == nullptr) return;
    for (int i = 0; i < count; ++i) {
        if (ItemEndlessBonus* card = prefItemBonus(parent, i)) items.emplace_back(card);
    }
}

void PopupEndlessBonus::UpdateState() {
    // The game stays paused and frozen until OnHide restores both the state and the time scale.
    if (auto* manager = MANAGER()) manager->SetState(Game::Core::GameState::Pause);
    sky::Time::SetTimeScale(0.0f);
    m_closing = false;
    EndlessSave* endless = PopupEndless::ENDLESS();
    if (isSweepMode) {
        // Cards are spawned once per layout and reused at later openings. The lists are cleared
        // first because they may still hold the other layout's cards.
        if (!m_spawnedSweep) {
            m_spawnedSweep = true;
            items.clear();
            chooseItems.clear();
            const int planets = endless != nullptr ? endless->HighestPlanetAllTime() : 1;
            // Three cards for each planet after the first: 5 planets give 12 cards, 1 gives none,
            // and the max keeps 0 from giving a negative count.
            SpawnCards(parentSweep.get(), std::max(0, planets * 3 - 3));
        }
    } else if (!m_spawnedNormal) {
        m_spawnedNormal = true;
        items.clear();
        chooseItems.clear();
        SpawnCards(parentNonSweep.get(), 3);
    }
    SetShown(objNonSweep, !isSweepMode);
    SetShown(objSweep, isSweepMode);

    // Each dealing starts with the closing ad due; OnClickGetMore turns it off.
    isShowInter = true;
    bonuses.clear();
    // The roll moves taken cards out of items, so they are brought back here for the new deal. The
    // search avoids doubles, as after a sweep both lists hold the same cards.
    for (const auto& card : chooseItems) {
        if (std::find(items.begin(), items.end(), card) == items.end()) items.push_back(card);
    }
    // The cards of the layout, in their order under the parent.
    sky::Transform* parent = (isSweepMode ? parentSweep : parentNonSweep).get();
    // Drops dead cards and those of the other layout. This must come before the sort, which uses
    // each card without a null check.
    std::erase_if(items, [parent](const sky::Ref<ItemEndlessBonus>& c) {
        return c.get() == nullptr || c.get()->transform()->parent() != parent;
    });
    // Returned cards were added at the end. Sorting by sibling index makes the light move across
    // the screen in order.
    std::sort(items.begin(), items.end(), [](const sky::Ref<ItemEndlessBonus>& a, const sky::Ref<ItemEndlessBonus>& b) {
        return a.get()->transform()->GetSiblingIndex() < b.get()->transform()->GetSiblingIndex();
    });
    // Emptied once its cards are back in items; cards left here would be paid again at the next
    // closing.
    chooseItems.clear();
    SetShown(txtMore, false);
    SetShown(txtTittle, true);
    SetShown(txtReady, false);
    SetShown(btnGetMore, false);

    std::vector<EndlessBonus> drawn;
    for (size_t i = 0; i < items.size(); ++i) {
        // Each draw sees the cards dealt before it, which makes further epic and legendary cards
        // rarer within the same deal.
        const EndlessBonus* card = DrawCard(drawn);
        if (card == nullptr) {
            RVDebug::LogError("PopupEndlessBonus: every card pool is empty; fewer cards are dealt");
            break;
        }
        drawn.push_back(*card);
    }
    bonuses = drawn;
    // A slot no pool could fill leaves the screen.
    for (size_t i = bonuses.size(); i < items.size(); ++i) SetShown(items[i].get()->gameObject(), false);
    // Both lists now have the same length, so an index from RollIndex is valid in each.
    items.resize(bonuses.size());
    for (const auto& card : items) SetShown(card.get()->gameObject(), true);
    ConfigCards();
    // Config has just cleared the taken marks, so the sweep can only set them after it. Every
    // sweep card is taken at once; otherwise one is picked by the roll.
    if (isSweepMode) {
        chooseItems = items;
        for (const auto& card : items) card.get()->OnCompleteGet(true);
    } else {
        StartRoll();
    }
}

// Picks a rarity by weight, then a random card from its pool. With epicChance 30 and
// legendaryChance 6, one epic already drawn lowers them to 15 and 2, and one legendary to 7 and 1.
// The common weight never changes, and the cuts add up over the deal.
const EndlessBonus* PopupEndlessBonus::DrawCard(const std::vector<EndlessBonus>& drawn) {
    int epic = epicChance;
    int legendary = legendaryChance;
    // Integer division could bring a weight down to 0, so it is held at 1 or more, unless the
    // field is 0 because the rarity is out of play.
    auto floor1 = [](int value, int field) { return field == 0 ? 0 : (value < 2 ? 1 : value); };
    for (const EndlessBonus& card : drawn) {
        if (card.bonusRarity == BonusRarity::epic) {
            epic = floor1(epic / 2, epicChance);
            legendary = floor1(legendary / 3, legendaryChance);
        } else if (card.bonusRarity == BonusRarity::legendary) {
            epic = floor1(epic / 4, epicChance);
            legendary = floor1(legendary / 6, legendaryChance);
        }
    }
    const int common = commonChance;
    const int total = common + epic + legendary;
    if (total <= 0) return nullptr;
    // The weights lie end to end. With 60, 30 and 10, an r up to 60 is common, 61 to 90 is epic
    // and anything above is legendary.
    const int r = sky::Random::Range(1, total + 1);
    if (r <= common) return currentDatas.GetRandomCommon();
    if (r <= common + epic) return currentDatas.GetRandomEpic();
    return currentDatas.GetRandomLegendary();
}

void PopupEndlessBonus::ConfigCards() {
    for (size_t i = 0; i < items.size() && i < bonuses.size(); ++i) {
        if (auto* card = items[i].get()) {
            // No callback is given, because rewards are paid from chooseItems when the popup
            // closes.
            card->Config(bonuses[i], nullptr);
            card->ChangeLightUp(false);
        }
    }
}

// Chooses among the cards still on offer, using the full chances and not the lowered ones of
// DrawCard. For common, epic, common at 60 and 30 the sum is 150: an r of 75 passes 60 and stops
// at 90, giving index 1.
int PopupEndlessBonus::RollIndex() const {
    int sum = 0;
    for (const EndlessBonus& card : bonuses) sum += Weight(card.bonusRarity);
    if (sum <= 0) return 0;
    const int r = sky::Random::Range(1, sum + 1);
    int running = 0;
    for (size_t i = 0; i < bonuses.size(); ++i) {
        running += Weight(bonuses[i].bonusRarity);
        if (running >= r) return static_cast<int>(i);
    }
    return static_cast<int>(bonuses.size()) - 1;
}

void PopupEndlessBonus::StartRoll() {
    // With no cards there is nothing to roll, and IE_Roll reads items[0] and divides by the count,
    // so the popup goes straight to ready.
    if (items.empty()) {
        SetShown(txtReady, true);
        SetShown(txtTittle, false);
        return;
    }
    const int chosen = RollIndex();
    StopRoutine(m_roll);
    m_roll = StartRoutine("IE_Roll", IE_Roll(chosen));
}

// The result is settled before the light moves; the animation only has to end on it.
sky::Routine PopupEndlessBonus::IE_Roll(int chosen) {
    m_rolling = true;
    RVDebug::Log("itemId::" + std::to_string(chosen));
    SetShown(objBtns, false);
    const int n = static_cast<int>(items.size());
    const int k = sky::Random::Range(2, 4);
    // Whole laps plus the chosen index, counted from card 0. With 3 cards, chosen 1 and k 2, that
    // is 7 steps, and 7 % 3 lands on 1.
    int steps = chosen + k * n;
    int lit = 0;
    items[0].get()->ChangeLightUp(true);
    co_await sky::WaitRealSeconds(kRollStepSeconds);
    while (steps > 0) {
        --steps;
        if (auto* card = items[static_cast<size_t>(lit)].get()) card->ChangeLightUp(false);
        lit = (lit + 1) % n;
        if (auto* card = items[static_cast<size_t>(lit)].get()) card->ChangeLightUp(true);
        co_await sky::WaitRealSeconds(kRollStepSeconds);
    }
    co_await sky::WaitRealSeconds(kRollStepSeconds);
    SetShown(objBtns, true);
    // Held in its own ref, since the entry in items is erased below while the card lives on in
    // chooseItems.
    sky::Ref<ItemEndlessBonus> taken = items[static_cast<size_t>(lit)];
    chooseItems.push_back(taken);
    if (auto* card = taken.get()) card->OnCompleteGet(true);
    items.erase(items.begin() + lit);
    // Erased at the same index, to keep the bonuses in step with the cards for the next roll.
    bonuses.erase(bonuses.begin() + lit);
    const bool more = !items.empty();
    SetShown(txtMore, more);
    SetShown(btnGetMore, more);
    SetShown(txtReady, !more);
    SetShown(txtTittle, false);
    m_rolling = false;
}

void PopupEndlessBonus::OnClickGetMore() {
    SoundWhenClick();
    if (m_rolling || items.empty()) return;
    // Asking for another card cancels the closing ad, even if the rewarded one isn't watched to
    // the end.
    isShowInter = false;
    sky::Ref<PopupEndlessBonus> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool watched) {
            auto* popup = self.get();
            // The popup may have closed, begun a roll or gone away while the ad ran, so the checks
            // are made again before the next roll.
            if (popup == nullptr || !watched || popup->m_rolling || popup->items.empty() || !popup->IsShow()) return;
            popup->ConfigCards();
            popup->StartRoll();
        },
        "EarnEndlessBonus", 1);
}

void PopupEndlessBonus::_OnClick_Close() {
    if (!IsShow() || m_rolling || m_closing) return;
    // Stops a second click from asking for another ad. The next UpdateState clears it.
    m_closing = true;
    if (isShowInter) {
        sky::Ref<PopupEndlessBonus> self(this);
        VMSDK::QZ_Control::ShowInterAds(
            [self] {
                if (auto* popup = self.get()) popup->OnHide(true);
            },
            "AfterGetEndlessBonus");
    } else {
        OnHide(true);
    }
}

void PopupEndlessBonus::OnClickFightSweep() {
    if (!IsShow() || m_closing) return;
    m_closing = true;
    OnHide(false);
    // From here on the popup deals the normal three cards, with one picked by the roll.
    isSweepMode = false;
}

void PopupEndlessBonus::OnClickRerollSweep() {
    SoundWhenClick();
    if (!isSweepMode || m_closing) return;
    sky::Ref<PopupEndlessBonus> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool watched) {
            auto* popup = self.get();
            if (popup == nullptr || !watched || !popup->isSweepMode || !popup->IsShow()) return;
            // Nothing of the current deal has been paid yet, so dropping the choice and dealing
            // again replaces the rewards and doesn't add to them.
            popup->chooseItems.clear();
            popup->UpdateState();
        },
        "RerollEndlessRw", 1);
}

// The single place where chosen cards are paid. The order matters: AddBonus raises the tallies
// that UseBonus then spends, and the level continues only after its boosters are set. The IsShow
// check keeps a repeated call from paying twice.
void PopupEndlessBonus::OnHide(bool continueRun) {
    if (!IsShow()) return;
    if (auto* manager = MANAGER()) manager->SetState(Game::Core::GameState::Playing);
    sky::Time::SetTimeScale(1.0f);
    BasePopup::_OnClick_Close();
    for (const auto& card : chooseItems) {
        if (const auto* c = card.get()) AddBonus(c->endlessBonus);
    }
    CountBonuses();
    UseBonus();
    if (continueRun && !isSweepMode) {
        if (auto* level = GAMEPLAY()) level->ContinueEndless();
    }
}

void PopupEndlessBonus::AddBonus(const EndlessBonus& bonus) {
    // Tallies run on over the whole run. Booster kinds need nothing more here, since UseBonus
    // reads them.
    int& tally = bonusCounts[bonus.bonusType];
    tally += bonus.value;
    switch (bonus.bonusType) {
        case BonusType::Coin:
            if (auto* save = SAVE()) save->Currency_Earn(Game::Data::CurrencyType::Coin, bonus.value, "GetEndlessBonus");
            break;
        case BonusType::DmgBoost:
            // Set from the running total, not added to: cards of 10 and 15 leave a tally of 25 and
            // a boost of 0.25.
            if (EndlessSave* endless = PopupEndless::ENDLESS()) endless->DmgBoost = static_cast<float>(tally) / 100.0f;
            break;
        case BonusType::MoreRevive:
            if (auto* level = GAMEPLAY()) level->AddMoreRevival(1);
            break;
        default:
            break;
    }
}

void PopupEndlessBonus::CountBonuses() {
    for (const auto& ref : chooseItems) {
        const ItemEndlessBonus* card = ref.get();
        if (card == nullptr) continue;
        std::vector<EndlessBonus>& pool = currentDatas.Pool(card->endlessBonus.bonusRarity);
        // Searched by uid, as the card holds a copy. If its entry has already been used up, the
        // pools stay as they are.
        auto it = std::find_if(pool.begin(), pool.end(), [&](const EndlessBonus& b) { return b.uid == card->endlessBonus.uid; });
        if (it != pool.end()) {
            // A limit of 2 lets a card be taken twice before it leaves the pool. A negative limit
            // never reaches 0, so that card stays for good.
            if (it->limit > 0) --it->limit;
            if (it->limit == 0) pool.erase(it);
        }
        if (currentDatas.commonBonuses.empty()) commonChance = 0;
        if (currentDatas.epicBonuses.empty()) epicChance = 0;
        if (currentDatas.legendaryBonuses.empty()) legendaryChance = 0;
    }
}

// Each closing spends one charge per booster kind and removes the items without one. A tally of 2
// therefore covers this closing and the next.
void PopupEndlessBonus::UseBonus() {
    auto* manager = MANAGER();
    if (manager == nullptr) return;
    for (BonusType kind : kBoosterKinds) {
        int& tally = bonusCounts[kind];
        if (tally > 0) {
            manager->UseItem(Game::Data::BonusItem(kind));
            --tally;
        } else {
            manager->RemoveItem(Game::Data::BonusItem(kind));
        }
    }
    // Called after the loop, so that the level sets up from the final set of items.
    if (auto* level = GAMEPLAY()) level->SetupBooster(false);
}

// ---- Wave end ----------------------------------------------------------------------------------

void PopupEndlessRwWaveEnd::Show() {
    EndlessSave* endless = PopupEndless::ENDLESS();
    EndlessSave::PassPay pay;
    if (endless != nullptr) {
        pay = endless->LastPassPay();
        endless->IsPassNewPlanet = false;
    }
    SetText(txtCoins, "+" + std::to_string(pay.waveCoins + pay.planetCoins));
    // The gem row shows only when the pay includes a planet and that planet gave gems.
    ShowRow(txtGems, pay.planet && pay.planetGems > 0);
    SetText(txtGems, "+" + std::to_string(pay.planetGems));
    ShowPieces(imgTfPieces, pay.pieces);
    BasePopup::Show();
    // Stops an earlier timer, so a popup shown again gets its full time and isn't closed by the
    // old countdown.
    StopRoutine(m_close);
    m_close = StartRoutine("IE_CloseLater", IE_CloseLater());
}

sky::Routine PopupEndlessRwWaveEnd::IE_CloseLater() {
    co_await sky::WaitRealSeconds(kShowSeconds);
    // The player may have closed it during the wait.
    if (IsShow()) _OnClick_Close();
}

// ---- Run end -----------------------------------------------------------------------------------

void PopupEndlessReward::UpdateState() {
    if (auto* manager = MANAGER()) manager->SetState(Game::Core::GameState::Pause);
    EndlessSave* endless = PopupEndless::ENDLESS();
    if (endless == nullptr) return;
    // Read before the flag is cleared below, because both the posting and the badge depend on it.
    const bool record = endless->IsNewRecord;
    if (record) {
        if (endless->IsNullInfo()) {
            RVDebug::Log("PopupEndlessReward: a new best without a leaderboard name; kept here, not posted");
        } else {
            endless->UpdateInfoUser();
        }
    }
    SetShown(imgNewRecord, record);
    endless->IsNewRecord = false;
    const std::string stage = sky::Localization::Get().Translate(stageTerm);
    // Planets and waves are stored from 0 and shown from 1. The all-time wave runs on across
    // planets of 6 waves, so 13 is shown as wave 2, while the current wave is used without the
    // remainder.
    SetText(txtHighestWave, Game::Data::FillNumbered(stage, {std::to_string(endless->HighestPlanetAllTime() + 1),
                                                              std::to_string(endless->HighestWaveAllTime() % 6 + 1)}));
    SetText(txtCurrentWave, Game::Data::FillNumbered(stage, {std::to_string(endless->HighestPlanet() + 1),
                                                              std::to_string(endless->CurrentWave() + 1)}));
    SetText(txtCoinsPlanet, "+" + std::to_string(endless->PassPlanetCoinRw));
    SetText(txtGemsPlanet, "+" + std::to_string(endless->PassPlanetGemRw));
    SetText(txtCoinsWave, "+" + std::to_string(endless->PassWaveCoinRw));
    SetShown(objPassPlanetRw, endless->PassPlanetCoinRw != 0);
    bool anyPiece = false;
    for (ImgTfPieceData& slot : imgTfPieces) {
        // Uses find rather than the index operator, which would add empty entries to the save's
        // map.
        const auto it = endless->SumTfPiece.find(slot.tfName);
        const int count = it != endless->SumTfPiece.end() ? it->second : 0;
        SetShown(slot.imgPiece, count > 0);
        SetText(slot.txtCount, "+" + std::to_string(count));
        anyPiece = anyPiece || count > 0;
    }
    ShowRowOf(imgTfPieces, anyPiece);
}

void PopupEndlessReward::_OnClick_Home() {
    // A second click finds the popup closed and doesn't go home twice.
    if (!IsShow()) return;
    _OnClick_Close();
    // The time scale is global, so it is put back to 1 before the scene is left.
    sky::Time::SetTimeScale(1.0f);
    if (auto* manager = MANAGER()) manager->OnBackHome();
}

}  // namespace Game::UI::Popup
