#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputTrack.h"

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as this step sees it. Positions are logical screen pixels with the
// origin at the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game and its developer tools listen to.
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4,
    Count
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// This step's touches, mouse and keys. Sampled once per step in the input phase from the events
// queued since the previous step; queries are stable for the whole step.
class Input : public EngineService {
public:
    Input();
    ~Input() override;

    // The input of the running engine (created on first use).
    static Input& Get();

    // Touches; touch 0 is the oldest. On desktop the left mouse button acts as touch 0 while no
    // real finger is down.
    static int touchCount();
    static Touch GetTouch(int index);  // out of range: logs and returns a default touch

    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static bool GetMouseButtonDown(int button) { return GetMouseButtonDown(static_cast<MouseButton>(button)); }
    static bool GetMouseButton(int button) { return GetMouseButton(static_cast<MouseButton>(button)); }
    static bool GetMouseButtonUp(int button) { return GetMouseButtonUp(static_cast<MouseButton>(button)); }
    static Vec2 mousePosition();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Characters typed this step (UTF-8), for text fields.
    static const std::string& inputString();
    // A text field wants typed characters (the platform turns the system's text input on).
    static void SetTextInputWanted(bool wanted);
    static bool textInputWanted();

    // Injection (tests, headless scripts and the platform's event pump). Positions in logical
    // screen pixels, origin bottom-left. Everything lands at the next step's input phase.
    enum class TouchAction { Down, Move, Up, Cancel };
    static void InjectTouch(int fingerId, Vec2 screenPos, TouchAction action);
    static void InjectMouseButton(MouseButton button, bool down, Vec2 screenPos);
    static void InjectMouseMove(Vec2 screenPos);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(const std::string& utf8);
    void Push(const InputEvent& event);
    // The application lost the focus or went to the background: every finger is cancelled and
    // every button and key released at the next step, so nothing stays stuck down.
    void ReleaseAll();

    // While the debug GUI or a UI layer owns the pointer or the keyboard, the game sees none of
    // it. State keeps being tracked so nothing is stuck when the capture ends.
    static void SetCaptured(bool pointer, bool keyboard);
    static bool pointerCaptured();
    static bool keyboardCaptured();

    // A modal layer outside the game (the placeholder of a full-screen ad) holds every input: the
    // game and its UI see no pointer, keys or text until the last holder lets go. Counted, so two
    // holders may overlap; independent of the capture above, which the UI sets every step.
    static void AddHold();
    static void ReleaseHold();
    static bool held();
    // The pointer pressed this step (left mouse button or a new touch) and where, seen past any
    // hold or capture: what the holder itself reads.
    static bool RawPointerDown(Vec2& position);

    // Recording and replay. A recording keeps every event applied from now on, stamped with the
    // step it was applied in. A replay feeds a track's events into the same steps of this run.
    static void StartRecording();
    static InputTrack StopRecording();
    static bool isRecording();
    static void PlayTrack(InputTrack track);
    static bool isReplaying();

    // Called by the input phase; public so a tool can sample outside the engine loop.
    void Sample();
    size_t PendingEventCount() const { return m_pending.size(); }

private:
    struct TouchRecord {
        Touch touch;
        Vec2 stepStart;
        bool fromMouse = false;
        bool endNextStep = false;  // lifted in the step it went down
        TouchPhase endPhase = TouchPhase::Ended;
    };

    void BeginStep();
    void Apply(const InputEvent& e);
    void TouchDown(int fingerId, Vec2 pos, bool fromMouse);
    void TouchMove(int fingerId, Vec2 pos, bool fromMouse);
    void TouchUp(int fingerId, Vec2 pos, TouchPhase phase, bool fromMouse);
    TouchRecord* FindLive(int fingerId, bool fromMouse);
    bool HasRealTouch() const;
    void FinishStep();
    bool PointerHidden() const { return m_pointerCaptured || m_holds > 0; }
    bool KeysHidden() const { return m_keyboardCaptured || m_holds > 0; }

    std::vector<InputEvent> m_pending;
    std::vector<InputEvent> m_applying;
    std::vector<TouchRecord> m_touches;
    std::array<bool, 3> m_mouseHeld{};
    std::array<bool, 3> m_mouseDown{};
    std::array<bool, 3> m_mouseUp{};
    Vec2 m_mousePos;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> m_keyHeld{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> m_keyDown{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> m_keyUp{};
    bool m_recording = false;
    int64_t m_recordStep = 0;
    InputTrack m_recorded;
    bool m_replaying = false;
    int64_t m_replayStep = 0;
    size_t m_replayPos = 0;
    InputTrack m_replay;
    std::string m_text;
    bool m_textWanted = false;
    bool m_pointerCaptured = false;
    bool m_keyboardCaptured = false;
    int m_holds = 0;
    int m_systemId = 0;
    Engine* m_engine = nullptr;
};

}  // namespace sky
