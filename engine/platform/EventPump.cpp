/*
 * Drains SDL's event queue and turns it into injected input, quit requests and pause changes for
 * the engine. Pump runs as an Input-phase system ahead of Input's own sampling, so what it injects
 * is there for the same step, and it can also be called directly while no steps run. Window events
 * update flags for minimising and focus, which are merged into one pause state and handed to
 * SetPaused. That method does its release and resume work only when the state changes.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace sky {

namespace {
// Before Input's sampling (order 0) in the same phase.
constexpr int kPumpOrder = -100;

KeyCode MapKey(SDL_Keycode k) {
    // Letters and digits are mapped by offset, so c becomes KeyCode::A + 2. This relies on KeyCode
    // keeping A to Z and Alpha0 to Alpha9 consecutive and in order.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        default: return KeyCode::None;
    }
}

MouseButton MapButton(Uint8 b) {
    if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
}
}  // namespace

EventPump::EventPump(Engine& engine, Window& window) : m_engine(engine), m_window(window) {
    // The callback captures this, so the pump must unregister before it is gone.
    m_systemId = m_engine.AddSystem(EnginePhase::Input, [this] { Pump(); }, kPumpOrder);
}

EventPump::~EventPump() {
    // Only the engine's address is compared, so m_engine is not used unless it is still the
    // current engine.
    if (Engine::Current() == &m_engine) m_engine.RemoveSystem(m_systemId);
}

void EventPump::SetPaused(bool paused) {
    // Read before the engine is told, because the delivery below may change the answer and both
    // edge tests need the old state.
    bool was = m_engine.IsApplicationPaused();
    // Keys and touches held at the moment of pausing are let go first, since their release events
    // may never arrive while the application is in the background.
    if (paused && !was) Input::Get().ReleaseAll();
    m_engine.DeliverApplicationPause(paused);
    if (was && !paused && m_onResume) m_onResume();
}

void EventPump::Pump() {
    Input::Get();  // make sure sampling is registered before the first event arrives
    // m_textInputOn mirrors what SDL was last told, so start and stop are called only on a change.
    // It also gates the text events below.
    if (Input::textInputWanted() != m_textInputOn) {
        m_textInputOn = Input::textInputWanted();
        if (m_textInputOn) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    float w = static_cast<float>(m_window.logicalWidth());
    float h = static_cast<float>(m_window.logicalHeight());
    // With a logical size set, SDL already reports mouse and finger positions in logical units
    // (fingers normalised to the logical area); only the y axis needs flipping.
    auto mouseAt = [h](float x, float y) { return Vec2{x, h - y}; };
    // On a 1080 by 1920 area a finger at (0.5, 0.25) lands on (540, 1440): SDL counts y down from
    // the top, the engine up from the bottom.
    auto fingerAt = [w, h](float nx, float ny) { return Vec2{nx * w, h - ny * h}; };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: m_engine.RequestQuit(); break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: m_minimised = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: m_minimised = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // Stays true from the first focus on, which is what lets a later loss of
                        // focus count as a pause.
                        m_hadFocus = true;
                        m_focusLost = false;
                        break;
                    // A window that never had focus (no window manager) must not count as paused.
                    case SDL_WINDOWEVENT_FOCUS_LOST: m_focusLost = m_hadFocus; break;
                    case SDL_WINDOWEVENT_CLOSE: m_engine.RequestQuit(); break;
                    default: break;
                }
                // Runs after every window event, even one that changed no flag. A window restored
                // without focus stays paused, since m_focusLost remains true until focus is
                // gained.
                SetPaused(m_minimised || m_focusLost);
                break;
            case SDL_FINGERDOWN:
                // Down, Move and Up narrow the finger id in the same way, so one finger keeps the
                // same number from press to release.
                Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y), Input::TouchAction::Down);
                break;
            case SDL_FINGERMOTION:
                Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y), Input::TouchAction::Move);
                break;
            case SDL_FINGERUP:
                Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y), Input::TouchAction::Up);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also report a touch as a mouse event under this id. The finger events
                // already cover it, so without the check a tap would count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                Input::InjectMouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                         mouseAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::InjectMouseMove(mouseAt(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_TEXTINPUT:
                // Text still queued after text input was switched off is dropped here.
                if (m_textInputOn) Input::InjectText(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key makes the system send repeated key-down events; only the first press
                // and the release are passed on.
                if (e.key.repeat != 0) break;
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
                break;
            default: break;
        }
    }
}

}  // namespace sky
