/*
 * Flies a wave's bodies in and then keeps them moving in one of five idle formations. The Fly
 * helpers and the staged, paired and gathering flights build entrances out of tracked tweens;
 * HandOver then sets the delay and may call BeginControll, which starts the routine chosen by
 * newOption. That routine regroups the bodies and raises a flag. Update turns a raised flag into
 * the next round of the loop, and the round lowers the flag at its start and raises it again at
 * its end. StopControll has to undo flags, routines and tweens together, since any one left over
 * could move the groups again.
 */
#include "game/waves/LV1_W1_ALL.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/player/PlayerController.h"
#include "game/waves/InfoWave.h"

namespace {
constexpr float kSwayAmplitude = 0.4f;
// A pace divides the phase speed, so larger is slower: 0.7 gives a full sway in 2π x 0.7, about
// 4.4 s.
constexpr float kSwayPace = 0.7f;
constexpr float kDivePace = 3.0f;
constexpr float kCircleDivePace = 2.5f;
constexpr float kArrowPace = 4.0f;
constexpr float kRowDropPace = 2.5f;
constexpr float kRowSpacing = 0.7f;
// Radii passed to the circle layouts are divided by this, so 5 becomes 2 units and 2 becomes 0.8.
constexpr float kRadiusDivisor = 2.5f;
// Just longer than the 2 s gathering move in MOVE, so the endless loop takes over a body only
// after that move has ended.
constexpr float kLoopDelay = 2.01f;
constexpr float kElectricAfter = 2.0f;
// The beam searches this far to the right of a body.
constexpr float kElectricReach = 5.0f;
// Track sweeps out finished tweens once the list has this many entries. It is no upper limit: if
// all are still active, the list keeps growing.
constexpr size_t kTweenPruneAt = 64;
const sky::Vec3 kGroupGather{0.0f, 1.0f, 0.0f};

sky::PathOptions LoopPath() { return {sky::PathType::CatmullRom, 10, true}; }
}  // namespace

// --- Wiring ------------------------------------------------------------------------------------

void LV1_W1_ALL::Awake() {
    // An aspect of zero or less is replaced by 1, since tyle multiplies nearly all positions here
    // and zero would collapse the formation onto one point.
    const float aspect = SupportFunction::FixedScreenAspect();
    tyle = aspect > 0.0f ? aspect : 1.0f;
}

// Fills in just the references that are still empty, so groups assigned beforehand are kept, also
// when another spawner is bound later. A null spawner is stored too, which makes Wave() return
// null.
void LV1_W1_ALL::Bind(InfoWave* spawner) {
    EnemyLevel12Controll = spawner;
    if (spawner == nullptr) return;
    if (MainGroup.get() == nullptr) MainGroup = spawner->Parent_of_group_enemy;
    for (int i = 0; i < kGroupCount; ++i) {
        if (eachGroup[static_cast<size_t>(i)].get() == nullptr) {
            eachGroup[static_cast<size_t>(i)] = spawner->groupenemy[static_cast<size_t>(i)];
        }
    }
}

// Call this before BeginControll, which reads the option and replaces a zero timeRun with a
// default in options 0 and 3. StopControll sets the option back to 0, so the next formation needs
// a new call.
void LV1_W1_ALL::SetTime(float timeRun, int typeElectric, int typeOptionc) {
    timerun = timeRun;
    Electric = typeElectric;
    newOption = typeOptionc;
}

void LV1_W1_ALL::Stop() { StopControll(); }

// --- Frame helpers -----------------------------------------------------------------------------

InfoWave* LV1_W1_ALL::Wave() const { return EnemyLevel12Controll.get(); }

sky::Transform* LV1_W1_ALL::Group(int g) const {
    if (g < 0 || g >= kGroupCount) return nullptr;
    return eachGroup[static_cast<size_t>(g)].get();
}

// Keeps the child order and skips children without a body component, so an index here can differ
// from the child index. At most max bodies are returned.
LV1_W1_ALL::Bodies LV1_W1_ALL::GroupBodies(int g, int max) const {
    Bodies bodies;
    sky::Transform* group = Group(g);
    if (group == nullptr) return bodies;
    for (sky::Transform* child : group->Children()) {
        if (static_cast<int>(bodies.size()) >= max) break;
        if (auto* body = child->GetComponent<Done_DestroyByContact>()) bodies.emplace_back(body);
    }
    return bodies;
}

// Returns the list by value, so a caller can walk it while the wave changes its own. An unknown
// group or a missing wave gives an empty list.
LV1_W1_ALL::Bodies LV1_W1_ALL::SpawnedBodies(int g) const {
    const InfoWave* wave = Wave();
    if (wave == nullptr || g < 0 || g >= static_cast<int>(wave->ListAllColor.size())) return {};
    return wave->ListAllColor[static_cast<size_t>(g)].listDone;
}

int LV1_W1_ALL::SpawnedCount(int g) const {
    const InfoWave* wave = Wave();
    if (wave == nullptr || g < 0 || g >= static_cast<int>(wave->arrCountEnemyEachGroup.size())) return 0;
    return wave->arrCountEnemyEachGroup[static_cast<size_t>(g)];
}

