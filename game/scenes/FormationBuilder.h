#pragma once

class WaveManager;
class InfoWave;

// Puts one instance of each formation script into the gameplay scene, under the wave runner, and
// hands them to it by formation id.
void BuildFormations(WaveManager& manager, InfoWave& spawner);
