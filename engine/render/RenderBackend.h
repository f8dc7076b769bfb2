#pragma once

#include <string>

#include "engine/core/Math.h"

namespace sky {

class Texture;

enum class BlendMode { Alpha, Additive, Opaque };

// One corner of drawn geometry: a position in logical screen pixels (origin bottom-left), a colour
// that multiplies the texture, and a normalised texture coordinate (origin top-left).
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Where the frame goes. The null backend keeps sizes and draws nothing; the SDL backends draw into
// a window or into an image in memory.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual const char* name() const = 0;
    virtual bool draws() const = 0;
    // Straight rectangles as copies rather than triangles (cheaper on the software rasteriser;
    // on the GPU, triangles batch better).
    virtual bool prefersRectCopies() const { return false; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    // Triangles; texture may be null for flat colour.
    virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount, BlendMode blend) = 0;
    // An axis-aligned textured rectangle (the cheap path). src is in texture pixels, top-left origin.
    virtual void DrawRect(const Texture* texture, Rect src, Rect dst, Color tint, bool flipX, bool flipY, BlendMode blend) = 0;
    virtual void FillRect(Rect dst, Color color, BlendMode blend) = 0;
    // Null clears the clip.
    virtual void SetClip(const Rect* clip) = 0;

    // Writes what was drawn last as PNG. False (and a log line) when the backend has no pixels.
    virtual bool SavePng(const std::string& path) = 0;
    // One pixel of the last frame, for tests and tools. False when there are no pixels.
    virtual bool ReadPixel(int x, int y, Color& out) = 0;

    int drawCalls() const { return m_drawCalls; }

protected:
    RenderBackend(int width, int height) : m_width(width), m_height(height) {}
    int m_width;
    int m_height;
    int m_drawCalls = 0;
};

}  // namespace sky