float LV1_W1_ALL::WaveTime() const { return Wave() != nullptr ? Wave()->TIME : 0.0f; }

std::vector<sky::Vec3> LV1_W1_ALL::Scaled(std::span<const sky::Vec3> points) const {
    std::vector<sky::Vec3> out;
    out.reserve(points.size());
    for (const sky::Vec3& p : points) out.push_back(Scaled(p));
    return out;
}

std::vector<sky::Vec3> LV1_W1_ALL::MirrorX(const std::vector<sky::Vec3>& points) {
    std::vector<sky::Vec3> out;
    out.reserve(points.size());
    for (const sky::Vec3& p : points) out.push_back(MirrorX(p));
    return out;
}

void LV1_W1_ALL::Place(const BodyRef& body, sky::Vec3 world) {
    if (Done_DestroyByContact* b = body.get()) b->transform()->SetPosition(world);
}

void LV1_W1_ALL::Park(const Bodies& bodies) {
    for (const BodyRef& body : bodies) Place(body, kPark);
}

void LV1_W1_ALL::PlaceLocal(const BodyRef& body, sky::Vec3 local) {
    if (Done_DestroyByContact* b = body.get()) b->transform()->SetLocalPosition(local);
}

void LV1_W1_ALL::Show(const BodyRef& body) {
    if (Done_DestroyByContact* b = body.get()) b->gameObject()->SetActive(true);
}

// StopControll kills what is listed here, so a tween started without Track would run on after the
// formation has stopped.
sky::Tween LV1_W1_ALL::Track(sky::Tween tween) {
    if (m_tweens.size() >= kTweenPruneAt) {
        std::erase_if(m_tweens, [](const sky::Tween& t) { return !t.IsActive(); });
    }
    m_tweens.push_back(tween);
    return tween;
}

// A body that is gone gives an empty tween. Callers chain SetEase and OnStart onto the result
// without testing for that.
sky::Tween LV1_W1_ALL::Fly(const BodyRef& body, sky::Vec3 to, float seconds, float delay) {
    Done_DestroyByContact* b = body.get();
    if (b == nullptr) return {};
    return Track(sky::Tweens::Move(b->transform(), to, seconds).SetDelay(delay));
}

sky::Tween LV1_W1_ALL::FlyLinear(const BodyRef& body, sky::Vec3 to, float seconds, float delay) {
    return FlyEased(body, to, seconds, sky::Ease::Linear, delay);
}

sky::Tween LV1_W1_ALL::FlyEased(const BodyRef& body, sky::Vec3 to, float seconds, sky::Ease ease, float delay) {
    return Fly(body, to, seconds, delay).SetEase(ease);
}

// Does not put the body on the first point; FlyStaged and FlyPair place it themselves before
// calling.
sky::Tween LV1_W1_ALL::FlyPath(const BodyRef& body, std::vector<sky::Vec3> points, float seconds,
                               sky::PathOptions options, float delay) {
    Done_DestroyByContact* b = body.get();
    if (b == nullptr || points.empty()) return {};
    return Track(sky::Tweens::Path(b->transform(), std::move(points), seconds, options).SetDelay(delay));
}

sky::Tween LV1_W1_ALL::FlyY(const BodyRef& body, float y, float seconds, float delay) {
    Done_DestroyByContact* b = body.get();
    if (b == nullptr) return {};
    return Track(sky::Tweens::MoveY(b->transform(), y, seconds).SetDelay(delay));
}

std::vector<sky::Vec3> LV1_W1_ALL::Ending(std::vector<sky::Vec3> points, sky::Vec3 end) {
    points.push_back(end);
    return points;
}

std::vector<sky::Vec3> LV1_W1_ALL::Shifted(const std::vector<sky::Vec3>& points, sky::Vec3 offset) {
    std::vector<sky::Vec3> out;
    out.reserve(points.size());
    for (const sky::Vec3& p : points) out.push_back(p + offset);
    return out;
}

std::vector<sky::Vec3> LV1_W1_ALL::PointMirror(const std::vector<sky::Vec3>& points, sky::Vec3 centre) {
    std::vector<sky::Vec3> out;
    out.reserve(points.size());
    for (const sky::Vec3& p : points) out.push_back(PointMirror(p, centre));
    return out;
}

// Returns exactly count entries, so a body keeps its place in the picture even when others are
// missing. A missing or dead one leaves an empty reference, which the helpers above skip; bodies
// beyond count are left out.
LV1_W1_ALL::Bodies LV1_W1_ALL::Slots(const Bodies& bodies, size_t count) {
    Bodies slots(count);
    for (size_t i = 0; i < count; ++i) {
        if (i < bodies.size() && bodies[i].get() != nullptr) {
            slots[i] = bodies[i];
        } else {
            RVDebug::Log("  biloi");
        }
    }
    return slots;
}

// Cuts the list into consecutive runs, one per size, even when bodies run short: five bodies with
// sizes 3, 4, 2 give runs of 3, 2 and 0. Negative sizes count as 0, and bodies beyond the sum are
// in no run.
std::vector<LV1_W1_ALL::Bodies> LV1_W1_ALL::Split(const Bodies& all, const std::vector<int>& sizes) {
    std::vector<Bodies> runs;
    size_t first = 0;
    for (int size : sizes) {
        const size_t end = std::min(all.size(), first + static_cast<size_t>(std::max(0, size)));
        runs.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(std::min(first, end)),
                          all.begin() + static_cast<std::ptrdiff_t>(end));
        first = end;
    }
    return runs;
}

