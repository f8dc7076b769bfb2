#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/debug/GuiStyle.h"

struct SDL_Window;
union SDL_Event;

namespace sky {

class Renderer;
class Texture;

// The developer panel and the OnGUI pass. After the world and the UI are drawn, every live
// component gets OnGUI (in scene order), then the registered panels draw. With a window, in a
// debug build and while the developer switches allow it, this runs Dear ImGui on our SDL events
// and draws its lists through the renderer; otherwise (headless, release, not allowed) the pass
// still runs but every drawing call does nothing and no ImGui context exists. While ImGui wants
// the mouse or the keyboard, the game sees none of it.
class DebugGui : public EngineService {
public:
    DebugGui();
    ~DebugGui() override;

    static DebugGui& Get();
    static DebugGui* Find();

    // The developer switches' verdict.
    void SetAllowed(bool allowed);
    bool allowed() const { return m_allowed; }
    // The window ImGui reads; without one the first SDL window is used when there is one.
    void Attach(SDL_Window* window);
    // ImGui is running (drawing calls draw).
    bool active() const { return m_context; }
    // The panel exists in this build: debug builds only; optimised builds compile it out.
    static constexpr bool kCompiledIn =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    // A label in a rectangle of GUI space (screen pixels, origin top-left, as OnGUI code thinks).
    static void Label(Rect rect, const std::string& text, const GuiStyle& style = {});
    // The frame-time text: "12.3 ms (81 fps)"; a zero step reads 0 fps.
    static std::string FrameTimeText(float deltaSeconds);
    // The frame-time overlay: upper-left, white, font size 2 % of the screen height.
    static void FrameTimeOverlay(float deltaSeconds);

    // Widgets for the panels drawn inside the developer window. Without a running ImGui (headless,
    // optimised builds, not allowed) they draw nothing, change nothing and report no click.
    static void Text(const std::string& text);
    static bool Button(const std::string& label);
    static bool Checkbox(const std::string& label, bool& value);
    // A one-line text field of at most kInputChars characters; true on the frame it changes.
    static constexpr size_t kInputChars = 63;
    static bool InputText(const std::string& label, std::string& value);
    // A drop-down over `options`; an index outside them shows the first entry.
    static bool Combo(const std::string& label, int& selected, const std::vector<std::string>& options);
    static void SameLine();

    // Engine panels drawn inside the developer window, in adding order.
    int AddPanel(std::string title, std::function<void()> draw);
    void RemovePanel(int id);
    // The recent log lines the log panel shows.
    const std::deque<std::string>& recentLog() const { return m_log; }

    // The pass itself (run by the renderer after the UI).
    void RunPass(Renderer& renderer);
    int lastGuiCallCount() const { return m_lastCalls; }

private:
    struct Panel {
        int id;
        std::string title;
        std::function<void()> draw;
    };

    bool EnsureContext();
    void DestroyContext();
    void CallOnGui();
    void DrawPanels();
    void DrawLists(Renderer& renderer);
    static int Watch(void* self, SDL_Event* event);

    bool m_allowed = false;
    bool m_context = false;
    bool m_watching = false;
    SDL_Window* m_window = nullptr;
    std::shared_ptr<Texture> m_fontTexture;
    std::vector<Panel> m_panels;
    int m_nextPanel = 1;
    int m_overlayId = 0;
    int m_logSink = 0;
    std::deque<std::string> m_log;
    int m_lastCalls = 0;
};

}  // namespace sky
