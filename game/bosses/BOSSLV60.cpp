/*
 * Runs a boss on a single shot controller. Set-up comes first because Row() depends on the
 * difficulty and timing table it fills in.
 */
#include "game/bosses/BOSSLV60.h"

#include "game/bosses/PatternDelays.h"

void BOSSLV60::RunIMethorInGame() {
    isCanbeStop = true;
    BeGinSetUpBoss();
    sky::ShotController* controller = PatternShotCtrl.get();
    // Read once, before any scaling, so restarts scale the same base.
    if (m_authored.empty()) m_authored = Bosses::DelaysOf(controller);
    Bosses::ScaleFirstDelays(controller, m_authored, kScaledEntries, Row().FireRate1, "BOSSLV60");
    Bosses::LaunchController(controller);
}

void BOSSLV60::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
    Bosses::HaltController(PatternShotCtrl.get());
}
