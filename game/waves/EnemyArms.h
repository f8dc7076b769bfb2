#pragma once

class Done_DestroyByContact;
class InfoWave;

// What an enemy body's gun and dive do at the moments of the body's life. The body and the wave
// spawner call these; a body without a gun or a dive skips them.
namespace EnemyArms {

// The wave spawner configured an ordinary (not egg) body: its gun and dive by the wave's settings.
void ConfigureFromWave(Done_DestroyByContact& body, const InfoWave& wave);
// The body started: a diving body starts its dive.
void OnBodyStarted(Done_DestroyByContact& body);
// The body stopped: its dive ends.
void OnBodyStopped(Done_DestroyByContact& body);
// The body was hit: a diving body of kind 1 or 2 asks for a dive.
void OnBodyHit(Done_DestroyByContact& body);
// The body died: its gun stops and an armed death ring goes off.
void OnBodyDied(Done_DestroyByContact& body);
// An egg hatched: the chick gets the egg's gun, death ring and dive.
void ArmHatchedChick(const Done_DestroyByContact& egg, Done_DestroyByContact& chick);

}  // namespace EnemyArms
