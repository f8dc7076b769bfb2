/*
 * Plays the opening of a box or a card and then reveals up to three rewards with a claim button.
 * Show stores what to open; UpdateState fills the slots, hides every stage and starts a timed
 * routine that slides in the panel and then the box or the card. From there the two paths differ:
 * the box waits for events in its animation, the card for a fixed time. Both end in ShowReward,
 * which brings the panel back and uncovers the title and the button in turn. None of these steps
 * adds the items to a save; they only display them.
 */
#include "game/ui/popup/PopupOpenBox.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SFXAudioAsset.h"
#include "game/collection/RVDebug.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"

namespace Game::UI::Popup {

namespace {

constexpr const char* kArt = "Sprites/UI/BoxWheel/";

// Silent when there is no audio manager, so the sequence runs the same without sound.
void Play(const char* clip) {
    if (auto* audio = Game::Core::AudioManager::Instance()) {
        audio->PlaySFX(Game::Audio::SFXAudioAsset{Game::Audio::SFXSource::Effect, clip, 1.0f}.Load());
    }
}

// A picture takes no taps, so a large glow or burst cannot block the button it overlaps. If the
// sprite is not found, the plain white image stays.
sky::GameObject* Picture(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                         sky::Vec2 position) {
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, sky::Color::White(), size, position);
    image->SetRaycastTarget(false);
    if (auto art = UiStyle::OptionalSprite(sprite)) image->SetSprite(art);
    return image->gameObject();
}

sky::SkeletonGraphic* Rig(const std::string& name, sky::Transform* parent, const std::string& data,
                          const std::string& skin, sky::Vec2 size) {
    sky::RectTransform* rect = sky::UiBuilder::CreateRect(name, parent, size);
    auto* graphic = rect->gameObject()->AddComponent<sky::SkeletonGraphic>(data, skin);
    rect->gameObject()->AddComponent<sky::SkeletonRenderer>();
    return graphic;
}

}  // namespace

// The configured look is used only if it really belongs to the requested type. Otherwise the
// reward gets scale 1, white and no currency type, and SetupItems then leaves the sprite that
// Inito gave the slot.
Game::UI::ItemCustom RewardLook(Game::Data::ItemType type) {
    ItemCustom custom = ItemCustomConfig::Default().Get(type);
    if (custom.Type != type) custom = ItemCustom{type, Game::Data::CurrencyUIType::None, 1.0f, sky::Color::White()};
    return custom;
}

PopupOpenBox* PopupOpenBox::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupOpenBox", parent, 26);
    auto* popup = screen.root->AddComponent<PopupOpenBox>();
    popup->type = PopupType::OpenBox;
    sky::Transform* content = screen.content->transform();
    sky::Color dim = UiStyle::kInk;
    dim.a = 0.9f;
    sky::Image* shade = sky::UiBuilder::CreateImage("Dim", content, dim, {0.0f, 0.0f});
    shade->rectTransform()->StretchToParent();
    // The shade covers the whole content area and takes the taps, so they do not reach what lies
    // behind the popup.
    shade->SetRaycastTarget(true);

    // The box and the card stages share the upper middle of the screen.
    sky::RectTransform* box = sky::UiBuilder::CreateRect("BoxStage", content, {700.0f, 700.0f}, {0.0f, 260.0f});
    popup->rectBox = box;
    // Skins are numbered from 1 and the lists from 0, so the sparkle of skin 1 is entry 0. The
    // bursts below follow the same order, and HandleEvent_Box relies on it.
    for (int k = 1; k <= kSkins; ++k) {
        sky::GameObject* action = Picture("Action" + std::to_string(k), box->transform(),
                                          kArt + std::string("sparkle_") + std::to_string(k), {520.0f, 520.0f}, {});
        action->SetActive(false);
        popup->particlecAction.emplace_back(action);
    }
    popup->spinBox = Rig("Box", box->transform(), "UI/lucky_box", "1", {600.0f, 600.0f});
    for (int k = 1; k <= kSkins; ++k) {
        sky::GameObject* burst = Picture("Explore" + std::to_string(k), box->transform(),
                                         kArt + std::string("burst_") + std::to_string(k), {760.0f, 760.0f}, {});
        burst->SetActive(false);
        popup->particleExplore.emplace_back(burst);
    }
    sky::RectTransform* card = sky::UiBuilder::CreateRect("CardStage", content, {700.0f, 500.0f}, {0.0f, 260.0f});
    popup->rectCard = card;
    popup->spinRandom = Rig("Shuffle", card->transform(), "UI/card_shuffle", "default", {600.0f, 400.0f});

    // The reward panel: the rays, the title, the rewards and the claim button.
    sky::RectTransform* panel = sky::UiBuilder::CreateRect("RewardPanel", content, {1000.0f, 900.0f}, {0.0f, -280.0f});
    popup->rectPanel = panel;
    sky::GameObject* group = Picture("Group", panel->transform(), kArt + std::string("box_glow_3"), {900.0f, 900.0f},
                                     {0.0f, 60.0f});
    popup->objGroup = group;
    sky::Text* title = ScreenKit::LocTitle("Title", panel->transform(), REWARD_BOX, 58, {960.0f, 120.0f},
                                           {0.0f, 380.0f}, UiStyle::kGoldLight);
    popup->txtTitle = title->gameObject();
    popup->locTitle = title->gameObject()->GetComponent<sky::LocalizedText>();
    // Three slots are all there is: a fourth reward in the list would not be drawn. The x
    // positions of -300, 0 and 300 suit three rewards, and SetupItems moves the slots for fewer.
    for (int i = 0; i < 3; ++i) {
        auto* slot = ItemCountShow::Create(panel->transform(), {220.0f, 260.0f}, {-300.0f + 300.0f * i, 60.0f});
        popup->itemsShow.emplace_back(slot);
    }
    sky::Button* claim = ScreenKit::LocButton("BtnClaim", panel->transform(), "_claim", {420.0f, 150.0f},
                                              {0.0f, -300.0f}, "green");
    claim->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    popup->btnClaim = claim;
    ScreenKit::FinishScreen(screen);
    return popup;
}

