#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace sky {

// The desktop window: portrait, resizable, showing the logical screen scaled to fit with bars.
// Owns SDL video for its lifetime.
class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (and a log line) when there is no display.
    bool Open(const std::string& title, int logicalWidth, int logicalHeight, bool vsync, int width = kDefaultWidth,
              int height = kDefaultHeight);
    void Close();
    bool isOpen() const { return m_window != nullptr; }

    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    int logicalWidth() const { return m_logicalWidth; }
    int logicalHeight() const { return m_logicalHeight; }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_logicalWidth = 1080;
    int m_logicalHeight = 1920;
    bool m_ownsVideo = false;
};

}  // namespace sky
