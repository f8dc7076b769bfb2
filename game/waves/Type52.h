#pragma once

#include "game/waves/Type51.h"

// Formation 52: formation 51 with a layout of its own.
class Type52 : public Type51 {};
