/*
 * Draws into an RGBA surface in memory and hands the result back as a PNG file or as single
 * pixels. The surface is made first and the renderer on top of it, and the destructor releases
 * them in the opposite order. If either step fails, the error is logged and m_renderer stays null,
 * so draws() is false.
 */
#include "engine/render/SoftwareRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace sky {

SoftwareRenderBackend::SoftwareRenderBackend(int width, int height) : SdlRenderBackend(nullptr, width, height) {
    m_present = false;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface == nullptr) {
        Log::Error(Log::Format("software renderer: no %dx%d image (%s)", width, height, SDL_GetError()));
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (m_renderer == nullptr) Log::Error(Log::Format("software renderer: %s", SDL_GetError()));
}

SoftwareRenderBackend::~SoftwareRenderBackend() {
    // The renderer takes its uploaded textures with it; the textures see the token expire.
    m_token.reset();
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    if (m_surface != nullptr) SDL_FreeSurface(m_surface);
}

bool SoftwareRenderBackend::SavePng(const std::string& path) {
    if (m_surface == nullptr) return false;
    // SDL may still hold queued drawing commands; without the flush the file could lack the latest
    // ones.
    if (m_renderer != nullptr) SDL_RenderFlush(m_renderer);
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        Log::Error(Log::Format("screenshot '%s' failed (%s)", path.c_str(), SDL_GetError()));
        return false;
    }
    return true;
}

bool SoftwareRenderBackend::ReadPixel(int x, int y, Color& out) {
    if (m_surface == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    if (m_renderer != nullptr) SDL_RenderFlush(m_renderer);
    // y counts up from the bottom while rows are stored from the top: with a height of 100, y = 0
    // reads row 99. Rows lie pitch bytes apart, which can be more than width * 4.
    const auto* row = static_cast<const Uint8*>(m_surface->pixels) + static_cast<size_t>(m_height - 1 - y) * static_cast<size_t>(m_surface->pitch);
    const Uint8* px = row + static_cast<size_t>(x) * 4;
    out = Color::FromBytes(px[0], px[1], px[2], px[3]);
    return true;
}

}  // namespace sky
