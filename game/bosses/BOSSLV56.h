#pragma once

#include "game/bosses/BOSSLV48.h"

// The same self-starting boss on another template.
class BOSSLV56 : public BOSSLV48 {};
