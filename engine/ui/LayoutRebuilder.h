#pragma once

namespace sky {

class RectTransform;

// Runs layout for a subtree now: size fitters bottom-up (children know their size before their
// parent asks), then layout groups top-down. The UI runs it over every canvas after LateUpdate;
// code that reads positions right after filling a list calls it itself.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace sky
