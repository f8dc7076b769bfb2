#pragma once

#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/waves/IType_Of_Wave.h"

class InfoWave;
class Done_DestroyByContact;

// The formation base: the shared frame every formation script flies its wave with, and the idle
// movement the wave keeps after its fly-in (a sway, dives at the fighter in five groups, two
// circling groups that dive, an arrow of three, or rows that drop one after another), plus the
// start of the electric links between the bodies.
//
// Each formation is its own base component, so stopping a formation ends its own stages along with
// the idle movement. Bodies are pooled: every body a stage, a loop or a callback keeps past the
// current frame is held as a use-checked handle and read through it, so a stage that outlives its
// wave finds nothing to move instead of the next wave's bodies.
class LV1_W1_ALL : public sky::Behaviour, public IType_Of_Wave {
public:
    using BodyRef = sky::UseRef<Done_DestroyByContact>;
    using Bodies = std::vector<BodyRef>;

    static constexpr int kGroupCount = 5;
    // Where bodies wait for their turn, outside the visible field (before the screen factor).
    static constexpr sky::Vec3 kPark{7.0f, 7.0f, 7.0f};

    bool isRunUpdate = false;
    sky::Ref<InfoWave> EnemyLevel12Controll;
    float timerun = 0.7f;
    float delay1 = 0.0f;
    int Electric = 0;
    int newOption = 5;
    float tyle = 1.0f;
    float x = 0.0f;
    bool isMove = false;
    sky::Ref<sky::Transform> MainGroup;
    float xMainGroup = 0.0f;
    std::array<sky::Ref<sky::Transform>, kGroupCount> eachGroup{};
    bool isOption3 = false;
    bool isArrow = false;
    int CountAll = 0;
    int Count = 0;
    std::array<bool, kGroupCount> isFind{};
    std::array<bool, 2> isOption4{};
    std::vector<sky::Vec3> Circle4;
    std::vector<sky::Vec3> Circle3;
    std::vector<float> anggle;
    std::vector<sky::Vec3> Ways;
    std::vector<sky::Vec3> tam;
    std::vector<int> SttEnemy;
    std::array<sky::Vec3, 3> idlePositonArrow{};

    // Takes the spawner whose five groups this formation moves (the scene wiring).
    void Bind(InfoWave* spawner);

    void SetTime(float timeRun, int typeElectric, int typeOptionc) override;
    void Stop() override;

    void BeginControll();
    void StopControll();

    // Lifts a target y on tall screens.
    static void FixPosYForIpad(float oldY, sky::Vec3& v3New, int typeWaveId);

    // Circle layouts of the dives: n points at angle 2 + i 2pi/n, radius Radius / 2.5; with
    // `fiveGroup` and an odd n the last point is the centre and the others share the circle.
    static std::vector<sky::Vec3> CircleOf(int n, float radius, bool fiveGroup);
    // `input` rotated left by `sort` places.
    static std::vector<sky::Vec3> Rotated(const std::vector<sky::Vec3>& input, int sort);
    // The rows of a regrouping into five: groups 0..3 take count / 5 each, group 4 the rest.
    static std::array<int, kGroupCount> FiveGroupSizes(int count);
    // Cell j of a centred row of n with this spacing.
    static float CentredRow(int j, int n, float spacing);
    // The partner each body's electric link runs to: the nearest other body to its right on the
    // same row, within the beam's reach; -1 for none.
    static std::vector<int> ElectricPartners(const std::vector<sky::Vec3>& positions, float rowTolerance);

    void Awake() override;
    void Update() override;

protected:
    // --- The formation frame -------------------------------------------------------------------

    InfoWave* Wave() const;
    sky::Transform* Group(int g) const;
    // The bodies under group g in child order, at most `max` (guarded: a missing group is empty).
    Bodies GroupBodies(int g, int max = INT_MAX) const;
    // The bodies the spawner put into group g, in spawn order.
    Bodies SpawnedBodies(int g) const;
    int SpawnedCount(int g) const;
    // The wave's extra flight time.
    float WaveTime() const;

    // A point of the formation's tables on this screen.
    sky::Vec3 Scaled(sky::Vec3 p) const { return p * tyle; }
    sky::Vec3 Scaled(float px, float py, float pz = 0.0f) const { return sky::Vec3{px, py, pz} * tyle; }
    std::vector<sky::Vec3> Scaled(std::span<const sky::Vec3> points) const;
    // The image through the vertical centre line.
    static sky::Vec3 MirrorX(sky::Vec3 p) { return {-p.x, p.y, p.z}; }
    static std::vector<sky::Vec3> MirrorX(const std::vector<sky::Vec3>& points);

    static void Place(const BodyRef& body, sky::Vec3 world);
    // Every body waits at the parking point until its turn.
    static void Park(const Bodies& bodies);
    static void PlaceLocal(const BodyRef& body, sky::Vec3 local);
    static void Show(const BodyRef& body);
    // Moves and flights of this formation; each is stopped with the formation.
    sky::Tween Fly(const BodyRef& body, sky::Vec3 to, float seconds, float delay = 0.0f);
    sky::Tween FlyLinear(const BodyRef& body, sky::Vec3 to, float seconds, float delay = 0.0f);
    sky::Tween FlyEased(const BodyRef& body, sky::Vec3 to, float seconds, sky::Ease ease, float delay = 0.0f);
    sky::Tween FlyPath(const BodyRef& body, std::vector<sky::Vec3> points, float seconds, sky::PathOptions options,
                       float delay = 0.0f);
    sky::Tween FlyY(const BodyRef& body, float y, float seconds, float delay = 0.0f);
    static sky::PathOptions CatmullRom(int resolution = 10) { return {sky::PathType::CatmullRom, resolution, false}; }
    static sky::PathOptions Straight(int resolution = 1) { return {sky::PathType::Linear, resolution, false}; }

