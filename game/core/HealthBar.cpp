#include "game/core/HealthBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace Game::Core {

namespace {

// The bar is laid out in canvas units and shrunk into the world: 100 canvas units per world unit,
// as the sprites are drawn.
constexpr float kUnitsPerWorldUnit = 100.0f;
// The frame's proportions, and the fill inside it, as the art draws them.
constexpr float kHeightRatio = 48.0f / 540.0f;
constexpr float kFillWidth = 510.0f / 540.0f;
constexpr float kFillHeight = 24.0f / 48.0f;

}  // namespace

HealthBar* HealthBar::Create(sky::Transform* parent, sky::Vec2 offset, float width) {
    if (!(width > 0.0f) || !std::isfinite(width)) {
        sky::Log::Warningf("HealthBar: width %g is no width; the bar is %g wide", static_cast<double>(width),
                           static_cast<double>(kDefaultWidth));
        width = kDefaultWidth;
    }
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        sky::Log::Warning("HealthBar: an offset that is not a number; the bar sits on its body");
        offset = {0.0f, 0.0f};
    }
    if (parent == nullptr) sky::Log::Warning("HealthBar: built without a body; it stands at the scene root");
    sky::GameObject* root = sky::GameObject::Create("HealthBar", parent);
    // The rectangle is put on by hand: a canvas adds its own only when it wakes, and a bar built
    // under a hidden part (or inside a template) does not wake until the part is shown.
    auto* rect = root->GetComponent<sky::RectTransform>();
    if (rect == nullptr) rect = root->AddComponent<sky::RectTransform>();
    auto* canvas = root->AddComponent<sky::Canvas>();
    canvas->SetRenderMode(sky::RenderMode::WorldSpace);
    canvas->SetSortingLayerName("UI");
    const sky::Vec2 size{width * kUnitsPerWorldUnit, width * kUnitsPerWorldUnit * kHeightRatio};
    rect->SetSizeDelta(size);
    root->transform()->SetLocalPosition({offset.x, offset.y, 0.0f});
    root->transform()->SetLocalScale({1.0f / kUnitsPerWorldUnit, 1.0f / kUnitsPerWorldUnit, 1.0f});

    sky::Image* frame = sky::UiBuilder::CreateImage("Frame", root->transform(), sky::Color::White(), size);
    frame->SetSprite(sky::Sprite::Load("Sprites/HUD/boss_health_frame"));
    frame->SetRaycastTarget(false);
    sky::Image* fill = sky::UiBuilder::CreateImage("Fill", frame->transform(), sky::Color::White(),
                                                   {size.x * kFillWidth, size.y * kFillHeight});
    fill->SetSprite(sky::Sprite::Load("Sprites/HUD/boss_health_fill"));
    fill->SetType(sky::Image::Type::Filled);
    fill->SetFillMethod(sky::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(sky::Image::FillOrigin::Left);
    fill->SetRaycastTarget(false);

    auto* bar = root->AddComponent<HealthBar>();
    bar->imgHP = sky::Ref<sky::Image>(fill);
    bar->m_offset = offset;
    root->SetActive(false);
    return bar;
}

void HealthBar::Setup(float value) {
    gameObject()->SetActive(true);
    maxHP = value;
    currentHP = value;
    Refresh();
}

void HealthBar::UpdateHeath(float newHP) {
    currentHP = newHP;
    Refresh();
}

void HealthBar::Disable() { gameObject()->SetActive(false); }

bool HealthBar::IsLowHP() const { return maxHP > 0.0f && currentHP < maxHP * 0.5f; }

float HealthBar::Fill() const {
    // A body with no health to lose (a maximum of 0 or less) shows an empty bar, never NaN.
    if (!(maxHP > 0.0f) || !std::isfinite(currentHP)) return 0.0f;
    const float fill = currentHP / maxHP;
    if (fill < 0.0f) return 0.0f;
    return fill > 1.0f ? 1.0f : fill;
}

void HealthBar::KeepLevel(bool keep) {
    m_keepLevel = keep;
    m_receivesUpdates = keep;
    if (keep) Level();
}

void HealthBar::LateUpdate() {
    if (m_keepLevel) Level();
}

void HealthBar::Level() {
    sky::Transform* t = transform();
    if (t == nullptr) return;
    t->SetRotation(sky::Quat::Identity());
    if (const sky::Transform* body = t->parent()) t->SetPosition(body->position() + sky::Vec3{m_offset.x, m_offset.y, 0.0f});
}

void HealthBar::Refresh() {
    if (sky::Image* image = imgHP.get()) image->SetFillAmount(Fill());
}

}  // namespace Game::Core