void LV1_W1_ALL::FlyStaged(const Bodies& bodies, const StagedFlight& flight) {
    if (flight.path.empty()) return;
    const sky::Vec3 start = flight.start.value_or(flight.path.front());
    const size_t n = std::min(bodies.size(), flight.cells.size());
    for (size_t k = 0; k < n; ++k) {
        const BodyRef& body = bodies[k];
        const float delay = flight.stagger * static_cast<float>(k);
        if (flight.show) Show(body);
        Place(body, start);
        FlyPath(body, flight.path, flight.pathSeconds, flight.options, delay).SetEase(sky::Ease::Linear);
        Fly(body, flight.cells[k], flight.settleSeconds, delay + flight.settleAfter.value_or(flight.pathSeconds));
    }
}

// Scales the points, then raises the listed ones that scaling has lowered. The end column is
// written last, so it replaces the scaled x of the final point.
std::vector<sky::Vec3> LV1_W1_ALL::PairPath(const PairFlight& flight, float column) const {
    const float factor = flight.liveAspect ? SupportFunction::FixedScreenAspect() : tyle;
    std::vector<sky::Vec3> path;
    path.reserve(flight.points.size());
    for (const sky::Vec3& p : flight.points) path.push_back(p * factor);
    for (int index : flight.lifted) {
        if (index < 0 || index >= static_cast<int>(path.size())) continue;
        FixPosYForIpad(flight.points[static_cast<size_t>(index)].y, path[static_cast<size_t>(index)],
                       flight.liftWaveId);
    }
    if (flight.endAtColumn && !path.empty()) path.back().x = column * tyle;
    return path;
}

// Flies group a on the given path and group b on its mirror image in x. columnB is used as given,
// so the caller supplies its sign. extraTime lengthens the path but not the start of the settle:
// with path 2 s, extra 1 s and stagger 0.1, body 2 flies from 0.2 to 3.2 s and settles from 2.2 s.
void LV1_W1_ALL::FlyPair(const Bodies& a, const Bodies& b, const PairFlight& flight, float extraTime) {
    const sky::PathOptions options = flight.straight ? Straight() : CatmullRom();
    const float cellScale = flight.endAtColumn ? tyle * tyle : tyle;
    PairFlight mirrored = flight;
    for (sky::Vec3& p : mirrored.points) p.x = -p.x;
    auto fly = [&](const Bodies& group, bool mirror, float column, float settle) {
        const std::vector<sky::Vec3> shared = PairPath(mirror ? mirrored : flight, column);
        const size_t n = std::min(group.size(), flight.rows.size());
        for (size_t i = 0; i < n; ++i) {
            const float row = flight.rows[i];
            std::vector<sky::Vec3> path = shared;
            // A path made per body replaces the shared one completely, including its lifted points
            // and end column, and its last point is the body's destination: the settle below is
            // skipped.
            if (flight.bodyPath != nullptr) {
                path = Scaled(flight.bodyPath(static_cast<int>(i), row));
                if (mirror) path = MirrorX(path);
            }
            if (path.empty()) continue;
            const float delay = flight.stagger * static_cast<float>(i);
            Place(group[i], path.front());
            sky::Tween along =
                FlyPath(group[i], path, extraTime + flight.pathSeconds, options, delay).SetEase(sky::Ease::Linear);
            if (flight.bodyPath != nullptr) continue;
            // A longer wave time keeps the path running past the settle: the settle takes the body
            // from wherever it is on the path, so the picture still forms.
            Fly(group[i], {column * cellScale, row * tyle, 0.0f}, settle, delay + flight.pathSeconds)
                .OnStart([along] { along.Kill(); });
        }
    };
    fly(a, false, flight.columnA, flight.settleSeconds);
    // A negative settleSecondsB means that group b settles in the same time as group a.
    fly(b, true, flight.columnB, flight.settleSecondsB >= 0.0f ? flight.settleSecondsB : flight.settleSeconds);
}

// Start and cells are given unscaled, and cell also receives the body count, so it can centre its
// layout. The body is placed before it is shown, so it does not appear at its old position first.
void LV1_W1_ALL::GatherLinear(const Bodies& bodies, sky::Vec3 start, bool startLocal, const CellFn& cell,
                              float seconds) {
    const int n = static_cast<int>(bodies.size());
    for (int i = 0; i < n; ++i) {
        const BodyRef& body = bodies[static_cast<size_t>(i)];
        if (startLocal) {
            PlaceLocal(body, Scaled(start));
        } else {
            Place(body, Scaled(start));
        }
        Show(body);
        FlyLinear(body, Scaled(cell(i, n)), seconds);
    }
}

// The delay is stored even when startIdle is false, ready for a later BeginControll; the option
// routines wait this long before they regroup.
void LV1_W1_ALL::HandOver(float delay, bool startIdle) {
    delay1 = delay;
    if (startIdle) BeginControll();
}

