/*
 * Builds the donation dialog, decides when it opens and sells its packs one after another.
 * CheckShow keeps a stored count of its own calls and opens the dialog once that count reaches a
 * threshold. The pack on offer is not stored: NextPack derives it from three flags in the player
 * save. ShowDonate puts that pack on screen and notes its product, _OnClick_Buy sells the noted
 * product, and the grant sets the flag that moves NextPack on. The flag has to be set before the
 * thanks appear, because ShowThank asks NextPack what is left.
 */
#include "game/ui/popup/PopupDonate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/save/PlayerSave.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/OfferStore.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"

namespace Game::UI::Popup {

using Game::Data::IAP_Product;

namespace {

// Yellow goes with the goodhearted pack and cyan with the kindness pack, both in the dialog's
// title and in the name of the next pack.
constexpr sky::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr sky::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
// The order must match the pack numbers of NextPack and the entries of the donation data, since
// Create uses one index for all three.
const char* const kPackArt[PopupDonate::kPacks] = {"Sprites/UI/shop/donate_pack", "Sprites/UI/shop/goodhearted_pack",
                                                   "Sprites/UI/shop/kindness_pack"};

// The thresholds of the showings: the remote values when the remote settings run, else their
// starting values.
struct Steps {
    // Checks needed before the very first showing. CheckShow adds one before it compares, so with
    // 4 the fourth check opens the dialog.
    int first = 4;
    // Checks between showings while the first pack is still not taken.
    int afterShow = 3;
    // Checks between showings once the first pack is taken.
    int afterBuy = 3;
};

// The values are read again at each check, so a changed remote value counts from the next check
// on.
Steps CurrentSteps() {
    Steps steps;
    if (const auto* remote = VMNetWork::RemoteSetting::current()) {
        steps.first = remote->LevelShow_Donate();
        steps.afterShow = remote->Step_DonateAfterShow();
        steps.afterBuy = remote->Step_DonateAfterBuy();
    }
    return steps;
}

using ScreenKit::Picture;

}  // namespace

bool PopupDonate::FirstShow() { return sky::PrefStore::Current().GetInt(KEY_FIRST_SHOW, 0) == 1; }
int PopupDonate::Count() { return sky::PrefStore::Current().GetInt(KEY_COUNT, 0); }

// The first pack not yet taken wins, in the fixed order. With Donate set and Goodhearted clear the
// answer is 1, whatever Kindness says. Without a save the answer is 0, as for a new player.
int PopupDonate::NextPack() {
    const auto* save = SAVE();
    if (save == nullptr) return 0;
    if (!save->Donate()) return 0;
    if (!save->Goodhearted()) return 1;
    if (!save->Kindness()) return 2;
    return -1;
}

PopupDonate* PopupDonate::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupDonate", parent, 26);
    auto* popup = screen.root->AddComponent<PopupDonate>();
    popup->type = PopupType::Donate;
    // The data is copied into the popup. If the load fails, data.Count() stays the limit that
    // ShowDonate checks, so a pack without data is refused there.
    if (const auto* donate = sky::Resources::Load<Game::Data::DonateData>(Game::Data::DonateData::kPath)) {
        popup->data = *donate;
    } else {
        RVDebug::LogWarning("PopupDonate: the donation data did not load; the dialog sells nothing");
    }
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_donate", {920.0f, 1300.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    sky::Text* title = ScreenKit::LocTitle("Title", panel, "_donate_pack", 64, {820.0f, 96.0f}, {0.0f, 460.0f},
                                           sky::Color::White(), true);
    popup->locTitle = title->gameObject()->GetComponent<sky::LocalizedText>();
    // A frame is made for each pack even when its data is absent, so that an index into frames is
    // also the pack number.
    for (int i = 0; i < kPacks; ++i) {
        sky::RectTransform* frame = sky::UiBuilder::CreateRect("Frame" + std::to_string(i), panel, {860.0f, 780.0f},
                                                               {0.0f, 10.0f});
        Picture("Art", frame->transform(), kPackArt[i], {300.0f, 277.0f}, {0.0f, 220.0f});
        const Game::Data::DonateInfo* info = i < popup->data.Count() ? &popup->data.Get(i) : nullptr;
        ScreenKit::LocTitle("Describe", frame->transform(), info != nullptr ? info->Description : std::string(), 40,
                            {780.0f, 110.0f}, {0.0f, 20.0f}, sky::Color::White());
        const int count = info != nullptr ? static_cast<int>(info->Items.size()) : 0;
        for (int j = 0; j < count; ++j) {
            // Centres the row of rewards at a spacing of 240: three cells stand at -240, 0 and
            // 240, two at -120 and 120.
            const float x = (static_cast<float>(j) - (count - 1) * 0.5f) * 240.0f;
            auto* cell = Game::UI::ItemCountShow::Create(frame->transform(), {200.0f, 180.0f}, {x, -200.0f});
            cell->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
            cell->Inito(info->Items[static_cast<size_t>(j)]);
        }
        frame->gameObject()->SetActive(false);
        popup->frames.emplace_back(frame->gameObject());
    }
    sky::Button* buy = ScreenKit::LocButton("BtnBuy", panel, "_buy", {380.0f, 120.0f}, {0.0f, -480.0f}, "green");
    buy->onClick().AddListener(popup, [popup] { popup->_OnClick_Buy(); });

    // The thanks, over the pack once it is taken, naming the pack that comes next.
    sky::Image* thank = sky::UiBuilder::CreateImage("Thank", panel, sky::Color{0.07f, 0.08f, 0.17f, 0.94f}, {824.0f, 1148.0f},
                                                    {0.0f, -3.0f});
    // The overlay takes the taps over the area it covers, which includes the buy button, so the
    // pack can't be bought again from behind the thanks.
    thank->SetRaycastTarget(true);
    Picture("Heart", thank->transform(), "Sprites/UI/shop/kindness_pack", {340.0f, 314.0f}, {0.0f, 260.0f});
    ScreenKit::LocTitle("Text", thank->transform(), "_donate_thanks", 54, {780.0f, 200.0f}, {0.0f, -10.0f},
                        UiStyle::kGoldLight, true);
    ScreenKit::LocTitle("NextLabel", thank->transform(), "_donate_next", 36, {780.0f, 60.0f}, {0.0f, -180.0f},
                        sky::Color::White());
    popup->txtBtnNamePack = ScreenKit::LocTitle("NextPack", thank->transform(), "_donate_pack", 48, {780.0f, 80.0f},
                                                {0.0f, -250.0f}, sky::Color::White(), true);
    sky::Button* ok = ScreenKit::LocButton("BtnOk", thank->transform(), "_ok", {320.0f, 110.0f}, {0.0f, -420.0f},
                                           "orange");
    ok->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    thank->gameObject()->SetActive(false);
    popup->objThank = thank->gameObject();
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Each call counts, even when nothing opens. With the starting thresholds, calls 1 to 3 return,
// call 4 opens the dialog and resets the count, and the next showing then needs 3 more calls.
void PopupDonate::CheckShow() {
    const int count = Count() + 1;
    sky::PrefStore::Current().SetInt(KEY_COUNT, count);
    sky::PrefStore::Current().Save();
    const Steps steps = CurrentSteps();
    const auto* save = SAVE();
    int threshold = steps.first;
    if (FirstShow()) threshold = save != nullptr && save->Donate() ? steps.afterBuy : steps.afterShow;
    if (count < threshold) return;
    // With every pack taken there is nothing to offer: the dialog stays closed and the checks go on.
    if (NextPack() < 0) return;
    // The flag and the reset count are stored before the dialog opens, so the wait for the next
    // showing starts here whether or not the player buys.
    sky::PrefStore::Current().SetInt(KEY_FIRST_SHOW, 1);
    sky::PrefStore::Current().SetInt(KEY_COUNT, 0);
    sky::PrefStore::Current().Save();
    Show();
}

