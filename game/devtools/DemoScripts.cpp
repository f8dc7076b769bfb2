/*
 * Small independent behaviours that each try out an engine feature: timed tweens, rigidbody
 * impulses, texture scrolling or vector maths. Start and OnEnable record the lanes, origins and
 * child positions that the later updates and tweens build on, so they have to run first. Scene
 * references are tested before use, and a missing one skips the work that needs it. PointerWorld
 * serves both exampleKnife and ExampleClass.
 */
#include "game/devtools/DemoScripts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/collection/RVDebug.h"

using sky::Vec3;

namespace {

Vec3 PointerWorld() {
    sky::Camera* camera = sky::Camera::main();
    const sky::Vec2 mouse = sky::Input::mousePosition();
    // With no main camera the raw screen coordinates are returned, not world units.
    if (camera == nullptr) return {mouse.x, mouse.y, 0.0f};
    Vec3 p = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
    p.z = 0.0f;
    return p;
}

}  // namespace

// --- Agility ---------------------------------------------------------------------------------

void Agility::Start() {
    // Cleared first so that a second Start does not double the list. The 30 lanes run from -3.0 to
    // 2.8 in steps of 0.2.
    lanes.clear();
    for (int i = 0; i < 30; ++i) lanes.push_back(-3.0f + 0.2f * static_cast<float>(i));
}

// Drops the lanes whose whole-number part equals the player's, plus one neighbour on each side.
// For playerX 1.3 the lanes from 1.0 to 1.8 match, so 0.8 to 2.0 are dropped. The cast cuts toward
// zero, so lane 0 covers everything between -1 and 1.
std::vector<float> Agility::FreeLanes(float playerX) const {
    const int lane = static_cast<int>(playerX);
    std::vector<bool> dropped(lanes.size(), false);
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (static_cast<int>(lanes[i]) != lane) continue;
        // Marked rather than erased, so the neighbour indexes stay valid during the scan.
        dropped[i] = true;
        if (i > 0) dropped[i - 1] = true;
        if (i + 1 < lanes.size()) dropped[i + 1] = true;
    }
    std::vector<float> free;
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (!dropped[i]) free.push_back(lanes[i]);
    }
    return free;
}

void Agility::Update() {
    sky::Transform* p = player.get();
    if (p == nullptr) return;
    m_timer += sky::Time::deltaTime();
    if (m_timer < fireRate) return;
    // Starts again from zero, so time beyond fireRate is not carried into the next round.
    m_timer = 0.0f;
    RVDebug::Log(std::to_string(static_cast<int>(p->position().x)));
    const std::vector<float> free = FreeLanes(p->position().x);
    sky::Transform* group = Group.get();
    if (group == nullptr || free.empty()) return;
    for (int i = 0; i < group->childCount(); ++i) {
        sky::Transform* child = group->GetChild(i);
        // The index is valid only because the integer Range leaves out its upper end. Each child
        // draws on its own, so two may get the same lane.
        const float x = free[static_cast<size_t>(sky::Random::Range(0, static_cast<int>(free.size())))];
        const float y = sky::Random::Gameplay().Range(-2.0f, 4.0f);
        // The move lasts fireRate, the same time as the wait before the next round.
        sky::Tweens::Move(child, {x, y, child->position().z}, fireRate).SetEase(sky::Ease::OutQuad);
    }
}

// --- exampleKnife ----------------------------------------------------------------------------

void exampleKnife::Update() {
    sky::Rigidbody2D* body = GetComponent<sky::Rigidbody2D>();
    if (body == nullptr) return;
    if (isMove) {
        // Cleared at once so that one request gives one impulse, not one per frame.
        isMove = false;
        body->AddForce({0.0f, speed}, sky::ForceMode2D::Impulse);
    }
    if (isRotate) {
        isRotate = false;
        body->AddTorque(speed, sky::ForceMode2D::Impulse);
    }
    const Vec3 pointer = PointerWorld();
    if (sky::Input::GetMouseButtonDown(sky::MouseButton::Left)) {
        // Puts the body to sleep while the pointer places it; the release wakes it before adding
        // force.
        body->Sleep();
        m_start = {pointer.x, pointer.y};
        m_dragging = true;
    } else if (m_dragging && sky::Input::GetMouseButton(sky::MouseButton::Left)) {
        transform()->SetPosition({pointer.x, pointer.y, transform()->position().z});
    } else if (m_dragging && sky::Input::GetMouseButtonUp(sky::MouseButton::Left)) {
        m_dragging = false;
        body->WakeUp();
        // Measured from the press point to the release point. A drag of (3, 4) with speed 2 gives
        // an impulse of (6, 8) and a torque of 5 * 0.5 * 2 = 5.
        const sky::Vec2 drag{pointer.x - m_start.x, pointer.y - m_start.y};
        body->AddForce({drag.x * speed, drag.y * speed}, sky::ForceMode2D::Impulse);
        body->AddTorque(std::sqrt(drag.x * drag.x + drag.y * drag.y) * 0.5f * speed, sky::ForceMode2D::Impulse);
    }
}

