#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/audio/SFXAudio.h"

namespace sky {
class GameObject;
class Image;
}  // namespace sky

namespace Game::Core {

// What one warning slot animates: the images that blink and the objects that pulse.
struct MyClass2 {
    std::vector<sky::Ref<sky::Image>> myListImage;
    std::vector<sky::Ref<sky::GameObject>> ListObject;
};

// The danger warning before the formations that sweep the whole screen: a slot per such
// formation, shown for 4 s with blinking edges, pulsing signs and a siren.
class Warning : public sky::Behaviour {
public:
    Warning() { m_receivesUpdates = false; }

    // The formations that are warned of, in slot order.
    static constexpr std::array<int, 5> kWarnedFormations{18, 19, 22, 33, 37};
    static constexpr int kBlinks = 10;
    static constexpr double kBlinkSeconds = 0.2;
    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kPulseScale = 0.9f;
    static constexpr float kPulseSeconds = 0.5f;

    // The formation id being warned of, 0 when none.
    int sohieu = 0;
    std::vector<sky::Ref<sky::GameObject>> nguyhiemObj;
    std::vector<MyClass2> MyClasses;
    Game::Audio::SFXAudio sfxAudio;

    void SetActiveFalseAll();
    void SetSoHieuWave(int id);
    void Nguyhiem(int id);
    // The slot of a formation id, -1 when it is not warned of.
    static int SlotOf(int id);
    // Whether the slot's warning is running.
    bool IsRunning(int slot) const;

    // Routines stop with the object; the pulses and the running marks go with them.
    void OnDisable() override;

private:
    sky::Routine NGUYHIEM(int slot);
    sky::Routine NGUYHIEM2(int slot);
    void SetImages(int slot, bool enabled);
    void StopPulse(int slot);
    std::vector<sky::Tween>& PulseOf(int slot);

    std::vector<std::vector<sky::Tween>> m_pulses;
    std::vector<int> m_running;
};

}  // namespace Game::Core
