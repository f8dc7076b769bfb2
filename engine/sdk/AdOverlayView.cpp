#include "engine/sdk/AdOverlayView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/sdk/Sdk.h"

namespace sky {

namespace {
constexpr float kCloseSize = 120.0f;
constexpr float kCloseMargin = 30.0f;
constexpr float kCrossWidth = 10.0f;
constexpr float kPi = 3.14159265f;
constexpr Color kShade{0.04f, 0.05f, 0.10f, 0.97f};
constexpr Color kCard{0.10f, 0.12f, 0.24f, 1.0f};
constexpr Color kCardEdge{0.30f, 0.36f, 0.62f, 1.0f};
constexpr Color kStage{0.16f, 0.20f, 0.40f, 1.0f};
constexpr Color kGold{1.0f, 0.79f, 0.24f, 1.0f};
constexpr Color kInk{0.09f, 0.09f, 0.14f, 1.0f};
constexpr Color kSoft{0.70f, 0.74f, 0.90f, 1.0f};
constexpr Color kRingTrack{0.22f, 0.26f, 0.46f, 1.0f};
constexpr Color kButton{0.95f, 0.95f, 0.98f, 1.0f};

// The kind of ad, read from the label's first word ("REWARDED unit", "interstitial unit").
std::string Title(const std::string& label) {
    // Without a space, find gives npos and the whole label is the kind. A kind not matched below,
    // such as "interstitial", gets the general title.
    std::string kind = label.substr(0, label.find(' '));
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (kind == "rewarded") return "Rewarded video";
    if (kind == "appopen" || kind == "app_open") return "Welcome back";
    return "Advertisement";
}

std::string Hint(const std::string& label) {
    return Title(label) == "Rewarded video" ? "Watch to the end to earn your reward" : "The game resumes when the ad ends";
}

// A ring (or a part of it, clockwise from the top) as triangles.
void Ring(Renderer& r, Vec2 c, float inner, float outer, float fraction, Color color) {
    // A full ring has 72 segments and a quarter has 18; the floor of 2 keeps a tiny fraction from
    // dividing by zero below.
    const int segments = std::max(2, static_cast<int>(72.0f * fraction));
    std::vector<Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i <= segments; ++i) {
        // Starts at the top and lowers the angle, which is clockwise with y pointing up. A
        // fraction of 0.25 ends at angle 0, the right-hand side.
        const float a = kPi * 0.5f - 2.0f * kPi * fraction * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 d{std::cos(a), std::sin(a)};
        v.push_back({{c.x + d.x * inner, c.y + d.y * inner}, color, {0.5f, 0.5f}});
        v.push_back({{c.x + d.x * outer, c.y + d.y * outer}, color, {0.5f, 0.5f}});
        if (i > 0) {
            // Each step adds an inner and an outer vertex, and b is the inner one of this step.
            // For i = 1, b is 2 and the quad is triangles 0, 1, 3 and 0, 3, 2.
            const int b = 2 * i;
            idx.insert(idx.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
    r.DrawTriangles(r.WhiteTexture().get(), v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// A filled circle as a fan: one triangle per segment, so no pair of them reads as a rectangle.
void Disc(Renderer& r, Vec2 c, float radius, Color color) {
    constexpr int kSegments = 48;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.push_back({c, color, {0.5f, 0.5f}});
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kSegments);
        v.push_back({{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius}, color, {0.5f, 0.5f}});
        // Vertex 0 is the centre, so rim point i sits at index i + 1. The last rim point repeats
        // the first position and closes the circle.
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    r.DrawTriangles(r.WhiteTexture().get(), v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// A rectangle with round corners of radius `k`.
void RoundRect(Renderer& r, Rect box, float k, Color color) {
    // A middle column and two side strips meet without overlapping, but the corner discs overlap
    // them. A translucent colour would show that, and k must not exceed half of either side or the
    // sizes turn negative.
    r.FillRect({box.x + k, box.y, box.width - 2.0f * k, box.height}, color);
    r.FillRect({box.x, box.y + k, k, box.height - 2.0f * k}, color);
    r.FillRect({box.x + box.width - k, box.y + k, k, box.height - 2.0f * k}, color);
    Disc(r, {box.x + k, box.y + k}, k, color);
    Disc(r, {box.x + box.width - k, box.y + k}, k, color);
    Disc(r, {box.x + k, box.y + box.height - k}, k, color);
    Disc(r, {box.x + box.width - k, box.y + box.height - k}, k, color);
}

}  // namespace

AdOverlayView::AdOverlayView() : m_engine(&Engine::Get()) {
    // The callback captures this, so the id is kept for the destructor to remove it.
    m_systemId = m_engine->AddSystem(EnginePhase::Input, [this] { Poll(); }, kInputOrder);
}

AdOverlayView::~AdOverlayView() {
    m_engine->RemoveSystem(m_systemId);
    if (Renderer* r = Renderer::Find(); r != nullptr && m_passId != 0) r->RemoveOverlayPass(m_passId);
    // Gives back a hold still taken when the view dies during an ad, unless the Input service is
    // already gone.
    if (m_holding && m_engine->FindService<Input>() != nullptr) Input::ReleaseHold();
}

Rect AdOverlayView::CloseButtonRect() {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    // With y pointing up, the top edge is at h. On a 1080 x 1920 screen the square starts at (930,
    // 1770).
    return {w - kCloseMargin - kCloseSize, h - kCloseMargin - kCloseSize, kCloseSize, kCloseSize};
}

void AdOverlayView::SetHolding(bool hold) {
    // Poll calls this at every step, so only a change may pass; otherwise holds would pile up
    // without matching releases.
    if (hold == m_holding) return;
    m_holding = hold;
    if (hold) {
        Input::AddHold();
    } else {
        Input::ReleaseHold();
    }
}

void AdOverlayView::Poll() {
    const bool showing = Sdk::IsShowingFullscreenAd();
    SetHolding(showing);
    if (!showing) return;
    // Drawn from the first ad on, so a run that never shows one adds nothing to its frames.
    if (m_passId == 0) m_passId = Renderer::Get().AddOverlayPass(kPassOrder, [this](Renderer& r) { Draw(r); });
    Vec2 at;
    // The test uses the whole square, so a press just outside the drawn disc, near a corner, also
    // closes the ad.
    if (Input::RawPointerDown(at) && CloseButtonRect().Contains(at)) Sdk::CloseFullscreenAd();
}

const Texture* AdOverlayView::LabelTexture(Renderer& renderer, const std::string& text, int pixels) {
    // The size is part of the key because the same text at another size needs its own texture.
    const std::string key = std::to_string(pixels) + "|" + text;
    auto it = m_labels.find(key);
    if (it == m_labels.end()) {
        // Clearing comes before the insert, so the texture returned below is still in the map when
        // DrawText uses it.
        if (m_labels.size() > 32) m_labels.clear();  // the seconds change; old ones are dropped
        it = m_labels.emplace(key, renderer.CreateTextTexture(text, pixels, true)).first;
    }
    return it->second.get();
}

void AdOverlayView::DrawText(Renderer& renderer, const std::string& text, int pixels, Vec2 centre, Color color) {
    if (const Texture* t = LabelTexture(renderer, text, pixels)) {
        const auto tw = static_cast<float>(t->width());
        const auto th = static_cast<float>(t->height());
        renderer.DrawTexture(t, {centre.x - tw * 0.5f, centre.y - th * 0.5f, tw, th}, color);
    }
}

void AdOverlayView::Draw(Renderer& renderer) {
    // The pass stays registered after an ad ends, so it has to draw nothing between ads.
    if (!Sdk::IsShowingFullscreenAd() || !renderer.drawing()) return;
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    // The smaller ratio wins, so the card fits both ways: 1080 x 2400 gives min(1, 1.25) = 1.
    const float u = std::min(w / 1080.0f, h / 1920.0f);  // layout unit: one pixel of a 1080 x 1920 screen
    renderer.FillRect({0.0f, 0.0f, w, h}, kShade);

    const std::string label = Sdk::FullscreenAdLabel();
    const double remaining = Sdk::FullscreenAdRemainingSeconds();
    // The floor avoids dividing by a zero or negative duration.
    const double total = std::max(Sdk::FullscreenAdDurationSeconds(), 1e-3);
    // The share of time left: 7.5 of 30 seconds gives 0.25, a quarter ring.
    const float left = static_cast<float>(std::clamp(remaining / total, 0.0, 1.0));

    // The card with the ad's stage.
    const Rect card{w * 0.5f - 440.0f * u, h * 0.5f - 600.0f * u, 880.0f * u, 1200.0f * u};
    // The edge is a larger box drawn underneath, 6 units wider on each side. Its radius is 46 + 6,
    // which keeps the border even around the corners.
    RoundRect(renderer, {card.x - 6.0f * u, card.y - 6.0f * u, card.width + 12.0f * u, card.height + 12.0f * u}, 52.0f * u, kCardEdge);
    RoundRect(renderer, card, 46.0f * u, kCard);
    const Rect stage{card.x + 50.0f * u, card.y + 420.0f * u, card.width - 100.0f * u, 560.0f * u};
    RoundRect(renderer, stage, 30.0f * u, kStage);

    // The "AD" badge and the title.
    const Rect badge{card.x + 50.0f * u, card.y + card.height - 130.0f * u, 120.0f * u, 70.0f * u};
    RoundRect(renderer, badge, 24.0f * u, kGold);
    DrawText(renderer, "AD", static_cast<int>(44.0f * u), {badge.x + badge.width * 0.5f, badge.y + badge.height * 0.5f}, kInk);
    // Shifted 50 units right of the card's middle to leave room for the badge.
    DrawText(renderer, Title(label), static_cast<int>(64.0f * u), {card.x + card.width * 0.5f + 50.0f * u, badge.y + badge.height * 0.5f},
             Color::White());

    // The countdown ring on the stage.
    const Vec2 c{stage.x + stage.width * 0.5f, stage.y + stage.height * 0.5f};
    Ring(renderer, c, 150.0f * u, 190.0f * u, 1.0f, kRingTrack);
    // Skipped at zero, where the ring would be triangles without area.
    if (left > 0.0f) Ring(renderer, c, 150.0f * u, 190.0f * u, left, kGold);
    // Rounded up, so 4.2 seconds reads 5 and 0 appears only once no time is left.
    DrawText(renderer, Log::Format("%.0f", std::ceil(remaining)), static_cast<int>(150.0f * u), c, Color::White());

    DrawText(renderer, Hint(label), static_cast<int>(40.0f * u), {c.x, card.y + 270.0f * u}, kSoft);
    DrawText(renderer, "Tap the cross to close", static_cast<int>(30.0f * u), {c.x, card.y + 150.0f * u}, kCardEdge);

    // The close button, top right.
    const Rect close = CloseButtonRect();
    // The button is in screen pixels, not scaled by u like the card, because Poll tests this same
    // rectangle.
    const Vec2 cc{close.x + close.width * 0.5f, close.y + close.height * 0.5f};
    Disc(renderer, cc, close.width * 0.5f, kButton);
    const float arm = close.width * 0.2f;
    renderer.DrawLine({cc.x - arm, cc.y - arm}, {cc.x + arm, cc.y + arm}, kCrossWidth, kInk);
    renderer.DrawLine({cc.x - arm, cc.y + arm}, {cc.x + arm, cc.y - arm}, kCrossWidth, kInk);
}

}  // namespace sky
