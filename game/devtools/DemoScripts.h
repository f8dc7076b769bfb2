#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sky {
class GameObject;
class LineRenderer;
class Rigidbody2D;
class Transform;
}  // namespace sky

// Exercises in vectors, tweens, lines and physics that sit beside the game. Nothing in the game
// places or calls them; a scene that carries one gets the behaviour described on each.

// Lanes for a dodge pattern: every `fireRate` seconds the children of `Group` move to random lanes
// away from the player's lane.
class Agility : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> player;
    sky::Ref<sky::Transform> Group;
    float fireRate = 1.0f;
    std::vector<float> lanes;

    void Start() override;
    void Update() override;
    // The lanes left once the player's lane and its neighbours are dropped.
    std::vector<float> FreeLanes(float playerX) const;

private:
    float m_timer = 0.0f;
};

// Drag and throw: pressing puts the body to sleep, dragging carries it, releasing throws it.
class exampleKnife : public sky::Behaviour {
public:
    float speed = 1.0f;
    bool isMove = false;
    bool isRotate = false;

    void Update() override;

private:
    sky::Vec2 m_start;
    bool m_dragging = false;
};

// A serialisation sample record.
struct TestClass {
    std::string name;
    sky::Ref<sky::GameObject> target;
    std::string id;
    sky::Vec3 position;
    sky::Color color;
    std::array<int, 3> values{1, 2, 3};
};

class TestCompression : public sky::Behaviour {};
class FindAndKillEnemy : public sky::Behaviour {};
class TestUpdateLine : public sky::Behaviour {};

// What is left of a homing missile: its free move stops the spin.
class Find_kill_fix : public sky::Behaviour {
public:
    void Free_Move();
};

// Moves along x from `minimum` to `maximum` over 2 s, then jumps back and goes again.
class Marth_Left : public sky::Behaviour {
public:
    static constexpr float kSeconds = 2.0f;
    float minimum = -1.0f;
    float maximum = 1.0f;

    void Update() override;

private:
    float m_elapsed = 0.0f;
};

// Keeps `Enemy` at the point mirrored through the origin from `Player`.
class SamePosition : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> Player;
    sky::Ref<sky::Transform> Enemy;

    void Update() override;
    void Up();
    void Down();
};

// Sways `Group` while `Enemy` is active; NewTween sends child 1 out and back.
class StudyTween : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> Group;
    sky::Ref<sky::GameObject> Enemy;
    float Biendo = 1.0f;
    float Speed = 1.0f;
    float t1 = 1.0f;
    float t2 = 1.0f;

    void OnEnable() override;
    void Update() override;
    void NewTween();

private:
    std::vector<sky::Vec3> m_childLocal;
    float m_startX = 0.0f;
    float m_x = 0.0f;
};

// Moves from its start toward the point mirrored from `cuoicung` through the start, and keeps a
// point on a circle of that radius around the start turning with time.
class TEST1 : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> cuoicung;
    float speed = 1.0f;
    sky::Vec3 circlePoint;

    void Start() override;
    void Update() override;

private:
    sky::Vec3 m_start;
    sky::Vec3 m_goal;
    float m_radius = 0.0f;
};

// Scrolls and stretches a line's texture with time.
class TestLine : public sky::Behaviour {
public:
    sky::Ref<sky::LineRenderer> line;
    float heso = 1.0f;
    float heso2 = 1.0f;

    void Update() override;
};

// Keeps the angle between its up axis and the direction to `target`; logs "close" under 5 degrees.
class AngleExample : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> target;
    float angle = 0.0f;

    void Update() override;
};

class Cross : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> a, B, C, D;
    sky::Vec3 vectorA{1.0f, 0.0f, 0.0f};
    sky::Vec3 vectorB{0.0f, 1.0f, 0.0f};
    sky::Vec3 crossAB;
    sky::Vec3 crossBA;

    void Update() override;
};

// While the mouse is held, follows the pointer around `centerPt`, never farther than `radius`.
class ExampleClass : public sky::Behaviour {
public:
    sky::Vec3 centerPt;
    float radius = 1.0f;
    sky::Vec3 Target;

    void Update() override;
};

class ExampleDot : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> B, C, D;
    float distance = 0.0f;
    float dot = 0.0f;

    void Update() override;
};

class Lerp : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> A, B, C;
    float speed = 0.5f;

    void Update() override;
};

class OrthoNormalize : public sky::Behaviour {
public:
    sky::Vec3 normal{1.0f, 1.0f, 0.0f};
    sky::Vec3 tangent{0.0f, 1.0f, 0.0f};
    sky::Vec3 binormal{0.0f, 0.0f, 1.0f};

    void Update() override;
};

class Reflect : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> A, B, C;

    void Update() override;
};

class Selrp : public sky::Behaviour {
public:
    sky::Ref<sky::Transform> A, B, C;

    void Update() override;
};

class Vector3_project : public sky::Behaviour {
public:
    sky::Vec3 vector{1.0f, 1.0f, 0.0f};
    sky::Vec3 onNormal{1.0f, 0.0f, 0.0f};
    sky::Vec3 projection;
    sky::Ref<sky::Transform> A, B, C, A2, B2, C2;

    void Update() override;
};
