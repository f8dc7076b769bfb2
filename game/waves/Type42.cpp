/*
 * Brings four groups into formation in stages timed by coroutines. BeginControll prepares the
 * paths, cells and groups, parks the bodies and only then starts Instiate_Enemy, which sends off
 * the two blocks and starts MoveGroup3 and MoveGroup4. The waits of those two count from that
 * moment, so after the first 0.2 s the cluster begins at about 2.2 s and the row at about 6.2 s.
 */
#include "game/waves/Type42.h"

void Type42::RunIMethorInGame() { BeginControll(); }

void Type42::BeginControll() {
    line1 = Scaled(kLine1);
    line2 = MirrorX(line1);
    vitri2 = MirrorX(std::vector<sky::Vec3>(kViri1.begin(), kViri1.end()));
    enemyGroup1 = GroupBodies(0, kBlock);
    enemyGroup2 = GroupBodies(1, kBlock);
    enemyGroup3 = GroupBodies(2, kCluster);
    enemyGroup4 = GroupBodies(3, kRow);
    Set_IDLE();
    if (gameObject()->activeInHierarchy()) StartRoutine("Instiate_Enemy", Instiate_Enemy());
    HandOver(kDelay1);
}

void Type42::Set_IDLE() {
    for (int g = 0; g < 4; ++g) Park(GroupBodies(g));
}

sky::Routine Type42::Instiate_Enemy() {
    co_await sky::WaitSeconds(kBlocksAfter);
    TimeRun = static_cast<int>(kFlight);
    const StagedFlight blocks{.path = line1,
                              .cells = {kViri1.begin(), kViri1.end()},
                              .pathSeconds = static_cast<float>(TimeRun),
                              .stagger = kStagger,
                              .settleSeconds = kSettle,
                              .options = CatmullRom(1),
                              .show = false};
    FlyStaged(enemyGroup1, blocks);
    // Copying keeps the timing and options of both blocks equal; only the path and the cells
    // differ.
    StagedFlight mirrored = blocks;
    mirrored.path = line2;
    mirrored.cells = vitri2;
    FlyStaged(enemyGroup2, mirrored);
    StartRoutine("MoveGroup3", MoveGroup3());
    StartRoutine("MoveGroup4", MoveGroup4());
}

sky::Routine Type42::MoveGroup3() {
    co_await sky::WaitSeconds(kClusterAfter);
    for (const BodyRef& body : enemyGroup3) {
        Place(body, kClusterDrop);
        Fly(body, {}, kMove);
    }
    // The delay of kMove lets the drop finish first: body 0 leaves the centre after 1 s, and body
    // 10, issued ten gaps later, after about 2 s.
    for (size_t a = 0; a < enemyGroup3.size(); ++a) {
        Fly(enemyGroup3[a], kVitri3[a], kMove, kMove);
        co_await sky::WaitSeconds(kClusterGap);
    }
}

sky::Routine Type42::MoveGroup4() {
    co_await sky::WaitSeconds(kRowAfter);
    // Before scaling, body 0 heads for x -1.4 after 0.3 s, body 2 for x 0 with no delay and body 4
    // for x 1.4 after 0.3 s.
    for (size_t i = 0; i < enemyGroup4.size(); ++i) {
        const BodyRef& body = enemyGroup4[i];
        Place(body, kRowDrop);
        Fly(body, Scaled(0.0f, kRowY), kMove);
        // Created second, so once it starts this move is the one the body follows.
        Fly(body, Scaled(RowCell(static_cast<int>(i))), kMove, FanDelay(static_cast<int>(i)));
    }
}