// --- small ones ------------------------------------------------------------------------------

void Find_kill_fix::Free_Move() {
    // Stops the spin only; the linear velocity is not set here.
    if (auto* body = GetComponent<sky::Rigidbody2D>()) body->SetAngularVelocity(0.0f);
}

// Slides x evenly from minimum to maximum over kSeconds, then jumps back to minimum. Halfway
// through, a range of 2 to 6 gives 4. Whole periods are subtracted in a loop because one long
// frame may span several.
void Marth_Left::Update() {
    m_elapsed += sky::Time::deltaTime();
    while (m_elapsed >= kSeconds) m_elapsed -= kSeconds;
    Vec3 p = transform()->position();
    p.x = minimum + (maximum - minimum) * (m_elapsed / kSeconds);
    transform()->SetPosition(p);
}

void SamePosition::Update() {
    sky::Transform* p = Player.get();
    sky::Transform* e = Enemy.get();
    if (p == nullptr || e == nullptr) return;
    const Vec3 at = p->position();
    // Mirrors the player through the origin in x and y but keeps its z: a player at (2, -1, 5)
    // puts the enemy at (-2, 1, 5).
    e->SetPosition({-at.x, -at.y, at.z});
}

void SamePosition::Up() {
    if (sky::Transform* p = Player.get()) p->Translate({0.0f, 1.0f, 0.0f});
}

void SamePosition::Down() {
    if (sky::Transform* p = Player.get()) p->Translate({0.0f, -1.0f, 0.0f});
}

// --- StudyTween ------------------------------------------------------------------------------

void StudyTween::OnEnable() {
    // Emptied before the group test, so a missing group leaves no old positions for NewTween to
    // use.
    m_childLocal.clear();
    sky::Transform* group = Group.get();
    if (group == nullptr) return;
    m_startX = group->position().x;
    for (int i = 0; i < group->childCount(); ++i) m_childLocal.push_back(group->GetChild(i)->localPosition());
}

// Swings the group around m_startX by up to Biendo each way. Speed is in radians per second, and
// the phase stands still while the enemy is inactive.
void StudyTween::Update() {
    sky::Transform* group = Group.get();
    sky::GameObject* enemy = Enemy.get();
    if (group == nullptr || enemy == nullptr || !enemy->activeInHierarchy()) return;
    m_x += Speed * sky::Time::deltaTime();
    Vec3 p = group->position();
    p.x = m_startX + Biendo * std::cos(m_x);
    group->SetPosition(p);
}

void StudyTween::NewTween() {
    sky::Transform* group = Group.get();
    // Both counts are tested because the group's children may have changed since OnEnable recorded
    // them.
    if (group == nullptr || group->childCount() < 2 || m_childLocal.size() < 2) return;
    sky::Transform* child = group->GetChild(1);
    const Vec3 back = m_childLocal[1];
    sky::Tweens::Move(child, {0.0f, 3.0f, 0.0f}, t1);
    // Both tweens are created now, and the delay of t1 holds the return until the outward move is
    // over. With t1 = 1 and t2 = 2 the child is back after 3 seconds.
    sky::Tweens::LocalMove(child, back, t2).SetDelay(t1);
}

// --- TEST1 -----------------------------------------------------------------------------------

void TEST1::Start() {
    m_start = transform()->position();
    const Vec3 end = cuoicung ? cuoicung->position() : m_start;
    // The goal is the end point mirrored through the start: start x 1 and end x 4 give goal x -2
    // and radius 3. Without cuoicung both points coincide, so the object stays put and the radius
    // is 0.
    m_goal = m_start * 2.0f - end;
    m_radius = Vec3::Distance(m_start, end);
    circlePoint = m_start + Vec3{m_radius, 0.0f, 0.0f};
}

void TEST1::Update() {
    transform()->SetPosition(Vec3::MoveTowards(transform()->position(), m_goal, speed * sky::Time::deltaTime()));
    const auto t = static_cast<float>(sky::Time::time());
    // Game time serves directly as the angle in radians, so one lap takes about 6.28 seconds at
    // any radius.
    circlePoint = m_start + Vec3{m_radius * std::cos(t), m_radius * std::sin(t), 0.0f};
}

// --- TestLine --------------------------------------------------------------------------------