// Centres n places on zero: four at spacing 0.7 stand at -1.05, -0.35, 0.35 and 1.05.
float LV1_W1_ALL::CentredRow(int j, int n, float spacing) {
    return (static_cast<float>(j) - static_cast<float>(n - 1) * 0.5f) * spacing;
}

// --- Start and stop ----------------------------------------------------------------------------

void LV1_W1_ALL::BeginControll() {
    // The wave's positions are reset before a routine places the groups, so the reset cannot undo
    // that placing.
    if (InfoWave* wave = Wave()) wave->ResetPosition();
    isRunUpdate = true;
    // An inactive object starts no routine, although isRunUpdate is already set.
    if (!gameObject()->activeInHierarchy()) return;
    switch (newOption) {
        case 0:
            if (timerun == 0.0f) timerun = kSwayPace;
            StartRoutine("waitbt1", waitbt1());
            break;
        case 1: StartRoutine("BeginMoveFiveGroup", BeginMoveFiveGroup()); break;
        case 2: StartRoutine("MoveCricle", MoveCricle()); break;
        case 3:
            if (timerun == 0.0f) timerun = kArrowPace;
            StartRoutine("SetRunRunArrow3", SetRunRunArrow3());
            break;
        case 4: StartRoutine("SetRunX", SetRunX()); break;
        default: break;
    }
    // The links are independent of the option and run beside any formation.
    if (Electric != 0) StartRoutine("ElectricBegin", ElectricBegin());
}

void LV1_W1_ALL::StopControll() {
    isRunUpdate = false;
    if (sky::Transform* main = MainGroup.get(); main != nullptr && main->gameObject()->activeInHierarchy()) {
        main->SetPosition({});
    }
    isOption4 = {};
    Circle4.clear();
    newOption = 0;
    // The loops restart from their flags every frame; a stopped formation must not pick the next
    // wave's groups up again.
    isFind = {};
    isOption3 = false;
    isArrow = false;
    isMove = false;
    Count = 0;
    // The routines must stop as well as the flags, because one waiting near its end would raise
    // its flag again. They also stop before m_arrow is cleared, which Arrow2 still reads after its
    // waits.
    StopAllRoutines();
    for (const sky::Tween& tween : m_tweens) tween.Kill();
    m_tweens.clear();
    m_arrow.clear();
    KillGroupTweens();
    // Comes after the tweens are killed; a live one would overwrite the reset position on its next
    // step.
    if (InfoWave* wave = Wave()) wave->ResetPosition();
    OnStopFormation();
}

// Covers tweens on the main group and the five groups themselves, not those on the bodies inside
// them.
void LV1_W1_ALL::KillGroupTweens() {
    if (sky::Transform* main = MainGroup.get()) sky::Tweens::KillTweensOf(main->gameObject());
    for (int g = 0; g < kGroupCount; ++g) {
        if (sky::Transform* group = Group(g)) sky::Tweens::KillTweensOf(group->gameObject());
    }
}

// --- Per frame ---------------------------------------------------------------------------------

void LV1_W1_ALL::Update() {
    if (!isRunUpdate) return;
    sky::Transform* main = MainGroup.get();
    // isMove is set by waitbt1 alone, so the other options do not sway. The test for zero guards
    // the division by timerun.
    if (main != nullptr && main->gameObject()->activeInHierarchy() && isMove && timerun != 0.0f) {
        x += sky::Time::deltaTime() / timerun;
        sky::Vec3 p = main->position();
        p.x = xMainGroup + kSwayAmplitude * tyle * std::cos(x);
        main->SetPosition(p);
    }
    // Each flag stands for one round of one loop. The routine lowers it first, so later frames do
    // not start a second round while the first is waiting.
    for (int k = 0; k < 2; ++k) {
        if (isOption4[static_cast<size_t>(k)]) StartRoutine("RunOption4", RunOption4(k));
    }
    if (isOption3) StartRoutine("Arrow", Arrow());
    for (int k = 0; k < kGroupCount; ++k) {
        if (isFind[static_cast<size_t>(k)]) StartRoutine("RunOption2", RunOption2(k));
    }
    if (isArrow) StartRoutine("Arrow2", Arrow2());
}

// --- Option 0: sway ----------------------------------------------------------------------------

sky::Routine LV1_W1_ALL::waitbt1() {
    co_await sky::WaitSeconds(delay1);
    if (sky::Transform* main = MainGroup.get()) xMainGroup = main->position().x;
    // The cosine is zero at this phase, so the sway begins exactly at the stored x without a jump.
    x = std::numbers::pi_v<float> / 2.0f;
    isMove = true;
}

// --- Regrouping --------------------------------------------------------------------------------

void LV1_W1_ALL::MoveChildrenFrom(int from, int firstIndex, int to) {
    sky::Transform* source = Group(from);
    sky::Transform* target = Group(to);
    if (source == nullptr || target == nullptr) return;
    // The list is taken before the moves, because changing a child's parent changes the list it
    // was read from.
    const std::vector<sky::Transform*> children = source->Children();
    for (size_t i = static_cast<size_t>(std::max(0, firstIndex)); i < children.size(); ++i) {
        children[i]->SetParent(target, true);
    }
}

