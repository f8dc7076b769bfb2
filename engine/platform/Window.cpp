/*
 * Brings up SDL video, then a window, then a renderer with a fixed logical size, and Close
 * releases them in the reverse order. A failure at the window or renderer step goes through Close,
 * so Open leaves either a usable set or nothing held. Opening again first closes what was open.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace sky {

Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int logicalWidth, int logicalHeight, bool vsync, int width, int height) {
    Close();
    m_logicalWidth = logicalWidth;
    m_logicalHeight = logicalHeight;
    // Touches come as touches; SDL must not also fake mouse events from them (or the other way round).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(Log::Format("window: no video (%s)", SDL_GetError()));
        return false;
    }
    // Set as soon as SDL is up, so that a later failure in Open still balances this init through
    // Close.
    m_ownsVideo = true;
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (m_window == nullptr) {
        Log::Error(Log::Format("window: cannot open (%s)", SDL_GetError()));
        Close();
        return false;
    }
    Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Index -1 lets SDL take the first driver that supports the flags.
    m_renderer = SDL_CreateRenderer(m_window, -1, flags);
    if (m_renderer == nullptr) {
        Log::Warning(Log::Format("window: no accelerated renderer (%s); using software", SDL_GetError()));
        // The fallback asks for software only and drops the vsync flag.
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_renderer == nullptr) {
        Log::Error(Log::Format("window: no renderer (%s)", SDL_GetError()));
        Close();
        return false;
    }
    // Letterboxing: the logical portrait target scaled to fit, bars on the other axis.
    SDL_RenderSetLogicalSize(m_renderer, logicalWidth, logicalHeight);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) Log::Info(Log::Format("window: %dx%d, renderer %s", width, height, info.name));
    return true;
}

// The renderer belongs to the window, so it is destroyed first. Each member is cleared after
// release, which makes a second call, such as the destructor's after an explicit Close, do
// nothing.
void Window::Close() {
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    m_ownsVideo = false;
}

}  // namespace sky