// The fields are stored before the base Show so that they are in place when UpdateState and the
// later steps read them.
void PopupOpenBox::Show(const std::vector<Game::Data::ItemValue>& list, OpenType type, bool bonus, int skin) {
    items = list;
    openType = type;
    isBouns = bonus;
    skinId = skin;
    // Only a valid number changes the rig, which is initialized again to take the new skin. With
    // any other number the box keeps the skin it had.
    if (skin >= 1 && skin <= kSkins) {
        if (auto* graphic = spinBox.get()) {
            graphic->SetInitialSkinName(std::to_string(skin));
            graphic->Initialize();
        }
    }
    if (auto* loc = locTitle.get()) loc->SetTerm(type == OpenType::Card ? REWARD_CARD : REWARD_BOX);
    BasePopup::Show();
}

// The order matters: SetupItems ends by switching everything off, so it has to run before the
// routine starts switching stages on.
void PopupOpenBox::UpdateState() {
    SetupItems();
    Step_1();
}

// Reuses the same slots for every opening, so the spare ones are hidden and the used ones get
// their item, scale and colour again.
void PopupOpenBox::SetupItems() {
    for (size_t i = 0; i < itemsShow.size(); ++i) {
        auto* slot = itemsShow[i].get();
        if (slot == nullptr) continue;
        const bool shown = i < items.size();
        slot->gameObject()->SetActive(shown);
        if (!shown) continue;
        slot->Inito(items[i]);
        slot->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
        // The look is applied after Inito, so that its scale, colour and currency sprite are the
        // ones that stay.
        const ItemCustom custom = RewardLook(items[i].Type);
        slot->SetScale(custom.Scale);
        slot->SetColor(custom.Color);
        if (custom.CurrencyType != Game::Data::CurrencyUIType::None) slot->SetSpriteCurrency(custom.CurrencyType);
    }
    // Two rewards (a card and its bonus) sit side by side in the middle.
    const float width = 300.0f;
    // Centres the row around x = 0: one reward sits at 0, two at -150 and 150, three at -300, 0
    // and 300. The count is capped at the number of slots.
    const float first = -width * 0.5f * (static_cast<float>(std::min<size_t>(items.size(), itemsShow.size())) - 1.0f);
    for (size_t i = 0; i < itemsShow.size() && i < items.size(); ++i) {
        if (auto* slot = itemsShow[i].get()) {
            slot->GetComponent<sky::RectTransform>()->SetAnchoredPosition({first + width * static_cast<float>(i), 60.0f});
        }
    }
    SetOffObj();
}

// Returns the popup to its state before an opening, since the last one left its burst, title and
// claim button on. The slots are not touched here; they show and hide with the panel they sit in.
void PopupOpenBox::SetOffObj() {
    for (auto& o : particlecAction) {
        if (auto* obj = o.get()) obj->SetActive(false);
    }
    for (auto& o : particleExplore) {
        if (auto* obj = o.get()) obj->SetActive(false);
    }
    if (auto* p = rectPanel.get()) p->gameObject()->SetActive(false);
    if (auto* g = objGroup.get()) g->SetActive(false);
    if (auto* t = txtTitle.get()) t->SetActive(false);
    if (auto* b = btnClaim.get()) b->gameObject()->SetActive(false);
    if (auto* c = rectCard.get()) c->gameObject()->SetActive(false);
    if (auto* b = rectBox.get()) b->gameObject()->SetActive(false);
    if (auto* s = spinRandom.get()) s->gameObject()->SetActive(false);
}

void PopupOpenBox::Step_1() {
    // Cancels what is left of an earlier opening, whose late steps could otherwise show the claim
    // button in the middle of the new one.
    StopAllRoutines();
    StartRoutine("Steps", IE_Steps());
}

// The panel slides up during the first 0.2 s, showing only the reward slots because its glow,
// title and button are still off. The stage then gets 0.4 s to arrive, and the opening starts at
// 0.6 s.
sky::Routine PopupOpenBox::IE_Steps() {
    if (auto* p = rectPanel.get()) {
        p->gameObject()->SetActive(true);
        p->SetAnchoredPositionY(-1000.0f);
        sky::UiTweens::AnchorPosY(p, 0.0f, 0.2f).SetTarget(p);
    }
    co_await sky::WaitSeconds(0.2);
    Step_2();
    co_await sky::WaitSeconds(0.4);
    Step_3();
}

