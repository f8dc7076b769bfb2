#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

union SDL_Event;

namespace sky {

class InputField;

// Typed text for the focused input field: committed text, the IME's composition (shown but not
// yet part of the text) and the editing keys. Interactive runs take them from SDL's text-input
// events (watched as they arrive, so the platform's event pump needs no change); tests and
// scripts inject them. Events are handed over once per step, in arrival order.
class UiTextInput : public EngineService {
public:
    enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit };
    struct Event {
        enum class Kind { Text, Composition, Key };
        Kind kind = Kind::Text;
        std::string text;
        int cursor = 0;  // composition: caret within the composition, in code points
        EditKey key = EditKey::Backspace;
    };

    UiTextInput();
    ~UiTextInput() override;

    static UiTextInput& Get();

    static void InjectText(const std::string& utf8);
    static void InjectComposition(const std::string& utf8, int cursor = 0);
    static void InjectKey(EditKey key);

    // Everything that arrived since the last call.
    std::vector<Event> Drain();

    // The field that receives typing (one at a time); starts and stops the system's text input.
    void SetFocus(InputField* field);
    InputField* focus() const;

private:
    static int Watch(void* self, SDL_Event* event);
    void Push(Event e) { m_events.push_back(std::move(e)); }

    std::vector<Event> m_events;
    Ref<InputField> m_focus;
    bool m_watching = false;
};

}  // namespace sky
