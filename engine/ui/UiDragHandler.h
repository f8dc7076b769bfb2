#pragma once

#include "engine/ui/PointerEventData.h"

namespace sky {

// Drags go to the nearest component above the pressed element that implements this (a scroll view,
// a slider, a paged view). Once a drag starts, the press no longer counts as a click.
class UiDragHandler {
public:
    virtual ~UiDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) {}
    virtual void OnDrag(const PointerEventData& data) {}
    virtual void OnEndDrag(const PointerEventData& data) {}
};

}  // namespace sky
