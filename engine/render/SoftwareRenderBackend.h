#pragma once

#include "engine/render/SdlRenderBackend.h"

struct SDL_Surface;

namespace sky {

// Draws headless into an RGBA image in memory with SDL's software renderer, so the same drawing code
// that serves the window produces screenshots in tests and tools.
class SoftwareRenderBackend : public SdlRenderBackend {
public:
    SoftwareRenderBackend(int width, int height);
    ~SoftwareRenderBackend() override;

    const char* name() const override { return "software"; }
    bool prefersRectCopies() const override { return true; }
    bool SavePng(const std::string& path) override;
    bool ReadPixel(int x, int y, Color& out) override;
    SDL_Surface* surface() const { return m_surface; }

private:
    SDL_Surface* m_surface = nullptr;
};

}  // namespace sky
