#include "engine/sdk/AdOverlayView.h"

#include <cmath>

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
constexpr float kCrossWidth = 12.0f;
constexpr int kLabelPixels = 56;
constexpr Color kShade{0.05f, 0.05f, 0.08f, 0.94f};
constexpr Color kButton{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color kCross{0.1f, 0.1f, 0.1f, 1.0f};
}  // namespace

AdOverlayView::AdOverlayView() : m_engine(&Engine::Get()) {
    m_systemId = m_engine->AddSystem(EnginePhase::Input, [this] { Poll(); }, kInputOrder);
}

AdOverlayView::~AdOverlayView() {
    m_engine->RemoveSystem(m_systemId);
    if (Renderer* r = Renderer::Find(); r != nullptr && m_passId != 0) r->RemoveOverlayPass(m_passId);
    if (m_holding && m_engine->FindService<Input>() != nullptr) Input::ReleaseHold();
}

Rect AdOverlayView::CloseButtonRect() {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    return {w - kCloseMargin - kCloseSize, h - kCloseMargin - kCloseSize, kCloseSize, kCloseSize};
}

void AdOverlayView::SetHolding(bool hold) {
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
    if (Input::RawPointerDown(at) && CloseButtonRect().Contains(at)) Sdk::CloseFullscreenAd();
}

const Texture* AdOverlayView::LabelTexture(Renderer& renderer, const std::string& text) {
    if (!m_label || text != m_labelText) {
        m_labelText = text;
        m_label = renderer.CreateTextTexture(text, kLabelPixels, true);
    }
    return m_label.get();
}

void AdOverlayView::Draw(Renderer& renderer) {
    if (!Sdk::IsShowingFullscreenAd() || !renderer.drawing()) return;
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    renderer.FillRect({0.0f, 0.0f, w, h}, kShade);

    const double left = std::ceil(Sdk::FullscreenAdRemainingSeconds());
    const std::string text = Sdk::FullscreenAdLabel() + "\n" + Log::Format("%.0f s", left);
    if (const Texture* label = LabelTexture(renderer, text)) {
        const auto lw = static_cast<float>(label->width());
        const auto lh = static_cast<float>(label->height());
        renderer.DrawTexture(label, {(w - lw) * 0.5f, (h - lh) * 0.5f, lw, lh});
    }

    const Rect close = CloseButtonRect();
    renderer.FillRect(close, kButton);
    const float inset = close.width * 0.25f;
    const Vec2 a{close.x + inset, close.y + inset};
    const Vec2 b{close.x + close.width - inset, close.y + close.height - inset};
    renderer.DrawLine(a, b, kCrossWidth, kCross);
    renderer.DrawLine({a.x, b.y}, {b.x, a.y}, kCrossWidth, kCross);
}

}  // namespace sky
