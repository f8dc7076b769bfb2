#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace sky {

// Children left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace sky
