#include "game/player/FighterPoolControl.h"

void FighterPoolControl::SetFighter(int) {}
void FighterPoolControl::SetBullet(int, int) {}
void FighterPoolControl::SetPow(int) {}
void FighterPoolControl::TurnOff() {}