// Must run before RegroupIntoFive or a split by CountAll, since both expect the bodies in group 0
// and a current count.
void LV1_W1_ALL::AddAllToGroup0() {
    for (int g = 1; g < kGroupCount; ++g) MoveChildrenFrom(g, 0, 0);
    sky::Transform* group0 = Group(0);
    CountAll = group0 != nullptr ? group0->childCount() : 0;
}

// The last group takes the remainder: 23 gives 4, 4, 4, 4, 7, and fewer than five all land in the
// last group.
std::array<int, LV1_W1_ALL::kGroupCount> LV1_W1_ALL::FiveGroupSizes(int count) {
    const int q = std::max(0, count) / kGroupCount;
    return {q, q, q, q, std::max(0, count) - 4 * q};
}

// Passes the surplus down the line: with 23 bodies, group 0 keeps 4 and hands on 19, group 1 keeps
// 4 and hands on 15, until group 4 holds 7. This works because groups 1 to 4 start out empty.
void LV1_W1_ALL::RegroupIntoFive() {
    const int q = CountAll / kGroupCount;
    for (int g = 0; g + 1 < kGroupCount; ++g) MoveChildrenFrom(g, q, g + 1);
}

void LV1_W1_ALL::PlaceGroups(sky::Vec3 world) {
    for (int g = 0; g < kGroupCount; ++g) {
        if (sky::Transform* group = Group(g)) group->SetPosition(world);
    }
}

// Prefers the wave's own player reference, then the controller instance, and falls back to the
// origin, so a dive has a target even without a player.
sky::Vec3 LV1_W1_ALL::PlayerPosition() const {
    if (const InfoWave* wave = Wave(); wave != nullptr && wave->Player.get() != nullptr) {
        return wave->Player->position();
    }
    if (auto* player = Game::Core::PlayerController::Instance()) return player->transform()->position();
    return {};
}

// --- Circle layouts ----------------------------------------------------------------------------

std::vector<sky::Vec3> LV1_W1_ALL::CircleOf(int n, float radius, bool fiveGroup) {
    // Spreads n points evenly from an angle of 2 radians. With fiveGroup and an odd n, one point
    // goes to the centre and is added last, where EachGroup can remove it: 7 gives six on the
    // circle and one inside. For n 1 the circle part is empty, so nothing is divided by zero.
    std::vector<sky::Vec3> points;
    if (n <= 0) return points;
    const bool centre = fiveGroup && n % 2 == 1;
    const int onCircle = centre ? n - 1 : n;
    const float r = radius / kRadiusDivisor;
    for (int i = 0; i < onCircle; ++i) {
        const float a = 2.0f + static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(onCircle);
        points.push_back({std::cos(a) * r, std::sin(a) * r, 0.0f});
    }
    if (centre) points.push_back({});
    return points;
}

// Circle3 holds places for the groups themselves, one per child of the given parent. Option 1
// reads it again in every dive, so it must keep its values while the dives run.
void LV1_W1_ALL::SetPart2(sky::Transform* group, float radius) {
    const int n = group != nullptr ? group->childCount() : 0;
    Circle3 = CircleOf(n, radius, false);
    anggle.assign(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        anggle[static_cast<size_t>(i)] =
            2.0f + static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
    }
}

// Circle4 and anggle are shared by all groups and overwritten at each call, which is why EachGroup
// and MOVE copy the layout straight away.
void LV1_W1_ALL::SetPart3(sky::Transform* group, float radius, bool fiveGroup) {
    const int n = group != nullptr ? group->childCount() : 0;
    Circle4 = CircleOf(n, radius, fiveGroup);
    const int onCircle = fiveGroup && n % 2 == 1 ? n - 1 : n;
    anggle.clear();
    for (int i = 0; i < onCircle; ++i) {
        anggle.push_back(2.0f + static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(onCircle));
    }
}

// Moves the first sort points to the end: A, B, C, D with sort 1 becomes B, C, D, A. An
// out-of-range sort is clamped, and a sort equal to the size changes nothing.
std::vector<sky::Vec3> LV1_W1_ALL::Rotated(const std::vector<sky::Vec3>& input, int sort) {
    if (input.empty()) return {};
    const size_t s = static_cast<size_t>(std::clamp(sort, 0, static_cast<int>(input.size())));
    std::vector<sky::Vec3> out(input.begin() + static_cast<std::ptrdiff_t>(s), input.end());
    out.insert(out.end(), input.begin(), input.begin() + static_cast<std::ptrdiff_t>(s));
    return out;
}

// The returned reference is to Ways and holds this result until the next call. The input must not
// be Ways itself, because tam is read from the input after Ways has been replaced.
const std::vector<sky::Vec3>& LV1_W1_ALL::Way2(int sort, const std::vector<sky::Vec3>& input) {
    Ways = Rotated(input, sort);
    const size_t s = static_cast<size_t>(std::clamp(sort, 0, static_cast<int>(input.size())));
    tam.assign(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(s));
    return Ways;
}