void PopupDonate::Init() {
    CheckTxtBtnNamePack();
    BasePopup::Init();
}

// The pack is worked out again on each refresh, so a pack taken since the last one gives way to
// its successor. With none left the dialog hides.
void PopupDonate::UpdateState() {
    const int id = NextPack();
    if (id < 0) {
        Hide();
        return;
    }
    ShowDonate(id);
}

// The number is checked before anything changes, so a refused pack leaves the frame, title and
// product on show as they were.
void PopupDonate::ShowDonate(int id) {
    if (id < 0 || id >= kPacks || id >= data.Count()) {
        RVDebug::LogWarning("PopupDonate: no pack " + std::to_string(id));
        return;
    }
    // Thanks left over from an earlier purchase would otherwise cover the pack now on offer.
    if (auto* t = objThank.get()) t->SetActive(false);
    for (auto& frame : frames) {
        if (auto* f = frame.get()) f->SetActive(false);
    }
    if (id < static_cast<int>(frames.size())) {
        if (auto* f = frames[static_cast<size_t>(id)].get()) f->SetActive(true);
    }
    shownPack = id;
    const Game::Data::DonateInfo& info = data.Get(id);
    // The buy button sells whatever is noted here, so this must change together with the visible
    // frame and title.
    iapName = info.IapName;
    if (auto* loc = locTitle.get()) {
        loc->SetTerm(info.Name);
        if (auto* text = loc->gameObject()->GetComponent<sky::Text>()) {
            // The colour follows the term, and a term outside these three keeps the colour set
            // before.
            if (info.Name == "_donate_pack") text->SetColor(sky::Color::White());
            if (info.Name == "_goodhearted_pack") text->SetColor(kYellow);
            if (info.Name == "_kindness_pack") text->SetColor(kCyan);
        }
    }
}

