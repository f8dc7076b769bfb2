/*
 * Turns image files, downloaded bytes and raw pixels into textures that own an RGBA32 surface. The
 * loaders hand their surface to FromSurface, which converts it if needed and reports a null one.
 * Downloaded bytes must first pass a header check for format and size. Each texture also remembers
 * its SDL copies, one entry per stored upload, tied to the token of the backend that made it.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace sky {

namespace {
// Starts at 1, so no texture made here gets 0 as its id. It is raised without a lock, so textures
// must not be created on several threads at once.
uint64_t g_nextTextureId = 1;

// Only the string is lowered, so the suffix must be given in lower case: "A.SVG" ends with ".svg".
bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    return std::equal(s.end() - static_cast<long>(n), s.end(), suffix,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}
// Downloaded images are read only as PNG or JPEG and only up to this many pixels a side, judged
// from their headers before decoding: a few megabytes of hostile bytes must not decode into
// gigabytes, nor reach the decoders of formats the game never downloads.
constexpr uint32_t kMaxDownloadSide = 4096;

// Big-endian reads, as PNG and JPEG store their numbers: bytes 01 02 give 258. The caller makes
// sure that the bytes exist.
uint32_t Be16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

bool PngSize(const uint8_t* p, size_t n, uint32_t& w, uint32_t& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The signature takes 8 bytes and the chunk length 4, so "IHDR" stands at 12, the width at 16
    // and the height at 20. That makes 24 bytes the least that can be read.
    if (n < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    w = Be32(p + 16);
    h = Be32(p + 20);
    return true;
}

// Walks the JPEG markers to the first start-of-frame, which carries the size.
bool JpegSize(const uint8_t* p, size_t n, uint32_t& w, uint32_t& h) {
    if (n < 4 || p[0] != 0xff || p[1] != 0xd8) return false;
    size_t i = 2;
    // A marker and its length take four bytes, so the reads below stay inside the data.
    while (i + 4 <= n) {
        if (p[i] != 0xff) return false;
        const uint8_t marker = p[i + 1];
        if (marker == 0xff) {
            ++i;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            i += 2;  // markers without a length
            continue;
        }
        const uint32_t length = Be16(p + i + 2);
        // C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditioning).
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // After the two marker bytes come length (2), precision (1), height (2) and width (2),
            // nine bytes in all. The length counts itself but not the marker, hence at least 7.
            if (length < 7 || i + 9 > n) return false;
            h = Be16(p + i + 5);
            w = Be16(p + i + 7);
            return true;
        }
        if (length < 2) return false;
        // Skips the marker and the segment: a length of 16 moves 18 bytes on. The check above
        // ensures that the length covers its own two bytes.
        i += 2 + length;
    }
    return false;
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

// Takes over the surface: it is either kept by the texture or freed here, so callers must not use
// or free it afterwards. Null is accepted and logged with SDL's last error, which lets loaders
// pass on their result unchecked.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (surface == nullptr) {
        Log::Error(Log::Format("Texture '%s': no image (%s)", name.c_str(), SDL_GetError()));
        return nullptr;
    }
    SDL_Surface* rgba = surface;
    // RGBA32 means the bytes lie in memory as R, G, B, A whatever the machine's byte order.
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

// Expects width * height * 4 bytes without padding between rows. They are copied, so the caller
// keeps its buffer.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, std::string name) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        Log::Error(Log::Format("Texture '%s': bad pixel block %dx%d", name.c_str(), width, height));
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return FromSurface(nullptr, std::move(name));
    // Copied row by row because the surface's pitch may be larger than width * 4.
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
        // A scale of 1, or one that is not positive and finite, loads the SVG at its natural size.
        if (rasterScale > 0.0f && rasterScale != 1.0f && std::isfinite(rasterScale)) {
            // The natural size comes from a first pass; SVG sprites are few and loaded once.
            SDL_Surface* natural = IMG_LoadSVG_RW(rw);
            if (natural != nullptr) {
                // Rounds to the nearest pixel but never below 1: 33 at scale 1.5 gives 50, and 10
                // at scale 0.04 gives 1 instead of 0.
                int w = std::max(1, static_cast<int>(natural->w * rasterScale + 0.5f));
                int h = std::max(1, static_cast<int>(natural->h * rasterScale + 0.5f));
                SDL_FreeSurface(natural);
                // The first pass has read the stream, so it must be rewound before the second.
                SDL_RWseek(rw, 0, RW_SEEK_SET);
                surface = IMG_LoadSizedSVG_RW(rw, w, h);
            }
        } else {
            surface = IMG_LoadSVG_RW(rw);
        }
        // The SVG loaders leave the stream open, whereas IMG_Load_RW below closes it because of
        // its second argument.
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    return FromSurface(surface, path);
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, size_t size, std::string name) {
    if (data == nullptr || size == 0) return FromSurface(nullptr, std::move(name));
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t w = 0;
    uint32_t h = 0;
    if (!PngSize(bytes, size, w, h) && !JpegSize(bytes, size, w, h)) {
        Log::Error(Log::Format("Texture '%s': not a PNG or JPEG image", name.c_str()));
        return nullptr;
    }
    // At the limit an image decodes to 4096 * 4096 * 4 bytes, 64 MiB. The byte count must also fit
    // an int, which SDL_RWFromConstMem takes.
    if (w == 0 || h == 0 || w > kMaxDownloadSide || h > kMaxDownloadSide ||
        size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Error(Log::Format("Texture '%s': %ux%u image refused (at most %u pixels a side)", name.c_str(), w, h,
                               kMaxDownloadSide));
        return nullptr;
    }
    // The stream reads the caller's bytes in place; they are needed only until the decoding below
    // is done.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    return FromSurface(rw == nullptr ? nullptr : IMG_Load_RW(rw, 1), std::move(name));
}

SDL_Texture* Texture::CachedUpload(const std::shared_ptr<int>& token) const {
    for (const Upload& u : m_uploads) {
        // The address picks the backend, and an expired entry is skipped because its SDL texture
        // went with its renderer.
        if (u.key == token.get() && !u.owner.expired()) return u.texture;
    }
    return nullptr;
}

// Expired entries are dropped without destroying their SDL textures, which their renderer has
// already freed. An existing entry for the same token is not replaced, and CachedUpload would go
// on returning the older one, so ask it first.
void Texture::StoreUpload(const std::shared_ptr<int>& token, SDL_Texture* uploaded) {
    m_uploads.erase(std::remove_if(m_uploads.begin(), m_uploads.end(), [](const Upload& u) { return u.owner.expired(); }),
                    m_uploads.end());
    m_uploads.push_back(Upload{token, token.get(), uploaded});
}

}  // namespace sky