// Fills the list with consecutive numbers before shuffling, so each index occurs once and picks
// from the front are distinct.
void LV1_W1_ALL::RandomDS(std::vector<int>& listRD, int first) const {
    for (size_t i = 0; i < listRD.size(); ++i) listRD[i] = first + static_cast<int>(i);
    sky::Random::Gameplay().Shuffle(listRD);
}

// Body s gets the path turned by s points, so the bodies circle together and keep their spacing. A
// path one point shorter than the body list leaves the last body at rest, as EachGroup wants for
// its centre. The paths are local, so the circling continues while the group dives.
void LV1_W1_ALL::LoopOnCircle(const Bodies& bodies, const std::vector<sky::Vec3>& path, float seconds) {
    for (size_t s = 0; s < path.size() && s < bodies.size(); ++s) {
        Done_DestroyByContact* b = bodies[s].get();
        if (b == nullptr) continue;
        Track(sky::Tweens::LocalPath(b->transform(), Way2(static_cast<int>(s), path), seconds, LoopPath())
                  .SetEase(sky::Ease::Linear)
                  .SetDelay(kLoopDelay)
                  .SetLoops(-1, sky::LoopType::Yoyo));
    }
}

// --- Option 1: five-group dive -----------------------------------------------------------------

sky::Routine LV1_W1_ALL::BeginMoveFiveGroup() {
    SetPart2(MainGroup.get(), 5.0f);
    for (int g = 0; g < kGroupCount && g < static_cast<int>(Circle3.size()); ++g) {
        if (sky::Transform* group = Group(g)) group->SetPosition(Circle3[static_cast<size_t>(g)]);
    }
    co_await sky::WaitSeconds(delay1);
    AddAllToGroup0();
    RegroupIntoFive();
    // Started only after the regrouping, since each routine lays out the children its group has at
    // that moment.
    for (int h = 0; h < kGroupCount; ++h) StartRoutine("EachGroup", EachGroup(h));
}

sky::Routine LV1_W1_ALL::EachGroup(int h) {
    sky::Transform* group = Group(h);
    SetPart3(group, 2.0f, true);
    const std::vector<sky::Vec3> layout = Circle4;
    const Bodies bodies = GroupBodies(h);
    for (size_t i = 0; i < bodies.size() && i < layout.size(); ++i) {
        if (Done_DestroyByContact* b = bodies[i].get()) {
            Track(sky::Tweens::LocalMove(b->transform(), layout[i], 1.5f).SetEase(sky::Ease::Linear));
        }
    }
    std::vector<sky::Vec3> path = layout;
    if (bodies.size() % 2 == 1 && !path.empty()) path.pop_back();
    // Multiplying by -1 is a half turn about the centre, so in groups 1 and 3 the loop begins
    // opposite to where the body has gathered.
    if (h % 2 == 1) {
        for (sky::Vec3& p : path) p = p * -1.0f;
    }
    LoopOnCircle(bodies, path, 3.0f);
    // The groups set off one second apart: group 0 after 1.5 s, group 4 after 5.5 s.
    co_await sky::WaitSeconds(static_cast<double>(h) + 1.5);
    isFind[static_cast<size_t>(h)] = true;
}

sky::Routine LV1_W1_ALL::RunOption2(int k) {
    isFind[static_cast<size_t>(k)] = false;
    if (timerun == 0.0f) timerun = kDivePace;
    const float pace = timerun;
    if (sky::Transform* group = Group(k)) {
        // Half of the group's circle place is added to the target, so the groups spread around the
        // player instead of piling up on one point.
        const sky::Vec3 offset = static_cast<size_t>(k) < Circle3.size() ? Circle3[static_cast<size_t>(k)] * 0.5f
                                                                          : sky::Vec3{};
        Track(sky::Tweens::Move(group, PlayerPosition() + offset, pace));
    }
    // The wait is at least as long as the flight, so a group's next dive does not start during the
    // current one: with pace 3 it lasts 3 to 3.6 s. The target was read once at the start and is
    // not followed.
    co_await sky::WaitSeconds(sky::Random::Range(pace, 1.2f * pace));
    isFind[static_cast<size_t>(k)] = true;
}

// --- Option 2: circle dive ---------------------------------------------------------------------

sky::Routine LV1_W1_ALL::MoveCricle() {
    SetPart2(MainGroup.get(), 5.0f);
    PlaceGroups(kGroupGather);
    co_await sky::WaitSeconds(delay1);
    AddAllToGroup0();
    // With three bodies or fewer no dive is started, and they stay gathered in group 0.
    if (CountAll <= 3) co_return;
    // A third stays in group 0 and the rest goes to group 1: 12 bodies split into 4 and 8.
    MoveChildrenFrom(0, CountAll / 3, 1);
    StartRoutine("MOVE", MOVE(0, 0));
    StartRoutine("MOVE", MOVE(1, 1));
}

