#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace sky {

// Children top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace sky
