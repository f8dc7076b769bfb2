/*
 * Turns the first touch into fighter movement, once per frame. Update filters out disabled
 * control, pause and multi-touch, sends the touch phase to Began or Moved, and ends with Clamp.
 * The flag isMove picks the mode: false drags by the offset stored in m4, true glides to the
 * finger and then follows it once a is set.
 */
#include "game/player/PlayerControll.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/collection/SupportFunction.h"
#include "game/core/GameState.h"
#include "game/core/MGameManager.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"

// Scales the horizontal limits in place, so a second call would shrink or widen them again; an
// aspect of 0.9 turns 2.7 into 2.43. The vertical limits stay as they are.
void PlayerControll::Awake() {
    const float aspect = SupportFunction::FixedScreenAspect();
    xMin *= aspect;
    xMax *= aspect;
}

void PlayerControll::OnEnable() { m_reanchor = true; }

void PlayerControll::Start() {
    iscontrol = true;
    transform()->SetPosition(Game::Core::PlayerController::kParkPosition);
    const float aspect = SupportFunction::FixedScreenAspect();
    transform()->SetLocalScale({aspect, aspect, aspect});
}

void PlayerControll::_OnCompleted_Tutorial() {
    if (auto* save = Game::Save::PlayerSave::Instance()) save->SetTutorialStartGame(true);
}

sky::Vec2 PlayerControll::FingerWorld(sky::Vec2 screen) const {
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr) return screen;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).XY();
}

void PlayerControll::Update() {
    // Returning before Clamp matters: PlayerController::VictoryMove switches iscontrol off so that
    // its tween can carry the fighter past yMax.
    if (!iscontrol) return;
    const auto* manager = Game::Core::MGameManager::Instance();
    // The finger may travel during the pause, so the old offset is discarded and the fighter does
    // not jump on resume.
    if (manager != nullptr && manager->State() == Game::Core::GameState::Pause) {
        m_reanchor = true;
        Clamp();
        return;
    }
    const int touches = sky::Input::touchCount();
    // Going from two fingers to one matches neither branch, so control stays locked until the
    // count reaches 0.
    if (touches >= 2) {
        CanBeControll = false;
        m_reanchor = true;
    } else if (touches == 0) {
        CanBeControll = true;
    }
    if (touches == 0 || !CanBeControll) {
        Clamp();
        return;
    }
    const sky::Touch touch = sky::Input::GetTouch(0);
    const sky::Vec2 finger = FingerWorld(touch.position);
    switch (touch.phase) {
        case sky::TouchPhase::Ended:
            a = false;
            m_reanchor = true;
            break;
        case sky::TouchPhase::Stationary:
        case sky::TouchPhase::Canceled:
            break;
        case sky::TouchPhase::Began:
            Began(finger);
            break;
        case sky::TouchPhase::Moved:
            Moved(finger);
            break;
    }
    if ((touch.phase == sky::TouchPhase::Began || touch.phase == sky::TouchPhase::Moved) &&
        sky::Time::timeScale() != 1.0f) {
        // A touch ends the slow motion of the first-play hints.
        sky::Time::SetTimeScale(1.0f);
    }
    Clamp();
}

// With the fighter at (1, -2) and the finger at (1.5, -3), m4 is (0.5, -1); a finger moving to (2,
// -3) then puts the fighter at (1.5, -2).
void PlayerControll::Anchor(sky::Vec2 finger) {
    m2 = transform()->position().XY();
    m3 = finger;
    m4 = m3 - m2;
    m_reanchor = false;
}

void PlayerControll::Began(sky::Vec2 finger) {
    // The entry tweens also write the position and would pull against the finger.
    if (auto* player = Game::Core::PlayerController::Instance()) player->StopStartMove();
    if (onClickTutorial) onClickTutorial();
    if (!isMove) {
        Anchor(finger);
        return;
    }
    tween.Kill();
    const sky::Vec3 target = sky::Vec3(finger.x, finger.y, 0.0f) + tinhtien;
    if ((transform()->position() - target).SqrLength() < kSamePlace || a) return;
    // The glide can finish after this component is gone, so the callback holds a Ref and checks it
    // before use.
    sky::Ref<PlayerControll> self(this);
    tween = sky::Tweens::Move(transform(), target, timedelay).SetTarget(gameObject()).OnComplete([self] {
        if (PlayerControll* control = self.get()) control->a = true;
    });
}

void PlayerControll::Moved(sky::Vec2 finger) {
    if (!isMove) {
        // The first movement after an interruption just records the offset; dragging starts with
        // the next one.
        if (m_reanchor) {
            Anchor(finger);
            return;
        }
        mousePosition = finger;
        transform()->SetPosition({mousePosition.x - m4.x, mousePosition.y - m4.y, 0.0f});
        return;
    }
    // While the glide is still running a is false and finger movement is ignored, so the two do
    // not both write the position.
    if (a) transform()->SetPosition(sky::Vec3(finger.x, finger.y, 0.0f) + tinhtien);
}

// Also brings z back to 0, and writes the transform only when something changed. The drag offset
// is left alone, so a finger that ran past the edge must come back the same distance before the
// fighter moves again.
void PlayerControll::Clamp() {
    const sky::Vec3 here = transform()->position();
    posMove = {std::clamp(here.x, xMin, xMax), std::clamp(here.y, yMin, yMax)};
    if (posMove.x != here.x || posMove.y != here.y || here.z != 0.0f) transform()->SetPosition({posMove.x, posMove.y, 0.0f});
}
