#pragma once

namespace sky {

// Several owners may want the game's input: the UI while a finger that went down on it is held, a
// focused input field for the keyboard, the debug GUI for both. Each says what it wants here and
// the union goes to Input's capture flags, so one owner letting go never frees the others' input.
class UiInputCapture {
public:
    enum class Owner { UiPointer, TextField, DebugGui, Count };

    static void Set(Owner owner, bool pointer, bool keyboard);
    static bool pointer();
    static bool keyboard();
    // Writes the union to Input.
    static void Apply();
    // Forgets every claim (a new engine).
    static void Reset();
};

}  // namespace sky
