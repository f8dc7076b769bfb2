#include "game/waves/InfoWave.h"

void InfoWave::RunIMethorInGame() {}
void InfoWave::Stop() {}
