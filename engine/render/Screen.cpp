/*
 * Forwards size queries and changes to the Renderer, which holds the state, and derives the aspect
 * ratio from it.
 */
#include "engine/render/Screen.h"

#include "engine/render/Renderer.h"

namespace sky {

int Screen::width() { return Renderer::Get().ScreenSize().first; }
int Screen::height() { return Renderer::Get().ScreenSize().second; }

float Screen::aspect() {
    auto [w, h] = Renderer::Get().ScreenSize();
    // A height of zero or less gives 1.0 instead of dividing.
    return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

bool Screen::SetResolution(int width, int height) { return Renderer::Get().SetScreenSize(width, height); }

}  // namespace sky
