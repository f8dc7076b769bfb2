/*
 * Finds image files under a resource root and keeps the loaded textures and sprites in two maps,
 * keyed by the path as the caller wrote it. Load asks LoadTexture for the image, which uses
 * FindFile to locate it, and then wraps it in a sprite with a centred pivot. Later calls with the
 * same path share the same object.
 */
#include "engine/render/SpriteLibrary.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace sky {

SpriteLibrary& SpriteLibrary::Get() { return Engine::Get().GetService<SpriteLibrary>(); }

std::string SpriteLibrary::ResourceRoot() {
    const std::string& configured = Get().m_root;
    // A root set in code wins over the environment variable, and an empty variable counts as
    // unset.
    if (!configured.empty()) return configured;
    if (const char* env = std::getenv("SKY_RESOURCES"); env != nullptr && *env != '\0') return env;
    return std::string(SKY_SOURCE_DIR) + "/resources";
}

// Set this before loading images: cached textures are not rasterised again.
void SpriteLibrary::SetSvgRasterScale(float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        Log::Warning(Log::Format("SpriteLibrary: raster scale %g refused", scale));
        return;
    }
    m_svgScale = scale;
}

std::string SpriteLibrary::FindFile(const std::string& resourcePath) const {
    namespace fs = std::filesystem;
    std::string base = ResourceRoot() + "/" + resourcePath;
    // With an error code, is_regular_file returns false on a file system error instead of
    // throwing.
    std::error_code ec;
    // A dot in the last part counts as an extension. If no such file exists the suffixes are still
    // tried, so "ship.v2" can find "ship.v2.svg".
    if (fs::path(resourcePath).has_extension() && fs::is_regular_file(base, ec)) return base;
    for (const char* ext : {".svg", ".png"}) {
        if (fs::is_regular_file(base + ext, ec)) return base + ext;
    }
    return {};
}

std::shared_ptr<Texture> SpriteLibrary::LoadTexture(const std::string& resourcePath) {
    SpriteLibrary& lib = Get();
    if (auto it = lib.m_textures.find(resourcePath); it != lib.m_textures.end()) return it->second;
    std::string file = lib.FindFile(resourcePath);
    if (file.empty()) {
        Log::Error(Log::Format("SpriteLibrary: no image for '%s' under %s", resourcePath.c_str(), ResourceRoot().c_str()));
        return nullptr;
    }
    bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    auto tex = Texture::LoadFile(file, svg ? lib.m_svgScale : 1.0f);
    // Failures are cached too, so a missing asset logs once.
    lib.m_textures[resourcePath] = tex;
    return tex;
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& resourcePath) {
    SpriteLibrary& lib = Get();
    if (auto it = lib.m_sprites.find(resourcePath); it != lib.m_sprites.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (auto tex = LoadTexture(resourcePath)) {
        std::string file = lib.FindFile(resourcePath);
        bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
        // Pixels per unit grow with the raster scale. An SVG 50 pixels wide at scale 2 becomes 100
        // pixels at 200 per unit, still 0.5 world units.
        float ppu = Sprite::kDefaultPixelsPerUnit * (svg ? lib.m_svgScale : 1.0f);
        Rect r{0.0f, 0.0f, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        sprite = Sprite::Create(tex, r, {0.5f, 0.5f}, ppu, resourcePath);
    }
    // A null sprite is stored too, so later calls for that path return null without another search
    // or log line.
    lib.m_sprites[resourcePath] = sprite;
    return sprite;
}

}  // namespace sky
