#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// The touch control of the fighter. In relative drag the fighter keeps the offset it had from the
// finger when the finger went down; in follow-the-finger mode it glides under the finger and then
// sticks to it. Either way it stays inside the play area. A second finger freezes control until
// every finger is lifted. Mouse drag works the same, the mouse acting as the first finger.
class PlayerControll : public sky::Behaviour {
public:
    static constexpr float kSamePlace = 1e-10f;

    sky::Vec3 tinhtien{0.0f, 0.5f, 0.0f};
    float xMin = -2.7f;
    float xMax = 2.7f;
    float yMin = -4.7f;
    float yMax = 4.7f;
    std::function<void()> onClickTutorial;
    float timedelay = 0.15f;
    bool iscontrol = true;
    sky::Vec2 m2, m3, m4, mousePosition, posMove;
    sky::Tween tween;
    bool isMove = false;
    bool a = false;
    bool CanBeControll = true;

    void _OnCompleted_Tutorial();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    sky::Vec2 FingerWorld(sky::Vec2 screen) const;
    void Anchor(sky::Vec2 finger);
    void Began(sky::Vec2 finger);
    void Moved(sky::Vec2 finger);
    void Clamp();

    // Set whenever control pauses (game paused, second finger, fighter away): the next finger
    // movement takes a fresh offset instead of jumping to the old one.
    bool m_reanchor = true;
};
