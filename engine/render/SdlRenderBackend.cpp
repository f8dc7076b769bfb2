/*
 * Draws frames through an SDL_Renderer, turning the engine's bottom-left coordinates and float
 * colours into SDL's top-left coordinates and bytes. BeginFrame clears the target and resets the
 * clip and the draw-call count, the drawing methods then add to the frame, and EndFrame presents
 * or merely flushes it. Textures pass through Upload, which creates the SDL texture at first use
 * and stores it with the Texture for later draws. With a null renderer nothing is drawn, and the
 * pixel-reading methods return false.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace sky {

namespace {
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        // Alpha shares the final return with values outside the enum.
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 ToByte(float v) {
    // The negated test also catches NaN, which fails every comparison, so the cast below never
    // sees one.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, where a bare cast would give 127.
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, int logicalWidth, int logicalHeight)
    : RenderBackend(logicalWidth, logicalHeight), m_renderer(renderer) {}

SdlRenderBackend::~SdlRenderBackend() = default;

SDL_Texture* SdlRenderBackend::Upload(const Texture* texture) {
    if (texture == nullptr || texture->surface() == nullptr || m_renderer == nullptr) return nullptr;
    auto* mutableTex = const_cast<Texture*>(texture);  // the upload cache is not part of the image
    if (SDL_Texture* cached = mutableTex->CachedUpload(m_token)) return cached;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, texture->surface());
    // A failure is not cached, so the next draw with this texture tries, and may log, again.
    if (t == nullptr) {
        Log::Error(Log::Format("renderer: cannot upload '%s' (%s)", texture->name().c_str(), SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    mutableTex->StoreUpload(m_token, t);
    return t;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    m_drawCalls = 0;
    if (m_renderer == nullptr) return;
    // A clip left over from the previous frame would confine the fill below.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // With blending off, a clear colour whose alpha is below 1 replaces the black instead of
    // mixing with it.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    // Clear wipes the whole target, letterbox bars included: bars black, the game area in the
    // camera's colour.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawColor(m_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderFillRect(m_renderer, nullptr);
}

void SdlRenderBackend::EndFrame() {
    if (m_renderer == nullptr) return;
    if (m_present) {
        SDL_RenderPresent(m_renderer);
    } else {
        // Submits the queued commands to the target without showing them.
        SDL_RenderFlush(m_renderer);
    }
}

void SdlRenderBackend::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount, BlendMode blend) {
    if (m_renderer == nullptr || vertices == nullptr || vertexCount <= 0) return;
    SDL_Texture* t = nullptr;
    if (texture != nullptr) {
        t = Upload(texture);
        // Going on with a null texture would draw the shape in plain vertex colours, so it is
        // dropped instead.
        if (t == nullptr) return;
        SDL_SetTextureBlendMode(t, ToSdl(blend));
        // Mods stay set on the cached SDL texture, so a tint left by DrawRect would otherwise
        // multiply into these vertex colours.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, ToSdl(blend));
    }
    m_scratch.resize(static_cast<size_t>(vertexCount));
    float h = static_cast<float>(m_height);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = m_scratch[static_cast<size_t>(i)];
        // Only y is flipped: with a height of 1920, y = 100 becomes 1820.
        s.position = SDL_FPoint{v.position.x, h - v.position.y};
        s.color = SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        s.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    // Without indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(m_renderer, t, m_scratch.data(), vertexCount, indices, indices == nullptr ? 0 : indexCount);
    ++m_drawCalls;
}

void SdlRenderBackend::DrawRect(const Texture* texture, Rect src, Rect dst, Color tint, bool flipX, bool flipY,
                                BlendMode blend) {
    if (m_renderer == nullptr) return;
    SDL_Texture* t = Upload(texture);
    if (t == nullptr) return;
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(t, ToByte(tint.a));
    // The source is in image pixels and SDL takes it as integers, hence the rounding; the
    // destination keeps its fractions.
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
    // SDL wants the top edge: at height 1920, a rectangle with y = 100 and height 50 starts at
    // 1920 - 150 = 1770.
    SDL_FRect d{dst.x, static_cast<float>(m_height) - (dst.y + dst.height), dst.width, dst.height};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(m_renderer, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++m_drawCalls;
}

void SdlRenderBackend::FillRect(Rect dst, Color color, BlendMode blend) {
    if (m_renderer == nullptr) return;
    SDL_SetRenderDrawBlendMode(m_renderer, ToSdl(blend));
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_FRect d{dst.x, static_cast<float>(m_height) - (dst.y + dst.height), dst.width, dst.height};
    SDL_RenderFillRectF(m_renderer, &d);
    ++m_drawCalls;
}

void SdlRenderBackend::SetClip(const Rect* clip) {
    if (m_renderer == nullptr) return;
    if (clip == nullptr) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // Edges round outwards so that partly covered pixels stay visible. At height 1920, y = 10.5
    // with height 20 spans 1889.5 to 1909.5 from the top, which becomes 1889 to 1910.
    int x0 = static_cast<int>(std::floor(clip->x));
    int x1 = static_cast<int>(std::ceil(clip->x + clip->width));
    int yTop = static_cast<int>(std::floor(static_cast<float>(m_height) - (clip->y + clip->height)));
    int yBottom = static_cast<int>(std::ceil(static_cast<float>(m_height) - clip->y));
    // A negative size is clamped to an empty clip.
    SDL_Rect r{x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
    SDL_RenderSetClipRect(m_renderer, &r);
}

bool SdlRenderBackend::SavePng(const std::string& path) {
    if (m_renderer == nullptr) return false;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return false;
    // The file is written only if the read succeeded; the surface is freed either way.
    bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error(Log::Format("screenshot '%s' failed (%s)", path.c_str(), SDL_GetError()));
    SDL_FreeSurface(s);
    return ok;
}

bool SdlRenderBackend::ReadPixel(int x, int y, Color& out) {
    if (m_renderer == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    // Row 0 is the bottom one here, so y = 0 reads SDL row m_height - 1.
    SDL_Rect r{x, m_height - 1 - y, 1, 1};
    Uint8 px[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return false;
    out = Color::FromBytes(px[0], px[1], px[2], px[3]);
    return true;
}

}  // namespace sky
