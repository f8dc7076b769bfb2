#pragma once

#include <memory>
#include <string>

namespace sky {

// Friction and bounciness shared by any number of colliders. Changing a value at run time reaches
// the fixtures at once, and contacts that already touch take the new value too.
class PhysicsMaterial2D : public std::enable_shared_from_this<PhysicsMaterial2D> {
public:
    static std::shared_ptr<PhysicsMaterial2D> Create(std::string name, float friction = kDefaultFriction,
                                                     float bounciness = 0.0f);

    static constexpr float kDefaultFriction = 0.4f;

    const std::string& name() const { return m_name; }
    float friction() const { return m_friction; }
    void SetFriction(float friction);
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    // Use Create(); public only for make_shared.
    PhysicsMaterial2D(std::string name, float friction, float bounciness);

private:
    void NotifyChanged() const;

    std::string m_name;
    float m_friction;
    float m_bounciness;
};

}  // namespace sky
