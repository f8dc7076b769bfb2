#pragma once

#include <functional>

namespace sky {

class Engine;
class Window;

// Drains SDL's event queue at the start of every step: touches, mouse and keys go to Input (in
// logical screen pixels, origin bottom-left), minimise and focus changes pause and resume the
// application, closing the window asks the engine to quit.
class EventPump {
public:
    // Runs in the engine's input phase, before Input samples.
    EventPump(Engine& engine, Window& window);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    void Pump();
    // Called when the application resumes (the run loop re-bases its pacer).
    void SetResumeCallback(std::function<void()> cb) { m_onResume = std::move(cb); }

private:
    void SetPaused(bool paused);

    Engine& m_engine;
    Window& m_window;
    int m_systemId = 0;
    bool m_hadFocus = false;
    bool m_minimised = false;
    bool m_focusLost = false;
    bool m_textInputOn = false;
    std::function<void()> m_onResume;
};

}  // namespace sky
