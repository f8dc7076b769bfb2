#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"

namespace sky {

// Sprites and textures loaded by resource path, cached for the life of the engine. A path without
// an extension tries ".svg", then ".png".
class SpriteLibrary : public EngineService {
public:
    static SpriteLibrary& Get();

    static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
    static std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath);

    // The folder resource paths are relative to: SKY_RESOURCES, else the source tree's resources.
    static std::string ResourceRoot();
    void SetResourceRoot(std::string root) { m_root = std::move(root); }
    // SVGs are rasterised at their own size times this (sprites keep their world size).
    void SetSvgRasterScale(float scale);
    size_t CachedCount() const { return m_sprites.size(); }

private:
    std::string FindFile(const std::string& resourcePath) const;

    std::string m_root;
    float m_svgScale = 1.0f;
    std::map<std::string, std::shared_ptr<Sprite>> m_sprites;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
};

}  // namespace sky
