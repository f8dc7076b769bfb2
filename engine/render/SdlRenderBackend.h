/*
 * Declares a backend that draws through an SDL_Renderer it is handed or, in a subclass, makes
 * itself. Without a renderer the object still exists, and draws() reports false. Textures keep
 * their SDL copies per backend, tied to the lifetime of a token held here.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;

namespace sky {

// Draws through an SDL renderer: the window's, or a software renderer on a surface.
class SdlRenderBackend : public RenderBackend {
public:
    // Does not own the renderer (the window does).
    SdlRenderBackend(SDL_Renderer* renderer, int logicalWidth, int logicalHeight);
    ~SdlRenderBackend() override;

    const char* name() const override { return "window"; }
    bool draws() const override { return m_renderer != nullptr; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                      BlendMode blend) override;
    void DrawRect(const Texture* texture, Rect src, Rect dst, Color tint, bool flipX, bool flipY, BlendMode blend) override;
    void FillRect(Rect dst, Color color, BlendMode blend) override;
    void SetClip(const Rect* clip) override;
    bool SavePng(const std::string& path) override;
    bool ReadPixel(int x, int y, Color& out) override;

    SDL_Renderer* renderer() const { return m_renderer; }

protected:
    SDL_Texture* Upload(const Texture* texture);

    // May be null. SoftwareRenderBackend passes null to the constructor and fills this in later.
    SDL_Renderer* m_renderer = nullptr;
    // Only the address and the lifetime count, not the number inside: Texture finds an upload by
    // the address and treats it as gone once the token expires.
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
    std::vector<SDL_Vertex> m_scratch;
    bool m_present = true;
};

}  // namespace sky
