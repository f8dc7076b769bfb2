/*
 * Runs the shop dialog: four tab buttons over four pages, each filled with offer frames from the
 * offer data. SetShopTab only remembers a tab; UpdateState passes it to ShowTab, which switches
 * off the old page and activates the new one. A page builds its frames and lays them out on its
 * first activation, and later activations only refresh its state. Buttons, titles and pages are
 * tied together by index alone, so their orders must agree.
 */
#include "game/ui/popup/PopupShop.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/data/IAPData.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/ShopFrames.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupRevival.h"

namespace Game::UI::Tab {

namespace {

// Equals the page width that CreatePage derives from the panel, 1000 - 60, so the two have to
// change together.
constexpr float kListWidth = 940.0f;
constexpr float kGap = 24.0f;
// Two of these and one gap take 904 of the 940 units. PopupShop::Create gives the free-currency
// frames the same size in figures of its own.
constexpr sky::Vec2 kHalf{440.0f, 430.0f};

const Game::Data::IAPData* Offers() {
    const auto* data = Game::Data::IAPData::Asset.Value();
    if (data == nullptr) RVDebug::LogWarning("Shop: the offer data did not load; the page stays empty");
    return data;
}

}  // namespace

// Inito must come before Layout, which can only place frames that already exist. UpdateState runs
// on every activation, including the first.
void ShopPage::Active() {
    gameObject()->SetActive(true);
    if (!isInited) {
        Inito();
        Layout();
    }
    UpdateState();
}

void ShopPage::Deactive() { gameObject()->SetActive(false); }

// Stacks the frames from the top in child order, pairing narrow ones and giving each wide one its
// own row. Three 440 by 430 frames start at y 24; the first two fill a row, the third starts at
// 478, and the content ends up 932 high.
void ShopPage::Layout() {
    auto* content = parent.get();
    if (content == nullptr) return;
    float y = kGap;
    float rowHeight = 0.0f;
    int column = 0;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        sky::Transform* child = content->transform()->GetChild(i);
        // Hidden frames and frames about to be destroyed take up no room.
        if (child == nullptr || !child->gameObject()->activeSelf() || child->gameObject()->IsPendingDestroy()) continue;
        auto* rect = child->gameObject()->GetComponent<sky::RectTransform>();
        if (rect == nullptr) continue;
        const sky::Vec2 size = rect->sizeDelta();
        // Anchored and pivoted at top centre, so y is the distance down from the top of the
        // content and x the offset from its middle.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        // Frames up to 480 wide count as half width; the 900 wide bundles do not.
        const bool half = size.x <= kHalf.x + 40.0f;
        // A wide frame after a single narrow one closes that half-filled row first, or the two
        // would overlap.
        if (!half && column == 1) {
            y += rowHeight + kGap;
            column = 0;
            rowHeight = 0.0f;
        }
        if (half) {
            // The two columns are centred at -232 and 232, which leaves exactly kGap between
            // frames of 440.
            const float x = column == 0 ? -(kHalf.x + kGap) * 0.5f : (kHalf.x + kGap) * 0.5f;
            rect->SetAnchoredPosition({x, -y});
            // The row takes the height of its taller frame.
            rowHeight = std::max(rowHeight, size.y);
            if (++column == 2) {
                y += rowHeight + kGap;
                column = 0;
                rowHeight = 0.0f;
            }
        } else {
            rect->SetAnchoredPosition({0.0f, -y});
            y += size.y + kGap;
        }
    }
    // A last row holding one frame has not been counted yet.
    if (column == 1) y += rowHeight + kGap;
    content->SetSizeDelta({0.0f, y});
}

void TabCoin::Inito() {
    // Set before the data is checked, so a page whose offers did not load is not built again on
    // later activations.
    isInited = true;
    const auto* data = Offers();
    sky::Transform* list = parent.get() != nullptr ? parent->transform() : nullptr;
    if (data == nullptr || list == nullptr) return;
    for (int i = 0; i < data->CoinCount(); ++i) Game::UI::FrameCurrencyPack::Create(list, kHalf)->Inito(data->GetCoinPack(i));
    // The free frame was created with the page, ahead of the packs. Layout follows child order, so
    // moving it to the end places it after them.
    if (auto* free = frameFree.get()) free->transform()->SetAsLastSibling();
}