sky::Routine LV1_W1_ALL::MOVE(int g, int k) {
    sky::Transform* group = Group(g);
    const int n = group != nullptr ? group->childCount() : 0;
    if (n == 0) co_return;
    // The division is in whole numbers: 8 or 11 bodies give radius 2, which CircleOf shrinks to
    // 0.8, and fewer than four give 0, so they gather on the centre.
    SetPart3(group, static_cast<float>(n / 4), false);
    const std::vector<sky::Vec3> layout = Circle4;
    const Bodies bodies = GroupBodies(g);
    for (size_t i = 0; i < bodies.size() && i < layout.size(); ++i) {
        if (Done_DestroyByContact* b = bodies[i].get()) {
            Track(sky::Tweens::LocalMove(b->transform(), layout[i], 2.0f).SetEase(sky::Ease::Linear));
        }
    }
    LoopOnCircle(bodies, layout, 5.0f);
    co_await sky::WaitSeconds(2.1);
    isOption4[static_cast<size_t>(k)] = true;
}

sky::Routine LV1_W1_ALL::RunOption4(int k) {
    isOption4[static_cast<size_t>(k)] = false;
    if (timerun == 0.0f) timerun = kCircleDivePace;
    const float pace = timerun;
    if (sky::Transform* group = Group(k)) Track(sky::Tweens::Move(group, PlayerPosition(), pace));
    // The extra fifth is a rest at the target: at the default pace of 2.5 the group flies 2.5 s
    // and stands for 0.5 s.
    co_await sky::WaitSeconds(1.2 * static_cast<double>(pace));
    isOption4[static_cast<size_t>(k)] = true;
}

// --- Option 3: arrow ---------------------------------------------------------------------------

sky::Routine LV1_W1_ALL::SetRunRunArrow3() {
    co_await sky::NextFrame();
    PlaceGroups(kGroupGather);
    co_await sky::WaitSeconds(delay1);
    AddAllToGroup0();
    isArrow = true;
}

sky::Routine LV1_W1_ALL::Arrow2() {
    isArrow = false;
    const Bodies all = GroupBodies(0);
    // Leaves isArrow down, so with fewer than three bodies the loop ends here for good.
    if (all.size() < 3) co_return;
    SttEnemy.assign(all.size(), 0);
    RandomDS(SttEnemy, 0);
    // The middle body is lowest, which makes the trio point downwards.
    static constexpr float kArrowHeights[3] = {3.0f, 2.0f, 3.0f};
    const float pace = timerun;
    const float playerX = PlayerPosition().x;
    m_arrow.clear();
    for (int i = 0; i < 3; ++i) {
        const BodyRef& body = all[static_cast<size_t>(SttEnemy[static_cast<size_t>(i)])];
        m_arrow.push_back(body);
        // The resting place is read before the flight begins, because it is where the body returns
        // after its dive.
        if (Done_DestroyByContact* b = body.get()) idlePositonArrow[static_cast<size_t>(i)] = b->transform()->position();
        Fly(body, {playerX + static_cast<float>(i - 1) * kRowSpacing, kArrowHeights[i], 0.0f}, pace / 4.0f);
    }
    co_await sky::WaitSeconds(pace / 4.0f);
    for (const BodyRef& body : m_arrow) {
        // The bodies are looked up again after each wait, since one may have been destroyed or
        // switched off in the meantime. At pace 4 a round takes 1 s to line up, 4 s to dive and 1
        // s to return.
        Done_DestroyByContact* b = body.get();
        if (b != nullptr && b->gameObject()->activeInHierarchy()) {
            Track(sky::Tweens::MoveY(b->transform(), -8.0f, pace));
        }
    }
    co_await sky::WaitSeconds(pace);
    for (size_t i = 0; i < m_arrow.size(); ++i) {
        Done_DestroyByContact* b = m_arrow[i].get();
        if (b == nullptr || !b->gameObject()->activeInHierarchy()) continue;
        b->transform()->SetPosition({0.0f, 5.0f, 0.0f});
        Fly(m_arrow[i], idlePositonArrow[i], pace / 4.0f);
    }
    co_await sky::WaitSeconds(pace / 4.0f);
    isArrow = true;
}

// --- Option 4: row drop ------------------------------------------------------------------------

sky::Routine LV1_W1_ALL::SetRunX() {
    co_await sky::NextFrame();
    PlaceGroups(kGroupGather);
    co_await sky::WaitSeconds(delay1);
    AddAllToGroup0();
    RegroupIntoFive();
    IDLE();
}

void LV1_W1_ALL::IDLE() {
    for (int g = 0; g < kGroupCount; ++g) {
        if (sky::Transform* group = Group(g)) {
            // Row 0 lies one spacing below the origin and row 4 three above it.
            group->SetPosition({0.0f, static_cast<float>(g - 1) * kRowSpacing * tyle, 0.0f});
        }
        SetIdle(g);
    }
    isOption3 = true;
}

void LV1_W1_ALL::SetIdle(int g) {
    const Bodies bodies = GroupBodies(g);
    const int n = static_cast<int>(bodies.size());
    for (int j = 0; j < n; ++j) {
        if (Done_DestroyByContact* b = bodies[static_cast<size_t>(j)].get()) {
            Track(sky::Tweens::LocalMove(b->transform(), {CentredRow(j, n, kRowSpacing * tyle), 0.0f, 0.0f}, 2.0f));
        }
    }
}

