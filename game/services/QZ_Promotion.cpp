// The promotion and rating members of QZ_Interface: the list of the studio's other games with
// their icons, the links the game may open, and the hand-off to the store after a rating.
#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/NetSettings.h"
#include "engine/platform/Device.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Image.h"
#include "game/collection/RVDebug.h"
#include "game/services/QZ_Control.h"

namespace VMSDK {

namespace {

// The platform side that hands store addresses to the store app.
constexpr const char* kLinkClass = "com.skyburst.platform.Links";
constexpr const char* kLinkMethod = "openUrl";
constexpr const char* kLinkOpened = "ok";
// The store's page address of an application; the id is appended as "?id=".
constexpr const char* kStorePageKey = "store_page_url";
constexpr const char* kDefaultStorePage = "market://details";
// How long app-open ads stay blocked after the store hand-off (real seconds, so a paused game or an
// inactive object cannot keep them blocked for ever).
constexpr double kRateProgressSeconds = 5.0;
// An icon is a small square: anything bigger is refused and freed at once.
constexpr int kMaxIconSide = 1024;
constexpr size_t kMaxIconBytes = 2u * 1024u * 1024u;
constexpr double kIconTimeoutSeconds = 10.0;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsPackageChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_'; }

// A query of plain name=value pairs: letters, digits and a few safe marks, nothing that could end
// the address or start a script.
bool IsPlainQuery(std::string_view q) {
    // A '#', '/', ':' or space ends the check with false. An empty query passes; IsStoreAddress
    // still refuses it, because no id is found in it.
    for (char c : q) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-' || c == '=' ||
                        c == '&' || c == '%';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool QZ_Interface::IsStoreAddress(const std::string& url) {
    constexpr std::string_view kPrefix = "market://details?";
    if (!StartsWithNoCase(url, kPrefix)) return false;
    const std::string_view query = std::string_view(url).substr(kPrefix.size());
    if (!IsPlainQuery(query)) return false;
    const std::string id = StoreId(url);
    if (id.empty()) return false;
    for (char c : id) {
        if (!IsPackageChar(c)) return false;
    }
    return true;
}

bool QZ_Interface::IsOpenableLink(const std::string& url) {
    if (IsStoreAddress(url)) return true;
    // Store addresses were accepted above, so what is left must be https; plain http is refused
    // here even if IsWebAddress would take it.
    return StartsWithNoCase(url, "https://") && sky::Device::IsWebAddress(url);
}

bool QZ_Interface::OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        RVDebug::LogWarning("Links: refused a link that is neither an https page nor a store address");
        return false;
    }
    // Both kinds of link have passed the check above; this second test only picks the route. A
    // store address goes through the platform bridge and counts as opened only on the exact answer
    // "ok", while a web page goes to the device.
    if (IsStoreAddress(url)) {
        const std::string answer = sky::Sdk::Bridge().Call(kLinkClass, kLinkMethod, url);
        if (answer == kLinkOpened) return true;
        RVDebug::LogWarning("Links: the store could not be opened (" + answer + ")");
        return false;
    }
    return sky::Device::Get().OpenURL(url);
}

std::string QZ_Interface::StoreId(const std::string& link) {
    const size_t q = link.find('?');
    if (q == std::string::npos) return {};
    std::string_view query = std::string_view(link).substr(q + 1);
    const size_t hash = query.find('#');
    if (hash != std::string_view::npos) query = query.substr(0, hash);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        // Without a further '&', `amp` is npos and substr takes the whole rest, so the last pair
        // is examined before the loop breaks.
        const std::string_view pair = query.substr(0, amp);
        if (pair.substr(0, 3) == "id=") return std::string(pair.substr(3));
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    return {};
}

std::string QZ_Interface::StorePageUrl() {
    const sky::NetSettings& settings = sky::NetSettings::Get();
    const std::string appId = settings.Value(sky::NetSettings::kApplicationId, sky::Device::Get().applicationId());
    return settings.Value(kStorePageKey, kDefaultStorePage) + "?id=" + appId;
}

void QZ_Interface::SetPromotedGames(std::vector<std::string> links, std::vector<std::string> icons) {
    // Must come first: it raises the generation, so a download started for the old list cannot put
    // its icon into a slot of the new one.
    ReleaseIcons();
    // Forces equal lengths: missing icons become empty strings, which GeneralIcon treats as no
    // icon, and surplus icons are dropped.
    icons.resize(links.size());
    linkApp = std::move(links);
    linkIcon = std::move(icons);
    iconList.assign(linkApp.size(), nullptr);
    _numb = 0;
}

void QZ_Interface::ReleaseIcons() {
    // Downloads still on their way belong to the old list and are dropped when they arrive.
    ++m_iconGeneration;
    // The slots are emptied but kept, so iconList stays aligned with linkApp and an icon can be
    // built again on demand.
    for (auto& sprite : iconList) sprite.reset();
}

void QZ_Interface::GeneralIcon(sky::Image* img, std::function<void(const std::string& link)> onShown) {
    try {
        _numb = 0;
        if (linkApp.empty()) return;
        const int count = static_cast<int>(linkApp.size());
        // The clamp covers a random value of exactly 1. With 4 games, 0.6 gives 2.4 and so index
        // 2, while 1.0 gives 4, which is cut to the last index, 3.
        _numb = std::min(count - 1, static_cast<int>(sky::Random::Service().Value() * static_cast<float>(count)));
        const size_t index = static_cast<size_t>(_numb);
        if (linkApp[index].empty()) return;
        // Stored before the icon is looked at, so ClickMoreGame follows this pick even when its
        // icon is missing or fails to load.
        UrlMoreGame = linkApp[index];
        if (linkIcon.empty() || index >= linkIcon.size() || linkIcon[index].empty()) return;
        UrlIconMoreGame = linkIcon[index];
        if (img == nullptr) return;
        // The link is copied because the lists may be replaced before the answer arrives;
        // `onShown` must get the link that belongs to this icon.
        const std::string link = linkApp[index];
        if (index < iconList.size() && iconList[index] != nullptr) {
            // Built before: no second download.
            img->SetSprite(iconList[index]);
            if (onShown) onShown(link);
            return;
        }
        sky::HttpRequest request = sky::HttpRequest::Get(UrlIconMoreGame, kIconTimeoutSeconds);
        request.maxResponseBytes = kMaxIconBytes;
        // The answer comes later, when the image may be gone, so the callback holds a Ref and
        // tests it instead of keeping the raw pointer.
        sky::Ref<sky::Image> target(img);
        const uint64_t generation = m_iconGeneration;
        sky::Http::Get().Send(std::move(request), sky::Ref<sky::Object>(target),
                              [this, target, index, generation, link, onShown](const sky::HttpResponse& response) {
                                  if (!response.Ok() || response.text.empty()) return;
                                  std::shared_ptr<sky::Texture> texture =
                                      sky::Texture::LoadMemory(response.text.data(), response.text.size(), "more_game_icon");
                                  if (texture == nullptr) return;
                                  if (texture->width() > kMaxIconSide || texture->height() > kMaxIconSide) {
                                      RVDebug::LogWarning("More games: an icon over the size limit is dropped");
                                      return;
                                  }
                                  sky::Image* image = target.get();
                                  // The generation test is what rejects an answer for a replaced
                                  // list; the index alone could still be in range and point to
                                  // another game.
                                  if (image == nullptr || generation != m_iconGeneration || index >= iconList.size()) return;
                                  // Two requests for the same game can overlap. The first answer
                                  // builds the sprite and a later one reuses it, so both images
                                  // share one icon.
                                  if (iconList[index] == nullptr) iconList[index] = sky::Sprite::FromTexture(std::move(texture));
                                  image->SetSprite(iconList[index]);
                                  if (onShown) onShown(link);
                              });
    } catch (const std::exception&) {
        RVDebug::Log("===========CACTH GeneralIcon ICON EXCEPTION");
    }
}

void QZ_Interface::ClickMoreGame() {
    if (UrlMoreGame.empty()) return;
    OpenLink(UrlMoreGame);
}

// The flag goes up before the hand-off, so a return to the foreground finds it set. Its release
// depends on the clock alone, not on whether the review or the store page opened.
void QZ_Interface::RateInApp() {
    isRateProgress = true;
    ShowReviewInApp();
    DelayChangeRateProgress();
}

void QZ_Interface::ShowReviewInApp() {
    // A newer hand-off replaces one still waiting for the store.
    const uint64_t run = ++m_reviewRun;
    // A handle of 0 means no review was prepared, and the store page is opened instead. A handle
    // is used once: it is cleared before the launch, so the next rating goes to the store page
    // unless InitReviewAndroid has fetched a new one.
    if (m_reviewHandle != 0) {
        const int handle = m_reviewHandle;
        m_reviewHandle = 0;
        sky::Sdk::Review().LaunchReviewFlow(handle, [run, this] {
            if (run != m_reviewRun) return;
            RVDebug::Log("Rate: the review flow finished");
        });
        return;
    }
    RVDebug::Log("Rate: opening the store page");
    OpenLink(StorePageUrl());
}

// A repeated call moves the deadline forward: hand-offs at 10 s and 12 s keep the flag set until
// 17 s, not 15 s.
void QZ_Interface::DelayChangeRateProgress() {
    m_rateProgressUntil = sky::Time::unscaledTime() + kRateProgressSeconds;
    EnsureRateClock();
}

void QZ_Interface::EnsureRateClock() {
    // The system is registered once and stays registered; later hand-offs only change the deadline
    // it compares with.
    if (m_rateClockId != 0) return;
    m_rateClockId = sky::Engine::Get().AddSystem(sky::EnginePhase::EndOfFrame, [this] {
        if (isRateProgress && sky::Time::unscaledTime() >= m_rateProgressUntil) isRateProgress = false;
    });
}

void QZ_Interface::InitReviewAndroid() {
    // The answer arrives later through the callback. On failure the handle keeps its value, so
    // with none stored ShowReviewInApp falls back to the store page.
    sky::Sdk::Review().RequestReviewFlow([this](bool ok, int handle, const std::string& error) {
        if (ok) {
            m_reviewHandle = handle;
            RVDebug::Log("Init Success");
        } else {
            RVDebug::Log("Error Rate: " + error);
        }
    });
}

}  // namespace VMSDK