void TabGem::Inito() {
    isInited = true;
    const auto* data = Offers();
    sky::Transform* list = parent.get() != nullptr ? parent->transform() : nullptr;
    if (data == nullptr || list == nullptr) return;
    for (int i = 0; i < data->GemCount(); ++i) Game::UI::FrameCurrencyPack::Create(list, kHalf)->Inito(data->GetGemPack(i));
    // Moved behind the packs for the same reason as on the coin page.
    if (auto* free = frameFree.get()) free->transform()->SetAsLastSibling();
}

void TabItem::Inito() {
    isInited = true;
    const auto* data = Offers();
    sky::Transform* list = parent.get() != nullptr ? parent->transform() : nullptr;
    if (data == nullptr || list == nullptr) return;
    // Endless packs are 900 wide and get a row each; the item packs after them pair up in two
    // columns.
    for (int i = 0; i < data->EndlessCount(); ++i) {
        Game::UI::FrameEndlessPack::Create(list, {kListWidth - 40.0f, 400.0f})->Inito(data->GetEndlessPack(i), nullptr);
    }
    for (int i = 0; i < data->ItemCount(); ++i) Game::UI::FrameItemPack::Create(list, kHalf)->Inito(data->GetItemPack(i));
}

void TabPack::Inito() {
    isInited = true;
    const auto* data = Offers();
    sky::Transform* list = parent.get() != nullptr ? parent->transform() : nullptr;
    if (data == nullptr || list == nullptr) return;
    const auto* save = Game::Save::PlayerSave::Instance();
    for (int i = 0; i < data->PackCount(); ++i) {
        const Game::Data::ItemPackInfo& info = data->GetPackPack(i);
        // A bundle of every fighter is pointless once all of them fly.
        if (info.IAP_Name == Game::Data::IAP_Product::zkv_unlockfighters && save != nullptr &&
            save->Fighter_IsUnlockAll()) {
            continue;
        }
        Game::UI::FramePackPack::Create(list, {kListWidth - 40.0f, 460.0f})->Inito(info);
    }
}

// While ads are still on, the list's top edge is lowered by 200. The remove-ads frame starts 12
// below the page top and is 170 high, so it ends at 182, leaving 18 free above the list. A missing
// save counts as ads not removed.
void TabPack::UpdateState() {
    const auto* save = Game::Save::PlayerSave::Instance();
    const bool removed = save != nullptr && save->RemoveAds();
    if (auto* frame = frameRemoveads.get()) frame->gameObject()->SetActive(!removed);
    if (auto* view = rectView.get()) view->SetOffsetMax(removed ? sky::Vec2{0.0f, 0.0f} : sky::Vec2{0.0f, -200.0f});
}

}  // namespace Game::UI::Tab

