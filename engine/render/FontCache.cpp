/*
 * Opens fonts on first use, keeps them by style and pixel size, and uses them to render or measure
 * text. Rendering, measuring and line height all go through Font(), so they share its size
 * clamping and its null result when a font is unavailable.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"

namespace sky {

namespace {
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
}  // namespace

FontCache::FontCache() {
    // Initialises SDL_ttf only if nobody has yet. On failure m_ready stays false and Font()
    // returns null from then on.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(Log::Format("fonts: TTF_Init failed (%s)", TTF_GetError()));
        return;
    }
    m_ready = true;
}

FontCache::~FontCache() {
    for (auto& [key, font] : m_fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
}

FontCache& FontCache::Get() { return Engine::Get().GetService<FontCache>(); }

TTF_Font* FontCache::Font(int pixelSize, bool bold) {
    if (!m_ready) return nullptr;
    // Clamped before the key is made, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
    if (f == nullptr && !m_warned) {
        m_warned = true;
        Log::Error(Log::Format("fonts: cannot open %s (%s)", bold ? kBoldPath : kRegularPath, TTF_GetError()));
    }
    // A failed open is stored as null too, so it is not tried again for that key; the destructor
    // therefore checks for null.
    m_fonts[key] = f;
    return f;
}

std::shared_ptr<Texture> FontCache::Render(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    if (f == nullptr || utf8.empty()) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, 0);
    if (s == nullptr) {
        Log::Warning(Log::Format("fonts: cannot render '%s' (%s)", utf8.c_str(), TTF_GetError()));
        return nullptr;
    }
    return Texture::FromSurface(s, "text:" + utf8);
}

Vec2 FontCache::Measure(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    if (f == nullptr || utf8.empty()) return {};
    int widest = 0;
    int lines = 0;
    std::istringstream in(utf8);
    std::string line;
    // Empty lines add height but no width: "ab", a blank line and "cd" measure three line skips
    // high. A final newline adds no extra line, because getline yields nothing after it.
    while (std::getline(in, line)) {
        int w = 0;
        int h = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(f))};
}

int FontCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    return f == nullptr ? 0 : TTF_FontLineSkip(f);
}

}  // namespace sky
