#pragma once

namespace sky {

// Marks a component as the receiver of pointer down, up and click for the object it sits on and
// everything under it: a press on a child image goes to the nearest receiver above it (a button's
// label still clicks the button). Buttons, toggles, sliders and scroll views are receivers; a game
// component overriding the pointer callbacks on a panel derives from this as well. Without any
// receiver above, the object that was hit gets the callbacks itself.
class UiPointerReceiver {
public:
    virtual ~UiPointerReceiver() = default;
};

}  // namespace sky
