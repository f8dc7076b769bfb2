#include "game/combat/Shield.h"

void Shield::Default() { m_isActive = false; }
void Shield::ShortActive() {}
void Shield::Active() {}
