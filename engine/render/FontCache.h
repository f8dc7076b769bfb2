#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace sky {

// Open TrueType fonts by (style, pixel size), for world text and the UI. Regular and bold DejaVu Sans.
class FontCache : public EngineService {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontCache();
    ~FontCache() override;

    static FontCache& Get();

    // White text; null (logged once) when the font or the text cannot be rendered.
    std::shared_ptr<Texture> Render(const std::string& utf8, int pixelSize, bool bold);
    Vec2 Measure(const std::string& utf8, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);

private:
    _TTF_Font* Font(int pixelSize, bool bold);

    std::map<std::pair<bool, int>, _TTF_Font*> m_fonts;
    bool m_ready = false;
    bool m_warned = false;
};

}  // namespace sky
