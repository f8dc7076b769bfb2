#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace sky {

// Pixels of one image, kept in memory as RGBA so any backend can upload them (and a headless run can
// read their size). Uploaded copies are cached per backend and released with the texture.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Takes ownership of the surface (converted to RGBA). Null (and a log line) on failure.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    // rgba: width * height * 4 bytes, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, std::string name);
    // A PNG or SVG file. SVGs are rasterised once, at their own size times rasterScale.
    static std::shared_ptr<Texture> LoadFile(const std::string& path, float rasterScale = 1.0f);
    // Encoded image bytes (a download): PNG or JPEG, at most 4096 pixels a side.
    static std::shared_ptr<Texture> LoadMemory(const void* data, size_t size, std::string name);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    uint64_t id() const { return m_id; }
    SDL_Surface* surface() const { return m_surface; }

    // Backend cache: one uploaded copy per live backend, found by the backend's token.
    SDL_Texture* CachedUpload(const std::shared_ptr<int>& token) const;
    void StoreUpload(const std::shared_ptr<int>& token, SDL_Texture* uploaded);

private:
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    explicit Texture(PrivateTag) {}

private:

    struct Upload {
        std::weak_ptr<int> owner;
        const int* key = nullptr;
        SDL_Texture* texture = nullptr;
    };

    SDL_Surface* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    uint64_t m_id = 0;
    std::string m_name;
    std::vector<Upload> m_uploads;
};

}  // namespace sky