    // Point tables.
    // `points` with one more point at the end (a flight that ends in its cell).
    static std::vector<sky::Vec3> Ending(std::vector<sky::Vec3> points, sky::Vec3 end);
    static std::vector<sky::Vec3> Shifted(const std::vector<sky::Vec3>& points, sky::Vec3 offset);
    // The image through a point (a half turn about it).
    static sky::Vec3 PointMirror(sky::Vec3 p, sky::Vec3 centre) { return centre * 2.0f - p; }
    static std::vector<sky::Vec3> PointMirror(const std::vector<sky::Vec3>& points, sky::Vec3 centre);
    // The first `count` bodies, one slot each; a slot without a body in use stays empty and is logged.
    static Bodies Slots(const Bodies& bodies, size_t count);
    // Consecutive runs of `all` of these sizes (a run past the end holds what is left).
    static std::vector<Bodies> Split(const Bodies& all, const std::vector<int>& sizes);

    // A staged flight: body k waits at `start` (the path's first point when unset), flies the path,
    // linear, leaving `stagger` * k seconds after the start, and as its path ends steps into cells[k]
    // in `settleSeconds` with the default ease (or `settleAfter` seconds after it left, the path still
    // running; the later move wins). Bodies beyond the cells are not moved. Every point is on this
    // screen already.
    struct StagedFlight {
        std::vector<sky::Vec3> path = {};
        std::vector<sky::Vec3> cells = {};
        float pathSeconds = 0.0f;
        float stagger = 0.0f;
        float settleSeconds = 0.0f;
        sky::PathOptions options = CatmullRom();
        bool show = true;
        std::optional<sky::Vec3> start = {};
        std::optional<float> settleAfter = {};
    };
    void FlyStaged(const Bodies& bodies, const StagedFlight& flight);

    // A pair flight: group A enters along `points`, group B along their mirror image; body i of each
    // leaves `stagger` * i seconds after the start and, as its path ends, settles into its cell
    // (column, rows[i]). Points, columns and rows are before the screen factor. A group without
    // bodies is simply not flown, so a pair can be a single group.
    struct PairFlight {
        std::vector<sky::Vec3> points;
        float pathSeconds;
        float stagger;
        float settleSeconds;
        float columnA;
        float columnB;
        std::vector<float> rows;
        // Group B's settle, when it differs from A's (negative: the same).
        float settleSecondsB = -1.0f;
        // Points lifted on tall screens after scaling (FixPosYForIpad with `liftWaveId`).
        std::vector<int> lifted{};
        int liftWaveId = 0;
        // Scale the path by the screen factor read now instead of the one taken at creation.
        bool liveAspect = false;
        // Straight segments instead of a Catmull-Rom curve.
        bool straight = false;
        // The path's last point takes the column's x (after scaling), and the cell's x is scaled
        // twice, as the zigzag formation has always placed its columns.
        bool endAtColumn = false;
        // Group A's path of its own for each body, ending in its cell (z kept), before the screen
        // factor; group B flies its mirror image. There is no settle move.
        std::vector<sky::Vec3> (*bodyPath)(int i, float row) = nullptr;
    };
    void FlyPair(const Bodies& a, const Bodies& b, const PairFlight& flight, float extraTime);
    // The flight's path for the side whose cells lie in `column`, on this screen.
    std::vector<sky::Vec3> PairPath(const PairFlight& flight, float column) const;

    sky::Tween Track(sky::Tween tween);
    // Every body is put at `start` (in the world, or beside its group), shown and flown in a straight
    // line to its cell, cell(i, n) before the screen factor.
    using CellFn = std::function<sky::Vec3(int i, int n)>;
    void GatherLinear(const Bodies& bodies, sky::Vec3 start, bool startLocal, const CellFn& cell, float seconds);

    // Hands the wave to the idle movement `delay` seconds from now.
    void HandOver(float delay, bool startIdle = true);
    // Ends what a formation of its own started beyond the base (its own flags).
    virtual void OnStopFormation() {}

private:
    // Idle movements.
    sky::Routine waitbt1();
    sky::Routine BeginMoveFiveGroup();
    sky::Routine EachGroup(int h);
    sky::Routine RunOption2(int k);
    sky::Routine MoveCricle();
    sky::Routine MOVE(int g, int k);
    sky::Routine RunOption4(int k);
    sky::Routine SetRunRunArrow3();
    sky::Routine Arrow2();
    sky::Routine SetRunX();
    sky::Routine Arrow();
    sky::Routine ElectricBegin();

    void AddAllToGroup0();
    void RegroupIntoFive();
    void MoveChildrenFrom(int from, int firstIndex, int to);
    void SetIdle(int g);
    void IDLE();
    void EachArrow(int No);
    void SetPart2(sky::Transform* group, float radius);
    void SetPart3(sky::Transform* group, float radius, bool fiveGroup);
    const std::vector<sky::Vec3>& Way2(int sort, const std::vector<sky::Vec3>& input);
    void RandomDS(std::vector<int>& listRD, int first) const;
    void LoopOnCircle(const Bodies& bodies, const std::vector<sky::Vec3>& path, float seconds);
    void PlaceGroups(sky::Vec3 world);
    sky::Vec3 PlayerPosition() const;
    void KillGroupTweens();

    std::vector<sky::Tween> m_tweens;
    Bodies m_arrow;
};