namespace Game::UI::Popup {

namespace {

constexpr sky::Vec2 kPanel{1000.0f, 1760.0f};
constexpr float kPageHeight = 1440.0f;
// In page order; the index is also the tab number.
const char* const kTabTerms[] = {"_shop_coin", "_shop_gem", "_shop_item", "_shop_pack"};

// A page: a rectangle holding the page's scroll list (and, for bundles, the remove-ads frame).
template <typename Page>
Page* CreatePage(sky::Transform* panel, int id) {
    sky::RectTransform* area = sky::UiBuilder::CreateRect("Tab" + std::to_string(id), panel,
                                                          {kPanel.x - 60.0f, kPageHeight}, {0.0f, -110.0f});
    auto* page = area->gameObject()->AddComponent<Page>();
    sky::ScrollRect* scroll = sky::UiBuilder::CreateScrollView("List", area->transform(), {kPanel.x - 60.0f, kPageHeight},
                                                              {}, true);
    // The list is stretched to its page, so TabPack can move its top edge with a single offset.
    if (auto* rect = scroll->gameObject()->GetComponent<sky::RectTransform>()) rect->StretchToParent();
    page->scroll = scroll;
    page->parent = scroll->content();
    // Pages start hidden; ShowTab activates the one that is wanted.
    area->gameObject()->SetActive(false);
    return page;
}

}  // namespace

PopupShop* PopupShop::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupShop", parent, 30);
    auto* popup = screen.root->AddComponent<PopupShop>();
    popup->type = PopupType::Shop;
    // Makes the tab choice callable by name, with the tab number as its argument.
    popup->DefineMethod("SetShopTab", std::function<void(int)>([popup](int tab) { popup->SetShopTab(tab); }));
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_shop", kPanel, {0.0f, -40.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    for (int i = 0; i < 4; ++i) {
        // The buttons are centred at -348, -116, 116 and 348; at 220 wide they stand 12 apart.
        sky::Button* button = ScreenKit::LocButton("BtnTab" + std::to_string(i), panel, kTabTerms[i], {220.0f, 96.0f},
                                                   {(static_cast<float>(i) - 1.5f) * 232.0f, 690.0f}, "purple");
        button->onClick().AddListener(popup, [popup, i] {
            popup->SoundWhenClick();
            popup->ShowTab(i);
        });
        popup->tabButtons.emplace_back(button);
    }

    auto* coin = CreatePage<Game::UI::Tab::TabCoin>(panel, 0);
    coin->frameFree = Game::UI::FrameFreeCurrency::Create(coin->parent->transform(), {440.0f, 430.0f},
                                                          Game::Data::CurrencyType::Coin, kFreeCoins);
    auto* gem = CreatePage<Game::UI::Tab::TabGem>(panel, 1);
    gem->frameFree = Game::UI::FrameFreeCurrency::Create(gem->parent->transform(), {440.0f, 430.0f},
                                                         Game::Data::CurrencyType::Gem, kFreeGems);
    auto* item = CreatePage<Game::UI::Tab::TabItem>(panel, 2);
    auto* pack = CreatePage<Game::UI::Tab::TabPack>(panel, 3);
    // The remove-ads frame sits above the bundle list and gives its room back once ads are gone.
    Game::UI::FrameRemoveAds* removeAds = Game::UI::FrameRemoveAds::Create(pack->transform(), {kPanel.x - 80.0f, 170.0f});
    if (auto* rect = removeAds->gameObject()->GetComponent<sky::RectTransform>()) {
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, -12.0f});
    }
    pack->frameRemoveads = removeAds;
    pack->rectView = pack->scroll->gameObject()->GetComponent<sky::RectTransform>();
    sky::Ref<Game::UI::Tab::TabPack> packRef(pack);
    // The listener holds a Ref and checks it, so it does nothing once the page is gone. Otherwise
    // the page refreshes after the purchase.
    removeAds->onBuy.AddListener(pack, [packRef] {
        if (auto* p = packRef.get()) p->ForceUpdate();
    });
    // The order must match kTabTerms and the ShopTab values, since Page and ShowTab use the number
    // as an index.
    popup->tabs = {coin, gem, item, pack};
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Only stores the number, so the visible page stays until UpdateState runs. With four pages 0 to 3
// are accepted; anything else keeps the old tab.
void PopupShop::SetShopTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(tabs.size())) {
        RVDebug::LogWarning("PopupShop: no tab " + std::to_string(tab) + "; the shop keeps its tab");
        return;
    }
    tabId = tab;
}

Game::UI::Tab::ShopPage* PopupShop::Page(ShopTab tab) const {
    const auto i = static_cast<size_t>(tab);
    // A negative value turns into a huge unsigned index and fails the same bound, giving null.
    return i < tabs.size() ? tabs[i].get() : nullptr;
}

void PopupShop::ShowTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(tabs.size())) return;
    // The old page is switched off before the new one is activated. For the tab already open, this
    // switches the page off and on again, which refreshes it.
    if (m_current >= 0 && m_current < static_cast<int>(tabs.size())) {
        if (auto* page = tabs[static_cast<size_t>(m_current)].get()) page->Deactive();
    }
    m_current = tab;
    // Remembers a tab picked by button, so the next UpdateState stays on it.
    tabId = tab;
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (auto* b = tabButtons[i].get()) {
            if (auto* img = b->gameObject()->GetComponent<sky::Image>()) {
                // The chosen tab keeps its full colour and the others are dimmed.
                img->SetColor(static_cast<int>(i) == tab ? sky::Color::White() : sky::Color{0.55f, 0.55f, 0.65f, 1.0f});
            }
        }
    }
    if (auto* page = tabs[static_cast<size_t>(tab)].get()) page->Active();
}

void PopupShop::UpdateState() { ShowTab(tabId); }

void PopupShop::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    // A revival offer waiting under the shop resumes its countdown.
    if (auto* popups = POPUP()) {
        // The cast gives null for a missing popup as well as for one of another type.
        // SetIsCounting only sets a flag; it does not start a countdown itself.
        if (auto* revival = dynamic_cast<PopupRevival*>(popups->GetPopup(PopupType::Revival))) revival->SetIsCounting(true);
    }
}

}  // namespace Game::UI::Popup
