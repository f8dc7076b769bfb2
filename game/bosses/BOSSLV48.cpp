#include "game/bosses/BOSSLV48.h"

#include "game/bosses/PatternDelays.h"
#include "game/combat/Done_DestroyByContact.h"

float BOSSLV48::DelayFactor(int difficulty) {
    if (difficulty == 2) return 0.7f;
    if (difficulty == 1) return 0.8f;
    return 1.0f;
}

bool BOSSLV48::BesideTheBodysScript() const {
    const Done_DestroyByContact* body = Body();
    if (body == nullptr) return false;
    for (const auto& script : body->bossScripts) {
        if (script && script.get() != this) return true;
    }
    return false;
}

void BOSSLV48::OnEnable() {
    m_opened = false;
    // Unarmed and untouchable until it opens fire.
    if (Done_DestroyByContact* body = Body(); body != nullptr && !BesideTheBodysScript()) body->SetToMyColider(false);
    StartRoutine("Opening", Opening());
}

void BOSSLV48::OnDisable() {
    m_opened = false;
    if (sky::ShotController* c = controller.get()) c->StopShotRoutine();
}

sky::Routine BOSSLV48::Opening() {
    co_await sky::NextFrame();
    sky::ShotController* c = controller.get();
    if (m_authored.empty()) m_authored = Bosses::DelaysOf(c);
    const Done_DestroyByContact* body = Body();
    const float factor = DelayFactor(body != nullptr ? body->doKhoBoss : 0);
    Bosses::ScaleFirstDelays(c, m_authored, static_cast<int>(m_authored.size()), factor, "BOSSLV48");
    co_await sky::WaitSeconds(kOpeningWait);
    // Beside a boss script of its own body (an escort gun) that script gives the body its health
    // and opens it to hits when its fight begins; a second set-up here would heal the boss to full
    // in the middle of the fight, or open it to hits while it still flies in.
    if (!BesideTheBodysScript()) BeGinSetUpBoss();
    m_opened = true;
    Bosses::LaunchController(c);
}