// The product and its gifts are copied before the purchase starts, because the callbacks may run
// after ShowDonate has moved to another pack. The popup is held through a Ref and tested again in
// them, while the grant itself needs only the save.
void PopupDonate::_OnClick_Buy() {
    SoundWhenClick();
    if (iapName == IAP_Product::None) return;
    sky::Ref<PopupDonate> self(this);
    const IAP_Product taken = iapName;
    const std::vector<Game::Data::ItemValue>* gifts = data.GetGifts(taken);
    // A product without a gift list is still sold: the grant is then empty, but its flag is set
    // all the same.
    const std::vector<Game::Data::ItemValue> items = gifts != nullptr ? *gifts : std::vector<Game::Data::ItemValue>{};
    Game::UI::OfferStore::Take(
        taken,
        [self, taken, items] {
            auto* save = Game::Save::PlayerSave::Instance();
            if (save != nullptr) {
                save->EarnGifts(SupportFunction::ConvertValueForVip(items), false);
                if (taken == IAP_Product::zkv_pack_kindness) save->SetKindness(true);
                if (taken == IAP_Product::zkv_pack_goodhearted) save->SetGoodhearted(true);
                if (taken == IAP_Product::zkv_pack_donate) save->SetDonate(true);
            }
            // Comes after the flags are set, since the name of the next pack is read from them.
            if (auto* popup = self.get()) popup->CheckTxtBtnNamePack();
        },
        [self] {
            if (auto* popup = self.get()) popup->ShowThank();
        });
}

void PopupDonate::ShowThank() {
    sky::GameObject* thank = objThank.get();
    if (thank == nullptr) return;
    thank->SetActive(true);
    // The next pack is named only while one is left.
    const bool more = NextPack() >= 0;
    // The label is looked up by name, so this string must stay equal to the one given in Create.
    if (sky::Transform* label = thank->transform()->Find("NextLabel")) label->gameObject()->SetActive(more);
    if (auto* text = txtBtnNamePack.get()) text->gameObject()->SetActive(more);
}

// The two tests are not exclusive and their order matters: with both packs taken, the second
// overwrites the first and the kindness pack is named in cyan. With neither taken the text keeps
// the term it was built with.
void PopupDonate::CheckTxtBtnNamePack() {
    sky::Text* text = txtBtnNamePack.get();
    if (text == nullptr) return;
    const auto* save = SAVE();
    if (save == nullptr) return;
    auto* loc = text->gameObject()->GetComponent<sky::LocalizedText>();
    if (save->Donate()) {
        if (loc != nullptr) loc->SetTerm("_goodheart_pack_name");
        text->SetColor(kYellow);
    }
    if (save->Goodhearted()) {
        if (loc != nullptr) loc->SetTerm("_kindness_pack_name");
        text->SetColor(kCyan);
    }
}

}  // namespace Game::UI::Popup