// Brings the row to the front in the first half second and bends it in the second. Height equals
// distance from the middle, so three bodies at -0.7, 0 and 0.7 rise by 0.7, 0 and 0.7. Together
// this fills the one second that Arrow waits.
void LV1_W1_ALL::EachArrow(int No) {
    sky::Transform* row = Group(No);
    if (row == nullptr) return;
    Track(sky::Tweens::Move(row, {0.0f, 2.8f * tyle, 0.0f}, 0.5f));
    const Bodies bodies = GroupBodies(No);
    const int n = static_cast<int>(bodies.size());
    for (int j = 0; j < n; ++j) {
        if (Done_DestroyByContact* b = bodies[static_cast<size_t>(j)].get()) {
            const float s = CentredRow(j, n, kRowSpacing * tyle);
            Track(sky::Tweens::LocalMove(b->transform(), {s, std::fabs(s), 0.0f}, 0.5f).SetDelay(0.5f));
        }
    }
}

sky::Routine LV1_W1_ALL::Arrow() {
    isOption3 = false;
    if (timerun == 0.0f) timerun = kRowDropPace;
    const float pace = timerun;
    // The row number is kept locally across the waits; the shared Count moves on at the end of the
    // round.
    const int c = Count;
    EachArrow(c);
    co_await sky::WaitSeconds(1.0);
    if (sky::Transform* row = Group(c)) Track(sky::Tweens::MoveY(row, -10.0f, pace));
    co_await sky::WaitSeconds(pace);
    if (sky::Transform* row = Group(c)) {
        row->SetPosition({0.0f, 10.0f, 0.0f});
        const Bodies bodies = GroupBodies(c);
        const int n = static_cast<int>(bodies.size());
        for (int j = 0; j < n; ++j) {
            if (Done_DestroyByContact* b = bodies[static_cast<size_t>(j)].get()) {
                // Ends leftover moves first, or they would pull the body away from the straight
                // row set on the next line. This happens at y 10, before the row glides back to
                // its own height.
                sky::Tweens::KillTweensOf(b->gameObject());
                b->transform()->SetLocalPosition({CentredRow(j, n, kRowSpacing * tyle), 0.0f, 0.0f});
            }
        }
        Track(sky::Tweens::Move(row, {0.0f, static_cast<float>(c - 1) * kRowSpacing * tyle, 0.0f}, 0.5f));
    }
    co_await sky::WaitSeconds(0.5);
    isOption3 = true;
    // Rows take turns from 0 to 4 and then start over. An empty row still uses its turn, 4 s at
    // the default pace.
    Count = c + 1 > 4 ? 0 : c + 1;
}

// --- Electric links ----------------------------------------------------------------------------

std::vector<int> LV1_W1_ALL::ElectricPartners(const std::vector<sky::Vec3>& positions, float rowTolerance) {
    // Links each body to its nearest neighbour on the right, or -1: x values 0, 0.7 and 1.4 in one
    // row give 1, 2, -1. Looking to one side only means a pair is not linked twice. At equal
    // distance the later index wins.
    std::vector<int> partners(positions.size(), -1);
    for (size_t i = 0; i < positions.size(); ++i) {
        float best = kElectricReach;
        for (size_t j = 0; j < positions.size(); ++j) {
            const float dx = positions[j].x - positions[i].x;
            const float dy = std::fabs(positions[j].y - positions[i].y);
            if (j == i || dx <= 1.0e-3f || dx > best || dy > rowTolerance) continue;
            best = dx;
            partners[i] = static_cast<int>(j);
        }
    }
    return partners;
}

sky::Routine LV1_W1_ALL::ElectricBegin() {
    co_await sky::WaitSeconds(static_cast<double>(delay1) + kElectricAfter);
    Bodies bodies;
    for (int g = 0; g < kGroupCount; ++g) {
        const Bodies group = GroupBodies(g);
        bodies.insert(bodies.end(), group.begin(), group.end());
    }
    std::vector<sky::Vec3> positions;
    positions.reserve(bodies.size());
    // The references are used untested here because they were gathered just above with no wait in
    // between.
    for (const BodyRef& body : bodies) positions.push_back(body.get()->transform()->position());
    // Half a row spacing as tolerance lets a body sit slightly off its row without being linked to
    // the row above or below.
    const std::vector<int> partners = ElectricPartners(positions, 0.5f * kRowSpacing * tyle);
    for (size_t i = 0; i < bodies.size(); ++i) {
        Done_DestroyByContact* b = bodies[i].get();
        if (b == nullptr) continue;
        // A body without a neighbour has its old partner cleared, and its ray cast is started all
        // the same.
        b->partner = partners[i] >= 0 ? bodies[static_cast<size_t>(partners[i])] : BodyRef{};
        b->BeginRayCast();
    }
}

void LV1_W1_ALL::FixPosYForIpad(float oldY, sky::Vec3& v3New, int typeWaveId) {
    // Acts only on a point that has come out lower than before. If both heights have the same
    // sign, it returns to the old one: 4 lowered to 3 gains 1, and -4 lowered to -5 gains 1. Wave
    // ids 29 and 18 then rise by another 0.5.
    if (v3New.y >= oldY) return;
    v3New.y += std::fabs(std::fabs(v3New.y) - std::fabs(oldY));
    if (typeWaveId == 29 || typeWaveId == 18) v3New.y += 0.5f;
}
