/*
 * Arms the running flag only for a nonzero link type, immediately or a frame later.
 */
#include "game/combat/Electric.h"

void Electric::BeginRayCast() { m_isRunning = TYPE_OF_ELECTRIC != 0; }

void Electric::StopElectric() {
    m_isRunning = false;
    partner = {};
}

sky::Routine Electric::DelayBeginRayCast() {
    co_await sky::NextFrame();
    BeginRayCast();
}
