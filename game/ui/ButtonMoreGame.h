#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sky {
class Image;
class Transform;
}  // namespace sky

namespace Game::Ads::Auto {

// An icon button that shows one of the studio's other games, a new one every few seconds, and
// opens the store link of the game whose icon it shows.
class ButtonMoreGame : public sky::Behaviour {
public:
    static constexpr float kSwitchSeconds = 5.0f;

    sky::Ref<sky::Image> imgIcon;
    bool isRun = false;
    float countTime = 0.0f;

    // A round button with the "more games" art until a game's icon arrives, and a caption under it
    // when `labelTerm` names one.
    static ButtonMoreGame* Create(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position,
                                  const std::string& labelTerm = {});

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void _OnClick();

    // The link of the game the button shows; empty while it shows its own art.
    const std::string& ShownLink() const { return m_shownLink; }

private:
    void PickIcon();
    std::string m_shownLink;
};

}  // namespace Game::Ads::Auto
