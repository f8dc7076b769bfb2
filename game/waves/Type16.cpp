/*
 * Runs two mirrored zigzags into side blocks and then drops two more groups between them.
 * BeginControll sets the flight time and fills the slot grids, which Move2 needs for its paths.
 * Move2 launches both sides and starts IE_Action, which reuses the same flight time to decide when
 * the centre bodies fall.
 */
#include "game/waves/Type16.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/collection/RVDebug.h"
#include "game/combat/Done_DestroyByContact.h"

std::vector<sky::Vec3> Type16::PathOf(int i, int j, float tyle) {
    std::vector<sky::Vec3> path(kZigzag.begin(), kZigzag.end());
    path.push_back(CellOf(i, j));
    // Scaling has to come before the two height calls: they get the unscaled -4 together with a
    // point already in screen units, and scaling afterwards would multiply their result again.
    for (sky::Vec3& p : path) p = p * tyle;
    // The bottom run stays clear of the fighter's edge on tall screens.
    FixPosYForIpad(-4.0f, path[5], 0);
    FixPosYForIpad(-4.0f, path[6], 0);
    return path;
}

void Type16::RunIMethorInGame() { BeginControll(); }

void Type16::BeginControll() {
    TIME = WaveTime();
    timeRun1 = TIME + kExtraFlight;
    hazards1 = GroupBodies(0, kSlots);
    countEnemy = static_cast<int>(hazards1.size());
    // Group 1 takes no more bodies than group 0 supplied.
    hazards2 = GroupBodies(1, countEnemy);
    hazards3 = Slots(hazards1, kBlockColumns * kBlockRows);
    hazards4 = Slots(hazards2, kBlockColumns * kBlockRows);
    for (const BodyRef& body : hazards3) Place(body, Scaled(kStartLeft));
    for (const BodyRef& body : hazards4) Place(body, Scaled(MirrorX(kStartLeft)));
    Move2();
    HandOver(kDelay1);
}

void Type16::Move2() {
    for (size_t i = 0; i < kBlockColumns; ++i) {
        for (size_t j = 0; j < kBlockRows; ++j) {
            const std::vector<sky::Vec3> path = PathOf(static_cast<int>(i), static_cast<int>(j), tyle);
            // Slot 7 (i = 1, j = 2) leaves after 1.05 s. Both sides use the same delay, so each
            // pair flies as a mirror image.
            const float delay = kStagger * static_cast<float>(i * kBlockRows + j);
            struct Side {
                const BodyRef& body;
                std::vector<sky::Vec3> path;
                const char* missing;
            };
            const size_t slot = i * kBlockRows + j;
            for (const Side& side : {Side{hazards3[slot], path, "Hazard 3 null"},
                                     Side{hazards4[slot], MirrorX(path), "Hazard 4 null"}}) {
                // A slot without a body is logged and skipped; its partner on the other side still
                // flies.
                if (side.body.get() == nullptr) {
                    RVDebug::Log(side.missing);
                    continue;
                }
                Show(side.body);
                FlyPath(side.body, side.path, timeRun1, Straight(), delay).SetEase(sky::Ease::Linear);
                RVDebug::Log("type 16: flight " + std::to_string(i * kBlockRows + j) + " started");
            }
        }
    }
    // The drop routine starts only while this object is active in the hierarchy.
    if (gameObject()->activeInHierarchy()) StartRoutine("IE_Action", IE_Action());
}

// The centre columns wait above the field and drop in as the blocks close. The bodies are taken
// when the stage starts, so a wave that ends first leaves the next wave's groups alone.
sky::Routine Type16::IE_Action() {
    RVDebug::Log("type 16 ==> vao day");
    // The lists are locals of the routine, so they last across the wait below. The bodies in them
    // may be gone by then, hence the null check before each drop.
    std::array<Bodies, 2> drops{GroupBodies(2), GroupBodies(3)};
    for (size_t d = 0; d < drops.size(); ++d) {
        const int g = static_cast<int>(d) + 2;
        const std::string name = Group(g) != nullptr ? Group(g)->gameObject()->Name() : std::string("group");
        RVDebug::Log(" count " + name + " = " + std::to_string(drops[d].size()));
    }
    const std::array<sky::Vec3, 2> starts{Scaled(kDropLeft), Scaled(MirrorX(kDropLeft))};
    for (size_t d = 0; d < drops.size(); ++d) {
        for (const BodyRef& body : drops[d]) Place(body, starts[d]);
    }
    // With a WaveTime() of 2, timeRun1 is 12: the drop starts after 9 s and ends at 13 s, while
    // the last zigzag of a full block ends at 13.35 s.
    co_await sky::WaitSeconds(timeRun1 - kDropLead);
    RVDebug::Log("type 16: the centre columns drop");
    for (size_t d = 0; d < drops.size(); ++d) {
        for (size_t k = 0; k < drops[d].size(); ++k) {
            const BodyRef& body = drops[d][k];
            if (body.get() == nullptr) {
                RVDebug::Log(d == 0 ? "Enemy of group 2 null" : "Enemy of group 3 null");
                continue;
            }
            Show(body);
            Place(body, starts[d]);
            // Only the height changes here, so the Place above decides the column. Bodies stack
            // upwards one unit apart: body 0 stops at -1 and body 4 at 3, the block's top row.
            FlyY(body, (static_cast<float>(k) - 1.0f) * tyle, kDrop);
        }
    }
}
