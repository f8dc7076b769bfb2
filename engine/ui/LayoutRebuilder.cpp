/*
 * Lays out a subtree in two recursive walks, one fitting sizes from the leaves up and one
 * arranging groups from the root down.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace sky {

namespace {

template <class Fn>
void ForEachChildRect(RectTransform* rt, Fn fn) {
    Transform* t = rt->transform();
    int n = t->childCount();
    for (int i = 0; i < n; ++i) {
        Transform* c = t->GetChild(i);
        // Skipping an inactive child skips everything below it too.
        if (c == nullptr || !c->gameObject()->activeSelf()) continue;
        if (auto* child = c->GetComponent<RectTransform>()) fn(child);
    }
}

void FitPass(RectTransform* rt) {
    ForEachChildRect(rt, FitPass);
    if (auto* fitter = rt->GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->enabled()) fitter->Fit();
}

void ArrangePass(RectTransform* rt) {
    // The group goes before its children because it may resize them, and a nested group reads its
    // own rectangle when arranging.
    if (auto* group = rt->GetComponent<LayoutGroup>(); group != nullptr && group->enabled()) group->Arrange();
    ForEachChildRect(rt, ArrangePass);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr || root->gameObject() == nullptr) return;
    FitPass(root);
    ArrangePass(root);
}

}  // namespace sky
