/*
 * Keeps one pointer flag and one keyboard flag per owner in an engine service and passes the
 * combined result to Input after each change. Set replaces both flags of its owner, so a caller
 * must repeat a claim it wants to keep.
 */
#include "engine/ui/UiInputCapture.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace sky {

namespace {
struct Claims : EngineService {
    // Indexed by Owner and sized by Count, so an owner added before Count gets its slot without
    // further changes. The braces start each flag as false.
    std::array<bool, static_cast<size_t>(UiInputCapture::Owner::Count)> pointer{};
    std::array<bool, static_cast<size_t>(UiInputCapture::Owner::Count)> keyboard{};
};

Claims& Get() { return Engine::Get().GetService<Claims>(); }
}  // namespace

void UiInputCapture::Set(Owner owner, bool pointer, bool keyboard) {
    auto i = static_cast<size_t>(owner);
    if (i >= static_cast<size_t>(Owner::Count)) return;
    // Letting go needs no bookkeeping when nobody ever claimed anything (and must create no
    // service while the engine shuts down).
    Engine* e = Engine::Current();
    if (e == nullptr || (!pointer && !keyboard && e->FindService<Claims>() == nullptr)) return;
    Claims& c = Get();
    c.pointer[i] = pointer;
    c.keyboard[i] = keyboard;
    Apply();
}

bool UiInputCapture::pointer() {
    for (bool b : Get().pointer) {
        if (b) return true;
    }
    return false;
}

bool UiInputCapture::keyboard() {
    for (bool b : Get().keyboard) {
        if (b) return true;
    }
    return false;
}

void UiInputCapture::Apply() {
    bool p = pointer();
    bool k = keyboard();
    Engine* e = Engine::Current();
    // An empty union is not worth creating the Input service for; if Input already exists, it must
    // still be told that the capture has ended.
    if (e == nullptr || (!p && !k && e->FindService<Input>() == nullptr)) return;
    Input::SetCaptured(p, k);
}

void UiInputCapture::Reset() {
    Claims& c = Get();
    c.pointer.fill(false);
    c.keyboard.fill(false);
    Apply();
}

}  // namespace sky
