#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"

namespace sky {

// What lines and trails share: a width and a colour running from the start of the strip to its
// end, and a swappable material whose texture offset and tiling scroll.
class StripDrawable : public Drawable {
public:
    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    void SetStartWidth(float w);  // negative or non-finite: logs, ignored
    void SetEndWidth(float w);
    void SetWidth(float w) {
        SetStartWidth(w);
        SetEndWidth(w);
    }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    void SetEndColor(Color c) { m_endColor = c; }
    void SetColor(Color c) {
        m_startColor = c;
        m_endColor = c;
    }

    Material& material() { return m_material; }
    const Material& material() const { return m_material; }
    void SetMaterial(const Material& m) { m_material = m; }

    bool GetWorldBounds(Rect& out) const override;
    void DrawWith(Renderer& renderer, const ViewTransform& view) override;

protected:
    // `kind` names the component in log lines ("LineRenderer").
    StripDrawable(const char* kind, float endWidth, Color endColor)
        : m_kind(kind), m_endWidth(endWidth), m_endColor(endColor) {}

    // The strip's world points, in order from its start to its end.
    virtual void BuildPoints(std::vector<LineStrip::Point>& out) const = 0;
    // A strip point at `fraction` of the way from the start (0) to the end (1).
    LineStrip::Point PointAt(Vec3 position, float fraction) const;

private:
    bool RefuseWidth(float w) const;

    const char* m_kind;
    mutable std::vector<LineStrip::Point> m_scratch;

    float m_startWidth = 0.1f;
    float m_endWidth;
    Color m_startColor = Color::White();
    Color m_endColor;
    Material m_material;
};

}  // namespace sky
