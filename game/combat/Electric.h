#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit2D.h"

namespace sky {
class CircleCollider2D;
class LineRenderer;
class Transform;
struct Material;
}  // namespace sky

class Done_DestroyByContact;

// The base of every enemy body: the lethal electric beam from this body to a partner body. The
// beam kills the fighter when the fighter crosses it. The partner is a pooled body, held by a
// use-checked handle: once it stops or is re-issued to another wave the link is cut, so a beam
// never reaches an unrelated body.
class Electric : public sky::Behaviour {
public:
    // How far the partner searches look to the right, for bodies and for meteorites.
    static constexpr float kSearchReach = 5.0f;
    static constexpr float kMeteoriteReach = 3.0f;
    static constexpr float kSearchGap = 0.01f;
    // Time-driven tiling repeats over this many seconds, so the beam never grows denser.
    static constexpr float kTilingPeriod = 8.0f;

    sky::Ref<sky::LineRenderer> line;
    int colliderMask = 0;
    int colliderMaskPlayer = 0;
    bool isshooting = false;
    bool findSuccess = false;
    float SetTextureOffset = 2.0f;
    float SetTextureScale = 1.0f;
    sky::RaycastHit2D target;
    sky::RaycastHit2D targetBegin;
    bool BEGIN_TEST_ELECTRIC = false;
    float R = 0.0f;
    sky::Ref<sky::CircleCollider2D> circle;
    sky::Ref<sky::Transform> Group0;
    // 0: a partner to the right; 1: the same for a meteorite (a shorter reach); 2: the partner the
    // caller set; 3: the meteorite thrown before this one. Other values: no link.
    int TYPE_OF_ELECTRIC = 0;
    // The partner body (the link's `Target`).
    sky::UseRef<Done_DestroyByContact> partner;

    bool IsElectricRunning() const { return findSuccess; }

    // Searches for the partner and starts the beam.
    void BeginRayCast();
    // Hides the beam and forgets the partner.
    void StopElectric();
    // The beam material, the layers it kills on and its tiling (a twin mini-boss's lethal beam).
    void SetMaterial(const sky::Material& material, int layerMask, float scale);
    // One frame of the link; the body runs it first in its own frame.
    void ElectricStep();

    void OnDisable() override;

protected:
    sky::Routine DelayBeginRayCast();

private:
    void FindParts();
    void ClearBeam();
    bool IsCreature() const;
    bool SearchRight(float reach);
    bool m_partsFound = false;
};
