#pragma once

#include "engine/core/Behaviour.h"

// The base of every enemy body: the lethal electric link from this body to a partner body.
class Electric : public sky::Behaviour {};
