#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace sky {

namespace {
uint64_t g_nextTextureId = 1;

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    return std::equal(s.end() - static_cast<long>(n), s.end(), suffix,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}
}  // namespace

Texture::~Texture() {
    Renderer::ForgetTexture(this);
    for (Upload& u : m_uploads) {
        // A backend that is gone took its uploads with its renderer.
        if (!u.owner.expired() && u.texture != nullptr) SDL_DestroyTexture(u.texture);
    }
    if (m_surface != nullptr) SDL_FreeSurface(m_surface);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (surface == nullptr) {
        Log::Error(Log::Format("Texture '%s': no image (%s)", name.c_str(), SDL_GetError()));
        return nullptr;
    }
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (rgba == nullptr) {
            Log::Error(Log::Format("Texture '%s': pixel conversion failed (%s)", name.c_str(), SDL_GetError()));
            return nullptr;
        }
    }
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    auto tex = std::make_shared<Texture>(PrivateTag{});
    tex->m_surface = rgba;
    tex->m_width = rgba->w;
    tex->m_height = rgba->h;
    tex->m_id = g_nextTextureId++;
    tex->m_name = std::move(name);
    return tex;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, std::string name) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        Log::Error(Log::Format("Texture '%s': bad pixel block %dx%d", name.c_str(), width, height));
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return FromSurface(nullptr, std::move(name));
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                    rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4, static_cast<size_t>(width) * 4);
    }
    return FromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, float rasterScale) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        Log::Error(Log::Format("Texture: cannot open '%s'", path.c_str()));
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (EndsWith(path, ".svg")) {
        if (rasterScale > 0.0f && rasterScale != 1.0f && std::isfinite(rasterScale)) {
            // The natural size comes from a first pass; SVG sprites are few and loaded once.
            SDL_Surface* natural = IMG_LoadSVG_RW(rw);
            if (natural != nullptr) {
                int w = std::max(1, static_cast<int>(natural->w * rasterScale + 0.5f));
                int h = std::max(1, static_cast<int>(natural->h * rasterScale + 0.5f));
                SDL_FreeSurface(natural);
                SDL_RWseek(rw, 0, RW_SEEK_SET);
                surface = IMG_LoadSizedSVG_RW(rw, w, h);
            }
        } else {
            surface = IMG_LoadSVG_RW(rw);
        }
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    return FromSurface(surface, path);
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, size_t size, std::string name) {
    if (data == nullptr || size == 0) return FromSurface(nullptr, std::move(name));
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    return FromSurface(rw == nullptr ? nullptr : IMG_Load_RW(rw, 1), std::move(name));
}

SDL_Texture* Texture::CachedUpload(const std::shared_ptr<int>& token) const {
    for (const Upload& u : m_uploads) {
        if (u.key == token.get() && !u.owner.expired()) return u.texture;
    }
    return nullptr;
}

void Texture::StoreUpload(const std::shared_ptr<int>& token, SDL_Texture* uploaded) {
    m_uploads.erase(std::remove_if(m_uploads.begin(), m_uploads.end(), [](const Upload& u) { return u.owner.expired(); }),
                    m_uploads.end());
    m_uploads.push_back(Upload{token, token.get(), uploaded});
}

}  // namespace sky
