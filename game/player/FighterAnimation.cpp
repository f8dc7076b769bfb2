#include "game/player/FighterAnimation.h"

void FighterAnimation::SetupNew(bool, bool, bool) {}
void FighterAnimation::Transformer(bool) {}
