/*
 * A backend that accepts the frame and drawing calls, keeps just the sizes held by its base class
 * and produces no pixels.
 */
#pragma once

#include "engine/render/RenderBackend.h"

namespace sky {

// Headless runs: every call is accepted and nothing is drawn.
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : RenderBackend(width, height) {}

    const char* name() const override { return "null"; }
    // Renderer checks this before it builds quads or runs the world pass.
    bool draws() const override { return false; }
    // No drawing call here raises the count.
    void BeginFrame(Color) override { m_drawCalls = 0; }
    void EndFrame() override {}
    void DrawGeometry(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {}
    void DrawRect(const Texture*, Rect, Rect, Color, bool, bool, BlendMode) override {}
    void FillRect(Rect, Color, BlendMode) override {}
    void SetClip(const Rect*) override {}
    bool SavePng(const std::string& path) override;
    bool ReadPixel(int, int, Color&) override { return false; }
};

}  // namespace sky