void PopupOpenBox::Step_2() {
    sky::RectTransform* stage = openType == OpenType::Card ? rectCard.get() : rectBox.get();
    if (stage == nullptr) return;
    stage->gameObject()->SetActive(true);
    stage->SetAnchoredPositionY(1000.0f);
    // The height of 260 is where Create placed both stages, and the 0.4 s matches the wait in
    // IE_Steps, so the stage has landed when Step_3 begins.
    sky::UiTweens::AnchorPosY(stage, 260.0f, 0.4f).SetTarget(stage);
}

void PopupOpenBox::Step_3() {
    Play("Sounds/box_open");
    if (openType == OpenType::Card) {
        OpenCard();
    } else {
        OpenBox();
    }
    // The rewards go out of sight while the box or the card plays; IE_ShowReward turns the panel
    // on again.
    if (auto* p = rectPanel.get()) p->gameObject()->SetActive(false);
    Play("Sounds/whoosh");
}

void PopupOpenBox::OpenBox() {
    auto* graphic = spinBox.get();
    if (graphic == nullptr) return;
    // The burst hid the box last time: every opening shows it again.
    graphic->gameObject()->SetActive(true);
    // One subscription for the popup's life, however many boxes it opens.
    if (!m_subscribed) {
        m_boxEvents = graphic->OnAnyEvent([this](const sky::AnimationEvent& e) { HandleEvent_Box(e); });
        m_subscribed = true;
    }
    // The idle clip plays once, not in a loop, with the opening clip queued behind it on the same
    // track. The events of these clips drive the rest of the box path.
    graphic->SetAnimation(0, aB_Idle, false);
    graphic->AddAnimation(0, aB_Open, false, 0.25f);
}

void PopupOpenBox::OpenCard() { StartRoutine("Card", IE_RandomCard()); }

// The box path reaches ShowReward through the eB_Explore event, so the opening clip has to carry
// it for the reward to appear.
void PopupOpenBox::HandleEvent_Box(const sky::AnimationEvent& e) {
    const int k = skinId - 1;
    // Finds the effect of the current skin: skinId 1 gives entry 0, while skinId 0 gives -1 and so
    // nothing. A skin without an effect still gets its reward, because ShowReward does not depend
    // on the result.
    auto entry = [k](std::vector<sky::Ref<sky::GameObject>>& list) -> sky::GameObject* {
        if (k < 0 || k >= static_cast<int>(list.size())) return nullptr;
        return list[static_cast<size_t>(k)].get();
    };
    if (e.name == eB_Action) {
        if (auto* obj = entry(particlecAction)) obj->SetActive(true);
    } else if (e.name == eB_Explore) {
        if (auto* graphic = spinBox.get()) graphic->gameObject()->SetActive(false);
        if (auto* obj = entry(particleExplore)) obj->SetActive(true);
        ShowReward();
    }
}

void PopupOpenBox::ShowReward() { StartRoutine("Reward", IE_ShowReward()); }

// The shuffle loops and is cut off by time rather than by an event, so this wait alone decides how
// long the card is seen. The Ref is read again afterwards because the object may have gone in the
// meantime.
sky::Routine PopupOpenBox::IE_RandomCard() {
    if (auto* s = spinRandom.get()) {
        s->gameObject()->SetActive(true);
        s->SetAnimation(0, "shuffle", true);
    }
    co_await sky::WaitSeconds(1.599);
    if (auto* s = spinRandom.get()) s->gameObject()->SetActive(false);
    ShowReward();
}

sky::Routine PopupOpenBox::IE_ShowReward() {
    Play("Sounds/claim");
    if (auto* p = rectPanel.get()) {
        p->gameObject()->SetActive(true);
        // Placed at its resting height directly, without the slide used at the start of the
        // sequence.
        p->SetAnchoredPositionY(0.0f);
    }
    if (auto* g = objGroup.get()) g->SetActive(true);
    // The glow comes on at once, the title after 0.5 s and the claim button after another 1.25 s,
    // so the player can claim 1.75 s after the reveal begins.
    co_await sky::WaitSeconds(0.5);
    if (auto* t = txtTitle.get()) t->SetActive(true);
    co_await sky::WaitSeconds(1.25);
    if (auto* b = btnClaim.get()) b->gameObject()->SetActive(true);
}

// Derives the progress from what is switched on: 0 before the reveal, 1 once the glow is on, 2
// once the claim button is. The button is tested first because the glow is still on by then.
// SetOffObj brings the result back to 0.
int PopupOpenBox::Stage() const {
    const auto* b = btnClaim.get();
    if (b != nullptr && b->gameObject()->activeSelf()) return 2;
    const auto* g = objGroup.get();
    return g != nullptr && g->activeSelf() ? 1 : 0;
}

}  // namespace Game::UI::Popup