void TestLine::Update() {
    sky::LineRenderer* l = line.get();
    if (l == nullptr) return;
    const auto t = static_cast<float>(sky::Time::time());
    // Offset and scale are computed from total game time, not added up per frame, so a changed
    // heso or heso2 makes the texture jump.
    l->material().mainTextureOffset = {t * heso, 0.0f};
    l->material().mainTextureScale = {t * heso2, 1.0f};
}

// --- vector samples --------------------------------------------------------------------------

void AngleExample::Update() {
    sky::Transform* t = target.get();
    if (t == nullptr) return;
    angle = Vec3::Angle(transform()->up(), t->position() - transform()->position());
    // Logged on every frame while the angle stays under 5, not just once on arrival.
    if (angle < 5.0f) sky::Log::Info("close");
}

void Cross::Update() {
    crossAB = Vec3::Cross(vectorA, vectorB);
    // Swapping the operands flips the sign, so crossBA is the negative of crossAB.
    crossBA = Vec3::Cross(vectorB, vectorA);
    if (!a || !B || !C || !D) return;
    const Vec3 origin = a->position();
    // The product of the two edges leaving a is used as a world position. Edges (1, 0, 0) and (0,
    // 1, 0) put D at (0, 0, 1).
    D->SetPosition(Vec3::Cross(B->position() - origin, C->position() - origin));
}

void ExampleClass::Update() {
    if (!sky::Input::GetMouseButton(sky::MouseButton::Left)) return;
    const Vec3 offset = PointerWorld();
    // The pointer's vector from the world origin is cut to radius and then added to centerPt. With
    // centre (1, 0), radius 2 and pointer (0, 5) the object lands at (1, 2).
    transform()->SetPosition(centerPt + Vec3::ClampMagnitude(offset, radius));
    const Vec3 limited = Vec3::ClampMagnitude(Target, 1000.0f);
    RVDebug::Log(sky::Log::Format("(%.1f, %.1f, %.1f)", static_cast<double>(limited.x), static_cast<double>(limited.y),
                                  static_cast<double>(limited.z)));
}

void ExampleDot::Update() {
    if (!B || !C || !D) return;
    // D shows the vector sum, so distance is the length of that sum. B (1, 0, 0) and C (0, 1, 0)
    // give D (1, 1, 0), distance about 1.41 and dot 0.
    D->SetPosition(B->position() + C->position());
    distance = Vec3::Distance(D->position(), Vec3::Zero());
    dot = Vec3::Dot(B->position(), C->position());
}

void Lerp::Update() {
    if (!A || !B || !C) return;
    // Here speed is a fraction of the way, not a rate: 0.25 between x 0 and x 8 puts C at 2.
    C->SetPosition(Vec3::Lerp(A->position(), B->position(), std::clamp(speed, 0.0f, 1.0f)));
}

namespace {
// Scales a vector to length 1; one too short to have a usable direction becomes zero, which avoids
// dividing by almost nothing.
Vec3 Unit(Vec3 v) {
    const float length = std::sqrt(Vec3::Dot(v, v));
    return length > 1e-6f ? v * (1.0f / length) : Vec3::Zero();
}
}  // namespace

void OrthoNormalize::Update() {
    // Gram-Schmidt: the normal keeps its direction, the tangent and binormal are turned square to it.
    normal = Unit(normal);
    // With normal (0, 1, 0), a tangent of (1, 1, 0) becomes (1, 0, 0). A tangent parallel to the
    // normal leaves nothing and becomes zero.
    tangent = Unit(tangent - normal * Vec3::Dot(tangent, normal));
    // Needs the tangent already corrected above, so these three steps must keep their order.
    binormal = Unit(binormal - normal * Vec3::Dot(binormal, normal) - tangent * Vec3::Dot(binormal, tangent));
}

void Reflect::Update() {
    if (!A || !B || !C) return;
    // Positions are read as vectors from the origin, with B as the normal: A (1, -1, 0) and B (0,
    // 1, 0) give C (1, 1, 0).
    C->SetPosition(Vec3::Reflect(A->position(), B->position()));
}

void Selrp::Update() {
    if (!A || !B || !C) return;
    // Halfway along the arc, not the straight line: A (2, 0, 0) and B (0, 2, 0) give about (1.41,
    // 1.41, 0), where Lerp would give (1, 1, 0).
    C->SetPosition(Vec3::Slerp(A->position(), B->position(), 0.5f));
}

void Vector3_project::Update() {
    projection = Vec3::Project(vector, onNormal);
    // The part of A along B; the line below keeps the part square to B2. For (3, 4, 0) and (1, 0,
    // 0) these are (3, 0, 0) and (0, 4, 0). Each trio works without the other.
    if (A && B && C) C->SetPosition(Vec3::Project(A->position(), B->position()));
    if (A2 && B2 && C2) C2->SetPosition(Vec3::ProjectOnPlane(A2->position(), B2->position()));
}
