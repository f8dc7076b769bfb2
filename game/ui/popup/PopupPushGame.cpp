/*
 * Builds and drives the promotion of another game, with its name, icon and link read from the
 * remote configuration. CheckShow counts eligible calls in the preference store and shows the
 * popup on every third one. Filling the popup sets the name at once and starts an icon download,
 * whose answer replaces the bundled art later if it arrives and fits the limits. The download
 * button opens the link and sets the flag that makes CheckShow return early.
 */
#include "game/ui/popup/PopupPushGame.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/platform/Device.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/services/QZ_Control.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::Popup {

namespace {

constexpr int kShowEvery = 3;  // the third check shows
// Pixel limit for either side of the decoded icon; kMaxIconBytes limits the encoded response
// instead. Both are needed, since a small compressed file can decode to a very large picture.
constexpr int kMaxIconSide = 1024;
constexpr size_t kMaxIconBytes = 2u * 1024u * 1024u;
constexpr double kIconTimeoutSeconds = 10.0;

}  // namespace

PopupPushGame* PopupPushGame::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupPushGame", parent, 56);
    auto* popup = screen.root->AddComponent<PopupPushGame>();
    popup->type = PopupType::PushGame;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_push_title", {880.0f, 1060.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    sky::Image* glow = sky::UiBuilder::CreateImage("Glow", panel, sky::Color::White(), {520.0f, 520.0f}, {0.0f, 200.0f});
    // The glow is decoration, so it must not catch taps meant for the controls.
    glow->SetRaycastTarget(false);
    // Without the art the glow turns fully transparent, as a plain white square would show
    // otherwise.
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/Promo/push_glow")) glow->SetSprite(art);
    else glow->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    sky::Image* frame = sky::UiBuilder::CreateImage("IconFrame", panel, sky::Color::White(), {380.0f, 380.0f}, {0.0f, 200.0f});
    frame->SetRaycastTarget(false);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/Promo/icon_frame")) frame->SetSprite(art);
    else frame->SetColor(UiStyle::kInk);
    // The promoted game's own icon goes here once downloaded; until then the studio's game art.
    sky::Image* icon = sky::UiBuilder::CreateImage("Icon", frame->transform(), sky::Color::White(), {320.0f, 320.0f}, {});
    icon->SetRaycastTarget(false);
    // A downloaded icon need not be square; this keeps its proportions inside the 320 by 320 area.
    icon->SetPreserveAspect(true);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/Promo/game_icon")) icon->SetSprite(art);
    else icon->SetColor(UiStyle::kGemDeep);
    popup->icon = sky::Ref<sky::Image>(icon);

    popup->txtName = sky::Ref<sky::Text>(
        UiStyle::CreateTitle("Name", panel, "", 64, {780.0f, 100.0f}, {0.0f, -70.0f}, UiStyle::kGold));
    // Dark text on the light inside of the panel, without the outline of texts on dark art.
    if (sky::Text* describe = ScreenKit::LocTitle("Describe", panel, "_push_desc", 40, {760.0f, 130.0f}, {0.0f, -180.0f},
                                                  UiStyle::kInk)) {
        describe->SetEffect(sky::Text::Effect::None);
    }
    sky::Button* download = ScreenKit::LocButton("BtnDownload", panel, "_download", {440.0f, 130.0f}, {0.0f, -350.0f}, "green");
    download->onClick().AddListener(popup, [popup] { popup->_OnClick_Download(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

// A missing key reads as 0, so a fresh install counts as not pushed.
bool PopupPushGame::Pushed() { return sky::PrefStore::Current().GetInt(KEY_PUSH, 0) == 1; }
int PopupPushGame::Count() { return sky::PrefStore::Current().GetInt(KEY_COUNT, 0); }

void PopupPushGame::CheckShow() {
    if (Pushed()) return;
    const VMSDK::QZ_Interface& qz = VMSDK::QZ_Interface::Current();
    // The remote switch is off, or it names nothing the game may open: no promotion, no counting.
    if (qz.statusPush == 0) return;
    if (!VMSDK::QZ_Interface::IsOpenableLink(qz.UrlPush)) {
        if (!qz.UrlPush.empty()) RVDebug::LogWarning("Push game: the promoted link is not an https page or a store address");
        return;
    }
    // Stored counts run 0, 1, 2 and back to 0: with 2 stored, count becomes 3, which meets
    // kShowEvery, so 0 is written and the popup shows.
    int count = Count() + 1;
    const bool show = count >= kShowEvery;
    if (show) count = 0;
    // The new count is stored before Show, so the cycle has already restarted when the popup
    // opens.
    sky::PrefStore::Current().SetInt(KEY_COUNT, count);
    sky::PrefStore::Current().Save();
    if (show) Show();
}

void PopupPushGame::UpdateState() {
    const VMSDK::QZ_Interface& qz = VMSDK::QZ_Interface::Current();
    if (sky::Text* name = txtName.get()) name->SetText(qz.NamePush);
    sky::Http& http = sky::Http::Get();
    // One icon request is tracked at a time. An earlier one is cancelled before the address is
    // checked, so its late answer cannot put an old icon under the new name.
    if (m_iconRequest != 0) http.Cancel(m_iconRequest);
    m_iconRequest = 0;
    // Without a usable web address the popup keeps the icon it already has.
    if (!sky::Device::IsWebAddress(qz.UrlIconPush)) return;
    sky::Image* image = icon.get();
    if (image == nullptr) return;
    sky::HttpRequest request = sky::HttpRequest::Get(qz.UrlIconPush, kIconTimeoutSeconds);
    request.maxResponseBytes = kMaxIconBytes;
    // The callback holds a Ref and looks the image up again when the answer comes, because the
    // popup may be gone by then.
    sky::Ref<sky::Image> target(image);
    m_iconRequest = http.Send(std::move(request), sky::Ref<sky::Object>(target), [target](const sky::HttpResponse& response) {
        // On a failed or empty response, as on undecodable data below, the current icon simply
        // stays.
        if (!response.Ok() || response.text.empty()) return;
        std::shared_ptr<sky::Texture> texture =
            sky::Texture::LoadMemory(response.text.data(), response.text.size(), "push_game_icon");
        if (texture == nullptr) return;
        if (texture->width() > kMaxIconSide || texture->height() > kMaxIconSide) {
            RVDebug::LogWarning("Push game: an icon over the size limit is dropped");
            return;
        }
        // The earlier icon's sprite and texture go with the replacement.
        if (sky::Image* img = target.get()) img->SetSprite(sky::Sprite::FromTexture(std::move(texture)));
    });
}

void PopupPushGame::_OnClick_Download() {
    VMSDK::QZ_Interface::OpenLink(VMSDK::QZ_Interface::Current().UrlPush);
    // The tap itself counts as taking the offer, whether or not the player goes on to install the
    // game; CheckShow then returns at its first test.
    sky::PrefStore::Current().SetInt(KEY_PUSH, 1);
    _OnClick_Close();
}

}  // namespace Game::UI::Popup
