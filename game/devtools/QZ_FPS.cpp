/*
 * Each frame moves the smoothed frame time a tenth of the way to the current one.
 */
#include "game/devtools/QZ_FPS.h"

#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"

void QZ_FPS::Update() { deltaTime += (sky::Time::deltaTime() - deltaTime) * 0.1f; }

void QZ_FPS::OnGUI() { sky::DebugGui::FrameTimeOverlay(deltaTime); }

std::string QZ_FPS::Text() const { return sky::DebugGui::FrameTimeText(deltaTime); }
