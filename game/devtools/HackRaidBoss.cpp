/*
 * Edits copies of the raid boss switches: OnEnable loads them, DrawPanel changes them, and only
 * _OnClick writes them back.
 */
#include "game/devtools/HackRaidBoss.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "game/devtools/HackMode.h"

namespace Game::Hack {

void HackRaidBoss::OnEnable() {
    toggleId = HackMode::RaidBossId;
    inputId = std::to_string(HackMode::BossId);
}

void HackRaidBoss::_OnClick() {
    HackMode::RaidBossId = toggleId;
    int id = 0;
    // The toggle is already stored by now, so text that does not parse keeps the old id but still
    // applies the toggle.
    if (sky::Format::ParseInt(inputId, id)) {
        HackMode::BossId = id;
    } else {
        sky::Log::Warning("HackRaidBoss: boss id '" + inputId + "' is not a whole number; the id is kept");
    }
}

void HackRaidBoss::DrawPanel() {
    sky::DebugGui::Checkbox("Force raid boss", toggleId);
    sky::DebugGui::SameLine();
    sky::DebugGui::InputText("boss id", inputId);
    if (sky::DebugGui::Button("Set raid boss")) _OnClick();
}

}  // namespace Game::Hack
